#include "formats/textdatei.h"

#include <algorithm>

#include "formats/text.h"
#include "basis/dateien.h"

namespace formate {

namespace {

// Calls `zeile` with each line of `text` (raw bytes), the first `hoechstens`
// at most; a line longer than TEXTZEILE_HOECHSTENS is cut and is the last.
// Returns the number of lines.
template <typename F>
std::size_t zeilen_durchgehen(std::string_view text, std::size_t hoechstens, F&& zeile) {
    std::size_t anzahl = 0;
    std::size_t anfang = 0;
    while (anfang < text.size() && anzahl < hoechstens) {
        std::size_t ende = text.find_first_of("\r\n", anfang);
        if (ende == std::string_view::npos) ende = text.size();
        ++anzahl;
        if (ende - anfang > TEXTZEILE_HOECHSTENS) {
            zeile(text.substr(anfang, TEXTZEILE_HOECHSTENS));
            break;
        }
        zeile(text.substr(anfang, ende - anfang));
        anfang = ende;
        if (anfang < text.size()) anfang += text[anfang] == '\r' && anfang + 1 < text.size() && text[anfang + 1] == '\n' ? 2 : 1;
    }
    return anzahl;
}

std::string_view als_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string_view text_begrenzen(std::string_view text) {
    for (std::size_t anfang = 0; anfang < text.size();) {
        std::size_t ende = text.find_first_of("\r\n", anfang);
        if (ende == std::string_view::npos) ende = text.size();
        if (ende - anfang > TEXTZEILE_HOECHSTENS) return text.substr(0, anfang + TEXTZEILE_HOECHSTENS);
        anfang = ende + 1;  // the LF of a CR LF is an empty stretch here, never too long
    }
    return text;
}

std::vector<std::string> textzeilen_aus_bytes(std::span<const std::uint8_t> bytes, std::size_t hoechstens) {
    std::vector<std::string> zeilen;
    zeilen_durchgehen(als_text(bytes), hoechstens, [&](std::string_view z) { zeilen.push_back(cp1252_zu_utf8(z)); });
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

plattform::Ergebnis<std::vector<std::string>> textdatei_lesen(const std::filesystem::path& datei) {
    return textdatei_anfang_lesen(datei, TEXTDATEI_HOECHSTE_ZEILEN);
}

plattform::Ergebnis<std::vector<std::string>> textdatei_anfang_lesen(const std::filesystem::path& datei,
                                                                     std::size_t zeilen) {
    auto [anfang, fehler] = textdatei_anfang_zaehlen(datei, zeilen, zeilen);
    return {std::move(anfang.zeilen), fehler};
}

plattform::Ergebnis<Textanfang> textdatei_anfang_zaehlen(const std::filesystem::path& datei, std::size_t zeilen,
                                                         std::size_t zaehlen_bis) {
    zeilen = std::min(zeilen, TEXTDATEI_HOECHSTE_ZEILEN);
    zaehlen_bis = std::min(zaehlen_bis, TEXTDATEI_HOECHSTE_ZEILEN);
    // The head holds every line needed, or the line too long that ends them.
    const auto kopf = plattform::datei_anfang_lesen(datei, textkopf_bytes(std::max(zeilen, zaehlen_bis)));
    if (kopf.fehler) return {{}, kopf.fehler};
    plattform::Ergebnis<Textanfang> r;
    auto& neu = r.wert.zeilen;
    const std::size_t anzahl = zeilen_durchgehen(als_text(kopf.wert), std::max(zeilen, zaehlen_bis), [&](std::string_view z) {
        if (neu.size() < zeilen) neu.push_back(cp1252_zu_utf8(z));
    });
    r.wert.anzahl = std::min(anzahl, zaehlen_bis);
    return r;
}

plattform::Fehler textdatei_schreiben(const std::filesystem::path& datei,
                                      const std::vector<std::string>& zeilen) {
    return plattform::datei_ersetzen(datei, textzeilen_zu_bytes(zeilen));
}

}  // namespace formate
