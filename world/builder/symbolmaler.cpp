// symbolmaler <ziel>
// Paints the program icons from the hero's face, for the desktop's icon theme:
// <ziel>/<n>x<n>/apps/morvandel.png (the game) and morvandel-editor.png (the
// field editor: the same face under the editor's grid) for n = 48, 64, 128, 256.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "basis/dateien.h"
#include "world/builder/bilder/besetzung.h"
#include "world/builder/bilder/gesicht.h"

namespace fs = std::filesystem;

namespace {

constexpr int GROESSEN[] = {48, 64, 128, 256};

// The editor's mark: the grid of its cells over the picture, one cell chosen.
QImage editorsymbol(QImage bild) {
    const double n = bild.width();
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const double zelle = n / 4;
    p.setPen(QPen(QColor(255, 255, 255, 200), std::max(1.0, n / 64)));
    for (int i = 1; i < 4; ++i) {
        p.drawLine(QPointF(i * zelle, 0), QPointF(i * zelle, n));
        p.drawLine(QPointF(0, i * zelle), QPointF(n, i * zelle));
    }
    p.setPen(QPen(QColor(0, 255, 0), std::max(2.0, n / 24)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3 * zelle, 3 * zelle, zelle, zelle).adjusted(n / 64, n / 64, -n / 64, -n / 64));
    p.end();
    return bild;
}

bool png_schreiben(const fs::path& datei, const QImage& bild) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG")) return false;
    std::error_code ec;
    fs::create_directories(datei.parent_path(), ec);
    const auto* b = reinterpret_cast<const std::uint8_t*>(daten.constData());
    return !plattform::datei_ersetzen(datei, std::span<const std::uint8_t>(b, static_cast<std::size_t>(daten.size())));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: symbolmaler <Ziel>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const fs::path ziel = argv[1];
    const welt::bilder::Gesicht held = welt::bilder::besetzung().front().gesicht;  // hero M
    for (const int n : GROESSEN) {
        const QImage gesicht = welt::bilder::gesicht_malen(held, n).convertToFormat(QImage::Format_ARGB32);
        const fs::path ordner = ziel / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
        const std::pair<const char*, QImage> bilder[] = {{"morvandel.png", gesicht},
                                                         {"morvandel-editor.png", editorsymbol(gesicht)}};
        for (const auto& [name, bild] : bilder) {
            if (!png_schreiben(ordner / name, bild)) {
                std::fprintf(stderr, "symbolmaler: %s nicht geschrieben\n", (ordner / name).c_str());
                return 1;
            }
        }
    }
    return 0;
}
