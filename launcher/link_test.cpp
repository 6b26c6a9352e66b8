// The launcher link: the real program started as a child process in a
// temporary game folder with a stand-in editor, and the failures through the
// library with the message recorded.
#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "launcher/starter.h"
#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;

namespace {

constexpr auto AUSFUEHRBAR = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;

// A stand-in editor: writes its working folder, its number of arguments and
// its process id to `protokoll`/`name` (whole, by renaming) and then keeps
// running, so that the test sees it alive after link has ended.
void editor_schreiben(testhilfe::TempOrdner& ordner, const fs::path& relativ, const fs::path& protokoll,
                      const std::string& name) {
    const std::string ziel = (protokoll / name).string();
    const fs::path datei = ordner.schreiben(relativ, "#!/bin/sh\n"
                                                     "{ pwd -P; echo \"$#\"; echo \"$$\"; } > '" + ziel + ".neu'\n"
                                                     "mv '" + ziel + ".neu' '" + ziel + "'\n"
                                                     "exec sleep 60\n");
    fs::permissions(datei, AUSFUEHRBAR);
}

// Waits until `datei` appears in `ordner` (at most 20 s) and returns its lines.
std::vector<std::string> warten_auf(const fs::path& ordner, const std::string& datei) {
    QFileSystemWatcher beobachter({QString::fromStdString(ordner.string())});
    QEventLoop schleife;
    QObject::connect(&beobachter, &QFileSystemWatcher::directoryChanged, &schleife, [&] {
        if (fs::exists(ordner / datei)) schleife.quit();
    });
    QTimer::singleShot(20000, &schleife, &QEventLoop::quit);
    if (!fs::exists(ordner / datei)) schleife.exec();
    std::vector<std::string> zeilen;
    std::ifstream ein(ordner / datei);
    for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
    return zeilen;
}

// The folder into which the stand-in editors write; when it goes, every
// stand-in editor that wrote there is ended, whatever the test found.
struct Protokoll {
    testhilfe::TempOrdner ordner;
    ~Protokoll() {
        for (const char* name : {"editor", "fremder_editor"}) {
            std::ifstream ein(ordner.pfad() / name);
            std::string z;
            for (int i = 0; i < 3 && std::getline(ein, z); ++i) {
                if (i == 2) ::kill(static_cast<pid_t>(std::stol(z)), SIGTERM);
            }
        }
    }
};

struct Aufruf {
    const char* name;
    const char* editorordner;  // where the game folder holds the editor
    bool anderswo;             // link started from another folder that holds an editor of its own
};

class LinkProgramm : public testing::TestWithParam<Aufruf> {};

TEST_P(LinkProgramm, StartetGenauDenEditorNebenSichUndEndetSofort) {
    const Aufruf a = GetParam();
    Protokoll protokoll;
    testhilfe::TempOrdner spiel, fremd;
    const fs::path link = spiel.pfad() / "link";
    fs::copy_file(LINK_PROGRAMM, link);
    fs::permissions(link, AUSFUEHRBAR);
    editor_schreiben(spiel, fs::path(a.editorordner) / "editor", protokoll.ordner.pfad(), "editor");
    editor_schreiben(fremd, "Spielfeld/editor/editor", protokoll.ordner.pfad(), "fremder_editor");

    QProcess prozess;
    prozess.setProgram(QString::fromStdString(link.string()));
    prozess.setWorkingDirectory(QString::fromStdString((a.anderswo ? fremd : spiel).pfad().string()));
    prozess.start();
    ASSERT_TRUE(prozess.waitForFinished(20000)) << "link endet nicht";
    EXPECT_EQ(prozess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(prozess.exitCode(), 0) << prozess.readAllStandardError().toStdString();

    const auto zeilen = warten_auf(protokoll.ordner.pfad(), "editor");
    ASSERT_EQ(zeilen.size(), 3u) << "der Editor wurde nicht gestartet";
    EXPECT_EQ(fs::path(zeilen[0]), fs::canonical(spiel.pfad() / a.editorordner)) << "Arbeitsordner";
    EXPECT_EQ(zeilen[1], "0") << "Argumente";
    EXPECT_EQ(::kill(static_cast<pid_t>(std::stol(zeilen[2])), 0), 0) << "der Editor läuft nicht mehr, link hat auf ihn gewartet";
    EXPECT_FALSE(fs::exists(protokoll.ordner.pfad() / "fremder_editor"));
}

INSTANTIATE_TEST_SUITE_P(Aufrufe, LinkProgramm,
                         testing::Values(Aufruf{"ImSpielordner", "Spielfeld/editor", false},
                                         Aufruf{"AnderswoGrossKleinAnders", "spielfeld/Editor", true}),
                         [](const testing::TestParamInfo<Aufruf>& i) { return std::string(i.param.name); });

// A game folder in which the editor cannot be started.
struct Hindernis {
    const char* name;
    void (*anlegen)(testhilfe::TempOrdner&);
    const char* gezeigter_pfad;  // below the game folder: the one found, else the one looked for
    const char* grund;
};

void nichts(testhilfe::TempOrdner&) {}
void nur_ordner(testhilfe::TempOrdner& o) { fs::create_directories(o.pfad() / "spielfeld/EDITOR"); }
void nicht_ausfuehrbar(testhilfe::TempOrdner& o) {
    fs::permissions(o.schreiben("spielfeld/Editor/editor", "#!/bin/sh\nexit 0\n"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}
void ordner_statt_datei(testhilfe::TempOrdner& o) { fs::create_directories(o.pfad() / "Spielfeld/editor/editor"); }
void interpreter_fehlt(testhilfe::TempOrdner& o) {
    fs::permissions(o.schreiben("Spielfeld/editor/editor", "#!/gibt/es/nicht\n"), AUSFUEHRBAR);
}

class LinkOhneEditor : public testing::TestWithParam<Hindernis> {};

TEST_P(LinkOhneEditor, ZeigtEineMeldungMitPfadUndGrundUndEndetMitFehler) {
    const Hindernis h = GetParam();
    testhilfe::TempOrdner spiel;
    h.anlegen(spiel);
    std::vector<std::string> meldungen;
    starter::Dienste d;
    d.melden = [&](const std::string& text) { meldungen.push_back(text); };

    EXPECT_NE(starter::link_ausfuehren(spiel.pfad(), d), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find((spiel.pfad() / h.gezeigter_pfad).string()), std::string::npos) << meldungen[0];
    EXPECT_NE(meldungen[0].find(h.grund), std::string::npos) << meldungen[0];
}

INSTANTIATE_TEST_SUITE_P(
    Hindernisse, LinkOhneEditor,
    testing::Values(
        Hindernis{"OrdnerFehlt", nichts, "Spielfeld/editor/editor", "Ordner wurde nicht gefunden (Fehlernummer 76)"},
        Hindernis{"DateiFehlt", nur_ordner, "Spielfeld/editor/editor", "Datei wurde nicht gefunden (Fehlernummer 53)"},
        Hindernis{"NichtAusfuehrbar", nicht_ausfuehrbar, "spielfeld/Editor/editor", "nicht ausführbar"},
        Hindernis{"OrdnerStattDatei", ordner_statt_datei, "Spielfeld/editor/editor", "keine Programmdatei"},
        Hindernis{"StartScheitert", interpreter_fehlt, "Spielfeld/editor/editor", "Start ist fehlgeschlagen"}),
    [](const testing::TestParamInfo<Hindernis>& i) { return std::string(i.param.name); });

}  // namespace
