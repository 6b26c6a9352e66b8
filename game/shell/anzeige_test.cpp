// Full screen or a window, the sound off or on, and what the next start
// takes from the settings file: the placement rule, the command line, the
// file's place, and the real window offscreen with real key events on the
// virtual clock, its settings file in a temporary folder.
#include <QSettings>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basis/dateien.h"
#include "game/shell/einstellungen.h"
#include "game/shell/spiel.h"
#include "game/shell/startargumente.h"
#include "game/tests/testwelt.h"
#include "testhilfe/spielordner.h"

using testwelt::Feldbau;
using testwelt::Spielfenster;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* aus) {
    *aus << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace {

namespace fs = std::filesystem;
using spiel::Fenster;

// The screen of the tests and the room its desktop leaves for windows: full
// screen at 1.28, in a window at 1.2 (960 × 720, 32 pixels from the left).
const QSize SCHIRM(1024, 768);
const QRect FREI(0, 0, 1024, 720);

// An environment variable for the time of a test.
class Umgebungswert {
public:
    Umgebungswert(const char* name, const std::optional<std::string>& wert) : name_(name) {
        if (const char* alt = std::getenv(name)) alt_ = alt;
        if (wert) ::setenv(name, wert->c_str(), 1);
        else ::unsetenv(name);
    }
    ~Umgebungswert() {
        if (alt_) ::setenv(name_, alt_->c_str(), 1);
        else ::unsetenv(name_);
    }
    Umgebungswert(const Umgebungswert&) = delete;
    Umgebungswert& operator=(const Umgebungswert&) = delete;

private:
    const char* name_;
    std::optional<std::string> alt_;
};

// ---------------------------------------------------------------- the rules

TEST(Anzeigeplatz, ImFensterLiegtDerRahmenInDerFreienFlaeche) {
    struct Fall {
        bool fenster;
        std::optional<int> skalierung;
        QSize schirm;
        QRect frei;
        QMargins rahmen;  // left, top, right, bottom
        double faktor;
        QRect innen;
    };
    const Fall faelle[] = {
        // Full screen: the whole screen, whatever the desktop keeps.
        {false, std::nullopt, {1920, 1080}, {0, 0, 1920, 1032}, {1, 20, 1, 1}, 1.8, {0, 0, 1920, 1080}},
        {false, 2, {1920, 1080}, {0, 0, 1920, 1032}, {}, 1.0, {0, 0, 1920, 1080}},
        // A window before its frame is known: the free room.
        {true, std::nullopt, {1920, 1080}, {0, 0, 1920, 1080}, {}, 1.8, {240, 0, 1440, 1080}},
        // With the frame: what is left of the room below the title bar and beside the borders.
        {true, std::nullopt, {1920, 1080}, {0, 0, 1920, 1032}, {1, 20, 1, 1}, 1011.0 / 600, {286, 20, 1348, 1011}},
        {true, std::nullopt, {1920, 1080}, {0, 30, 1920, 1050}, {4, 24, 4, 4}, 1022.0 / 600, {278, 54, 1363, 1022}},
        {true, std::nullopt, {1280, 1024}, {0, 0, 1280, 1024}, {1, 20, 1, 1}, 1278.0 / 800, {1, 42, 1278, 959}},
        // A forced factor that fits; one that does not: the largest whole one that does.
        {true, 1, {1024, 768}, {0, 0, 1024, 740}, {1, 20, 1, 1}, 1.0, {112, 79, 800, 600}},
        {true, 2, {1920, 1080}, {0, 0, 1920, 1032}, {1, 20, 1, 1}, 1.0, {560, 225, 800, 600}},
        // A room smaller than the game area: its top left corner, and so its title, stays in the room.
        {true, 1, {800, 600}, {0, 0, 800, 600}, {1, 20, 1, 1}, 1.0, {1, 20, 800, 600}},
        // Without a forced factor a small room takes a factor below 1.
        {true, std::nullopt, {800, 600}, {0, 0, 800, 600}, {1, 20, 1, 1}, 579.0 / 600, {14, 20, 772, 579}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.fenster << " " << f.schirm.width() << "x" << f.schirm.height() << " frei "
                                          << f.frei.width() << "x" << f.frei.height() << "+" << f.frei.y());
        const spiel::Anzeigeplatz p = spiel::anzeigeplatz_waehlen(f.fenster, f.skalierung, f.schirm, f.frei, f.rahmen);
        EXPECT_DOUBLE_EQ(p.darstellung.faktor, f.faktor);
        EXPECT_EQ(p.darstellung.glatt, !f.skalierung);
        EXPECT_EQ(p.innen, f.innen);
        const QRect mit_rahmen = p.innen.marginsAdded(f.rahmen);
        if (f.fenster && p.innen.width() <= f.frei.width() - 2) {
            EXPECT_TRUE(f.frei.contains(mit_rahmen));
        }
    }
}

TEST(Startargumente, VonFensterUndVollbildGiltDasLetzte) {
    struct Fall {
        std::vector<std::string> argumente;
        bool fenster, vollbild;
    };
    const Fall faelle[] = {
        {{}, false, false},
        {{"--fenster"}, true, false},
        {{"--vollbild"}, false, true},
        {{"--fenster", "--vollbild"}, false, true},
        {{"--vollbild", "--skalierung", "2", "--fenster"}, true, false},
    };
    for (const Fall& f : faelle) {
        const spiel::Startargumente a = spiel::argumente_lesen(f.argumente);
        EXPECT_EQ(a.fenster, f.fenster) << ::testing::PrintToString(f.argumente);
        EXPECT_EQ(a.vollbild, f.vollbild) << ::testing::PrintToString(f.argumente);
        EXPECT_TRUE(a.unbekannt.empty());
    }
}

TEST(Startargumente, SkalierungPassendVergisstDenFaktor) {
    struct Fall {
        std::vector<std::string> argumente;
        std::optional<int> skalierung;
        bool passend;
        std::vector<std::string> unbekannt;
    };
    const Fall faelle[] = {
        {{"--skalierung", "passend"}, std::nullopt, true, {}},
        {{"--skalierung=passend"}, std::nullopt, true, {}},
        {{"--skalierung", "passend", "--skalierung", "2"}, 2, false, {}},
        {{"--skalierung", "2", "--skalierung=passend"}, std::nullopt, true, {}},
        {{"--skalierung", "Passend"}, std::nullopt, false, {"--skalierung Passend"}},
    };
    for (const Fall& f : faelle) {
        const spiel::Startargumente a = spiel::argumente_lesen(f.argumente);
        EXPECT_EQ(a.skalierung, f.skalierung) << ::testing::PrintToString(f.argumente);
        EXPECT_EQ(a.skalierung_passend, f.passend) << ::testing::PrintToString(f.argumente);
        EXPECT_EQ(a.unbekannt, f.unbekannt) << ::testing::PrintToString(f.argumente);
    }
}

TEST(Einstellungen, DieDateiLiegtInXdgConfigHome) {
    struct Fall {
        std::optional<std::string> xdg;
        std::string datei;
    };
    const Fall faelle[] = {
        {"/tmp/eigen", "/tmp/eigen/morvandel/morvandel.conf"},
        {std::nullopt, "/home/spieler/.config/morvandel/morvandel.conf"},
        // Empty or relative: as if unset.
        {"", "/home/spieler/.config/morvandel/morvandel.conf"},
        {"relativ/ordner", "/home/spieler/.config/morvandel/morvandel.conf"},
    };
    const Umgebungswert heim("HOME", "/home/spieler");
    for (const Fall& f : faelle) {
        const Umgebungswert xdg("XDG_CONFIG_HOME", f.xdg);
        EXPECT_EQ(spiel::einstellungsdatei(), fs::path(f.datei)) << f.xdg.value_or("(nicht gesetzt)");
    }
}

// ---------------------------------------------------------------- the window

class AnzeigeTest : public testwelt::SpielTest {
protected:
    void SetUp() override {
        SpielTest::SetUp();
        ordner.kampfausstattung();
        Feldbau kampffeld(1);
        kampffeld.start(5, 10).rechteck(3, 6, 10, 12, 10, 1);
        kampffeld.f.Monsterlevel = 2;
        ordner.feld(50, kampffeld);
        datei = einstellungen.pfad() / "morvandel" / "morvandel.conf";
    }
    // A start as the program makes one: the command line over the settings
    // file, the window shown as they say.
    Spielfenster& start(const std::vector<std::string>& argumente = {}) {
        fenster.reset();
        const spiel::Startargumente a = spiel::argumente_lesen(argumente);
        const spiel::Startwahl w = spiel::startwahl(a, spiel::einstellungen_lesen(datei));
        fenster = std::make_unique<Spielfenster>(ordner.pfad(), SCHIRM, 36000.0, false, false, [&](spiel::Startoptionen& o) {
            o.schirm = SCHIRM;
            o.frei = FREI;
            o.testort = spiel::testort_pruefen(a, ordner.pfad(), ordner.pfad()).ort;
            merkfehler = spiel::anzeige_vorbereiten(o, w, datei, SCHIRM, FREI);
        });
        spiel::anzeige_zeigen(fenster->s());
        return *fenster;
    }
    std::string gemerkt(const char* name) {
        const QSettings s(QString::fromStdString(datei.string()), QSettings::IniFormat);
        return s.value(name).toString().toStdString();
    }
    void datei_schreiben(const std::string& text) {
        fs::create_directories(datei.parent_path());
        std::ofstream(datei, std::ios::binary) << text;
    }
    static double faktor(Spielfenster& f) { return oberflaeche::darstellung(&f.fenster()).faktor; }
    static bool stumm(Spielfenster& f) { return f.s().ton.medien->stummgeschaltet(); }
    static const oberflaeche::Beschriftung* meldung(Spielfenster& f) { return f.s().anzeige.L_Meldung; }

    testhilfe::TempOrdner einstellungen;
    fs::path datei;
    plattform::Fehler merkfehler;
};

// The way of showing, the factor, the sound and the kept factor of a start.
TEST_F(AnzeigeTest, WasGemerktIstGiltBeimStartDieBefehlszeileGehtVor) {
    struct Fall {
        const char* name;
        std::optional<std::string> datei;  // the settings file; none: there is none
        std::vector<std::string> argumente;
        bool fenster;
        double faktor;
        bool ton_aus;
        std::string skalierung_danach;  // what the file keeps after the start
    };
    const Fall faelle[] = {
        {"nichts gemerkt", std::nullopt, {}, false, 1.28, false, ""},
        {"Fenster gemerkt", "[Anzeige]\nFenster=true\n", {}, true, 1.2, false, ""},
        {"Vollbild gemerkt", "[Anzeige]\nFenster=false\n", {}, false, 1.28, false, ""},
        {"--vollbild vor dem gemerkten Fenster", "[Anzeige]\nFenster=true\n", {"--vollbild"}, false, 1.28, false, ""},
        {"--fenster vor dem gemerkten Vollbild", "[Anzeige]\nFenster=false\n", {"--fenster"}, true, 1.2, false, ""},
        {"Ton aus gemerkt", "[Ton]\nAus=true\n", {}, false, 1.28, true, ""},
        {"Skalierung gemerkt", "[Anzeige]\nSkalierung=1\n", {}, false, 1.0, false, "1"},
        {"--skalierung wird gemerkt", std::nullopt, {"--skalierung", "1"}, false, 1.0, false, "1"},
        {"--skalierung vor der gemerkten", "[Anzeige]\nSkalierung=2\n", {"--skalierung", "1"}, false, 1.0, false, "1"},
        {"--skalierung passend vergisst die gemerkte", "[Anzeige]\nSkalierung=1\nFenster=true\n", {"--skalierung", "passend"},
         true, 1.2, false, ""},
        {"alles gemerkt, im Fenster", "[Anzeige]\nFenster=true\nSkalierung=1\n[Ton]\nAus=true\n", {}, true, 1.0, true, "1"},
        // What the game does not write is no choice; the file stays as it is.
        {"Unsinn gilt nicht", "[Anzeige]\nFenster=vielleicht\nSkalierung=0\n[Ton]\nAus=1\n", {}, false, 1.28, false, "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::remove_all(einstellungen.pfad() / "morvandel");
        if (f.datei) datei_schreiben(*f.datei);
        Spielfenster& w = start(f.argumente);
        spiel::Spiel& s = w.s();
        EXPECT_FALSE(merkfehler);
        EXPECT_EQ(s.anzeige.fenster, f.fenster);
        EXPECT_DOUBLE_EQ(faktor(w), f.faktor);
        EXPECT_EQ(stumm(w), f.ton_aus);
        EXPECT_EQ(w.fenster().isFullScreen(), !f.fenster);
        // The game area at the factor, centred: in a window the window's whole inside.
        const QSize flaeche(qRound(800 * f.faktor), qRound(600 * f.faktor));
        const QSize raum = f.fenster ? flaeche : SCHIRM;
        EXPECT_EQ(s.feld.Fr_Spiel->geometry(),
                  QRect(QPoint((raum.width() - flaeche.width()) / 2, (raum.height() - flaeche.height()) / 2), flaeche));
        if (f.fenster) {
            EXPECT_EQ(w.fenster().size(), flaeche);
        }
        EXPECT_EQ(gemerkt(spiel::EINSTELLUNG_SKALIERUNG), f.skalierung_danach);
        // The start itself keeps nothing else.
        EXPECT_EQ(gemerkt(spiel::EINSTELLUNG_FENSTER).empty(), !f.datei || f.datei->find("Fenster") == std::string::npos);
    }
}

// F11 and M on every screen, from whatever element holds the focus: F11
// switches the window and fits the game area anew, M turns the sound off
// and says so on the line above the game area for two seconds; both are
// kept at once. No screen sees the keys. On the name screen M is a letter.
TEST_F(AnzeigeTest, F11UndMAufJedemBildschirm) {
    struct Fall {
        const char* name;
        std::function<void(Spielfenster&)> hin;
        Fenster fenster;
    };
    auto titelmenue = [](Spielfenster& f) { f.tippen(Qt::Key_Escape, Qt::NoModifier); };
    auto titelpunkt = [titelmenue](Spielfenster& f, int p) {
        titelmenue(f);
        while (spiel::markierter_menuepunkt(f.s().titelmenue) < p) f.ziffer(2);
        f.ziffer(5);
    };
    const Fall faelle[] = {
        {"Spielfeld nach dem Start", [](Spielfenster&) {}, Fenster::Start},
        {"Titelmenü", titelmenue, Fenster::Titelmenue},
        {"Namensschirm, im Namensfeld", [titelpunkt](Spielfenster& f) { titelpunkt(f, 0); }, Fenster::Name},
        {"Spielstände", [titelpunkt](Spielfenster& f) { titelpunkt(f, 1); }, Fenster::Spielstand},
        {"Inventar",
         [](Spielfenster& f) {
             f.ziffer(0);
             f.uhr.weiter(200);
         },
         Fenster::Inventar},
        {"Kampf",
         [](Spielfenster& f) {
             f.betreten(50);
             spiel::Startwerte(f.s().held);
             f.s().kampf.Monsterkarte[6][10] = 1;
             f.druecken(Qt::Key_6);
             for (int i = 0; i < 6 && f.s().z.fenster() != Fenster::Kampf; ++i) f.uhr.weiter(40);
             f.loslassen(Qt::Key_6);
             f.uhr.weiter(21 * 16 + 320);
         },
         Fenster::Kampf},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fs::remove_all(einstellungen.pfad() / "morvandel");
        Spielfenster& f = start();
        spiel::Spiel& s = f.s();
        fall.hin(f);
        ASSERT_EQ(s.z.fenster(), fall.fenster);
        QWidget* fokus = f.fenster().focusWidget();

        f.taste(Qt::Key_F11);
        EXPECT_TRUE(s.anzeige.fenster);
        EXPECT_FALSE(f.fenster().isFullScreen());
        EXPECT_DOUBLE_EQ(faktor(f), 1.2);
        EXPECT_EQ(f.fenster().size(), QSize(960, 720));
        EXPECT_EQ(s.feld.Fr_Spiel->geometry(), QRect(0, 0, 960, 720));
        EXPECT_EQ(gemerkt(spiel::EINSTELLUNG_FENSTER), "true");
        EXPECT_EQ(s.z.fenster(), fall.fenster);
        EXPECT_EQ(f.fenster().focusWidget(), fokus);
        EXPECT_TRUE(s.grund.tasten_unten.empty());  // no screen saw the key

        const bool buchstabe = fall.fenster == Fenster::Name;
        f.taste(Qt::Key_M, QStringLiteral("m"));
        EXPECT_EQ(stumm(f), !buchstabe);
        if (buchstabe) {
            EXPECT_EQ(s.titelmenue.T_Name->text(), QStringLiteral("m"));
            EXPECT_FALSE(spiel::sichtbar(meldung(f)));
            EXPECT_EQ(gemerkt(spiel::EINSTELLUNG_TON_AUS), "");
        } else {
            EXPECT_TRUE(spiel::sichtbar(meldung(f)));
            EXPECT_EQ(meldung(f)->text(), QStringLiteral("Ton aus"));
            EXPECT_EQ(gemerkt(spiel::EINSTELLUNG_TON_AUS), "true");
            f.uhr.weiter(1999);
            EXPECT_TRUE(spiel::sichtbar(meldung(f)));
            f.uhr.weiter(1);
            EXPECT_FALSE(spiel::sichtbar(meldung(f)));
            f.taste(Qt::Key_M, QStringLiteral("M"), Qt::ShiftModifier);
            EXPECT_FALSE(stumm(f));
            EXPECT_EQ(meldung(f)->text(), QStringLiteral("Ton an"));
            EXPECT_TRUE(spiel::sichtbar(meldung(f)));
            EXPECT_EQ(gemerkt(spiel::EINSTELLUNG_TON_AUS), "false");
        }
        EXPECT_EQ(s.z.fenster(), fall.fenster);
        EXPECT_TRUE(s.grund.tasten_unten.empty());

        f.taste(Qt::Key_F11);
        EXPECT_FALSE(s.anzeige.fenster);
        EXPECT_TRUE(f.fenster().isFullScreen());
        EXPECT_DOUBLE_EQ(faktor(f), 1.28);
        EXPECT_EQ(s.feld.Fr_Spiel->geometry(), QRect(0, 0, 1024, 768));
        EXPECT_EQ(gemerkt(spiel::EINSTELLUNG_FENSTER), "false");
        EXPECT_EQ(s.z.fenster(), fall.fenster);
        EXPECT_EQ(f.fenster().focusWidget(), fokus);
    }
}

// A test start from the editor (--feld) keeps none of the display choices: its
// --skalierung, F11 and M act on the game started, and the settings file stays
// byte for byte as it was, or absent (the player's next start is as before).
TEST_F(AnzeigeTest, EinTeststartMerktSichNichts) {
    struct Fall {
        const char* name;
        std::optional<std::string> datei;  // the settings file; none: there is none
        std::vector<std::string> argumente;
    };
    const std::string alles = "[Anzeige]\nFenster=false\nSkalierung=1\n\n[Ton]\nAus=false\n";
    const Fall faelle[] = {
        {"nichts gemerkt, --skalierung 2", std::nullopt, {"--fenster", "--feld", "50", "--skalierung", "2"}},
        {"alles gemerkt, --skalierung 2", alles, {"--fenster", "--feld", "50", "--zelle", "5,10", "--skalierung", "2"}},
        {"--skalierung passend vergisst nichts", alles, {"--fenster", "--feld", "50", "--skalierung", "passend"}},
        {"nur Ton gemerkt, im Vollbild", "[Ton]\nAus=false\n", {"--feld", "50", "--skalierung", "1"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fs::remove_all(einstellungen.pfad() / "morvandel");
        if (fall.datei) datei_schreiben(*fall.datei);
        Spielfenster& f = start(fall.argumente);
        spiel::Spiel& s = f.s();
        ASSERT_EQ(s.z.level, 50);
        EXPECT_FALSE(merkfehler);
        const bool im_fenster = s.anzeige.fenster;
        EXPECT_EQ(im_fenster, fall.argumente[0] == "--fenster");
        // F11 and M work as in any start, and say nothing of keeping.
        f.taste(Qt::Key_F11);
        EXPECT_EQ(s.anzeige.fenster, !im_fenster);
        f.taste(Qt::Key_M, QStringLiteral("m"));
        EXPECT_TRUE(stumm(f));
        EXPECT_EQ(meldung(f)->text(), QStringLiteral("Ton aus"));
        f.taste(Qt::Key_F11);
        EXPECT_EQ(s.anzeige.fenster, im_fenster);
        fenster.reset();
        if (fall.datei) {
            EXPECT_EQ(plattform::datei_lesen(datei).wert,
                      std::vector<std::uint8_t>(fall.datei->begin(), fall.datei->end()));
        } else {
            EXPECT_FALSE(fs::exists(einstellungen.pfad() / "morvandel"));
        }
    }
}

// A held M turns the sound off once; M with Ctrl is no M.
TEST_F(AnzeigeTest, EinGehaltenesMSchaltetEinmal) {
    Spielfenster& f = start();
    f.druecken(Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
    for (int i = 0; i < 5; ++i) f.druecken(Qt::Key_M, Qt::NoModifier, QStringLiteral("m"), true);
    f.loslassen(Qt::Key_M, Qt::NoModifier);
    EXPECT_TRUE(stumm(f));
    f.taste(Qt::Key_M, QStringLiteral("\x0d"), Qt::ControlModifier);
    EXPECT_TRUE(stumm(f));
}

// Before the first picture only field 1 is made: M and F11 make the rest
// first, as every other key does.
TEST_F(AnzeigeTest, VorDemErstenBildGehenMUndF11) {
    spiel::Startwahl wahl;
    wahl.skalierung = 1;  // the game area in the middle of the screen, in a window its whole inside
    Spielfenster f(ordner.pfad(), SCHIRM, 36000.0, false, true, [&](spiel::Startoptionen& o) {
        o.schirm = SCHIRM;
        o.frei = FREI;
        merkfehler = spiel::anzeige_vorbereiten(o, wahl, datei, SCHIRM, FREI);
    });
    ASSERT_FALSE(f.s().bildschirme_fertig);
    f.taste(Qt::Key_M, QStringLiteral("m"));
    EXPECT_TRUE(f.s().bildschirme_fertig);
    EXPECT_TRUE(stumm(f));
    EXPECT_EQ(meldung(f)->text(), QStringLiteral("Ton aus"));
    EXPECT_EQ(meldung(f)->Left(), 1680 + (12000 - 9600) / 2);
    f.taste(Qt::Key_F11);
    EXPECT_TRUE(f.s().anzeige.fenster);
    EXPECT_EQ(f.fenster().size(), QSize(800, 600));
    EXPECT_EQ(meldung(f)->Left(), (12000 - 9600) / 2);
    EXPECT_EQ(gemerkt(spiel::EINSTELLUNG_FENSTER), "true");
}

// A choice that cannot be kept: the switch is made all the same, and the
// message line says why it was not kept.
TEST_F(AnzeigeTest, EineWahlDieNichtGespeichertWerdenKannSagtEs) {
    struct Fall {
        const char* name;
        std::function<void()> anrichten;
        int nummer;
        QString warum;
    };
    const Fall faelle[] = {
        {"ein Ordner an der Stelle der Datei", [this] { fs::create_directories(datei); }, 75,
         QStringLiteral("Nicht gespeichert: An der Stelle der Datei steht ein Ordner.")},
        {"eine Datei an der Stelle des Ordners",
         [this] { std::ofstream(datei.parent_path(), std::ios::binary) << "x"; }, 76,
         QStringLiteral("Nicht gespeichert: Der Ordner fehlt, oder die Datei kann nicht geschrieben werden.")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fs::remove_all(einstellungen.pfad() / "morvandel");
        fall.anrichten();
        // The factor of the command line cannot be kept either: the program says so on stderr.
        Spielfenster& f = start({"--skalierung", "1"});
        EXPECT_EQ(merkfehler.nummer(), fall.nummer);
        EXPECT_DOUBLE_EQ(faktor(f), 1.0);
        f.taste(Qt::Key_M, QStringLiteral("m"));
        EXPECT_TRUE(stumm(f));
        EXPECT_EQ(meldung(f)->text(), QStringLiteral("Ton aus") + QChar(13) + fall.warum);
        EXPECT_EQ(meldung(f)->Height(), 2 * 585);
        f.uhr.weiter(2000);
        f.taste(Qt::Key_F11);
        EXPECT_TRUE(f.s().anzeige.fenster);
        EXPECT_TRUE(spiel::sichtbar(meldung(f)));
        EXPECT_EQ(meldung(f)->text(), fall.warum);
        EXPECT_EQ(meldung(f)->Height(), 585);
    }
}

}  // namespace
