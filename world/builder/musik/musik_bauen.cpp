// Writes the music of the world into a game folder by hand and prints the
// length of every tune and the time the run took.
#include <chrono>
#include <cstdio>

#include "world/builder/musik/musik.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: musik_bauen <Weltordner> <Spielordner>\n");
        return 2;
    }
    welt::Musikergebnis ergebnis;
    std::string meldung;
    const auto beginn = std::chrono::steady_clock::now();
    const plattform::Fehler f = welt::musik_schreiben(argv[1], argv[2], ergebnis, meldung);
    const auto dauer = std::chrono::steady_clock::now() - beginn;
    if (f) {
        std::fprintf(stderr, "Fehler %d: %s\n", f.nummer(), meldung.c_str());
        return 1;
    }
    for (std::size_t i = 0; i < ergebnis.laengen.size(); ++i)
        std::printf("%2zu %-20s %4d s\n", i + 1, std::string(formate::MUSIKDATEIEN[i]).c_str(), ergebnis.laengen[i]);
    std::printf("in %.0f ms\n",
                std::chrono::duration<double, std::milli>(dauer).count());
    return 0;
}
