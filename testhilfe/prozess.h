#pragma once
// Process numbers for the tests of the housekeeping at a program's start,
// and the name of a temporary file that a writer of that number left.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "basis/dateien.h"

namespace testhilfe {

// The number of a process that has ended: a child that ends at once and is
// reaped, so nothing runs under that number (until the system gives it anew,
// which takes many processes).
inline pid_t beendeter_prozess() {
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    int status = 0;
    ::waitpid(kind, &status, 0);
    return kind;
}

// The name of the temporary file that datei_ersetzen of process `schreiber` makes for `datei`.
inline std::string tempname(std::string_view datei, pid_t schreiber, unsigned nummer = 7) {
    return std::string(plattform::TEMP_VORSILBE) + std::string(datei) + plattform::TEMP_MITTE +
           std::to_string(schreiber) + "-" + std::to_string(nummer);
}

}  // namespace testhilfe
