#include "platform/basis/dateien.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/basis/fehler.h"
#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;

namespace {

TEST(Dateien, ErsetzenUndLesen) {
    testhilfe::TempOrdner o;
    fs::path datei = o.pfad() / "save01.sav";
    std::vector<std::uint8_t> alt(300, 7), neu = {5, 0, 'D', 'i'};
    ASSERT_EQ(plattform::datei_ersetzen(datei, alt), 0);
    ::chmod(datei.c_str(), 0600);
    ASSERT_EQ(plattform::datei_ersetzen(datei, neu), 0);

    std::vector<std::uint8_t> gelesen;
    ASSERT_EQ(plattform::datei_lesen(datei, gelesen), 0);
    EXPECT_EQ(gelesen, neu);  // the new content only: no trailing bytes of the old file
    struct stat st {};
    ASSERT_EQ(::stat(datei.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No temporary file is left behind.
    int eintraege = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(o.pfad())) ++eintraege;
    EXPECT_EQ(eintraege, 1);
}

TEST(Dateien, SchreibgeschuetzteDateiBleibt) {
    testhilfe::TempOrdner o;
    const auto datei = o.schreiben("save01.sav", std::vector<std::uint8_t>{1, 2, 3});
    std::filesystem::permissions(datei, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    EXPECT_EQ(plattform::datei_ersetzen(datei, std::vector<std::uint8_t>{9}), plattform::FEHLER_ZUGRIFF);
    EXPECT_EQ(o.lesen("save01.sav"), (std::vector<std::uint8_t>{1, 2, 3}));
    std::filesystem::permissions(datei, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_FALSE(plattform::datei_ersetzen(datei, std::vector<std::uint8_t>{9}));
    EXPECT_EQ(o.lesen("save01.sav"), (std::vector<std::uint8_t>{9}));
}

TEST(Dateien, Fehler) {
    testhilfe::TempOrdner o;
    std::vector<std::uint8_t> b = {1, 2, 3};
    EXPECT_EQ(plattform::datei_ersetzen(o.pfad() / "fehlt" / "x.fd", b), plattform::FEHLER_PFAD_FEHLT);
    fs::create_directory(o.pfad() / "ordner");
    EXPECT_EQ(plattform::datei_ersetzen(o.pfad() / "ordner", b), plattform::FEHLER_PFAD_FEHLT);

    std::vector<std::uint8_t> gelesen = {9};
    EXPECT_EQ(plattform::datei_lesen(o.pfad() / "nicht.da", gelesen), plattform::FEHLER_DATEI_FEHLT);
    EXPECT_TRUE(gelesen.empty());
    EXPECT_EQ(plattform::datei_lesen(o.pfad() / "ordner", gelesen), plattform::FEHLER_DATEI_FEHLT);

    ASSERT_EQ(plattform::datei_ersetzen(o.pfad() / "gross", std::vector<std::uint8_t>(100, 1)), 0);
    EXPECT_EQ(plattform::datei_lesen(o.pfad() / "gross", gelesen, 99), plattform::FEHLER_HINTER_DATEIENDE);
    EXPECT_EQ(plattform::datei_lesen(o.pfad() / "gross", gelesen, 100), 0);
    EXPECT_EQ(gelesen.size(), 100u);
}

// Files longer than one read buffer, cut at, before and behind their end.
TEST(Dateien, AnfangLesen) {
    testhilfe::TempOrdner o;
    std::vector<std::uint8_t> inhalt(100000);
    for (std::size_t i = 0; i < inhalt.size(); ++i) inhalt[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    const auto datei = o.schreiben("1.fd", inhalt);
    for (std::size_t hoechstens : {std::size_t{0}, std::size_t{1602}, std::size_t{70000}, inhalt.size(),
                                   std::size_t{200000}}) {
        std::vector<std::uint8_t> gelesen = {9};
        ASSERT_EQ(plattform::datei_anfang_lesen(datei, hoechstens, gelesen), 0) << hoechstens;
        const std::size_t n = std::min(hoechstens, inhalt.size());
        EXPECT_EQ(gelesen, std::vector<std::uint8_t>(inhalt.begin(), inhalt.begin() + static_cast<long>(n)))
            << hoechstens;
    }
    std::vector<std::uint8_t> ganz;
    ASSERT_EQ(plattform::datei_lesen(datei, ganz), 0);
    EXPECT_EQ(ganz, inhalt);
    EXPECT_EQ(plattform::datei_anfang_lesen(o.pfad() / "fehlt.fd", 10, ganz), plattform::FEHLER_DATEI_FEHLT);
    EXPECT_TRUE(ganz.empty());
    EXPECT_EQ(plattform::datei_anfang_lesen(o.pfad(), 10, ganz), plattform::FEHLER_DATEI_FEHLT);
}

}  // namespace
