#include "game/hero/titelmenue.h"

#include <QKeyEvent>

#include "formats/welt.h"
#include "oberflaeche/eingabe.h"
#include "game/shell/spiel.h"
#include "game/kern/tasten.h"
#include "platform/schrift/schrift.h"

namespace spiel {

namespace {

const QColor ROT(255, 0, 0);
const QColor BLAU(0, 0, 255);

Beschriftung* zentriert(Rahmen* eltern, const QString& text, double links, double oben, const QFont& schrift,
                        QColor farbe) {
    auto* l = new Beschriftung(eltern, text, schrift);
    l->setze_ort(links, oben);
    l->setze_hoehe(QFontMetrics(schrift).height() * oberflaeche::TWIPS_PRO_PIXEL);
    l->setze_ausrichtung(Beschriftung::Mitte);
    l->setze_transparent(true);
    l->setze_farbe(farbe);
    l->setze_breite_folgt_text(true);
    return l;
}

void markieren(Titelmenue& t, int neu) {
    t.L_Menu[static_cast<std::size_t>(markierter_menuepunkt(t))]->setze_farbe(BLAU);
    t.markiert = static_cast<Menuepunkt>(neu);
    t.L_Menu[static_cast<std::size_t>(neu)]->setze_farbe(oberflaeche::MARKIERT);
}

// The focus on a sex button, which becomes the chosen one.
void geschlecht_fokus(Spiel& s, int i) {
    Titelmenue& t = s.titelmenue;
    t.OB_geschl[static_cast<std::size_t>(i)]->setChecked(true);
    t.OB_geschl[static_cast<std::size_t>(i)]->setFocus(Qt::OtherFocusReason);
    t.T_Name->fokussiert = false;
}

void name_bestaetigen(Spiel& s) {
    Titelmenue& t = s.titelmenue;
    s.held.Name = t.T_Name->text().toStdString();
    // Assigned as std::string: "M" or "W" as a char pointer, once inlined into
    // tasten_name, trips a false -Wrestrict of GCC 12.
    s.held.Geschlecht = t.OB_geschl[0]->isChecked() ? std::string("M") : std::string("W");
    heldbilder_laden(s.held, s.dienste);
    bildschirm_wechseln(s, Fenster::Intro);
    intro_zeigen(s);
}

}  // namespace

int markierter_menuepunkt(const Titelmenue& t) { return static_cast<int>(t.markiert); }

void titelmenue_aufbauen(Spiel& s) {
    Titelmenue& t = s.titelmenue;
    t.Fr_Menue = bildschirm_anlegen(s, QColor(128, 255, 255));
    t.Bild_Start = new Bildelement(t.Fr_Menue, true);
    const QFont gross = plattform::comic(36, true);
    const char* punkte[4] = {"Neues Spiel", "Laden", "Zurück", "Ende"};
    const double orte[4][2] = {{3990, 5040}, {5040, 5880}, {4860, 6720}, {5220, 7560}};
    for (std::size_t i = 0; i < 4; ++i)
        t.L_Menu[i] = zentriert(t.Fr_Menue, QString::fromUtf8(punkte[i]), orte[i][0], orte[i][1], gross,
                                i == static_cast<std::size_t>(t.markiert) ? oberflaeche::MARKIERT : BLAU);
    t.L_Version = new Beschriftung(t.Fr_Menue, QStringLiteral("Version: 0.99b"), plattform::comic(11.25, true));
    t.L_Version->setze(120, 8640, 1695, 375);
    t.L_Version->setze_farbe(ROT);
    t.L_Version->setze_transparent(true);
    t.L_Version->setze_einpassen(true);

    t.Fr_Name = bildschirm_anlegen(s, QColor(128, 255, 128));
    t.Bild_Name = new Bildelement(t.Fr_Name, true);
    t.L_Name = zentriert(t.Fr_Name, QStringLiteral("Spielername:"), 2400, 3480, gross, ROT);
    t.L_Bitte = zentriert(t.Fr_Name, QStringLiteral("(Bitte mit Enter bestätigen)"), 1320, 4440, s.grund.schrift, ROT);
    for (int i = 0; i < 2; ++i) {
        auto* knopf = new Optionsknopf(t.Fr_Name, i == 0 ? QStringLiteral("Männlich") : QStringLiteral("Weiblich"),
                                       s.grund.schrift);
        knopf->setze(i == 0 ? 7080 : 8880, 4560, 1815, 1455);
        knopf->setze_farbe(ROT);
        knopf->setChecked(i == 0);
        knopf->setEnabled(false);
        tasten_umleiten(knopf, {{}, [&s](int zeichen) { name_zeichen(s, zeichen); }, {}});
        t.OB_geschl[static_cast<std::size_t>(i)] = knopf;
    }
}

void namensfeld_anlegen(Spiel& s) {
    Titelmenue& t = s.titelmenue;
    if (t.T_Name) return;
    t.T_Name = new Textfeld(t.Fr_Name, QStringLiteral("Divav"), s.grund.schrift, 8);
    t.T_Name->setze(7080, 3720, 3615, 690);
    // Only what the hero record keeps: the characters of Windows-1252.
    t.T_Name->setValidator(new oberflaeche::Zeichen1252(t.T_Name));
    t.T_Name->setEnabled(false);
    t.T_Name->vor_taste = [&s](QKeyEvent* e) {
        bool genommen = false;
        tasten_verteilen(*e, {[](int code, bool) { (void)code; }, [&](int zeichen) { genommen = tasten_name(s, zeichen); },
                              {}});
        // Escape does nothing while the name box holds the focus.
        return genommen || e->key() == Qt::Key_Escape;
    };
    t.T_Name->show();
    // Tab and the focus chain as if the box came before the sex buttons.
    QWidget::setTabOrder(t.T_Name, t.OB_geschl[0]);
    QWidget::setTabOrder(t.OB_geschl[0], t.OB_geschl[1]);
}

void name_betreten(Spiel& s, Fenster) {
    Titelmenue& t = s.titelmenue;
    namensfeld_anlegen(s);
    t.T_Name->setEnabled(true);
    for (Optionsknopf* k : t.OB_geschl) k->setEnabled(true);
    t.T_Name->fokus_geben();
}

void name_verlassen(Spiel& s, Fenster) {
    Titelmenue& t = s.titelmenue;
    t.T_Name->setEnabled(false);
    for (Optionsknopf* k : t.OB_geschl) k->setEnabled(false);
    s.grund.Hauptfenster->setFocus(Qt::OtherFocusReason);
}

void tasten_titelmenue(Spiel& s, int zeichen) {
    Titelmenue& t = s.titelmenue;
    const int m = markierter_menuepunkt(t);
    if (zeichen == '2' && m < 3) return markieren(t, m + 1);
    if (zeichen == '8' && m > 0) return markieren(t, m - 1);
    if (zeichen != '5') return;
    switch (t.markiert) {
    case Menuepunkt::NeuesSpiel: bildschirm_wechseln(s, Fenster::Name); break;
    case Menuepunkt::Laden: spielstaende_zeigen(s.spielstaende, s.dienste, Spielstandmodus::Laden); break;
    case Menuepunkt::Zurueck: zurueck_ins_spiel(s); break;
    case Menuepunkt::Ende: programm_beenden(s); break;
    }
}

bool tasten_name(Spiel& s, int zeichen) {
    Titelmenue& t = s.titelmenue;
    if (zeichen == TASTE_ENTER) {
        if (!t.T_Name->fokussiert) name_bestaetigen(s);
        else geschlecht_fokus(s, 0);
        return true;
    }
    if (zeichen == '2' || zeichen == '6') {
        geschlecht_fokus(s, 1);
        return true;
    }
    if (zeichen == '4' || zeichen == '8') {
        geschlecht_fokus(s, 0);
        return true;
    }
    return false;
}

}  // namespace spiel
