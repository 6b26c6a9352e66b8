#include "platform/schrift/schrift.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace plattform {

namespace {

// Loads Comic Neue from Debian's package folder when fontconfig does not
// list it yet (for example in a fresh container before fc-cache ran).
void comic_neue_sicherstellen() {
    static bool versucht = false;
    if (versucht) return;
    versucht = true;
    if (QFontDatabase::families().contains(QStringLiteral("Comic Neue"))) return;
    const QStringList dateien = {
        QStringLiteral("/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf"),
        QStringLiteral("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"),
        QStringLiteral("/usr/share/fonts/opentype/comic-neue/ComicNeue-Italic.otf"),
        QStringLiteral("/usr/share/fonts/opentype/comic-neue/ComicNeue-BoldItalic.otf"),
    };
    for (const QString& datei : dateien) QFontDatabase::addApplicationFont(datei);
}

}  // namespace

QString schriftfamilie(const QString& name) {
    if (name.trimmed().compare(QStringLiteral("Comic Sans MS"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Comic Neue");
    return name;
}

int punkt_zu_pixel(double punkt) { return static_cast<int>(std::lround(punkt * 96.0 / 72.0)); }

QFont schrift(const QString& name, double punkt, bool fett) {
    const QString familie = schriftfamilie(name);
    if (familie == QStringLiteral("Comic Neue")) comic_neue_sicherstellen();
    QFont f(familie);
    f.setPixelSize(std::max(1, punkt_zu_pixel(punkt)));
    f.setBold(fett);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

}  // namespace plattform
