#include "basis/pfade.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "basis/dateien.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;
using plattform::FileExist;
using plattform::pfad_finden;
using plattform::pfad_zum_schreiben;

namespace {

class Pfade : public ::testing::Test {
protected:
    void SetUp() override {
        o.schreiben("Spielfeld/11/feld11.fd", "x");
        o.schreiben("Spielfeld/Introtext.dat", "");
        o.schreiben("SOUND/Explosion1.WAV", "wav");
        o.schreiben("grafiken/holz(vermodert).jpg", "j");
        o.schreiben("Musik/tonarchiv/leer.txt", "");
        o.schreiben("Musik/a b.mid", "m");
        fs::create_directories(o.pfad() / "Spielfeld/editor");
    }
    fs::path wurzel() const { return o.pfad(); }
    testhilfe::TempOrdner o;
};

struct Fall {
    const char* von;
    const char* pfad;
    const char* erwartet;  // relative to the root; nullptr: nothing
};

TEST_F(Pfade, FindetInJederSchreibweise) {
    const Fall faelle[] = {
        {"", "Spielfeld\\11\\feld11.fd", "Spielfeld/11/feld11.fd"},
        {"", "spielfeld\\11\\FELD11.FD", "Spielfeld/11/feld11.fd"},
        {"", "spielfeld/11/feld11.fd", "Spielfeld/11/feld11.fd"},
        {"", "\\Spielfeld\\Introtext.dat", "Spielfeld/Introtext.dat"},
        {"", "sound\\explosion1.wav", "SOUND/Explosion1.WAV"},
        {"", "SOUND\\Explosion1.WAV", "SOUND/Explosion1.WAV"},
        {"", "Grafiken/HOLZ(vermodert).jpg", "grafiken/holz(vermodert).jpg"},
        {"", "musik\\a b.mid", "Musik/a b.mid"},
        {"", "Spielfeld\\.\\11\\..\\11\\feld11.fd", "Spielfeld/11/feld11.fd"},
        {"Spielfeld/editor", "\\..\\11\\feld11.fd", "Spielfeld/11/feld11.fd"},
        {"Spielfeld/editor", "/../../grafiken/holz(vermodert).jpg", "grafiken/holz(vermodert).jpg"},
        {"spielfeld/EDITOR", "..\\..\\musik\\a b.mid", "Musik/a b.mid"},
        {"Musik/tonarchiv", "\\..\\A B.MID", "Musik/a b.mid"},
        {"", "Spielfeld", "Spielfeld"},
        {"", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.von) + " | " + f.pfad);
        auto p = pfad_finden(wurzel(), f.pfad, f.von);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(fs::weakly_canonical(*p), fs::weakly_canonical(wurzel() / f.erwartet));
    }
}

TEST_F(Pfade, FehlendesUndAusbruchGebenNichts) {
    fs::create_directories(o.pfad().parent_path() / "draussen");
    const Fall faelle[] = {
        {"", "Spielfeld\\12\\feld12.fd", nullptr},
        {"", "..\\draussen", nullptr},
        {"", "Spielfeld\\..\\..\\draussen", nullptr},
        {"Spielfeld/editor", "..\\..\\..\\draussen", nullptr},
        {"", "/etc/passwd", nullptr},
        {"", "Spielfeld\\11\\feld11.fd\\mehr", nullptr},
        {"../draussen", "x", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.von) + " | " + f.pfad);
        EXPECT_FALSE(pfad_finden(wurzel(), f.pfad, f.von).has_value());
    }
}

TEST_F(Pfade, AbsoluterPfadNurInnerhalb) {
    std::string innen = (wurzel() / "Spielfeld" / "editor").string() + "\\..\\..\\musik\\a b.mid";
    auto p = pfad_finden(wurzel(), innen);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(fs::weakly_canonical(*p), fs::weakly_canonical(wurzel() / "Musik/a b.mid"));

    std::string aussen = (wurzel() / "Spielfeld").string() + "\\..\\..\\x";
    EXPECT_FALSE(pfad_finden(wurzel(), aussen).has_value());
}

TEST_F(Pfade, SymbolischeVerweise) {
    testhilfe::TempOrdner draussen;
    draussen.schreiben("geheim.txt", "x");
    fs::create_directory_symlink(draussen.pfad(), wurzel() / "verweis");
    fs::create_symlink(draussen.pfad() / "neu.txt", wurzel() / "Spielfeld/11/feld11.txts");  // dangling, outside
    fs::create_symlink(wurzel() / "Spielfeld/11/feld11.fd", wurzel() / "Spielfeld/11/kopie.fd");
    // Out of the game folder through a link: nothing, for reading and writing.
    EXPECT_FALSE(pfad_finden(wurzel(), "verweis").has_value());
    EXPECT_FALSE(pfad_finden(wurzel(), "verweis\\geheim.txt").has_value());
    EXPECT_FALSE(pfad_zum_schreiben(wurzel(), "verweis\\neu.txt").has_value());
    EXPECT_FALSE(pfad_zum_schreiben(wurzel(), "Spielfeld\\11\\feld11.txts").has_value());
    EXPECT_FALSE(FileExist(wurzel(), "verweis\\geheim.txt"));
    // A link that stays inside is fine.
    EXPECT_TRUE(FileExist(wurzel(), "spielfeld\\11\\KOPIE.FD"));

    // A game folder reached through a link knows its absolute paths in either spelling.
    testhilfe::TempOrdner anderswo;
    fs::path zugang = anderswo.pfad() / "Morvandel";
    fs::create_directory_symlink(wurzel(), zugang);
    const std::string echt = fs::canonical(wurzel()).string() + "\\Spielfeld\\editor\\..\\..\\musik\\a b.mid";
    const std::string verlinkt = zugang.string() + "\\Spielfeld\\editor\\..\\..\\musik\\a b.mid";
    for (const std::string& pfad : {echt, verlinkt}) {
        SCOPED_TRACE(pfad);
        auto p = pfad_finden(zugang, pfad);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(fs::canonical(*p), fs::canonical(wurzel() / "Musik/a b.mid"));
    }
}

TEST_F(Pfade, ZumSchreibenBehaeltNeuenNamen) {
    auto neu = pfad_zum_schreiben(wurzel(), "SPIELFELD\\11\\Feld11.TXTS");
    ASSERT_TRUE(neu.has_value());
    EXPECT_EQ(neu->filename(), "Feld11.TXTS");
    EXPECT_EQ(fs::weakly_canonical(neu->parent_path()), fs::weakly_canonical(wurzel() / "Spielfeld/11"));

    auto alt = pfad_zum_schreiben(wurzel(), "spielfeld\\11\\FELD11.FD");
    ASSERT_TRUE(alt.has_value());
    EXPECT_EQ(alt->filename(), "feld11.fd");

    auto save = pfad_zum_schreiben(wurzel(), "save01.sav");
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(*save, wurzel() / "save01.sav");

    EXPECT_FALSE(pfad_zum_schreiben(wurzel(), "Spielfeld\\99\\feld99.fd").has_value());
    EXPECT_FALSE(pfad_zum_schreiben(wurzel(), "..\\save01.sav").has_value());
    EXPECT_FALSE(pfad_zum_schreiben(wurzel(), "Spielfeld\\11").has_value());
}

TEST_F(Pfade, FileExist) {
    EXPECT_TRUE(FileExist(wurzel(), "Spielfeld\\Introtext.dat"));  // empty file exists
    EXPECT_TRUE(FileExist(wurzel(), "spielfeld\\11\\feld11.fd"));
    EXPECT_FALSE(FileExist(wurzel(), "Spielfeld\\11"));            // a folder does not
    EXPECT_FALSE(FileExist(wurzel(), "Spielfeld\\12\\feld12.fd"));
    EXPECT_FALSE(FileExist(wurzel(), "..\\x"));
}

// FileExist opens as every reader does: a file that may not be opened does
// not exist for it, and a pipe, even one that takes the file's place between
// the look and the opening, is refused at once instead of waiting for a writer.
TEST_F(Pfade, FileExistOeffnetWieJederLeser) {
    const fs::path datei = wurzel() / "Spielfeld/11/feld11.fd";
    {
        testhilfe::Dateiausfall a("feld11.fd", EACCES);
        EXPECT_FALSE(FileExist(datei));
        EXPECT_EQ(a.getroffen(), 1);
    }
    plattform::dateiausfall_setzen([&](plattform::Dateischritt schritt, const fs::path& p) {
        if (schritt == plattform::Dateischritt::oeffnen && p == datei) {
            fs::remove(datei);
            if (::mkfifo(datei.c_str(), 0644) != 0) return errno;
        }
        return 0;
    });
    EXPECT_FALSE(FileExist(wurzel(), "spielfeld\\11\\feld11.fd"));
    plattform::dateiausfall_setzen({});
    EXPECT_EQ(fs::status(datei).type(), fs::file_type::fifo);
    EXPECT_FALSE(FileExist(datei));
}

}  // namespace
