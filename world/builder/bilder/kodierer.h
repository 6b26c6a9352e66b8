#pragma once
// Encoders for the three picture formats of the game folder: icon files
// (32-bit entries with alpha and an AND mask), GIF89a through giflib (a
// palette of at most 256 colours, optionally one transparent index) and
// baseline JPEG through Qt's writer.
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "basis/fehler.h"

namespace welt::bilder {

// One icon entry of the image's size (at most 256 × 256), 32 bits BGRA,
// rows bottom-up, followed by the AND mask (a pixel is masked when its
// alpha is below 128).
std::vector<std::uint8_t> ico_kodieren(const QImage& bild);

// GIF89a of the image. With `transparent` every pixel whose alpha is below
// 128 gets palette index 0, which a graphic control extension marks as
// transparent. The palette is cut from the image's colours (median cut),
// the same image always gives the same bytes. Empty on failure.
std::vector<std::uint8_t> gif_kodieren(const QImage& bild, bool transparent);

// Baseline JPEG (SOF0) of the image at the given quality.
std::vector<std::uint8_t> jpeg_kodieren(const QImage& bild, int qualitaet = 90);

// Writes bytes into `datei` below `ordner`, making the folders; 76 on failure
// with `meldung` naming the file.
plattform::Fehler bild_ablegen(const std::filesystem::path& ordner, const std::string& datei,
                               const std::vector<std::uint8_t>& bytes, std::string& meldung);

}  // namespace welt::bilder
