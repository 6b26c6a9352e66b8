#include "game/shell/fehler.h"

#include <algorithm>

#include "formats/text.h"
#include "game/shell/spiel.h"
#include "platform/schrift/schrift.h"

namespace spiel {

namespace {

Beschriftung* fehlerlabel(Rahmen* eltern, const QString& text, double l, double t, double b, double h,
                          const QFont& schrift) {
    auto* label = new Beschriftung(eltern, text, schrift);
    label->setze(l, t, b, h);
    label->setze_farbe(QColor(255, 255, 255));
    label->setze_transparent(true);
    return label;
}

}  // namespace

void fehlernotiz_aufbauen(Spiel& s) {
    Fehlernotiz& n = s.notiz;
    const QFont& schrift = s.grund.schrift;
    Rahmen* f = n.Fr_Fehler = bildschirm_anlegen(s, QColor(0, 0, 255));
    n.L_Fehler_Schwer = fehlerlabel(f, QStringLiteral("SCHWERER AUSNAHMEFEHLER!"), 105, 840, 11775, 1065,
                                    plattform::comic(36, true));
    n.L_Fehler_Witz[0] =
        fehlerlabel(f, QStringLiteral("nein bloß ein Witz natürlich!"), 3150, 2205, 5790, 645, schrift);
    n.L_Fehler_Witz[1] = fehlerlabel(f, QStringLiteral("Ein Fehler ist allerdings doch aufgetreten!"), 1995, 2835,
                                     8520, 645, schrift);
    n.L_Fehler_Witz[2] =
        fehlerlabel(f, QStringLiteral("Zum Weitermachen 'ESC' drücken!"), 1995, 3570, 8520, 645, schrift);
    n.L_Fehler_Nr = fehlerlabel(f, QStringLiteral("Fehlernummer:"), 210, 4410, 4425, 645, schrift);
    n.L_Fehler_Beschr[0] = fehlerlabel(f, QStringLiteral("Fehlerbeschreibung:"), 210, 5040, 4005, 645, schrift);
    n.L_Fehler_Beschr[1] = fehlerlabel(f, QStringLiteral("Hier müsste eigentlich Text stehn!"), 630, 5775, 11145,
                                       3060, schrift);
}

std::int16_t& letztes_gutes_feld(Spiel& s) { return s.notiz.letztes_gutes_feld; }

QString fehlerbeschreibung(int nummer) {
    switch (nummer) {
    case plattform::FEHLER_INDEX:
        return QStringLiteral(
            "Index auserhalb des gültigen Bereiches. Das heißt, Sie sind mit ihrer Figur irgend wo "
            "hingelaufen, wo Sie eigentlich gar nicht hin können.");
    case plattform::FEHLER_DATEI_FEHLT:
        return QStringLiteral("Einige für das Spiel sehr wichtige Komponenten fehlen!") + QChar(13) +
               QStringLiteral("Bitte überprüfen Sie die Installation des Spiels!");
    default: {
        // A file that is there but cannot be read says why.
        const auto f = plattform::Fehler::aus_nummer(nummer);
        return plattform::datei_unlesbar(f) ? QString::fromUtf8(plattform::fehler_beschreibung(f)) : QString();
    }
    }
}

void fehler_anzeigen(Spiel& s, plattform::Fehler fehler) {
    bildschirme_vervollstaendigen(s);  // a failure while field 1 is entered at the start
    Fehlernotiz& n = s.notiz;
    // A failure met while the notice reloads its field (that field is missing
    // too, or no field was walked on yet, which asks for field 0) is not
    // reloaded again: the game stays on the field that is in memory, and the
    // notice shows the number of the first failure.
    if (n.tiefe > 0) {
        ++n.verschluckt;
        return;
    }
    ++n.tiefe;
    n.verschluckt = 0;
    const std::int16_t vorher = s.z.level;
    s.z.level = letztes_gutes_feld(s);
    s.z.levelwechsel_ueber = formate::UEBER_START;
    const plattform::Fehler f = feld_betreten(s);
    if (f || n.verschluckt > 0) s.z.level = s.feld.geladenes_level.value_or(vorher);
    --n.tiefe;

    n.Fr_Fehler->show();
    s.feld.Fr_Spiel->hide();
    n.L_Fehler_Nr->setze_text(QStringLiteral("Fehlernummer: ") +
                              QString::fromStdString(formate::zahl_zu_text(static_cast<std::int16_t>(fehler.nummer()))));
    n.L_Fehler_Beschr[1]->setze_text(fehlerbeschreibung(fehler.nummer()));
}

}  // namespace spiel
