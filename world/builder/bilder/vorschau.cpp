// Paints every picture into a game folder and writes the contact sheet:
//   bilder_vorschau <game folder> <contact sheet.png>
// or cuts a part of a picture out, enlarged, to look at it closely:
//   bilder_vorschau --ausschnitt <in.png> <x> <y> <w> <h> <factor> <out.png>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "world/builder/bilder/bilder.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 9 && std::string(argv[1]) == "--ausschnitt") {
        QGuiApplication app(argc, argv);
        const QImage bild(QString::fromLocal8Bit(argv[2]));
        const QImage teil = bild.copy(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
        const double f = std::atof(argv[7]);
        return teil.scaled(static_cast<int>(teil.width() * f), static_cast<int>(teil.height() * f), Qt::IgnoreAspectRatio,
                           Qt::FastTransformation)
                       .save(QString::fromLocal8Bit(argv[8]))
                   ? 0
                   : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: bilder_vorschau <Spielordner> <Kontaktbogen.png>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    std::string meldung;
    if (const auto fehler = welt::figuren_und_bildschirme_schreiben(argv[1], argv[2], meldung)) {
        std::fprintf(stderr, "Fehler %d: %s\n", fehler.nummer(), meldung.c_str());
        return 1;
    }
    return 0;
}
