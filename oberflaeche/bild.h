#pragma once
// Pictures of the game folder: JPEG, GIF and ICO files loaded by a path
// inside the folder, in any letter case, each decoded as its suffix says
// (.jpg, .gif, .ico).
#include <QImage>
#include <filesystem>
#include <string_view>

#include "platform/basis/fehler.h"

namespace oberflaeche {

// Loads a picture by its path inside the game folder. 53 when the file is
// missing, 76 when its folder is missing, 481 when it cannot be decoded;
// `bild` is only changed on success.
plattform::Fehler bild_laden(const std::filesystem::path& spielordner, std::string_view pfad, QImage& bild);
// Decodes a picture file that was already resolved: 53 when it is not a
// regular file, 481 when the format its suffix names cannot decode it (or
// the suffix names none of the three).
plattform::Fehler bild_lesen(const std::filesystem::path& datei, QImage& bild);

}  // namespace oberflaeche
