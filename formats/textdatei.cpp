#include "formats/textdatei.h"

#include <string_view>

#include "formats/text.h"
#include "platform/basis/dateien.h"

namespace formate {

std::vector<std::string> textzeilen_aus_bytes(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> zeilen =
        zeilen_teilen(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    for (std::string& z : zeilen) z = cp1252_zu_utf8(z);
    return zeilen;
}

std::vector<std::uint8_t> textzeilen_zu_bytes(const std::vector<std::string>& zeilen) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& z : zeilen) {
        const std::string ansi = utf8_zu_cp1252(z);
        bytes.insert(bytes.end(), ansi.begin(), ansi.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    return bytes;
}

plattform::Fehler textdatei_lesen(const std::filesystem::path& datei, std::vector<std::string>& zeilen) {
    std::vector<std::uint8_t> bytes;
    if (auto f = plattform::datei_lesen(datei, bytes)) return f;
    zeilen = textzeilen_aus_bytes(bytes);
    return {};
}

plattform::Fehler textdatei_anfang_lesen(const std::filesystem::path& datei, std::size_t zeilen,
                                         std::vector<std::string>& ergebnis) {
    std::vector<std::uint8_t> bytes;
    if (auto f = plattform::datei_zeilen_lesen(datei, zeilen, bytes)) return f;
    ergebnis = textzeilen_aus_bytes(bytes);
    if (ergebnis.size() > zeilen) ergebnis.resize(zeilen);
    return {};
}

plattform::Fehler textdatei_schreiben(const std::filesystem::path& datei,
                                      const std::vector<std::string>& zeilen) {
    return plattform::datei_ersetzen(datei, textzeilen_zu_bytes(zeilen));
}

}  // namespace formate
