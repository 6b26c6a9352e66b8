// The error notice: reloads the field on which the hero last walked and
// shows the error number with its description.
#include <algorithm>

#include "formats/text.h"
#include "game/shell/spiel.h"

namespace spiel {

std::string& letztes_gutes_feld(Spiel& s) { return s.el.Fr_Fehler->Tag; }

QString fehlerbeschreibung(int nummer) {
    switch (nummer) {
    case 9:
        return QStringLiteral(
            "Index auserhalb des gültigen Bereiches. Das heißt, Sie sind mit ihrer Figur irgend wo "
            "hingelaufen, wo Sie eigentlich gar nicht hin können.");
    case 53:
        return QStringLiteral("Einige für das Spiel sehr wichtige Komponenten fehlen!") + QChar(13) +
               QStringLiteral("Bitte überprüfen Sie die Installation des Spiels!");
    default: return {};
    }
}

void fehler_anzeigen(Spiel& s, int nummer) {
    // A failure met while the notice reloads its field (that field is missing
    // too, or no field was walked on yet, which asks for field 0) is not
    // reloaded again: the game stays on the field that is in memory, and the
    // notice shows the number of the first failure.
    if (s.fehler_tiefe > 0) {
        ++s.fehler_verschluckt;
        return;
    }
    ++s.fehler_tiefe;
    s.fehler_verschluckt = 0;
    const std::int16_t vorher = s.z.level;
    const long long feld = formate::zahl_aus_text(letztes_gutes_feld(s));
    s.z.level = static_cast<std::int16_t>(std::clamp<long long>(feld, -32768, 32767));
    s.z.levelwechsel_ueber = 1;
    const int f = feld_betreten(s);
    if (f != 0 || s.fehler_verschluckt > 0) s.z.level = s.feld.geladenes_level.value_or(vorher);
    --s.fehler_tiefe;

    s.el.Fr_Fehler->show();
    s.el.Fr_Spiel->hide();
    const QString beschreibung = fehlerbeschreibung(nummer);
    s.el.L_Fehler_Nr->setze_text(QStringLiteral("Fehlernummer: ") +
                                 QString::fromStdString(formate::zahl_zu_text(static_cast<std::int16_t>(nummer))));
    s.el.L_Fehler_Beschr[1]->setze_text(beschreibung);
}

}  // namespace spiel
