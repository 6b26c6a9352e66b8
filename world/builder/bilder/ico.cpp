#include "world/builder/bilder/kodierer.h"

namespace welt::bilder {

namespace {

void u16(std::vector<std::uint8_t>& v, unsigned x) {
    v.push_back(static_cast<std::uint8_t>(x & 0xFF));
    v.push_back(static_cast<std::uint8_t>((x >> 8) & 0xFF));
}
void u32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    u16(v, x & 0xFFFF);
    u16(v, x >> 16);
}

}  // namespace

std::vector<std::uint8_t> ico_kodieren(const QImage& eingabe) {
    const QImage bild = eingabe.convertToFormat(QImage::Format_ARGB32);
    const int w = bild.width();
    const int h = bild.height();
    if (w < 1 || h < 1 || w > 256 || h > 256) return {};

    const std::uint32_t maskenzeile = static_cast<std::uint32_t>(((w + 31) / 32) * 4);
    const std::uint32_t pixelbytes = static_cast<std::uint32_t>(w * h * 4);
    const std::uint32_t maskenbytes = maskenzeile * static_cast<std::uint32_t>(h);
    const std::uint32_t eintrag = 40 + pixelbytes + maskenbytes;

    std::vector<std::uint8_t> v;
    v.reserve(22 + eintrag);
    // ICONDIR: reserved, type 1 (icon), one entry.
    u16(v, 0);
    u16(v, 1);
    u16(v, 1);
    // ICONDIRENTRY: 0 stands for 256.
    v.push_back(static_cast<std::uint8_t>(w == 256 ? 0 : w));
    v.push_back(static_cast<std::uint8_t>(h == 256 ? 0 : h));
    v.push_back(0);  // colours in palette
    v.push_back(0);  // reserved
    u16(v, 1);       // planes
    u16(v, 32);      // bits per pixel
    u32(v, eintrag);
    u32(v, 22);
    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    u32(v, 40);
    u32(v, static_cast<std::uint32_t>(w));
    u32(v, static_cast<std::uint32_t>(h * 2));
    u16(v, 1);
    u16(v, 32);
    u32(v, 0);  // BI_RGB
    u32(v, pixelbytes + maskenbytes);
    u32(v, 0);
    u32(v, 0);
    u32(v, 0);
    u32(v, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = zeile[x];
            v.push_back(static_cast<std::uint8_t>(qBlue(p)));
            v.push_back(static_cast<std::uint8_t>(qGreen(p)));
            v.push_back(static_cast<std::uint8_t>(qRed(p)));
            v.push_back(static_cast<std::uint8_t>(qAlpha(p)));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        std::vector<std::uint8_t> maske(maskenzeile, 0);
        for (int x = 0; x < w; ++x)
            if (qAlpha(zeile[x]) < 128) maske[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        v.insert(v.end(), maske.begin(), maske.end());
    }
    return v;
}

}  // namespace welt::bilder
