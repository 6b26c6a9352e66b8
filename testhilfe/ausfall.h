#pragma once
// Failures of the system at a file, made for a test: CI runs as root, which
// reads and writes whatever a file's mode says, so an unreadable or
// unwritable file is made by failing the access itself.
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "basis/dateien.h"

namespace testhilfe {

// While it lives, every access to a file whose name (without folder, in any
// letter case) is `name` fails with `fehlernummer` at the given steps.
class Dateiausfall {
public:
    Dateiausfall(std::string name, int fehlernummer,
                 std::vector<plattform::Dateischritt> schritte = {plattform::Dateischritt::oeffnen});
    ~Dateiausfall();
    Dateiausfall(const Dateiausfall&) = delete;
    Dateiausfall& operator=(const Dateiausfall&) = delete;
    // How often an access failed so.
    int getroffen() const;

private:
    struct Zustand;
    Zustand* z_;
};

// The ways a file that is there cannot be read, each with the number a
// program must report for it: the failure injected at a step, or a folder
// or a pipe put in the file's place.
struct Lesefehler {
    const char* name;
    int fehlernummer;  // injected; 0: a folder (ordner) or a pipe in the file's place
    plattform::Dateischritt schritt;
    bool ordner;
    int nummer;
};
extern const Lesefehler LESEFEHLER[4];
// Makes `datei` unreadable as `l` says (a file that is to be injected must
// be there already); the injected failure lives in `ausfall`. False when the
// folder or pipe could not be made.
bool unlesbar_machen(const std::filesystem::path& datei, const Lesefehler& l, std::optional<Dateiausfall>& ausfall);

// True where nothing may be skipped (CI sets MORVANDEL_NICHTS_UEBERSPRINGEN):
// a test whose tool or data is missing fails there instead.
bool nichts_ueberspringen();

}  // namespace testhilfe

// Skips the test on a developer's machine and fails it in CI: a missing
// tool or missing data never passes there unnoticed. `grund` is streamed
// (`TESTHILFE_FEHLT("keine SoundFont unter " << pfad)`).
#define TESTHILFE_FEHLT(grund)                                    \
    do {                                                         \
        if (::testhilfe::nichts_ueberspringen()) FAIL() << grund; \
        GTEST_SKIP() << grund;                                   \
    } while (0)
