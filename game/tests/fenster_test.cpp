// The real program in a window of a real desktop: Xvfb of 1920 × 1080 with
// the window manager openbox, which frames windows with a title bar and
// keeps 48 pixels at the foot of the screen free (as a panel would), so
// that the room for windows is 1920 × 1032. The window with its frame must
// lie inside that room, at the game area's aspect; F11 switches to full
// screen and back, M turns the sound off, and the next start takes both
// choices from the settings file; --ort puts the window where it is asked. Frames and states are read with xwininfo
// and xprop, every wait is a poll with a deadline.
#include <QApplication>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sstream>

#include "testhilfe/anzeige.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;
using testhilfe::Millisekunden;
using testhilfe::warten_bis;

namespace {

constexpr int BREITE = 1920, HOEHE = 1080, PANEL = 48;
const QRect FREI(0, 0, BREITE, HOEHE - PANEL);
// Generous deadlines: the sanitizer build starts and draws several times slower.
const Millisekunden START(90000), SCHIRM(20000);

// The window manager's settings: the foot of the screen kept free.
const char* const OPENBOX_RC = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>48</bottom><left>0</left><right>0</right></margins>
</openbox_config>
)";

std::string lesen(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), {});
}

// The game's window as the X server and the window manager see it.
struct Fensterbild {
    QRect innen;     // the window without its frame
    QRect rahmen;    // with the frame (_NET_FRAME_EXTENTS)
    int titel = 0;   // the frame's top: the title bar
    bool vollbild = false;
};

class Fensterprobe : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* p : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"})
            if (!testhilfe::programm_vorhanden(p))
                TESTHILFE_FEHLT(p << " missing (scripts/install-deps installs it)");
        if (!fs::exists(fs::path(MORVANDEL_SPIELORDNER) / "morvandel"))
            TESTHILFE_FEHLT("the built world " << MORVANDEL_SPIELORDNER << " lacks its program (build it first)");
        x.emplace(BREITE, HOEHE);
        ASSERT_TRUE(x->bereit()) << x->fehler();
        spielordner = temp.pfad() / "Morvandel";
        testhilfe::ordner_kopieren(MORVANDEL_SPIELORDNER, spielordner);
        protokoll = fs::path(MORVANDEL_TESTPROTOKOLL) /
                    (std::string("fenster-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(protokoll.parent_path());
        const fs::path rc = temp.pfad() / "rc.xml";
        std::ofstream(rc) << OPENBOX_RC;
        wm.emplace(std::vector<std::string>{"openbox", "--config-file", rc.string()}, temp.pfad(), x->umgebung(),
                   protokoll.string() + "-openbox.log");
        ASSERT_TRUE(wm->gestartet());
        ASSERT_TRUE(warten_bis([&] { return xprop({"-root", "_NET_WORKAREA"}).find(" 0, 0, 1920, 1032") != std::string::npos; },
                               SCHIRM))
            << "openbox keeps the foot free: " << xprop({"-root", "_NET_WORKAREA"});
    }
    void TearDown() override {
        if (HasFailure() && x && x->bereit()) {
            x->bild().save(QString::fromStdString(protokoll.string() + ".png"));
            std::printf("last screen: %s.png, program output: %s-spiel.log\n%s\n", protokoll.c_str(), protokoll.c_str(),
                        lesen(protokoll.string() + "-spiel.log").c_str());
        }
        spiel.reset();
        wm.reset();
    }

    // The output of a tool on the display.
    std::string werkzeug(const std::vector<std::string>& aufruf) {
        const fs::path aus = temp.pfad() / "werkzeug.txt";
        fs::remove(aus);  // the output is appended
        testhilfe::Prozess p(aufruf, temp.pfad(), x->umgebung(), aus);
        if (!p.gestartet() || !p.warten_auf_ende(Millisekunden(10000))) return {};
        return lesen(aus);
    }
    std::string xprop(std::vector<std::string> argumente) {
        argumente.insert(argumente.begin(), "xprop");
        return werkzeug(argumente);
    }

    void starten(const std::vector<std::string>& argumente) {
        std::vector<std::string> aufruf{(spielordner / "morvandel").string()};
        aufruf.insert(aufruf.end(), argumente.begin(), argumente.end());
        std::vector<std::string> env = x->umgebung();
        env.push_back("SDL_AUDIODRIVER=dummy");
        spiel.emplace(aufruf, spielordner, env, protokoll.string() + "-spiel.log");
        ASSERT_TRUE(spiel->gestartet());
    }
    void beenden() {
        spiel->beenden();
        spiel.reset();
    }

    // The game's shown window, once it is there.
    std::optional<Fensterbild> fenster() {
        std::istringstream ids(werkzeug({"xdotool", "search", "--onlyvisible", "--name", "^Morvandel$"}));
        std::string id;
        if (!(ids >> id)) return std::nullopt;
        const std::string info = werkzeug({"xwininfo", "-id", id});
        // QRegularExpression: GCC 12 warns inside std::regex under the sanitizers.
        auto zahl = [&info](const char* name) {
            const QRegularExpressionMatch m =
                QRegularExpression(QString::fromLatin1(name) + QStringLiteral(":\\s+(-?\\d+)")).match(QString::fromStdString(info));
            return m.hasMatch() ? m.captured(1).toInt() : -1;
        };
        Fensterbild f;
        f.innen = QRect(zahl("Absolute upper-left X"), zahl("Absolute upper-left Y"), zahl("Width"), zahl("Height"));
        const std::string rand = xprop({"-id", id, "_NET_FRAME_EXTENTS"});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(QString::fromStdString(rand));
        if (m.hasMatch()) {
            const int l = m.captured(1).toInt(), r = m.captured(2).toInt(), o = m.captured(3).toInt(),
                      u = m.captured(4).toInt();
            f.rahmen = f.innen.adjusted(-l, -o, r, u);
            f.titel = o;
        } else {
            f.rahmen = f.innen;
        }
        f.vollbild = xprop({"-id", id, "_NET_WM_STATE"}).find("_NET_WM_STATE_FULLSCREEN") != std::string::npos;
        return f;
    }
    // Waits until the window is shown in a window of the desktop that lies in the free room.
    std::optional<Fensterbild> im_fenster_passend() {
        std::optional<Fensterbild> f;
        warten_bis([&] {
            f = fenster();
            return f && !f->vollbild && f->titel > 0 && FREI.contains(f->rahmen);
        }, START, Millisekunden(100));
        return f;
    }
    std::optional<Fensterbild> im_vollbild() {
        std::optional<Fensterbild> f;
        warten_bis([&] {
            f = fenster();
            return f && f->vollbild && f->innen == QRect(0, 0, BREITE, HOEHE);
        }, START, Millisekunden(100));
        return f;
    }
    // The game area shows the field: its top band is neither black nor the desktop's.
    bool zeigt_spiel(const QRect& innen) {
        return warten_bis([&] {
            const QImage oben = x->bild(QRect(innen.x(), innen.y(), innen.width(), innen.height() / 10));
            const QImage unten = x->bild(QRect(innen.x(), innen.bottom() - innen.height() / 10, innen.width(), innen.height() / 10));
            return testhilfe::mittelfarbe(oben).value() > 24 && testhilfe::mittelfarbe(unten).value() > 24;
        }, SCHIRM);
    }
    std::string gemerkt(const char* name) {
        const QSettings s(QString::fromStdString((x->einstellungsordner() / "morvandel/morvandel.conf").string()),
                          QSettings::IniFormat);
        return s.value(name).toString().toStdString();
    }
    bool taste(const std::string& name) { return x->xdotool({"key", name}); }
    void bild_merken(const std::string& name) {
        x->bild().save(QString::fromStdString(protokoll.string() + "-" + name + ".png"));
    }

    testhilfe::TempOrdner temp;
    fs::path spielordner, protokoll;
    std::optional<testhilfe::XAnzeige> x;
    std::optional<testhilfe::Prozess> wm, spiel;
};

// The window with its frame and title lies in the free room, at the game
// area's aspect and the largest size that fits (or the forced factor), and
// the game area is shown whole, its foot too.
TEST_F(Fensterprobe, DasFensterPasstMitRahmenInDieFreieFlaeche) {
    struct Fall {
        std::vector<std::string> argumente;
        std::optional<int> breite;  // the window without its frame; empty: as large as fits
    };
    const Fall faelle[] = {
        {{"--fenster"}, std::nullopt},
        {{"--fenster", "--skalierung", "1"}, 800},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::PrintToString(fall.argumente));
        starten(fall.argumente);
        const auto f = im_fenster_passend();
        ASSERT_TRUE(f) << "no window";
        EXPECT_TRUE(FREI.contains(f->rahmen)) << "frame " << f->rahmen.x() << "," << f->rahmen.y() << " "
                                              << f->rahmen.width() << "x" << f->rahmen.height();
        EXPECT_GT(f->titel, 0) << "a title bar";
        EXPECT_LE(std::abs(f->innen.width() * 3 - f->innen.height() * 4), 4)
            << f->innen.width() << "x" << f->innen.height();
        if (fall.breite) {
            EXPECT_EQ(f->innen.width(), *fall.breite);
        } else {
            // As large as fits: the frame takes the room's whole height.
            EXPECT_EQ(f->rahmen.height(), FREI.height());
        }
        EXPECT_TRUE(zeigt_spiel(f->innen)) << "the game area, its top and its foot";
        bild_merken(fall.breite ? "klein" : "gross");
        beenden();
    }
}

// --ort X,Y (the editor puts the game beside itself): the window's frame
// opens with its top left corner there, at the size --skalierung gives; a
// corner too near the edge moves the window just into the free room, and
// a corner on no screen ends the program with the usage and status 2.
TEST_F(Fensterprobe, DasFensterOeffnetWoEsSollUndBleibtImFreienPlatz) {
    struct Fall {
        std::vector<std::string> argumente;
        QPoint ecke;  // the frame's top left corner; (-1, y): its right edge at the room's
        bool fuss;    // the frame's foot at the room's foot instead of the corner's y
    };
    const Fall faelle[] = {
        {{"--fenster", "--skalierung", "1", "--ort", "1010,40"}, {1010, 40}, false},
        {{"--fenster", "--skalierung", "1", "--ort=1700,900"}, {-1, 0}, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::PrintToString(fall.argumente));
        starten(fall.argumente);
        std::optional<Fensterbild> f;
        // Until the desktop's frame is there and the game has put itself with it.
        const bool da = warten_bis([&] {
            f = fenster();
            if (!f || f->vollbild || f->titel <= 0 || !FREI.contains(f->rahmen)) return false;
            const bool x = fall.ecke.x() < 0 ? f->rahmen.right() == FREI.right() : f->rahmen.x() == fall.ecke.x();
            const bool y = fall.fuss ? f->rahmen.bottom() == FREI.bottom() : f->rahmen.y() == fall.ecke.y();
            return x && y;
        }, START, Millisekunden(100));
        ASSERT_TRUE(f) << "no window";
        EXPECT_TRUE(da) << "frame " << f->rahmen.x() << "," << f->rahmen.y() << " " << f->rahmen.width() << "x"
                        << f->rahmen.height();
        EXPECT_EQ(f->innen.size(), QSize(800, 600)) << "--skalierung 1";
        EXPECT_TRUE(zeigt_spiel(f->innen)) << "the game area, its top and its foot";
        bild_merken(fall.ecke.x() < 0 ? "ort-ecke" : "ort");
        beenden();
    }
    // A corner beyond the screen of 1920 × 1080.
    fs::remove(protokoll.string() + "-spiel.log");
    starten({"--fenster", "--ort", "1920,10"});
    ASSERT_TRUE(spiel->warten_auf_ende(START));
    EXPECT_EQ(spiel->status(), 2);
    const std::string ausgabe = lesen(protokoll.string() + "-spiel.log");
    EXPECT_NE(ausgabe.find("morvandel: nicht verstanden: --ort 1920,10\nAufruf: morvandel "), std::string::npos) << ausgabe;
    spiel.reset();
}

// F11 switches between full screen and the window, M turns the sound off;
// both are kept, and the next start shows the game as it was left, unless
// the command line says otherwise.
TEST_F(Fensterprobe, F11UndMWerdenFuerDenNaechstenStartGemerkt) {
    starten({"--fenster"});
    auto f = im_fenster_passend();
    ASSERT_TRUE(f) << "no window";
    ASSERT_TRUE(zeigt_spiel(f->innen));
    ASSERT_TRUE(taste("F11"));
    f = im_vollbild();
    ASSERT_TRUE(f && f->vollbild) << "full screen after F11";
    EXPECT_TRUE(zeigt_spiel(f->innen));
    EXPECT_TRUE(warten_bis([&] { return gemerkt("Anzeige/Fenster") == "false"; }, SCHIRM));
    bild_merken("vollbild");
    ASSERT_TRUE(taste("F11"));
    f = im_fenster_passend();
    ASSERT_TRUE(f && !f->vollbild) << "a window again after F11";
    EXPECT_TRUE(warten_bis([&] { return gemerkt("Anzeige/Fenster") == "true"; }, SCHIRM));
    ASSERT_TRUE(taste("m"));
    EXPECT_TRUE(warten_bis([&] { return gemerkt("Ton/Aus") == "true"; }, SCHIRM));
    bild_merken("ton-aus");
    beenden();

    // The next start: in the window, kept; --vollbild wins over it.
    starten({});
    f = im_fenster_passend();
    ASSERT_TRUE(f) << "the kept window";
    EXPECT_TRUE(zeigt_spiel(f->innen));
    beenden();
    starten({"--vollbild"});
    f = im_vollbild();
    ASSERT_TRUE(f && f->vollbild) << "--vollbild";
    EXPECT_EQ(gemerkt("Anzeige/Fenster"), "true") << "the command line is not kept";
    EXPECT_EQ(gemerkt("Ton/Aus"), "true");
    beenden();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The test's own toolkit only reads pictures and the settings file.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
