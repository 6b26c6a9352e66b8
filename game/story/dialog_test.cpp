// Persons and the dialog window: the facing test, monologs page by page, the
// information dialog through its choices, the type digits beyond 4, the
// person turned towards the hero, and the failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/shell/spiel.h"
#include "game/story/dialog.h"
#include "game/tests/testwelt.h"

using testwelt::GeschichtenTest;
using testwelt::nummerntext;
using testwelt::Spielfenster;

namespace {

using spiel::Fenster;

QStringList zeilen(const spiel::Spiel& s) {
    QStringList z;
    for (int k = 1; k <= 4; ++k) z << s.dialog.Zeile[k]->text();
    return z;
}

void zeichen(Spielfenster& f, char c) {
    f.tippen(Qt::Key_0 + (c - '0'), Qt::KeypadModifier, QString(QChar(c)));
}

// Reads the three pages of person 1 to the end, which closes the window.
void monolog_zu_ende(Spielfenster& f) {
    f.uhr.weiter(200);
    for (int i = 0; i < 3; ++i) zeichen(f, '5');
    ASSERT_EQ(f.s().z.fenster(), Fenster::Spielfeld);
    f.uhr.weiter(200);
}

TEST_F(GeschichtenTest, DreiSeitigerMonologMitPfeil) {
    Spielfenster& f = stehen(40, 5, 15, Qt::Key_8);  // below person 1, facing up
    spiel::Spiel& s = f.s();
    zeichen(f, '5');
    ASSERT_EQ(s.z.fenster(), Fenster::Dialog);
    EXPECT_FALSE(f.notiz_sichtbar());
    EXPECT_TRUE(spiel::sichtbar(s.dialog.Fr_Dialog));
    EXPECT_EQ(zeilen(s), QStringList({"Seite eins", "", "", ""}));
    EXPECT_TRUE(spiel::sichtbar(s.dialog.Pfeil));
    EXPECT_FALSE(spiel::sichtbar(s.dialog.dialogauswahl));
    EXPECT_EQ(s.dialog.Bild_Gesicht->bild().pixelColor(1, 1), testwelt::personenfarbe(1, 4));
    // Other keys do nothing in a monolog of several pages ('0' leaves it, see NullVerlaesstJedenDialog).
    f.uhr.weiter(200);
    for (char c : {'2', '8', '4', '6'}) zeichen(f, c);
    f.tippen(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Seite eins"));
    EXPECT_EQ(s.z.fenster(), Fenster::Dialog);
    zeichen(f, '5');
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Seite zwei"));
    EXPECT_TRUE(spiel::sichtbar(s.dialog.Pfeil));
    zeichen(f, '5');
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Seite drei"));
    EXPECT_FALSE(spiel::sichtbar(s.dialog.Pfeil));
    zeichen(f, '5');
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_FALSE(spiel::sichtbar(s.dialog.Fr_Dialog));
}

// A held 5 acts once: the press that opens the monolog, the press that turns
// its page and the press that plays the piano. Its repeats (a release and a
// press marked as repeats), long after the key guard, change nothing; a new
// press goes on.
TEST_F(GeschichtenTest, GehalteneFuenfWirktEinmal) {
    struct Fall {
        const char* name;
        int c, r, richtung;  // where the hero stands and looks
        int vorher;          // presses of 5 before the held one
        std::function<std::string(const spiel::Spiel&)> stand;
        std::string gehalten, wieder;
    };
    auto seite = [](const spiel::Spiel& s) {
        return s.z.fenster() == Fenster::Dialog ? s.dialog.Zeile[1]->text().toStdString() : std::string("Feld");
    };
    auto klavier = [](const spiel::Spiel& s) { return "Stueck " + std::to_string(s.piano.pianostueck); };
    const Fall faelle[] = {
        {"Monolog oeffnen", 5, 15, Qt::Key_8, 0, seite, "Seite eins", "Seite zwei"},
        {"Seite umblaettern", 5, 15, Qt::Key_8, 1, seite, "Seite zwei", "Seite drei"},
        {"Klavier", 20, 10, Qt::Key_8, 0, klavier, "Stueck 1", "Stueck 2"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Spielfenster& f = stehen(40, fall.c, fall.r, fall.richtung);
        const spiel::Spiel& s = f.s();
        for (int i = 0; i < fall.vorher; ++i) {
            zeichen(f, '5');
            f.uhr.weiter(200);
        }
        f.druecken(Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
        EXPECT_EQ(fall.stand(s), fall.gehalten);
        for (int i = 0; i < 30; ++i) {
            f.uhr.weiter(40);
            f.loslassen(Qt::Key_5, Qt::KeypadModifier, true);
            f.druecken(Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"), true);
        }
        EXPECT_EQ(fall.stand(s), fall.gehalten) << "after the repeats";
        f.loslassen(Qt::Key_5);
        zeichen(f, '5');
        EXPECT_EQ(fall.stand(s), fall.wieder) << "pressed again";
        fenster.reset();
    }
}

TEST_F(GeschichtenTest, EinseitigerMonologSchliesstMitJedemZeichenNachDemWaechter) {
    Spielfenster& f = stehen(40, 15, 15, Qt::Key_8);
    spiel::Spiel& s = f.s();
    f.druecken(Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
    f.loslassen(Qt::Key_5);
    EXPECT_EQ(s.z.fenster(), Fenster::Dialog);  // its own character did not close it
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Ich bin klein."));
    EXPECT_FALSE(spiel::sichtbar(s.dialog.Pfeil));
    f.uhr.weiter(200);
    f.tippen(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
}

TEST_F(GeschichtenTest, InfodialogDurchDieAuswahlUndZurueck) {
    Spielfenster& f = stehen(40, 9, 14, Qt::Key_6);  // left of person 2, facing right
    spiel::Spiel& s = f.s();
    const spiel::Dialogfenster& d = s.dialog;
    zeichen(f, '5');
    ASSERT_EQ(s.z.fenster(), Fenster::Dialog);
    EXPECT_EQ(zeilen(s), QStringList({"Was willst du wissen?", "Den Weg", "Das Wetter", "Nichts"}));
    EXPECT_TRUE(spiel::sichtbar(d.dialogauswahl));
    EXPECT_EQ(d.markierte_zeile, 2);
    // The mark encloses line 2 (see DieMarkeUmschliesstIhreGanzeZeile).
    EXPECT_TRUE(d.dialogauswahl->geometry().contains(d.Zeile[2]->geometry()));
    zeichen(f, '2');
    zeichen(f, '2');
    zeichen(f, '2');  // stays on 4
    EXPECT_EQ(d.markierte_zeile, 4);
    EXPECT_TRUE(d.dialogauswahl->geometry().contains(d.Zeile[4]->geometry()));
    f.uhr.weiter(200);
    zeichen(f, '5');
    EXPECT_EQ(zeilen(s), QStringList({"Dann geh.", "", "", ""}));
    EXPECT_FALSE(spiel::sichtbar(d.dialogauswahl));
    zeichen(f, '8');  // moves the line while the mark is hidden
    zeichen(f, '5');
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Was willst du wissen?"));
    EXPECT_TRUE(spiel::sichtbar(d.dialogauswahl));
    EXPECT_EQ(d.markierte_zeile, 3);
    zeichen(f, '5');
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Es regnet."));
    zeichen(f, '0');
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_FALSE(spiel::sichtbar(d.dialogauswahl));
    // Opened again, the question shows with the mark back on line 2.
    f.uhr.weiter(200);
    zeichen(f, '5');
    EXPECT_EQ(d.markierte_zeile, 2);
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Was willst du wissen?"));
}

// Enter does in a dialog what 5 does: it chooses in an information dialog's
// choices and back, and turns a monolog's pages up to its closing.
TEST_F(GeschichtenTest, EnterWaehltUndBlaettertWieFuenf) {
    struct Fall {
        const char* wer;
        int c, r, richtung;             // where the hero stands facing the person
        std::initializer_list<char> wahl;  // keys before the presses
        std::vector<QString> danach;     // the first line after each press; "" the window closed
        int markiert;                    // the marked line at the end (information dialog)
    };
    const Fall faelle[] = {
        {"Infodialog", 9, 14, Qt::Key_6, {'2'}, {"Es regnet.", "Was willst du wissen?"}, 3},
        {"Monolog, drei Seiten", 5, 15, Qt::Key_8, {}, {"Seite zwei", "Seite drei", ""}, 2},
        {"Monolog, zwei Seiten", 25, 15, Qt::Key_8, {}, {"Zweite Seite", ""}, 2},
    };
    for (const Fall& fall : faelle) {
        for (const bool enter : {false, true}) {
            SCOPED_TRACE(std::string(fall.wer) + (enter ? ", Enter" : ", 5"));
            Spielfenster& f = stehen(40, fall.c, fall.r, fall.richtung);
            spiel::Spiel& s = f.s();
            zeichen(f, '5');
            ASSERT_EQ(s.z.fenster(), Fenster::Dialog);
            f.uhr.weiter(200);
            for (char c : fall.wahl) zeichen(f, c);
            for (const QString& erwartet : fall.danach) {
                if (enter) f.tippen(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                else zeichen(f, '5');
                if (erwartet.isEmpty()) {
                    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
                    EXPECT_FALSE(spiel::sichtbar(s.dialog.Fr_Dialog));
                } else {
                    EXPECT_EQ(s.z.fenster(), Fenster::Dialog);
                    EXPECT_EQ(zeilen(s)[0], erwartet);
                }
            }
            EXPECT_EQ(s.dialog.markierte_zeile, fall.markiert);
            fenster.reset();
        }
    }
}

// '0' leaves every dialog, on any page, as the key help says; during the
// key guard after the opening it does nothing.
TEST_F(GeschichtenTest, NullVerlaesstJedenDialog) {
    struct Fall {
        const char* wer;
        int c, r;
        std::initializer_list<char> vorher;  // keys after the guard, before the '0'
    };
    const Fall faelle[] = {
        {"Monolog, Seite 1", 5, 15, {}},
        {"Monolog, Seite 2", 5, 15, {'5'}},
        {"Infodialog, Frage", 9, 14, {'2'}},
        {"Infodialog, Antwort", 9, 14, {'5'}},
        {"Monolog, eine Seite", 15, 15, {}},
        {"Typ sieben", 20, 15, {'5'}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wer);
        Spielfenster& f = stehen(40, fall.c, fall.r, fall.c == 9 ? Qt::Key_6 : Qt::Key_8);
        spiel::Spiel& s = f.s();
        zeichen(f, '5');
        ASSERT_EQ(s.z.fenster(), Fenster::Dialog);
        if (fall.c != 15) {  // a one-page monolog closes with any key after the guard
            zeichen(f, '0');
            EXPECT_EQ(s.z.fenster(), Fenster::Dialog) << "the guard";
        }
        f.uhr.weiter(200);
        for (char c : fall.vorher) zeichen(f, c);
        ASSERT_EQ(s.z.fenster(), Fenster::Dialog);
        zeichen(f, '0');
        EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
        EXPECT_FALSE(spiel::sichtbar(s.dialog.Fr_Dialog));
        EXPECT_FALSE(spiel::sichtbar(s.dialog.dialogauswahl));
        fenster.reset();
    }
}

// The choice mark lies around the whole of its line, on every line and for
// every length of text: its inside holds the line, it stays in the gaps to the
// lines above and below, and it ends short of the face.
TEST_F(GeschichtenTest, DieMarkeUmschliesstIhreGanzeZeile) {
    auto d = testwelt::dialoge40();
    d[1] = testwelt::dialog(0, {"Frage", "W", "Was ist mit dem Turm?", std::string(40, 'W'), "", "", "", ""});
    ordner.dialoge(40, d);
    Spielfenster& f = stehen(40, 9, 14, Qt::Key_6);
    spiel::Spiel& s = f.s();
    f.fenster().show();
    const spiel::Dialogfenster& w = s.dialog;
    zeichen(f, '5');
    ASSERT_EQ(s.z.fenster(), Fenster::Dialog);
    for (int k = 2; k <= 4; ++k) {
        SCOPED_TRACE(k);
        if (k > 2) zeichen(f, '2');
        ASSERT_EQ(w.markierte_zeile, k);
        const QRect marke = w.dialogauswahl->geometry();
        const QRect zeile = w.Zeile[k]->geometry();
        const QRect innen = marke.adjusted(2, 2, -2, -2);  // inside its border of two pixels
        EXPECT_TRUE(innen.contains(zeile)) << "the line's left, right, top and bottom inside the mark";
        EXPECT_LT(marke.left(), zeile.left());
        EXPECT_GT(marke.right(), zeile.right());
        EXPECT_GE(marke.top(), w.Zeile[k - 1]->geometry().bottom() + 1);
        if (k < 4) {
            EXPECT_LE(marke.bottom(), w.Zeile[k + 1]->geometry().top() - 1);
        }
        EXPECT_LE(marke.right(), w.Bild_Gesicht->geometry().left());
        // Drawn: the mark's red on both sides of the line, none on the line's first letter.
        const QImage bild = w.Fr_Dialog->grab().toImage();
        const int mitte = zeile.center().y();
        EXPECT_EQ(bild.pixelColor(marke.left() + 1, mitte), oberflaeche::MARKIERT);
        EXPECT_EQ(bild.pixelColor(marke.right() - 1, mitte), oberflaeche::MARKIERT);
        for (int x = zeile.left(); x < zeile.left() + 6; ++x)
            EXPECT_NE(bild.pixelColor(x, mitte), oberflaeche::MARKIERT) << x;
    }
}

TEST_F(GeschichtenTest, DieDateiWirdBeiJedemOeffnenUndJederFuenfNeuGelesen) {
    Spielfenster& f = stehen(40, 9, 14, Qt::Key_6);
    spiel::Spiel& s = f.s();
    zeichen(f, '5');
    auto d = testwelt::dialoge40();
    d[1] = testwelt::dialog(0, {"Neue Frage", "a", "b", "c", "Neue Antwort", "", "", ""});
    ordner.dialoge(40, d);
    f.uhr.weiter(200);
    zeichen(f, '5');
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Neue Antwort"));
}

TEST_F(GeschichtenTest, TypSiebenZeigtGruppeEinsMitPfeilUndNurNullUndEscapeFuehrenHinaus) {
    Spielfenster& f = stehen(40, 20, 15, Qt::Key_8);  // person 5 has no image on the field
    spiel::Spiel& s = f.s();
    zeichen(f, '5');
    EXPECT_EQ(s.z.fenster(), Fenster::Dialog);
    EXPECT_FALSE(f.notiz_sichtbar());  // nothing to turn is no failure
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Sieben"));
    EXPECT_TRUE(spiel::sichtbar(s.dialog.Pfeil));
    EXPECT_EQ(s.dialog.Bild_Gesicht->bild().pixelColor(1, 1), testwelt::personenfarbe(5, 4));
    f.uhr.weiter(200);
    for (char c : {'5', '2', '8'}) zeichen(f, c);
    f.tippen(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(s.z.fenster(), Fenster::Dialog);
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Sieben"));
    f.tippen(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(s.z.fenster(), Fenster::Titelmenue);
    EXPECT_FALSE(spiel::sichtbar(s.dialog.Fr_Dialog));
}

TEST_F(GeschichtenTest, CodeAchtIstKeinePersonDieNotizUndDerDialogOeffnetTrotzdem) {
    Spielfenster& f = stehen(40, 5, 19, Qt::Key_8);
    spiel::Spiel& s = f.s();
    zeichen(f, '5');
    EXPECT_EQ(s.z.fenster(), Fenster::Dialog);
    EXPECT_TRUE(f.notiz_sichtbar());
    EXPECT_EQ(f.fehlernummer(), nummerntext(340));  // no image to turn, after the missing face (53)
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Acht"));
}

TEST_F(GeschichtenTest, GegenueberNurImStehenUndMitDemBlickZurPerson) {
    struct Fall {
        const char* name;
        int c, r, richtung;
        bool dialog;
    };
    const Fall faelle[] = {
        {"von unten", 5, 15, Qt::Key_8, true},   {"von links", 4, 14, Qt::Key_6, true},
        {"von rechts", 6, 14, Qt::Key_4, true},  {"abgewandt", 5, 15, Qt::Key_2, false},
        {"daneben", 6, 15, Qt::Key_8, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Spielfenster& f = stehen(40, fall.c, fall.r, fall.richtung);
        zeichen(f, '5');
        EXPECT_EQ(f.s().z.fenster() == Fenster::Dialog, fall.dialog);
        f.tippen(Qt::Key_Escape, Qt::NoModifier);
        fenster.reset();
    }
    // Mid-step the hero cannot talk: showing a walking frame, '5' does nothing.
    Spielfenster& f = stehen(40, 5, 15, Qt::Key_8);
    f.s().feld.heldstellung = {formate::Richtung::Hoch, 2};
    zeichen(f, '5');
    EXPECT_EQ(f.s().z.fenster(), Fenster::Start);
}

TEST_F(GeschichtenTest, GedrehtePersonBehaeltIhrBildAufDemNaechstenFeld) {
    Spielfenster& f = stehen(40, 5, 15, Qt::Key_8);
    spiel::Spiel& s = f.s();
    EXPECT_EQ(s.personen.blick[1], formate::Richtung::Links);
    zeichen(f, '5');
    EXPECT_EQ(s.personen.blick[1], formate::Richtung::Runter);
    EXPECT_EQ(s.personen.Person[1]->bild().pixelColor(1, 1), testwelt::personenfarbe(1, 3));
    monolog_zu_ende(f);
    // From the right of person 2 (hero facing left), it turns to the right.
    f.auf_zelle(11, 14);
    f.tippen(Qt::Key_4);
    zeichen(f, '5');
    ASSERT_EQ(s.z.fenster(), Fenster::Dialog);
    EXPECT_EQ(s.personen.blick[2], formate::Richtung::Rechts);
    EXPECT_EQ(s.personen.Person[2]->bild().pixelColor(1, 1), testwelt::personenfarbe(2, 0));
    f.uhr.weiter(200);
    zeichen(f, '0');
    f.betreten(41);
    EXPECT_EQ(s.personen.blick[1], formate::Richtung::Runter);
    EXPECT_EQ(s.personen.Person[1]->bild().pixelColor(1, 1), testwelt::personenfarbe(1, 3));
    EXPECT_EQ(s.personen.Person[1]->Left(), 9 * 400);
}

TEST_F(GeschichtenTest, FehlendeDialogdateiZeigtWasDieTabelleHielt) {
    Spielfenster& f = stehen(40, 5, 15, Qt::Key_8);
    spiel::Spiel& s = f.s();
    zeichen(f, '5');
    monolog_zu_ende(f);
    // Field 41 has no dialog file: person 1 there speaks the lines of field 40.
    f.betreten(41);
    f.auf_zelle(10, 15);
    f.tippen(Qt::Key_8);
    zeichen(f, '5');
    EXPECT_EQ(s.z.fenster(), Fenster::Dialog);
    EXPECT_TRUE(f.notiz_sichtbar());
    EXPECT_EQ(f.fehlernummer(), nummerntext(53));
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Seite eins"));
}

TEST_F(GeschichtenTest, FehlendesGesichtUndFehlendesBildOeffnenDenDialogTrotzdem) {
    ordner.entfernen("grafiken/personen/AlterMann/gesicht.gif");
    ordner.entfernen("grafiken/personen/AlterMann/runter1.ico");
    Spielfenster& f = stehen(40, 5, 15, Qt::Key_8);
    spiel::Spiel& s = f.s();
    const QImage vorher = s.personen.Person[1]->bild();
    zeichen(f, '5');
    EXPECT_EQ(s.z.fenster(), Fenster::Dialog);
    EXPECT_TRUE(f.notiz_sichtbar());
    EXPECT_EQ(f.fehlernummer(), nummerntext(53));
    EXPECT_EQ(s.personen.Person[1]->bild(), vorher);
    EXPECT_EQ(zeilen(s)[0], QStringLiteral("Seite eins"));
}

// The notice for an unreadable face puts the hero back on the start cell: nobody
// faces him then, so nobody is turned and the notice keeps the face's number.
TEST_F(GeschichtenTest, UnlesbaresGesichtZeigt481UndNiemandWirdGedreht) {
    ordner.schreiben("grafiken/personen/AlterMann/gesicht.gif", std::vector<std::uint8_t>{});
    Spielfenster& f = stehen(40, 5, 15, Qt::Key_8);
    spiel::Spiel& s = f.s();
    const formate::Richtung blick = s.personen.blick[1];
    zeichen(f, '5');
    EXPECT_EQ(s.z.fenster(), Fenster::Dialog);
    EXPECT_TRUE(f.notiz_sichtbar());
    EXPECT_EQ(f.fehlernummer(), nummerntext(481));
    EXPECT_EQ(s.personen.blick[1], blick);
}

TEST_F(GeschichtenTest, PersonAmUnterenRandZeigt9) {
    Spielfenster& f = stehen(40, 5, 24, Qt::Key_2);  // facing down from the last row
    zeichen(f, '5');
    EXPECT_TRUE(f.notiz_sichtbar());
    EXPECT_EQ(f.fehlernummer(), nummerntext(9));
}

TEST_F(GeschichtenTest, ZuLangeDialogzeileReichtNichtInsGesicht) {
    Spielfenster& f = stehen(40, 25, 15, Qt::Key_8);
    spiel::Spiel& s = f.s();
    zeichen(f, '5');
    const spiel::Beschriftung* zeile = s.dialog.Zeile[1];
    EXPECT_EQ(zeile->text(), QString(45, QChar('W')));  // the longest line a record holds
    EXPECT_LT(zeile->gezeichnete_schrift().pixelSize(), s.grund.schrift.pixelSize());
    EXPECT_LE(zeile->Left() + zeile->Width(), s.dialog.Bild_Gesicht->Left());
    EXPECT_LE(oberflaeche::textbreite(zeile->text(), zeile->gezeichnete_schrift()), zeile->Width());
}

TEST(Pfeil, SchwarzesDreieckNachUnten) {
    const QImage p = spiel::pfeilbild();
    ASSERT_EQ(p.size(), QSize(17, 10));
    auto schwarz = [&](int x, int y) { return p.pixelColor(x, y).alpha() == 255 && p.pixelColor(x, y).black() > 200; };
    for (int x = 0; x < 17; ++x) EXPECT_TRUE(schwarz(x, 0)) << x;
    EXPECT_TRUE(schwarz(8, 8));
    EXPECT_EQ(p.pixelColor(7, 8).alpha(), 0);
    EXPECT_EQ(p.pixelColor(0, 1).alpha(), 0);
    EXPECT_EQ(p.pixelColor(8, 9).alpha(), 0);
}

}  // namespace
