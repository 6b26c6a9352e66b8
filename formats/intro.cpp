#include "formats/intro.h"

#include "formats/textdatei.h"

namespace formate {

plattform::Ergebnis<std::vector<std::string>> intro_lesen(const std::filesystem::path& datei) {
    return textdatei_anfang_lesen(datei, INTRO_HOECHSTE_ZEILEN + 1);
}

plattform::Ergebnis<Textanfang> intro_anfang_lesen(const std::filesystem::path& datei, std::size_t zeilen,
                                                   std::size_t zaehlen_bis) {
    return textdatei_anfang_zaehlen(datei, zeilen, zaehlen_bis);
}

std::string intro_zeile(const std::vector<std::string>& zeilen, int nummer) {
    if (nummer < 1 || static_cast<std::size_t>(nummer) > zeilen.size()) return {};
    return zeilen[static_cast<std::size_t>(nummer) - 1];
}

plattform::Fehler intro_schreiben(const std::filesystem::path& datei, const std::vector<std::string>& zeilen) {
    return textdatei_schreiben(datei, zeilen);
}

}  // namespace formate
