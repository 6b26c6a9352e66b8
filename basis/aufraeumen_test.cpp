#include "basis/aufraeumen.h"

#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "basis/dateien.h"
#include "testhilfe/prozess.h"
#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;
using testhilfe::tempname;

namespace {

std::set<std::string> eintraege(const fs::path& ordner) {
    std::set<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner)) namen.insert(e.path().filename().string());
    return namen;
}

// A writer killed between writing its temporary file and the rename: the
// next start removes what it left, and only that.
TEST(Aufraeumen, WasEinGetoeteterSchreiberLiessEntferntDerNaechsteStart) {
    testhilfe::TempOrdner o;
    const std::vector<std::uint8_t> alt = {1, 2, 3};
    const fs::path datei = o.schreiben("save01.sav", alt);

    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        plattform::dateiausfall_setzen([](plattform::Dateischritt schritt, const fs::path&) {
            if (schritt == plattform::Dateischritt::umbenennen) ::raise(SIGKILL);
            return 0;
        });
        (void)plattform::datei_ersetzen(datei, std::vector<std::uint8_t>{9, 9});
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // The killed writer's file, whole, beside the old file.
    std::set<std::string> vorher = eintraege(o.pfad());
    ASSERT_EQ(vorher.size(), 2u);
    vorher.erase("save01.sav");
    const std::string liegengeblieben = *vorher.begin();
    const std::string anfang =
        std::string(plattform::TEMP_VORSILBE) + "save01.sav" + plattform::TEMP_MITTE + std::to_string(kind) + "-";
    ASSERT_EQ(liegengeblieben.rfind(anfang, 0), 0u) << liegengeblieben;
    EXPECT_EQ(o.lesen(liegengeblieben), (std::vector<std::uint8_t>{9, 9}));

    const pid_t tot = kind;
    const std::string t = std::to_string(tot);
    // Also gone: a dead writer's file of another name, of the largest number, of a name holding the shape.
    for (const std::string& name : {tempname("feld12.fd", tot, 4294967295u), tempname("a.neu-5-6", tot)})
        o.schreiben(name, "x");
    const std::vector<std::string> bleiben = {
        tempname("save01.sav", ::getpid()),  // its writer runs (this test)
        tempname("save01.sav", 1),           // runs, or may not be asked (EPERM)
        ".save01.sav.neu-abc",
        "save01.sav.neu-" + t + "-2",  // no leading dot
        ".save01.sav.neu-" + t + "-",
        ".save01.sav.neu-" + t + "-2x",
        ".save01.sav.neu--2",
        ".save01.sav.neu-0" + t + "-2",
        ".save01.sav.alt-" + t + "-2",
        "..neu-" + t + "-2",  // no file's name
    };
    for (const std::string& name : bleiben) o.schreiben(name, "x");
    // A dead writer's file below the folder: not looked at.
    o.schreiben(fs::path("unter") / tempname("save01.sav", tot), "x");
    const std::vector<std::string> keine_dateien = {tempname("save02.sav", tot), tempname("save03.sav", tot),
                                                    tempname("save04.sav", tot)};
    fs::create_directory(o.pfad() / keine_dateien[0]);
    fs::create_symlink(datei, o.pfad() / keine_dateien[1]);
    fs::create_symlink(o.pfad() / "fehlt", o.pfad() / keine_dateien[2]);

    plattform::liegengebliebene_entfernen(o.pfad());

    std::set<std::string> erwartet(bleiben.begin(), bleiben.end());
    erwartet.insert(keine_dateien.begin(), keine_dateien.end());
    erwartet.insert({"save01.sav", "unter"});
    EXPECT_EQ(eintraege(o.pfad()), erwartet);
    EXPECT_EQ(o.lesen("save01.sav"), alt);
    EXPECT_EQ(eintraege(o.pfad() / "unter"), std::set<std::string>{tempname("save01.sav", tot)});
}

// Housekeeping: a folder that is missing or a file in its place is no failure, and nothing changes.
TEST(Aufraeumen, OhneOrdnerGeschiehtNichts) {
    testhilfe::TempOrdner o;
    const pid_t tot = testhilfe::beendeter_prozess();
    const fs::path datei = o.schreiben(tempname("save01.sav", tot), "x");
    plattform::liegengebliebene_entfernen(o.pfad() / "fehlt");
    plattform::liegengebliebene_entfernen(datei);
    plattform::liegengebliebene_entfernen({});
    EXPECT_TRUE(fs::exists(datei));
}

}  // namespace
