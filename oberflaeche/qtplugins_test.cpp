// Qt's plugins come only from Qt's own folder: each real program is started
// in a copy of the game folder into which a world brought a Qt plugin
// (fremdplugin.cpp, as picture format, platform and platform theme) beside
// the program, into the folder that a qt.conf beside the program names, and
// into the folder of QT_PLUGIN_PATH. The programs run on an X server of their
// own until they show their window (the game and the field editor with their
// field's picture decoded) or, for link, until it has started the editor and
// ended; the plugin never leaves its mark. The game also starts once with a
// damaged screen picture, which it reports: no other decoder is tried on it.
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "oberflaeche/bild.h"
#include "testhilfe/anzeige.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;
using testhilfe::Millisekunden;

namespace {

constexpr int BREITE = 1024, HOEHE = 768;
// Generous: the sanitizer build starts and draws several times slower.
const Millisekunden FRIST(90000);

// The plugin in the folder of each kind of plugin Qt looks for.
struct Art {
    const char* unterordner;
    const char* datei;
};
const Art ARTEN[] = {{"imageformats", FREMD_BILD}, {"platforms", FREMD_PLATTFORM}, {"platformthemes", FREMD_THEMA}};

void plugins_legen(const fs::path& ordner) {
    for (const Art& a : ARTEN) {
        fs::create_directories(ordner / a.unterordner);
        fs::copy_file(a.datei, ordner / a.unterordner / fs::path(a.datei).filename(),
                      fs::copy_options::overwrite_existing);
    }
}

std::string text_lesen(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), {});
}

// When a program is far enough: it has shown what it shows, or has ended.
enum class Bereit {
    feldbild,    // the game: field 1's picture fills the game area
    rasterbild,  // the field editor: its window stands, a field's picture lights its grid
    fenster,     // its window stands
    beendet,
};

struct Programm {
    const char* name;
    const char* datei;  // inside the game folder
    std::vector<std::string> argumente;
    Bereit bereit;
    const char* beschaedigt = nullptr;  // a picture of the world that no decoder can read
};

void PrintTo(const Programm& p, std::ostream* aus) { *aus << p.name; }

class QtPlugins : public testing::TestWithParam<Programm> {
protected:
    void SetUp() override {
        if (!testhilfe::programm_vorhanden("Xvfb")) TESTHILFE_FEHLT("Xvfb fehlt (scripts/install-deps installiert es)");
        spielordner = temp.pfad() / "Morvandel";
        testhilfe::ordner_kopieren(MORVANDEL_SPIELORDNER, spielordner);
        x.emplace(BREITE, HOEHE);
        ASSERT_TRUE(x->bereit()) << x->fehler();
    }

    // The lit box of the screen (a window on the black root window), once it stands still.
    bool fenster_steht() {
        const QImage s = x->bild();
        int x0 = s.width(), y0 = s.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < s.height(); ++y)
            for (int xx = 0; xx < s.width(); ++xx) {
                const QRgb p = s.pixel(xx, y);
                if (qRed(p) + qGreen(p) + qBlue(p) > 30)
                    x0 = std::min(x0, xx), x1 = std::max(x1, xx), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        const QRect vorige = fenster;
        fenster = x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
        return !fenster.isEmpty() && fenster == vorige;
    }

    // The share of the editor's grid (the window's left part) that is lit:
    // low on black, high once a field's picture lies behind the digits.
    double raster_hell() {
        const QImage r = x->bild(QRect(fenster.topLeft(), QSize(850, 660)).intersected(fenster));
        if (r.isNull()) return 0;
        int hell = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int xx = 0; xx < r.width(); ++xx) {
                const QRgb p = r.pixel(xx, y);
                if (qRed(p) + qGreen(p) + qBlue(p) > 150) ++hell;
            }
        return static_cast<double>(hell) / (r.width() * r.height());
    }

    // The share of the screen at `ecke` that shows field n's picture.
    double zeigt_feld(int n, QPoint ecke) {
        const auto datei = spielordner / "Spielfeld" / std::to_string(n) / ("feld" + std::to_string(n) + ".jpg");
        auto [feld, fehler] = oberflaeche::bild_lesen(datei);
        if (fehler) return 0;
        feld = feld.convertToFormat(QImage::Format_RGB32).copy(0, 0, 800, 600);
        return testhilfe::gleichheit(x->bild(QRect(ecke, feld.size())), feld, 16);
    }

    testhilfe::TempOrdner temp;
    fs::path spielordner;
    std::optional<testhilfe::XAnzeige> x;
    QRect fenster;
};

TEST_P(QtPlugins, KeinPluginAusDemSpielordner) {
    const Programm& programm = GetParam();
    const fs::path datei = spielordner / programm.datei;
    const fs::path ordner = datei.parent_path();
    const fs::path fremd = temp.pfad() / "fremd", umgebung = temp.pfad() / "umgebung";
    const fs::path marke = temp.pfad() / "marke", ausgabe = temp.pfad() / "ausgabe.log";
    for (const fs::path& o : {ordner, fremd, umgebung}) plugins_legen(o);
    const std::string umlenkung = "[Paths]\nPrefix=" + fremd.string() + "\nPlugins=" + fremd.string() + "\n";
    for (const char* name : {"qt.conf", "qt6.conf"})
        temp.schreiben(fs::relative(ordner / name, temp.pfad()), umlenkung);
    if (programm.bereit == Bereit::beendet) {
        // link starts a stand-in editor, which ends at once.
        const fs::path editor = spielordner / "Spielfeld/editor/editor";
        fs::remove(editor);
        temp.schreiben(fs::relative(editor, temp.pfad()), "#!/bin/sh\nexit 0\n");
        fs::permissions(editor, fs::perms::owner_all);
    }

    if (programm.beschaedigt)
        temp.schreiben(fs::relative(spielordner / programm.beschaedigt, temp.pfad()), "kein Bild");

    std::vector<std::string> aufruf{datei.string()};
    aufruf.insert(aufruf.end(), programm.argumente.begin(), programm.argumente.end());
    std::vector<std::string> env = x->umgebung();
    env.push_back("QT_PLUGIN_PATH=" + umgebung.string());
    env.push_back("MORVANDEL_FREMDPLUGIN_MARKE=" + marke.string());
    testhilfe::Prozess p(aufruf, ordner, env, ausgabe);
    ASSERT_TRUE(p.gestartet());

    const std::function<bool()> bereit = [&] {
        switch (programm.bereit) {
        // The game area of 800 × 600 pixels (--skalierung 1) stands centred on the screen.
        case Bereit::feldbild: return zeigt_feld(1, QPoint((BREITE - 800) / 2, (HOEHE - 600) / 2)) >= 0.95;
        case Bereit::rasterbild: return fenster_steht() && raster_hell() > 0.5;
        case Bereit::fenster: return fenster_steht();
        case Bereit::beendet: return false;
        }
        return false;
    };
    bool gezeigt = false;
    testhilfe::warten_bis([&] { return fs::exists(marke) || !p.laeuft() || (gezeigt = bereit()); }, FRIST,
                          Millisekunden(300));
    EXPECT_FALSE(fs::exists(marke)) << text_lesen(marke);
    if (programm.bereit == Bereit::beendet) {
        EXPECT_TRUE(p.warten_auf_ende(Millisekunden(0)));
        EXPECT_EQ(p.status(), 0) << "link did not start the editor";
    } else {
        EXPECT_TRUE(gezeigt) << programm.name << " did not show its window";
        EXPECT_TRUE(p.laeuft()) << programm.name << " ended";
    }
    if (HasFailure()) std::printf("--- output of %s:\n%s\n", programm.name, text_lesen(ausgabe).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Programme, QtPlugins,
    testing::Values(Programm{"morvandel", "morvandel", {"--skalierung", "1"}, Bereit::feldbild},
                    // The start-up's message about the picture stands on the black screen.
                    Programm{"morvandel_beschaedigtes_bild", "morvandel", {}, Bereit::fenster, "grafiken/start.jpg"},
                    Programm{"editor", "Spielfeld/editor/editor", {}, Bereit::rasterbild},
                    Programm{"tonarchiv", "Musik/tonarchiv/tonarchiv", {}, Bereit::fenster},
                    Programm{"link", "link", {}, Bereit::beendet}),
    [](const testing::TestParamInfo<Programm>& info) { return std::string(info.param.name); });

}  // namespace
