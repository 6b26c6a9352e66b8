#include "basis/installation.h"

#include <gtest/gtest.h>

#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;

namespace {

// An installed tree below a temporary prefix: lib/morvandel with the programs' folders, share/morvandel.
class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* ordner : {"lib/morvandel/Spielfeld/editor", "lib/morvandel/Musik/tonarchiv",
                                   "share/morvandel/Spielfeld/1", "kopie/Spielfeld/editor"})
            fs::create_directories(p.pfad() / ordner);
    }
    testhilfe::TempOrdner p;
};

TEST_F(Installation, DieMarkeFuehrtJedesProgrammZuSeinemOrtImSpielordner) {
    struct Fall {
        const char* name;
        const char* marke;  // the mark's text at lib/morvandel; nullptr: none
        const char* programm;
        int tiefe;
        const char* erwartet;  // below the prefix
        bool installiert;
    };
    const Fall faelle[] = {
        {"Spiel", "../../share/morvandel\r\n", "lib/morvandel", 0, "share/morvandel", true},
        {"Editor", "../../share/morvandel\r\n", "lib/morvandel/Spielfeld/editor", 2, "share/morvandel/Spielfeld/editor",
         true},
        {"Tonarchiv", "../../share/morvandel", "lib/morvandel/Musik/tonarchiv", 2, "share/morvandel/Musik/tonarchiv",
         true},
        {"mit Schraegstrich", "../../share/morvandel/\n", "lib/morvandel/", 0, "share/morvandel", true},
        {"ohne Marke", nullptr, "lib/morvandel/Spielfeld/editor", 2, "lib/morvandel/Spielfeld/editor", false},
        {"leere Marke", "\r\n", "lib/morvandel", 0, "lib/morvandel", false},
        {"Spielordner fehlt", "../../share/anderes\r\n", "lib/morvandel", 0, "lib/morvandel", false},
        // The mark counts only at the root of the tree, not in a program's own folder.
        {"Marke zu tief", nullptr, "lib/morvandel/Spielfeld/editor", 0, "lib/morvandel/Spielfeld/editor", false},
        {"Kopie ohne Marke", nullptr, "kopie/Spielfeld/editor", 2, "kopie/Spielfeld/editor", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::remove(p.pfad() / "lib/morvandel" / plattform::INSTALLATIONSMARKE);
        if (f.marke) p.schreiben(fs::path("lib/morvandel") / plattform::INSTALLATIONSMARKE, f.marke);
        if (std::string(f.name) == "Marke zu tief") {
            p.schreiben(fs::path("lib/morvandel/Spielfeld/editor") / plattform::INSTALLATIONSMARKE,
                        "../../share/morvandel\r\n");
        }
        const plattform::Programmort ort = plattform::programmort(p.pfad() / f.programm, f.tiefe);
        EXPECT_EQ(ort.ordner, (p.pfad() / f.erwartet).lexically_normal());
        EXPECT_EQ(ort.installiert, f.installiert);
        fs::remove(p.pfad() / "lib/morvandel/Spielfeld/editor" / plattform::INSTALLATIONSMARKE);
    }
}

TEST_F(Installation, EinOrdnerDichtUnterDerWurzelHatKeineMarkeUeberSich) {
    // Deeper than the path goes: the program's own folder.
    const plattform::Programmort ort = plattform::programmort("/", 2);
    EXPECT_EQ(ort.ordner, fs::path("/"));
    EXPECT_FALSE(ort.installiert);
}

}  // namespace
