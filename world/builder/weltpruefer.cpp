// weltpruefer [--medien] <spielordner>: checks a built game folder and names
// every violation with field, cell and rule. Exit code 0 when none is found.
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

#include "world/builder/pruefer.h"

int main(int argc, char** argv) {
    // Pictures are loaded and text is measured in the game's font; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bool medien = false;
    const char* ordner = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--medien") == 0) medien = true;
        else ordner = argv[i];
    }
    if (!ordner) {
        std::fprintf(stderr, "Aufruf: weltpruefer [--medien] <spielordner>\n");
        return 2;
    }
    const welt::Pruefbericht b = welt::welt_pruefen(ordner, medien);
    for (const std::string& h : b.hinweise) std::printf("Hinweis: %s\n", h.c_str());
    for (const std::string& v : b.verstoesse) std::printf("VERSTOSS: %s\n", v.c_str());
    std::printf("%d Felder, %d erreichbar, %zu %s, %zu %s\n", b.felder, b.erreichbare_felder, b.verstoesse.size(),
                b.verstoesse.size() == 1 ? "Verstoß" : "Verstöße", b.hinweise.size(),
                b.hinweise.size() == 1 ? "Hinweis" : "Hinweise");
    return b.verstoesse.empty() ? 0 : 1;
}
