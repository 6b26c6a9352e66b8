#include "game/menues/titelmenue.h"

#include <QKeyEvent>

#include "formats/welt.h"
#include "oberflaeche/eingabe.h"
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
void geschlecht_fokus(Titelmenue& t, int i) {
    t.OB_geschl[static_cast<std::size_t>(i)]->setChecked(true);
    t.OB_geschl[static_cast<std::size_t>(i)]->setFocus(Qt::OtherFocusReason);
    t.T_Name->fokussiert = false;
}

void name_bestaetigen(Titelmenue& t, Held& held, Intro& intro, Medienteile& ton, Dienste& d) {
    held.Name = t.T_Name->text().toStdString();
    // Assigned as std::string: "M" or "W" as a char pointer, once inlined into
    // tasten_name, trips a false -Wrestrict of GCC 12.
    held.Geschlecht = t.OB_geschl[0]->isChecked() ? std::string("M") : std::string("W");
    heldbilder_laden(held, d);
    d.wechseln(Fenster::Intro);
    intro_zeigen(intro, held, ton, d);
}

// Escape on the name screen, whichever of its elements holds the focus:
// back to the title menu, as from any other screen.
void name_escape(Dienste& d, int code) {
    if (code == TASTE_ESCAPE && d.fenster() == Fenster::Name) d.wechseln(Fenster::Titelmenue);
}

}  // namespace

int markierter_menuepunkt(const Titelmenue& t) { return static_cast<int>(t.markiert); }

void titelmenue_aufbauen(Titelmenue& t, Dienste& d, std::function<bool(int zeichen)> name_taste) {
    t.name_taste = std::move(name_taste);
    t.Fr_Menue = bildschirm_anlegen(d, QColor(128, 255, 255));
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

    t.Fr_Name = bildschirm_anlegen(d, QColor(128, 255, 128));
    t.Bild_Name = new Bildelement(t.Fr_Name, true);
    t.L_Name = zentriert(t.Fr_Name, QStringLiteral("Spielername:"), 2400, 3480, gross, ROT);
    t.L_Bitte = zentriert(t.Fr_Name, QStringLiteral("(Bitte mit Enter bestätigen)"), 1320, 4440, d.grund.schrift, ROT);
    for (int i = 0; i < 2; ++i) {
        auto* knopf = new Optionsknopf(t.Fr_Name, i == 0 ? QStringLiteral("Männlich") : QStringLiteral("Weiblich"),
                                       d.grund.schrift);
        knopf->setze(i == 0 ? 7080 : 8880, 4560, 1815, 1455);
        knopf->setze_farbe(ROT);
        knopf->setChecked(i == 0);
        knopf->setEnabled(false);
        tasten_umleiten(knopf, tasten_gesichert(d.grund, {[&d](int code, bool) { name_escape(d, code); },
                                                          [&t](int zeichen) { (void)t.name_taste(zeichen); }, {}}));
        t.OB_geschl[static_cast<std::size_t>(i)] = knopf;
    }
}

void namensfeld_anlegen(Titelmenue& t, Dienste& d) {
    if (t.T_Name) return;
    t.T_Name = new Textfeld(t.Fr_Name, QStringLiteral("Divav"), d.grund.schrift, 8);
    t.T_Name->setze(7080, 3720, 3615, 690);
    // Only what the hero record keeps: the characters of Windows-1252.
    t.T_Name->setValidator(new oberflaeche::Zeichen1252(t.T_Name));
    t.T_Name->setEnabled(false);
    t.T_Name->vor_taste = [&t, &d](QKeyEvent* e) {
        bool genommen = false;
        // A held key's dropped repeats do not reach the box either.
        const bool gesperrt = taste_gesperrt(d.grund, *e);
        tasten_verteilen(*e, tasten_gesichert(d.grund, {[&d](int code, bool) { name_escape(d, code); },
                                                        [&](int zeichen) { genommen = t.name_taste(zeichen); }, {}}));
        // Escape is the screen's, never the box's (it would clear the text).
        return genommen || gesperrt || e->key() == Qt::Key_Escape;
    };
    // The releases too: a key typed into the box counts as held no longer.
    t.T_Name->beim_loslassen = [&d](QKeyEvent* e) { tasten_verteilen(*e, tasten_gesichert(d.grund, {})); };
    t.T_Name->show();
    // Tab and the focus chain as if the box came before the sex buttons.
    QWidget::setTabOrder(t.T_Name, t.OB_geschl[0]);
    QWidget::setTabOrder(t.OB_geschl[0], t.OB_geschl[1]);
}

void name_betreten(Titelmenue& t, Dienste& d) {
    namensfeld_anlegen(t, d);
    t.T_Name->setEnabled(true);
    for (Optionsknopf* k : t.OB_geschl) k->setEnabled(true);
    t.T_Name->fokus_geben();
}

void name_verlassen(Titelmenue& t, Dienste& d) {
    t.T_Name->setEnabled(false);
    for (Optionsknopf* k : t.OB_geschl) k->setEnabled(false);
    d.grund.Hauptfenster->setFocus(Qt::OtherFocusReason);
}

std::optional<Menuepunkt> tasten_titelmenue(Titelmenue& t, int zeichen) {
    const int m = markierter_menuepunkt(t);
    if (zeichen == '2' && m < 3) {
        markieren(t, m + 1);
        return std::nullopt;
    }
    if (zeichen == '8' && m > 0) {
        markieren(t, m - 1);
        return std::nullopt;
    }
    if (zeichen != '5' && zeichen != TASTE_ENTER) return std::nullopt;
    return t.markiert;
}

bool tasten_name(Titelmenue& t, Held& held, Intro& intro, Medienteile& ton, Dienste& d, int zeichen) {
    if (zeichen == TASTE_ENTER) {
        if (!t.T_Name->fokussiert) name_bestaetigen(t, held, intro, ton, d);
        else geschlecht_fokus(t, 0);
        return true;
    }
    if (zeichen == '2' || zeichen == '6') {
        geschlecht_fokus(t, 1);
        return true;
    }
    if (zeichen == '4' || zeichen == '8') {
        geschlecht_fokus(t, 0);
        return true;
    }
    return false;
}

}  // namespace spiel
