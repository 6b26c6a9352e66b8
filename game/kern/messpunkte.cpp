#include "game/kern/messpunkte.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

namespace spiel {

namespace {

// The descriptor, read once: -1 without the variable or with a value that is no descriptor number.
int descriptor() {
    static const int fd = [] {
        const char* wert = std::getenv(MESSPUNKTE_UMGEBUNG);
        if (!wert || !*wert) return -1;
        char* ende = nullptr;
        const long n = std::strtol(wert, &ende, 10);
        return (*ende == '\0' && n >= 0 && n < 65536) ? static_cast<int>(n) : -1;
    }();
    return fd;
}

}  // namespace

bool messpunkte_an() { return descriptor() >= 0; }

void messpunkt(std::string_view name) {
    const int fd = descriptor();
    if (fd < 0) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    char zahl[32];
    const int n = std::snprintf(zahl, sizeof zahl, " %lld\n",
                                static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    // One write per line: lines of several threads never mix (a pipe writes up to PIPE_BUF at once).
    std::string zeile(name);
    zeile.append(zahl, static_cast<std::size_t>(n));
    while (::write(fd, zeile.data(), zeile.size()) < 0 && errno == EINTR) {
    }
}

}  // namespace spiel
