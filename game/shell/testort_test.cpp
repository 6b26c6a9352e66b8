// A game started with --feld, as the field editor's "Im Spiel testen" starts it:
// the command line, the hero on the chosen field and cell, and the watch that
// shows every save of the field the hero stands on at once.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "basis/dateien.h"
#include "formats/spielstand.h"
#include "formats/textdatei.h"
#include "game/shell/feldwache.h"
#include "game/shell/spiel.h"
#include "game/tests/testwelt.h"

using testwelt::Feldbau;
using testwelt::GeschichtenTest;
using testwelt::Spielfenster;

namespace {

using spiel::Fenster;

TEST(Testort, BefehlszeileMitFeldZelleUndSpielstand) {
    using Zelle = std::optional<std::pair<int, int>>;
    struct Fall {
        std::vector<std::string> argumente;
        std::optional<int> feld;
        Zelle zelle;
        std::optional<int> spielstand;
        std::vector<std::string> unbekannt;
    };
    const Fall faelle[] = {
        {{"--feld", "11"}, 11, {}, {}, {}},
        {{"--fenster", "--feld", "11", "--zelle", "5,10"}, 11, std::pair{5, 10}, {}, {}},
        {{"--feld=117", "--zelle=0,0", "--spielstand=4"}, 117, std::pair{0, 0}, 4, {}},
        {{"--zelle", "31,24", "--feld", "12", "--spielstand", "1"}, 12, std::pair{31, 24}, 1, {}},
        // Outside the layers, not a number, no value.
        {{"--feld", "11", "--zelle", "32,10"}, 11, {}, {}, {"--zelle 32,10"}},
        {{"--feld", "11", "--zelle", "5,25"}, 11, {}, {}, {"--zelle 5,25"}},
        {{"--feld", "11", "--zelle", "5"}, 11, {}, {}, {"--zelle 5"}},
        {{"--feld", "11", "--zelle", "-1,3"}, 11, {}, {}, {"--zelle -1,3"}},
        {{"--feld", "11", "--zelle", "5,10,2"}, 11, {}, {}, {"--zelle 5,10,2"}},
        {{"--feld", "0"}, {}, {}, {}, {"--feld 0"}},
        {{"--feld", "elf"}, {}, {}, {}, {"--feld elf"}},
        {{"--feld", "--fenster"}, {}, {}, {}, {"--feld"}},
        {{"--feld", "11", "--spielstand", "5"}, 11, {}, {}, {"--spielstand 5"}},
        {{"--feld", "11", "--spielstand", "0"}, 11, {}, {}, {"--spielstand 0"}},
        // A cell or a slot without the field.
        {{"--zelle", "5,10"}, {}, std::pair{5, 10}, {}, {"--zelle 5,10"}},
        {{"--spielstand=2", "--fenster"}, {}, {}, 2, {"--spielstand=2"}},
    };
    for (const Fall& fall : faelle) {
        const spiel::Startargumente a = spiel::argumente_lesen(fall.argumente);
        const std::string name = ::testing::PrintToString(fall.argumente);
        EXPECT_EQ(a.feld, fall.feld) << name;
        EXPECT_EQ(a.zelle, fall.zelle) << name;
        EXPECT_EQ(a.spielstand, fall.spielstand) << name;
        EXPECT_EQ(a.unbekannt, fall.unbekannt) << name;
    }
    // The usage line names the three options and says how cells are counted.
    const std::string hilfe = plattform::aufruf_hilfe(spiel::aufrufbeschreibung());
    EXPECT_NE(hilfe.find("[--feld N] [--zelle C,R] [--spielstand K]"), std::string::npos) << hilfe;
    EXPECT_NE(hilfe.find("beide ab 0 gezählt (C 0 bis 31, R 0 bis 24)"), std::string::npos) << hilfe;
}

// --ort X,Y (the editor puts the game's window beside itself): two whole
// numbers from 0, a corner on one of the screens, and the window with its
// frame moved just into the desktop's free room.
TEST(Fensterort, BefehlszeileSchirmUndFreierPlatz) {
    struct Lesefall {
        std::vector<std::string> argumente;
        std::optional<QPoint> ort;
        std::vector<std::string> unbekannt;
    };
    const Lesefall lesen[] = {
        {{"--fenster", "--ort", "1010,0"}, QPoint(1010, 0), {}},
        {{"--ort=0,37"}, QPoint(0, 37), {}},
        {{"--ort", "5,5", "--ort", "7,8"}, QPoint(7, 8), {}},
        {{"--ort", "-1,3"}, {}, {"--ort -1,3"}},
        {{"--ort", "12"}, {}, {"--ort 12"}},
        {{"--ort", "1,x"}, {}, {"--ort 1,x"}},
        {{"--ort", "--fenster"}, {}, {"--ort"}},
    };
    for (const Lesefall& f : lesen) {
        const spiel::Startargumente a = spiel::argumente_lesen(f.argumente);
        EXPECT_EQ(a.ort, f.ort) << ::testing::PrintToString(f.argumente);
        EXPECT_EQ(a.unbekannt, f.unbekannt) << ::testing::PrintToString(f.argumente);
    }
    EXPECT_NE(plattform::aufruf_hilfe(spiel::aufrufbeschreibung()).find("  --ort X,Y"), std::string::npos);

    // Two screens side by side: a corner on either is right, one beyond both is named as given.
    const std::vector<QRect> schirme{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    EXPECT_EQ(spiel::ort_auf_schirm(spiel::argumente_lesen({"--ort", "2500,1000"}), schirme), std::nullopt);
    EXPECT_EQ(spiel::ort_auf_schirm(spiel::argumente_lesen({"--fenster"}), schirme), std::nullopt);
    EXPECT_EQ(spiel::ort_auf_schirm(spiel::argumente_lesen({"--ort", "2500,1030"}), schirme), "--ort 2500,1030");
    EXPECT_EQ(spiel::ort_auf_schirm(spiel::argumente_lesen({"--ort=3200,0"}), schirme), "--ort 3200,0");

    // A free room of 1920 × 1032 (a panel at the foot), a frame of 1, 1, 24 (title), 1.
    const QRect frei(0, 0, 1920, 1032);
    const QMargins rahmen(1, 24, 1, 1);
    struct Platzfall {
        const char* name;
        QSize innen;
        QPoint ort;
        QMargins rahmen;
        QRect erwartet;  // the window without its frame
    };
    const Platzfall platz[] = {
        {"fits where asked", {800, 600}, {1010, 0}, rahmen, {1011, 24, 800, 600}},
        {"past the right edge", {800, 600}, {1500, 100}, rahmen, {1119, 124, 800, 600}},
        {"past the foot", {800, 600}, {20, 900}, rahmen, {21, 431, 800, 600}},
        {"larger than the room: its title stays in", {2400, 1800}, {300, 300}, rahmen, {1, 24, 2400, 1800}},
        {"without a frame, into the corner", {800, 600}, {1919, 1031}, QMargins(), {1120, 432, 800, 600}},
    };
    for (const Platzfall& f : platz) EXPECT_EQ(spiel::fenster_an_ort(f.innen, f.ort, frei, f.rahmen), f.erwartet) << f.name;
}

TEST(Testort, FeldUndPlatzMuessenImSpielordnerDaSein) {
    testwelt::Ordner o;
    testwelt::kleine_welt_schreiben(o);
    testhilfe::TempOrdner benutzer;
    formate::Spielstand held;
    held.Name = "Mara";
    held.Geschlecht = 'W';
    held.HP = 7;
    held.Feld = 1;
    ASSERT_FALSE(formate::spielstand_schreiben(o.pfad() / "save02.sav", held));  // in the game folder
    held.Name = "Jon";
    ASSERT_FALSE(formate::spielstand_schreiben(benutzer.pfad() / "save03.sav", held));  // in the user's folder
    ASSERT_FALSE(formate::spielstand_schreiben(o.pfad() / "save03.sav", formate::Spielstand{}));
    ASSERT_FALSE(formate::spielstand_schreiben(o.pfad() / "save04.sav", formate::Spielstand{}));  // empty
    struct Fall {
        std::vector<std::string> argumente;
        std::vector<std::string> falsch;
        std::string name;  // the slot's hero, "" for a new one
    };
    const Fall faelle[] = {
        {{"--feld", "11"}, {}, ""},
        {{"--feld", "117", "--zelle", "3,4"}, {}, ""},
        {{"--feld", "99"}, {"--feld 99"}, ""},
        {{"--feld", "11", "--spielstand", "2"}, {}, "Mara"},
        {{"--feld", "11", "--spielstand", "3"}, {}, "Jon"},  // the user's folder first
        {{"--feld", "11", "--spielstand", "4"}, {"--spielstand 4"}, ""},
        {{"--feld", "11", "--spielstand", "1"}, {"--spielstand 1"}, ""},  // no file at all
        {{"--feld", "98", "--spielstand", "1"}, {"--feld 98", "--spielstand 1"}, ""},
    };
    for (const Fall& fall : faelle) {
        const std::string name = ::testing::PrintToString(fall.argumente);
        const spiel::Testortpruefung p = spiel::testort_pruefen(spiel::argumente_lesen(fall.argumente), o.pfad(), benutzer.pfad());
        EXPECT_EQ(p.falsch, fall.falsch) << name;
        EXPECT_EQ(p.ort.has_value(), fall.falsch.empty()) << name;
        if (p.ort && !fall.name.empty()) {
            ASSERT_TRUE(p.ort->held) << name;
            EXPECT_EQ(p.ort->held->Name, fall.name) << name;
        }
    }
    // Without --feld the game starts as always.
    EXPECT_FALSE(spiel::testort_pruefen(spiel::argumente_lesen({"--fenster"}), o.pfad(), benutzer.pfad()).ort);
}

// A game window started as the command line says.
std::unique_ptr<Spielfenster> testspiel(const testwelt::Ordner& o, const std::vector<std::string>& argumente) {
    const auto p = spiel::testort_pruefen(spiel::argumente_lesen(argumente), o.pfad(), {});
    EXPECT_TRUE(p.falsch.empty());
    return std::make_unique<Spielfenster>(o.pfad(), QSize(1024, 768), 36000.0, false, false,
                                          [&p](spiel::Startoptionen& opt) { opt.testort = p.ort; });
}

// Waits for the watch to see a change in the field's folder (an event, not a time), then lets the wait before reading pass.
void gespeichert_abwarten(Spielfenster& f) {
    QSignalSpy spion(&f.s().feldwache->waechter, &QFileSystemWatcher::directoryChanged);
    ASSERT_TRUE(spion.count() > 0 || spion.wait(5000));
    f.uhr.weiter(spiel::NACHLADEN_MS + 20);
}

QColor bildmitte(const spiel::Spiel& s) {
    const QImage& b = s.feld.Spielfeldhintergrund->bild();
    return b.pixelColor(b.width() / 2, b.height() / 2);
}

TEST(Testort, DerHeldStehtAufDerGewaehltenZelleOhneTitelUndIntro) {
    testwelt::Ordner o;
    testwelt::kleine_welt_schreiben(o);
    formate::Spielstand slot;
    slot.Name = "Mara";
    slot.Geschlecht = 'W';
    slot.Staerke = 9;
    slot.HP = 7;
    slot.HPmax = 12;
    slot.Feld = 1;
    slot.Links = 400;
    slot.Oben = 400;
    ASSERT_FALSE(formate::spielstand_schreiben(o.pfad() / "save02.sav", slot));
    struct Fall {
        std::vector<std::string> argumente;
        int feld, spalte, zeile;
        const char* name;
        int staerke, hp;
    };
    const Fall faelle[] = {
        {{"--feld", "11", "--zelle", "20,15"}, 11, 20, 15, "'noch kein Name'", 4, 5},  // the start values
        {{"--feld", "117"}, 117, 15, 15, "'noch kein Name'", 4, 5},                    // its start cell
        {{"--feld", "12", "--zelle", "6,7", "--spielstand", "2"}, 12, 6, 7, "Mara", 9, 7},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::PrintToString(fall.argumente));
        auto f = testspiel(o, fall.argumente);
        spiel::Spiel& s = f->s();
        EXPECT_EQ(s.z.fenster(), Fenster::Start);
        EXPECT_EQ(s.z.level, fall.feld);
        EXPECT_EQ(s.feld.geladenes_level, fall.feld);
        EXPECT_EQ(f->spalte(), fall.spalte);
        EXPECT_EQ(f->zeile(), fall.zeile);
        EXPECT_EQ(s.held.Name, fall.name);
        EXPECT_EQ(s.held.Staerke, fall.staerke);
        EXPECT_EQ(s.held.HP, fall.hp);
        EXPECT_FALSE(f->notiz_sichtbar());
        // The hero walks from there on the field's own layers.
        const int vorher = f->spalte();
        f->halten(Qt::Key_6, 4);
        EXPECT_EQ(f->spalte(), vorher + 1);
    }
    // Nothing was saved: slot 1 was never written, slot 2 is as it was.
    EXPECT_FALSE(std::filesystem::exists(o.pfad() / "save01.sav"));
    EXPECT_EQ(formate::spielstand_lesen(o.pfad() / "save02.sav").wert.Links, 400);
}

TEST(Testort, OhneFeldWirdNichtsBeobachtet) {
    testwelt::Ordner o;
    testwelt::kleine_welt_schreiben(o);
    Spielfenster f(o.pfad());
    EXPECT_FALSE(f.s().feldwache);
    EXPECT_EQ(f.s().z.level, 1);
}

TEST(Testort, EinGespeichertesFeldErscheintSofortUndDerHeldBleibtStehen) {
    testwelt::Ordner o;
    testwelt::kleine_welt_schreiben(o);
    auto f = testspiel(o, {"--feld", "11", "--zelle", "10,15"});
    spiel::Spiel& s = f->s();
    ASSERT_TRUE(s.feldwache);
    EXPECT_EQ(s.feldwache->waechter.directories(),
              QStringList{QString::fromStdString((o.pfad() / "Spielfeld" / "11").string())});
    const double links = f->links(), oben = f->oben();

    // The editor saves a wall right of the hero and a new picture.
    Feldbau neu(5);
    neu.start(5, 10).zelle(0, 11, 15, 9);
    o.feld(11, neu, QColor(200, 40, 40));
    gespeichert_abwarten(*f);
    EXPECT_EQ(s.feldwache->nachgeladen, 1);
    EXPECT_EQ(s.feld.feld.Feldtyp[11][15], 9);
    EXPECT_TRUE(testwelt::aehnlich(bildmitte(s), QColor(200, 40, 40))) << bildmitte(s).name().toStdString();
    EXPECT_EQ(f->links(), links);
    EXPECT_EQ(f->oben(), oben);
    EXPECT_FALSE(f->notiz_sichtbar());
    // The new wall stops him.
    f->halten(Qt::Key_6, 8);
    EXPECT_EQ(f->spalte(), 10);
}

TEST(Testort, EinBeschaedigtesFeldBleibtAltBisEsEsBleibt) {
    testwelt::Ordner o;
    testwelt::kleine_welt_schreiben(o);
    auto f = testspiel(o, {"--feld", "11", "--zelle", "10,15"});
    spiel::Spiel& s = f->s();
    const formate::Spielfeld vorher = s.feld.feld;
    // Half a field file.
    ASSERT_FALSE(plattform::datei_ersetzen(o.pfad() / "Spielfeld/11/feld11.fd", std::vector<std::uint8_t>(800, 0x11)));
    gespeichert_abwarten(*f);
    EXPECT_EQ(s.feld.feld.Feldtyp, vorher.Feldtyp);
    EXPECT_FALSE(f->notiz_sichtbar());
    // Whole again before the tries are used up: read, no notice.
    Feldbau neu(5);
    neu.start(5, 10).zelle(0, 11, 15, 9);
    o.feld(11, neu);
    gespeichert_abwarten(*f);
    EXPECT_EQ(s.feld.feld.Feldtyp[11][15], 9);
    EXPECT_FALSE(f->notiz_sichtbar());
    // Damaged for good: after the last try the notice says why, and the field stays.
    ASSERT_FALSE(plattform::datei_ersetzen(o.pfad() / "Spielfeld/11/feld11.fd", std::vector<std::uint8_t>(800, 0x11)));
    gespeichert_abwarten(*f);
    f->uhr.weiter(spiel::NACHLADEN_MS * spiel::NACHLADEN_VERSUCHE);
    EXPECT_TRUE(f->notiz_sichtbar());
    EXPECT_EQ(f->fehlernummer(), testwelt::nummerntext(62));
    EXPECT_EQ(s.feld.feld.Feldtyp[11][15], 9);
}

TEST(Testort, DieWacheFolgtDemHeldenAufsNaechsteFeld) {
    testwelt::Ordner o;
    testwelt::kleine_welt_schreiben(o);
    auto f = testspiel(o, {"--feld", "11", "--zelle", "27,10"});
    spiel::Spiel& s = f->s();
    ASSERT_TRUE(f->halten_bis(Qt::Key_6, [&] { return s.z.level != 11; }));
    const int neues = s.z.level;
    EXPECT_EQ(s.feldwache->waechter.directories(),
              QStringList{QString::fromStdString((o.pfad() / "Spielfeld" / std::to_string(neues)).string())});
    const double links = f->links(), oben = f->oben();
    // A save of the field left is not shown; one of the field he is on is.
    Feldbau alt(5);
    alt.start(5, 10).zelle(0, 3, 3, 4);
    o.feld(11, alt);
    Feldbau neu(5);
    neu.start(15, 15).zelle(0, 3, 3, 7);
    o.feld(neues, neu, QColor(40, 40, 200));
    gespeichert_abwarten(*f);
    EXPECT_EQ(s.z.level, neues);
    EXPECT_EQ(s.feld.feld.Feldtyp[3][3], 7);
    EXPECT_TRUE(testwelt::aehnlich(bildmitte(s), QColor(40, 40, 200)));
    EXPECT_EQ(f->links(), links);
    EXPECT_EQ(f->oben(), oben);
}

TEST_F(GeschichtenTest, EinOffenesSchildZeigtDenNeuenTextBeimNaechstenOeffnen) {
    auto f = testspiel(ordner, {"--feld", "40", "--zelle", "6,10"});
    spiel::Spiel& s = f->s();
    f->tippen(Qt::Key_8);
    f->tippen(Qt::Key_5);
    ASSERT_EQ(s.z.fenster(), Fenster::Schild);
    EXPECT_EQ(s.schild.Schildtext[0]->text(), QStringLiteral("Willkommen"));
    auto schilder = testwelt::schilder40();
    schilder[0].zeilen[0] = "Neu gemalt";
    // As the editor saves: the whole file replaced at once.
    ASSERT_FALSE(plattform::datei_ersetzen(ordner.pfad() / "Spielfeld/40/feld40.txts",
                                           formate::textzeilen_zu_bytes(formate::schilder_zu_zeilen(schilder))));
    gespeichert_abwarten(*f);
    // The sign open keeps its text.
    EXPECT_EQ(s.z.fenster(), Fenster::Schild);
    EXPECT_EQ(s.schild.Schildtext[0]->text(), QStringLiteral("Willkommen"));
    f->uhr.weiter(200);
    f->tippen(Qt::Key_5);
    ASSERT_NE(s.z.fenster(), Fenster::Schild);
    f->uhr.weiter(200);
    f->tippen(Qt::Key_5);
    ASSERT_EQ(s.z.fenster(), Fenster::Schild);
    EXPECT_EQ(s.schild.Schildtext[0]->text(), QStringLiteral("Neu gemalt"));
}

}  // namespace
