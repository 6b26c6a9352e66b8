#include "oberflaeche/bild.h"

#include <QImageReader>
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/basis/pfade.h"

namespace oberflaeche {

namespace {

// The decoder of a picture, by its file's suffix in any letter case: the
// world's pictures are .jpg, .gif and .ico. None for any other suffix.
const char* format_der_endung(const std::filesystem::path& datei) {
    std::string endung = datei.extension().string();
    std::transform(endung.begin(), endung.end(), endung.begin(),
                   [](unsigned char z) { return static_cast<char>(std::tolower(z)); });
    if (endung == ".jpg") return "jpg";
    if (endung == ".gif") return "gif";
    if (endung == ".ico") return "ico";
    return nullptr;
}

}  // namespace

plattform::Fehler bild_laden(const std::filesystem::path& spielordner, std::string_view pfad, QImage& bild) {
    const auto datei = plattform::pfad_finden(spielordner, pfad);
    if (!datei || !std::filesystem::is_regular_file(*datei)) {
        // The folder of the file: 76 when it is missing, else 53.
        std::string ordner(pfad);
        const auto schnitt = ordner.find_last_of("\\/");
        if (schnitt != std::string::npos) {
            ordner.resize(schnitt);
            const auto o = plattform::pfad_finden(spielordner, ordner);
            if (!o || !std::filesystem::is_directory(*o)) return plattform::FEHLER_PFAD_FEHLT;
        }
        return plattform::FEHLER_DATEI_FEHLT;
    }
    return bild_lesen(*datei, bild);
}

plattform::Fehler bild_lesen(const std::filesystem::path& datei, QImage& bild) {
    if (!std::filesystem::is_regular_file(datei)) return plattform::FEHLER_DATEI_FEHLT;
    // Only the decoder the name asks for runs: a damaged or misnamed file is
    // never offered to every other decoder Qt knows.
    const char* format = format_der_endung(datei);
    if (!format) return plattform::FEHLER_BILD_UNLESBAR;
    QImageReader leser(QString::fromStdString(datei.string()), format);
    leser.setDecideFormatFromContent(false);
    leser.setAutoDetectImageFormat(false);
    QImage neu = leser.read();
    if (neu.isNull()) return plattform::FEHLER_BILD_UNLESBAR;
    if (neu.hasAlphaChannel() && neu.format() != QImage::Format_ARGB32_Premultiplied)
        neu = neu.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bild = neu;
    return {};
}

}  // namespace oberflaeche
