#include "basis/dateien.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

#include "basis/fehler.h"
#include "testhilfe/ausfall.h"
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

    const auto [gelesen, fehler] = plattform::datei_lesen(datei);
    ASSERT_EQ(fehler, 0);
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
    EXPECT_EQ(plattform::datei_ersetzen(o.pfad() / "ordner", b), plattform::FEHLER_ORDNER_STATT_DATEI);

    auto gelesen = plattform::datei_lesen(o.pfad() / "nicht.da");
    EXPECT_EQ(gelesen.fehler, plattform::FEHLER_DATEI_FEHLT);
    EXPECT_TRUE(gelesen.wert.empty());
    EXPECT_EQ(plattform::datei_lesen(o.pfad() / "ordner").fehler, plattform::FEHLER_ORDNER_STATT_DATEI);

    ASSERT_EQ(plattform::datei_ersetzen(o.pfad() / "gross", std::vector<std::uint8_t>(100, 1)), 0);
    EXPECT_EQ(plattform::datei_lesen(o.pfad() / "gross", 99).fehler, plattform::FEHLER_HINTER_DATEIENDE);
    gelesen = plattform::datei_lesen(o.pfad() / "gross", 100);
    EXPECT_EQ(gelesen.fehler, 0);
    EXPECT_EQ(gelesen.wert.size(), 100u);
}

// Files longer than one read buffer, cut at, before and behind their end.
TEST(Dateien, AnfangLesen) {
    testhilfe::TempOrdner o;
    std::vector<std::uint8_t> inhalt(100000);
    for (std::size_t i = 0; i < inhalt.size(); ++i) inhalt[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    const auto datei = o.schreiben("1.fd", inhalt);
    for (std::size_t hoechstens : {std::size_t{0}, std::size_t{1602}, std::size_t{70000}, inhalt.size(),
                                   std::size_t{200000}}) {
        const auto [gelesen, fehler] = plattform::datei_anfang_lesen(datei, hoechstens);
        ASSERT_EQ(fehler, 0) << hoechstens;
        const std::size_t n = std::min(hoechstens, inhalt.size());
        EXPECT_EQ(gelesen, std::vector<std::uint8_t>(inhalt.begin(), inhalt.begin() + static_cast<long>(n)))
            << hoechstens;
    }
    auto ganz = plattform::datei_lesen(datei);
    ASSERT_EQ(ganz.fehler, 0);
    EXPECT_EQ(ganz.wert, inhalt);
    ganz = plattform::datei_anfang_lesen(o.pfad() / "fehlt.fd", 10);
    EXPECT_EQ(ganz.fehler, plattform::FEHLER_DATEI_FEHLT);
    EXPECT_TRUE(ganz.wert.empty());
    EXPECT_EQ(plattform::datei_anfang_lesen(o.pfad(), 10).fehler, plattform::FEHLER_ORDNER_STATT_DATEI);
}

// Lines up to a count: every kind of line end, a CR LF split by the read
// buffer's end, a line longer than the buffer, and a sparse tail of 100 MiB
// that is never read when the lines wanted come before it.
TEST(Dateien, ZeilenLesenUndZaehlen) {
    testhilfe::TempOrdner o;
    std::string lang(200000, 'x');
    std::string geteilt(65535, 'a');  // its CR is the buffer's last byte, the LF the next one's first
    struct Fall {
        std::string inhalt;
        std::size_t zeilen;
        std::string gelesen;
        std::size_t gezaehlt;  // counted up to 10
    };
    const Fall faelle[] = {
        {"", 3, "", 0},
        {"a\r\nb\rc\nd", 2, "a\r\nb\r", 4},
        {"a\r\nb\rc\nd", 9, "a\r\nb\rc\nd", 4},
        {"a\r\n\r\n", 2, "a\r\n\r\n", 2},
        {"ohne Ende", 1, "ohne Ende", 1},
        {geteilt + "\r\nzwei\r\n", 1, geteilt + "\r", 2},  // the line ended at its CR; its LF is not needed
        {lang + "\r\nzwei", 1, lang + "\r\n", 2},
        {std::string(15, '\n'), 3, "\n\n\n", 10},
    };
    for (const Fall& f : faelle) {
        const auto datei = o.schreiben("t.txt", f.inhalt);
        const auto [b, fehler] = plattform::datei_zeilen_lesen(datei, f.zeilen);
        ASSERT_EQ(fehler, 0);
        EXPECT_TRUE(std::string(b.begin(), b.end()) == f.gelesen) << f.inhalt.substr(0, 20) << ": " << b.size() << " bytes";
        const auto [n, zaehlfehler] = plattform::datei_zeilen_zaehlen(datei, 10);
        ASSERT_EQ(zaehlfehler, 0);
        EXPECT_EQ(n, f.gezaehlt) << f.inhalt.substr(0, 20);
    }
    const auto gross = o.schreiben("gross.txt", std::string("eins\r\nzwei\r\n"));
    std::filesystem::resize_file(gross, std::uintmax_t{100} << 20);
    const auto [b, fehler] = plattform::datei_zeilen_lesen(gross, 2);
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(std::string(b.begin(), b.end()), "eins\r\nzwei\r\n");
    const auto [n, zaehlfehler] = plattform::datei_zeilen_zaehlen(gross, 256);
    ASSERT_EQ(zaehlfehler, 0);
    EXPECT_EQ(n, 3u);  // the NUL bytes after the second line end are a third line
    EXPECT_EQ(plattform::datei_zeilen_lesen(o.pfad() / "fehlt.txt", 1).fehler, plattform::FEHLER_DATEI_FEHLT);
    EXPECT_EQ(plattform::datei_zeilen_zaehlen(o.pfad(), 1).fehler, plattform::FEHLER_ORDNER_STATT_DATEI);
}

// Only a file that does not exist is missing: every other failure to read
// carries its own number, for each way of reading, and a pipe in the file's
// place is refused at once instead of waiting for a writer.
TEST(Dateien, LesefehlerNachIhrerUrsache) {
    testhilfe::TempOrdner o;
    o.schreiben("da.txt", std::string("eins\r\nzwei\r\n"));
    std::filesystem::create_directory(o.pfad() / "ordner.txt");
    ASSERT_EQ(::mkfifo((o.pfad() / "pipe.txt").c_str(), 0644), 0);
    struct Fall {
        const char* name;
        int fehlernummer;  // injected at opening or reading; 0: none
        plattform::Dateischritt schritt;
        plattform::Fehler erwartet;
    };
    using S = plattform::Dateischritt;
    const Fall faelle[] = {
        {"fehlt.txt", 0, S::oeffnen, plattform::FEHLER_DATEI_FEHLT},
        {"ordner.txt", 0, S::oeffnen, plattform::FEHLER_ORDNER_STATT_DATEI},
        {"pipe.txt", 0, S::oeffnen, plattform::FEHLER_KEINE_DATEI},
        {"da.txt", EACCES, S::oeffnen, plattform::FEHLER_ZUGRIFF},
        {"da.txt", EIO, S::oeffnen, plattform::FEHLER_EA},
        {"da.txt", EIO, S::lesen, plattform::FEHLER_EA},
        {"da.txt", EACCES, S::lesen, plattform::FEHLER_ZUGRIFF},
    };
    for (const Fall& f : faelle) {
        std::optional<testhilfe::Dateiausfall> ausfall;
        if (f.fehlernummer) ausfall.emplace(f.name, f.fehlernummer, std::vector<S>{f.schritt});
        const auto datei = o.pfad() / f.name;
        const auto b = plattform::datei_lesen(datei);
        EXPECT_EQ(b.fehler, f.erwartet) << f.name << " " << f.fehlernummer;
        EXPECT_TRUE(b.wert.empty());
        EXPECT_EQ(plattform::datei_anfang_lesen(datei, 3).fehler, f.erwartet) << f.name;
        EXPECT_EQ(plattform::datei_zeilen_lesen(datei, 1).fehler, f.erwartet) << f.name;
        EXPECT_EQ(plattform::datei_zeilen_zaehlen(datei, 5).fehler, f.erwartet) << f.name;
        if (ausfall) {
            EXPECT_GT(ausfall->getroffen(), 0);
        }
    }
}

// A replacement that fails at any step leaves the old file as it was and no
// temporary file behind, and says why.
TEST(Dateien, ErsetzenScheitertOhneSpur) {
    using S = plattform::Dateischritt;
    struct Fall {
        int fehlernummer;
        S schritt;
        plattform::Fehler erwartet;
    };
    const Fall faelle[] = {
        {EACCES, S::anlegen, plattform::FEHLER_ZUGRIFF},   // a folder that may not be written
        {EROFS, S::anlegen, plattform::FEHLER_ZUGRIFF},
        {ENOSPC, S::schreiben, plattform::FEHLER_EA},
        {EIO, S::schreiben, plattform::FEHLER_EA},
        {EIO, S::umbenennen, plattform::FEHLER_EA},
    };
    for (const Fall& f : faelle) {
        testhilfe::TempOrdner o;
        const auto datei = o.schreiben("save01.sav", std::vector<std::uint8_t>{1, 2, 3});
        {
            testhilfe::Dateiausfall ausfall("save01.sav", f.fehlernummer, {f.schritt});
            EXPECT_EQ(plattform::datei_ersetzen(datei, std::vector<std::uint8_t>(70000, 9)), f.erwartet)
                << f.fehlernummer;
            EXPECT_EQ(ausfall.getroffen(), 1);
        }
        EXPECT_EQ(o.lesen("save01.sav"), (std::vector<std::uint8_t>{1, 2, 3}));
        int eintraege = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(o.pfad())) ++eintraege;
        EXPECT_EQ(eintraege, 1) << f.fehlernummer;
    }
}

// A change of a file's head: the head replaced, every byte behind it kept
// (more than one copy buffer of them), a short or missing file becomes the
// head; a file that cannot be read, one over the limit and a copy that fails
// half-way leave the old file as it was.
TEST(Dateien, KopfErsetzen) {
    std::vector<std::uint8_t> alt(200000);
    for (std::size_t i = 0; i < alt.size(); ++i) alt[i] = static_cast<std::uint8_t>(i * 13 + i / 251);
    const std::vector<std::uint8_t> kopf = {1, 2, 3, 4, 5};
    {
        testhilfe::TempOrdner o;
        const auto datei = o.schreiben("feld1.fd", alt);
        ASSERT_EQ(plattform::datei_kopf_ersetzen(datei, kopf), 0);
        std::vector<std::uint8_t> erwartet = alt;
        std::copy(kopf.begin(), kopf.end(), erwartet.begin());
        EXPECT_EQ(o.lesen("feld1.fd"), erwartet);
        o.schreiben("kurz.fd", std::vector<std::uint8_t>{9, 9});
        ASSERT_EQ(plattform::datei_kopf_ersetzen(o.pfad() / "kurz.fd", kopf), 0);
        EXPECT_EQ(o.lesen("kurz.fd"), kopf);
        ASSERT_EQ(plattform::datei_kopf_ersetzen(o.pfad() / "neu.fd", kopf), 0);
        EXPECT_EQ(o.lesen("neu.fd"), kopf);
    }
    using S = plattform::Dateischritt;
    struct Fall {
        int fehlernummer;
        S schritt;
        int nach;  // the step fails after this many of its kind went well
        std::uint64_t hoechstens;
        plattform::Fehler erwartet;
    };
    const Fall faelle[] = {
        {EACCES, S::oeffnen, 0, 64u << 20, plattform::FEHLER_ZUGRIFF},
        {EIO, S::lesen, 1, 64u << 20, plattform::FEHLER_EA},     // the second piece of the copy
        {ENOSPC, S::schreiben, 2, 64u << 20, plattform::FEHLER_EA},
        {0, S::oeffnen, 0, 199999, plattform::FEHLER_HINTER_DATEIENDE},
    };
    for (const Fall& f : faelle) {
        testhilfe::TempOrdner o;
        const auto datei = o.schreiben("feld1.fd", alt);
        int gut = 0;
        plattform::dateiausfall_setzen([&](S schritt, const fs::path& p) {
            if (!f.fehlernummer || schritt != f.schritt || p.filename() != "feld1.fd") return 0;
            return gut++ < f.nach ? 0 : f.fehlernummer;
        });
        EXPECT_EQ(plattform::datei_kopf_ersetzen(datei, kopf, f.hoechstens), f.erwartet) << f.fehlernummer;
        plattform::dateiausfall_setzen({});
        EXPECT_EQ(o.lesen("feld1.fd"), alt) << f.fehlernummer;
        int eintraege = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(o.pfad())) ++eintraege;
        EXPECT_EQ(eintraege, 1);
    }
}


// A failure carries the system's error beside its number, and the words for
// that cause say why a write or read failed; the number stays as it was.
TEST(Dateien, FehlerTraegtSeineUrsache) {
    using S = plattform::Dateischritt;
    const struct {
        const char* name;
        int systemfehler;  // 0: the folder is really missing
        S schritt;
        bool schreiben;
        int nummer;
        const char* worte;
    } faelle[] = {
        {"Ordner schreibgeschützt", EACCES, S::anlegen, true, 70, "schreibgeschützt"},
        {"Nur lesbarer Datenträger", EROFS, S::anlegen, true, 70, "schreibgeschützt"},
        {"Nicht erlaubt", EPERM, S::umbenennen, true, 70, "schreibgeschützt"},
        {"Datenträger voll", ENOSPC, S::schreiben, true, 57, "kein Platz mehr auf dem Datenträger"},
        {"Kontingent erschöpft", EDQUOT, S::schreiben, true, 57, "kein Platz mehr auf dem Datenträger"},
        {"Ordner verschwunden", ENOENT, S::anlegen, true, 76, "Ordner fehlt"},
        {"Ordner fehlt wirklich", 0, S::anlegen, true, 76, "Ordner fehlt"},
        {"Ein-/Ausgabe beim Schreiben", EIO, S::schreiben, true, 57, "Ein-/Ausgabefehler"},
        {"Lesen verboten", EACCES, S::oeffnen, false, 70, "keine Berechtigung zum Lesen"},
        {"Ein-/Ausgabe beim Lesen", EIO, S::lesen, false, 57, "Ein-/Ausgabefehler"},
        {"Unbekannte Ursache", EPROTO, S::schreiben, true, 57, ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testhilfe::TempOrdner o;
        const fs::path datei = fall.systemfehler ? o.schreiben("feld11.fd", std::vector<std::uint8_t>{1, 2, 3})
                                                 : o.pfad() / "fehlt" / "feld11.fd";
        std::optional<testhilfe::Dateiausfall> ausfall;
        if (fall.systemfehler) ausfall.emplace("feld11.fd", fall.systemfehler, std::vector<S>{fall.schritt});
        const plattform::Fehler f = fall.schreiben ? plattform::datei_ersetzen(datei, std::vector<std::uint8_t>{9})
                                                   : plattform::datei_lesen(datei).fehler;
        EXPECT_EQ(f.nummer(), fall.nummer);
        EXPECT_STREQ(plattform::fehler_ursache(f), fall.worte);
        EXPECT_EQ(f.ursache(), fall.systemfehler ? fall.systemfehler : ENOENT);
        if (ausfall) {
            EXPECT_GT(ausfall->getroffen(), 0);
        }
        if (fall.systemfehler) {
            EXPECT_EQ(o.lesen("feld11.fd"), (std::vector<std::uint8_t>{1, 2, 3}));
        }
    }
    // A number without a system's error (a test's table, a number read from a file) has no cause.
    EXPECT_STREQ(plattform::fehler_ursache(plattform::Fehler::aus_nummer(70)), "");
    EXPECT_STREQ(plattform::fehler_ursache(plattform::Fehler()), "");
}

}  // namespace
