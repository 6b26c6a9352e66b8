// The action key '5' on the field and the sign window: signs of every
// background, the healing spot, objects, the key guard and the failures.
#include <gtest/gtest.h>

#include "game/shell/spiel.h"
#include "game/tests/testwelt.h"

using testwelt::GeschichtenTest;
using testwelt::nummerntext;
using testwelt::Spielfenster;

namespace {

using spiel::Fenster;

QString text(const spiel::Spiel& s, int k) { return s.schild.Schildtext[k]->text(); }

// The colour in the middle of the sign's picture, or nothing for the plain panel.
std::optional<QColor> hintergrund(const spiel::Spiel& s) {
    const QImage& b = s.schild.Schildhintergrund->bild();
    if (b.isNull()) return std::nullopt;
    return b.pixelColor(b.width() / 2, b.height() / 2);
}

TEST_F(GeschichtenTest, JedesSchildZeigtSeineZeilenAufSeinemHintergrund) {
    struct Fall {
        int spalte;
        const char* zeile1;
        int hintergrund;  // 0: the plain blue panel
    };
    const Fall faelle[] = {{6, "Willkommen", 1}, {7, "Auskunft", 5}, {8, "Blaues Schild", 0},
                           {9, "Heilquelle", 3}, {10, "Eine Kiste", 2}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.zeile1);
        Spielfenster& f = stehen(40, fall.spalte, 10, Qt::Key_8);
        spiel::Spiel& s = f.s();
        f.tippen(Qt::Key_5);
        ASSERT_EQ(s.z.fenster(), Fenster::Schild);
        EXPECT_TRUE(spiel::sichtbar(s.schild.Fr_Schild));
        EXPECT_FALSE(f.notiz_sichtbar());
        EXPECT_EQ(text(s, 0), QString::fromUtf8(fall.zeile1));
        // Blanks at the ends of a line stay: the line is centred as a whole.
        if (fall.spalte == 6) {
            EXPECT_EQ(text(s, 2), QStringLiteral(" Bitte eintreten "));
        }
        const auto farbe = hintergrund(s);
        if (fall.hintergrund == 0) {
            EXPECT_FALSE(farbe.has_value());
            EXPECT_EQ(s.schild.Fr_Schild->hintergrund(), QColor(0, 0, 255));
        } else {
            ASSERT_TRUE(farbe.has_value());
            EXPECT_TRUE(testwelt::aehnlich(*farbe, testwelt::schildfarbe(fall.hintergrund))) << farbe->name().toStdString();
        }
        f.uhr.weiter(200);
        f.tippen(Qt::Key_5);
        EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
        EXPECT_FALSE(spiel::sichtbar(s.schild.Fr_Schild));
    }
}

TEST_F(GeschichtenTest, HintergrundSechsNullUndLeerSindDasBlauePanel) {
    ordner.textzeilen("Spielfeld/40/feld40.txts", {"sechs", "", "", " 6", "null", "", "", "0", "leer", "", "", "",
                                                   "Auskunft", "", "", " 5"});
    Spielfenster& f = stehen(40, 9, 10, Qt::Key_8);
    spiel::Spiel& s = f.s();
    auto lesen = [&](int spalte) {
        f.auf_zelle(spalte, 10);
        f.tippen(Qt::Key_5);
        const bool bild = hintergrund(s).has_value();
        f.uhr.weiter(200);
        f.tippen(Qt::Key_5);
        f.uhr.weiter(200);
        return bild;
    };
    for (int spalte : {6, 7, 8}) {
        ASSERT_TRUE(lesen(9));  // entry 4 is " 5", the info sign: the next one must clear it
        EXPECT_FALSE(lesen(spalte)) << spalte;
    }
    EXPECT_FALSE(f.notiz_sichtbar());
}

TEST_F(GeschichtenTest, DasZeichenDesOeffnendenTastendrucksSchliesstNicht) {
    Spielfenster& f = stehen(40, 6, 10, Qt::Key_8);
    spiel::Spiel& s = f.s();
    f.druecken(Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));  // key down opens, its character follows
    f.loslassen(Qt::Key_5);
    EXPECT_EQ(s.z.fenster(), Fenster::Schild);
    f.uhr.weiter(199);
    f.tippen(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(s.z.fenster(), Fenster::Schild);
    f.uhr.weiter(1);
    f.tippen(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    // The closing key started the guard once more: '5' right after it does not reopen at once.
    EXPECT_TRUE(s.grund.Timer_Pause->aktiv());
}

TEST_F(GeschichtenTest, FuenfBeimGehenOeffnetDasSchildUndDerHeldBleibtStehen) {
    Spielfenster& f = stehen(40, 5, 10, Qt::Key_6);
    spiel::Spiel& s = f.s();
    f.druecken(Qt::Key_6);
    // Onto (6, 10), the sign: feet cell 6 after two ticks.
    ASSERT_TRUE(f.uhr.weiter_bis([&] { return f.spalte() == 6; }, 400, 40));
    f.tippen(Qt::Key_5);
    EXPECT_EQ(s.z.fenster(), Fenster::Schild);
    EXPECT_FALSE(s.feld.Timer_Bewegungsanimation->aktiv());
    const double links = f.links();
    f.druecken(Qt::Key_6, Qt::KeypadModifier, {}, true);  // the held key repeats
    f.uhr.weiter(400);
    EXPECT_EQ(f.links(), links);
    f.loslassen(Qt::Key_6);
}

TEST_F(GeschichtenTest, HeilquelleHeiltJedesMal) {
    Spielfenster& f = stehen(40, 9, 10, Qt::Key_8);
    spiel::Spiel& s = f.s();
    s.held.HPmax = 12;
    s.held.MPmax = 3;
    for (int mal = 0; mal < 2; ++mal) {
        s.held.HP = 1;
        s.held.MP = 0;
        f.tippen(Qt::Key_5);
        EXPECT_EQ(s.held.HP, 12) << mal;
        EXPECT_EQ(s.held.MP, 3) << mal;
        f.uhr.weiter(200);
        f.tippen(Qt::Key_5);
        f.uhr.weiter(200);
    }
    // The object beside it heals nobody.
    s.held.HP = 1;
    f.auf_zelle(10, 10);
    f.tippen(Qt::Key_5);
    EXPECT_EQ(text(s, 0), QStringLiteral("Eine Kiste"));
    EXPECT_EQ(s.held.HP, 1);
}

TEST_F(GeschichtenTest, LeereZelleTutNichtsUndDasKlavierOeffnetKeinSchild) {
    Spielfenster& f = stehen(40, 14, 10, Qt::Key_8);
    spiel::Spiel& s = f.s();
    f.tippen(Qt::Key_5);
    EXPECT_EQ(s.z.fenster(), Fenster::Start);
    EXPECT_FALSE(s.grund.Timer_Pause->aktiv());
    f.auf_zelle(20, 10);
    f.tippen(Qt::Key_5);
    EXPECT_EQ(s.z.fenster(), Fenster::Start);
    EXPECT_FALSE(spiel::sichtbar(s.schild.Fr_Schild));
    EXPECT_TRUE(s.piano.piano_spielt);
}

TEST_F(GeschichtenTest, TuernummernAufEinerZelleZeigenDieNotiz62) {
    for (int spalte : {11, 12, 13}) {
        Spielfenster& f = stehen(40, spalte, 10, Qt::Key_8);
        f.tippen(Qt::Key_5);
        EXPECT_TRUE(f.notiz_sichtbar()) << spalte;
        EXPECT_EQ(f.fehlernummer(), nummerntext(62)) << spalte;
        // The window opens behind the notice; Escape leads to the title menu.
        EXPECT_EQ(f.s().z.fenster(), Fenster::Schild);
        f.tippen(Qt::Key_Escape, Qt::NoModifier);
        EXPECT_EQ(f.s().z.fenster(), Fenster::Titelmenue);
        EXPECT_FALSE(spiel::sichtbar(f.s().schild.Fr_Schild));
        EXPECT_FALSE(f.notiz_sichtbar());
        fenster.reset();
    }
}

TEST_F(GeschichtenTest, KurzeDateiZeigtWasGelesenWurde) {
    Spielfenster& f = stehen(40, 6, 10, Qt::Key_8);
    spiel::Spiel& s = f.s();
    f.tippen(Qt::Key_5);  // entry 1, background 1
    f.uhr.weiter(200);
    f.tippen(Qt::Key_5);
    f.uhr.weiter(200);
    // Ten lines: entry 3 gets its first two text lines, then the file ends.
    ordner.textzeilen("Spielfeld/40/feld40.txts",
                      {"a", "b", "c", " 1", "d", "e", "f", " 2", "Kurz eins", "Kurz zwei"});
    f.auf_zelle(8, 10);
    f.tippen(Qt::Key_5);
    EXPECT_TRUE(f.notiz_sichtbar());
    EXPECT_EQ(f.fehlernummer(), nummerntext(62));
    EXPECT_EQ(text(s, 0), QStringLiteral("Kurz eins"));
    EXPECT_EQ(text(s, 1), QStringLiteral("Kurz zwei"));
    EXPECT_EQ(text(s, 2), QStringLiteral(" Bitte eintreten "));  // kept from entry 1
    EXPECT_EQ(s.schild.SchildHG, 1);                                   // kept as well
    EXPECT_EQ(s.z.fenster(), Fenster::Schild);
}

TEST_F(GeschichtenTest, FehlendeTexteUndFehlendesBild) {
    {
        ordner.entfernen("Spielfeld/40/feld40.txts");
        Spielfenster& f = stehen(40, 6, 10, Qt::Key_8);
        f.tippen(Qt::Key_5);
        EXPECT_EQ(f.fehlernummer(), nummerntext(53));
        EXPECT_EQ(f.s().z.fenster(), Fenster::Schild);
        fenster.reset();
    }
    // The healing spot's picture is missing: the notice, and no healing.
    ordner.schilder(40, testwelt::schilder40());
    ordner.entfernen("grafiken/granit.jpg");
    Spielfenster& f = stehen(40, 9, 10, Qt::Key_8);
    spiel::Spiel& s = f.s();
    s.held.HPmax = 9;
    s.held.HP = 2;
    f.tippen(Qt::Key_5);
    EXPECT_EQ(f.fehlernummer(), nummerntext(53));
    EXPECT_EQ(s.held.HP, 2);
    EXPECT_EQ(text(s, 0), QStringLiteral("Heilquelle"));
    EXPECT_EQ(s.z.fenster(), Fenster::Schild);
}

TEST_F(GeschichtenTest, ZuBreiteZeileWirdKleinerGezeichnetNichtAbgeschnitten) {
    auto e = testwelt::schilder40();
    e[0].zeilen[0] = "Hier steht eine viel zu lange Zeile fuer das Schild";
    ordner.schilder(40, e);
    Spielfenster& f = stehen(40, 6, 10, Qt::Key_8);
    spiel::Spiel& s = f.s();
    f.tippen(Qt::Key_5);
    const spiel::Beschriftung* lang = s.schild.Schildtext[0];
    const spiel::Beschriftung* kurz = s.schild.Schildtext[1];
    EXPECT_LT(lang->gezeichnete_schrift().pixelSize(), kurz->gezeichnete_schrift().pixelSize());
    EXPECT_LE(oberflaeche::textbreite(lang->text(), lang->gezeichnete_schrift()), lang->Width());
    EXPECT_EQ(kurz->gezeichnete_schrift().pixelSize(), s.grund.schrift.pixelSize());
}

TEST_F(GeschichtenTest, EscapeSchliesstDasSchildUndDebugmodusGehtWeiter) {
    Spielfenster& f = stehen(40, 6, 10, Qt::Key_8);
    spiel::Spiel& s = f.s();
    f.tippen(Qt::Key_5);
    f.tippen(Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));  // within the guard: toggles, does not close
    EXPECT_EQ(s.z.debugmode, -1);
    EXPECT_EQ(s.z.fenster(), Fenster::Schild);
    f.tippen(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(s.z.fenster(), Fenster::Titelmenue);
    EXPECT_FALSE(spiel::sichtbar(s.schild.Fr_Schild));
    EXPECT_TRUE(spiel::sichtbar(s.titelmenue.Fr_Menue));
}

}  // namespace
