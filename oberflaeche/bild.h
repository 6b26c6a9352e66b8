#pragma once
// Pictures of the game folder: JPEG, GIF and ICO files loaded by a path
// inside the folder, in any letter case, each decoded as its suffix says
// (.jpg, .gif, .ico).
#include <QImage>
#include <filesystem>
#include <string_view>

#include "basis/fehler.h"

namespace oberflaeche {

// Loads a picture by its path inside the game folder: the picture, or a
// null picture and 53 when the file is missing, 76 when its folder is
// missing, 481 when it cannot be decoded, and the numbers of
// basis/dateien.h when it cannot be read. At most 16 MiB of the file are
// read, and a picture of more than 16 MB decoded is not decoded.
plattform::Ergebnis<QImage> bild_laden(const std::filesystem::path& spielordner, std::string_view pfad);
// Decodes a picture file that was already resolved: the failure of reading
// it as above, 481 when the format its suffix names cannot decode it (or
// the suffix names none of the three).
plattform::Ergebnis<QImage> bild_lesen(const std::filesystem::path& datei);
// Writes a field picture as the game's JPEG (quality 90), baseline and not
// optimized, so that the same picture always gives the same bytes (two
// builds of the world compare equal). 481 when it cannot be encoded, else
// the numbers of datei_ersetzen.
plattform::Fehler jpeg_schreiben(const std::filesystem::path& datei, const QImage& bild);

}  // namespace oberflaeche
