#include "oberflaeche/bild.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "basis/dateien.h"
#include "basis/pfade.h"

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

// What a picture of the world may cost: the bytes read from its file (a
// decoder stops at the picture's end, so what follows is never needed) and
// the decoded picture (2048 × 2048 in colour; the largest the world shows is
// 800 × 600).
constexpr std::size_t HOECHSTENS_BYTES = 16u << 20;
constexpr int HOECHSTENS_MB_DEKODIERT = 16;

}  // namespace

plattform::Ergebnis<QImage> bild_laden(const std::filesystem::path& spielordner, std::string_view pfad) {
    const auto datei = plattform::pfad_finden(spielordner, pfad);
    if (!datei) {
        // The folder of the file: 76 when it is missing, else 53.
        std::string ordner(pfad);
        const auto schnitt = ordner.find_last_of("\\/");
        if (schnitt != std::string::npos) {
            ordner.resize(schnitt);
            const auto o = plattform::pfad_finden(spielordner, ordner);
            if (!o || !std::filesystem::is_directory(*o)) return {{}, plattform::FEHLER_PFAD_FEHLT};
        }
        return {{}, plattform::FEHLER_DATEI_FEHLT};
    }
    return bild_lesen(*datei);
}

plattform::Ergebnis<QImage> bild_lesen(const std::filesystem::path& datei) {
    // Read as every file is read (without blocking, a regular file only, the
    // failure by its cause), then decoded from memory.
    const auto [bytes, fehler] = plattform::datei_anfang_lesen(datei, HOECHSTENS_BYTES);
    if (fehler) return {{}, fehler};
    // Only the decoder the name asks for runs: a damaged or misnamed file is
    // never offered to every other decoder Qt knows.
    const char* format = format_der_endung(datei);
    if (!format) return {{}, plattform::FEHLER_BILD_UNLESBAR};
    QByteArray daten = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer puffer(&daten);
    puffer.open(QIODevice::ReadOnly);
    // Set once, before the first decoder, however many threads decode.
    [[maybe_unused]] static const bool begrenzt = (QImageReader::setAllocationLimit(HOECHSTENS_MB_DEKODIERT), true);
    QImageReader leser(&puffer, format);
    leser.setDecideFormatFromContent(false);
    leser.setAutoDetectImageFormat(false);
    QImage neu = leser.read();
    if (neu.isNull()) return {{}, plattform::FEHLER_BILD_UNLESBAR};
    if (neu.hasAlphaChannel() && neu.format() != QImage::Format_ARGB32_Premultiplied)
        neu = neu.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return {neu, {}};
}

plattform::Fehler jpeg_schreiben(const std::filesystem::path& datei, const QImage& bild) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter w(&puffer, "jpeg");
    w.setQuality(90);
    w.setProgressiveScanWrite(false);
    w.setOptimizedWrite(false);
    if (!w.write(bild.convertToFormat(QImage::Format_RGB32))) return plattform::FEHLER_BILD_UNLESBAR;
    const auto* b = reinterpret_cast<const std::uint8_t*>(daten.constData());
    return plattform::datei_ersetzen(datei, std::span<const std::uint8_t>(b, static_cast<std::size_t>(daten.size())));
}

}  // namespace oberflaeche
