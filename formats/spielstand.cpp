#include "formats/spielstand.h"

#include <cstdlib>
#include <string_view>

#include "formats/text.h"
#include "basis/dateien.h"
#include "basis/pfade.h"

namespace formate {

namespace {

constexpr std::size_t LAENGSTER_NAME = SPIELSTAND_RECORD - SPIELSTAND_FESTE_BYTES;

std::int16_t i16(std::span<const std::uint8_t> b, std::size_t pos) {
    return static_cast<std::int16_t>(b[pos] | (b[pos + 1] << 8));
}

void i16_nach(std::vector<std::uint8_t>& b, std::int16_t wert) {
    const auto w = static_cast<std::uint16_t>(wert);
    b.push_back(static_cast<std::uint8_t>(w & 0xFF));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
}

}  // namespace

Spielstand spielstand_aus_bytes(std::span<const std::uint8_t> bytes) {
    Spielstand s;
    if (bytes.size() < 2) return s;
    const std::size_t l = static_cast<std::size_t>(bytes[0] | (bytes[1] << 8));
    if (l > LAENGSTER_NAME || SPIELSTAND_FESTE_BYTES + l > bytes.size()) return s;
    s.Name = cp1252_zu_utf8(std::string_view(reinterpret_cast<const char*>(bytes.data() + 2), l));
    const std::size_t p = 2 + l;
    s.Geschlecht = static_cast<char>(bytes[p]);
    s.Staerke = bytes[p + 1];
    s.Schild = bytes[p + 2];
    s.HP = i16(bytes, p + 3);
    s.MP = i16(bytes, p + 5);
    s.HPmax = i16(bytes, p + 7);
    s.MPmax = i16(bytes, p + 9);
    s.Reserve1 = i16(bytes, p + 11);
    s.Reserve2 = i16(bytes, p + 13);
    s.Feld = i16(bytes, p + 15);
    s.Oben = i16(bytes, p + 17);
    s.Links = i16(bytes, p + 19);
    return s;
}

std::vector<std::uint8_t> spielstand_zu_bytes(const Spielstand& s) {
    std::string name = utf8_zu_cp1252(s.Name);
    if (name.size() > LAENGSTER_NAME) name.resize(LAENGSTER_NAME);
    std::vector<std::uint8_t> b;
    b.reserve(SPIELSTAND_FESTE_BYTES + name.size());
    b.push_back(static_cast<std::uint8_t>(name.size() & 0xFF));
    b.push_back(static_cast<std::uint8_t>(name.size() >> 8));
    b.insert(b.end(), name.begin(), name.end());
    b.push_back(static_cast<std::uint8_t>(s.Geschlecht));
    b.push_back(s.Staerke);
    b.push_back(s.Schild);
    for (std::int16_t w : {s.HP, s.MP, s.HPmax, s.MPmax, s.Reserve1, s.Reserve2, s.Feld, s.Oben, s.Links}) i16_nach(b, w);
    return b;
}

plattform::Ergebnis<Spielstand> spielstand_lesen(const std::filesystem::path& datei) {
    // Record 1 only: what follows it never matters.
    const auto [bytes, fehler] = plattform::datei_anfang_lesen(datei, static_cast<std::size_t>(SPIELSTAND_RECORD));
    if (fehler) return {{}, fehler};
    return {spielstand_aus_bytes(bytes), {}};
}

plattform::Fehler spielstand_schreiben(const std::filesystem::path& datei, const Spielstand& s) {
    return plattform::datei_ersetzen(datei, spielstand_zu_bytes(s));
}

std::string spielstanddatei(int n) { return "save0" + std::to_string(n) + ".sav"; }

std::filesystem::path benutzer_spielstandordner() {
    const char* daten = std::getenv("XDG_DATA_HOME");
    if (daten && std::filesystem::path(daten).is_absolute()) return std::filesystem::path(daten) / "morvandel";
    const char* heim = std::getenv("HOME");
    if (heim && std::filesystem::path(heim).is_absolute())
        return std::filesystem::path(heim) / ".local" / "share" / "morvandel";
    return {};
}

std::filesystem::path spielstandordner_waehlen(const std::filesystem::path& spielordner, bool installiert) {
    if (!installiert && !plattform::datei_anlegbar(spielordner / spielstanddatei(1))) return {};
    // Without a known home the game folder is all there is; saving there may fail and says so.
    return benutzer_spielstandordner();
}

std::optional<std::filesystem::path> spielstanddatei_finden(const std::filesystem::path& spielordner,
                                                             const std::filesystem::path& eigen, int n) {
    if (!eigen.empty()) {
        if (auto datei = plattform::pfad_finden(eigen, spielstanddatei(n))) return datei;
    }
    return plattform::pfad_finden(spielordner, spielstanddatei(n));
}

}  // namespace formate
