#include "formats/musikdb.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "formats/text.h"
#include "basis/dateien.h"

namespace formate {

namespace {

constexpr int LAENGE_OFFSET = 2 * MUSIK_TEXTLAENGE;

// The byte an empty record holds at offset i.
std::uint8_t leerbyte(std::size_t i) { return i < LAENGE_OFFSET ? ' ' : 0; }

std::string text_aus(const std::uint8_t* p) {
    const std::string_view roh(reinterpret_cast<const char*>(p), MUSIK_TEXTLAENGE);
    return cp1252_zu_utf8(beidseitig_trimmen(roh));
}

void text_nach(std::string_view utf8, std::uint8_t* ziel) {
    const std::string ansi = utf8_zu_cp1252(utf8);
    const std::size_t n = std::min<std::size_t>(ansi.size(), MUSIK_TEXTLAENGE);
    std::copy_n(ansi.begin(), n, ziel);
    std::fill(ziel + n, ziel + MUSIK_TEXTLAENGE, static_cast<std::uint8_t>(' '));
}

}  // namespace

Musikeintrag musikeintrag_aus_bytes(std::span<const std::uint8_t, MUSIKEINTRAG_BYTES> bytes) {
    Musikeintrag e;
    e.Titel = text_aus(bytes.data());
    e.Aus = text_aus(bytes.data() + MUSIK_TEXTLAENGE);
    e.Laenge = static_cast<std::int16_t>(bytes[LAENGE_OFFSET] | (bytes[LAENGE_OFFSET + 1] << 8));
    return e;
}

std::array<std::uint8_t, MUSIKEINTRAG_BYTES> musikeintrag_zu_bytes(const Musikeintrag& e) {
    std::array<std::uint8_t, MUSIKEINTRAG_BYTES> b{};
    text_nach(e.Titel, b.data());
    text_nach(e.Aus, b.data() + MUSIK_TEXTLAENGE);
    const auto l = static_cast<std::uint16_t>(e.Laenge);
    b[LAENGE_OFFSET] = static_cast<std::uint8_t>(l & 0xFF);
    b[LAENGE_OFFSET + 1] = static_cast<std::uint8_t>(l >> 8);
    return b;
}

plattform::Ergebnis<Musikeintrag> musikeintrag_aus_datei(std::span<const std::uint8_t> datei, int nr) {
    if (nr < 1) return {{}, plattform::FEHLER_INDEX};
    std::array<std::uint8_t, MUSIKEINTRAG_BYTES> r{};
    const std::size_t anfang = static_cast<std::size_t>(nr - 1) * MUSIKEINTRAG_BYTES;
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i] = anfang < datei.size() && i < datei.size() - anfang ? datei[anfang + i] : leerbyte(i);
    }
    return {musikeintrag_aus_bytes(r), {}};
}

plattform::Ergebnis<Musikeintrag> musikeintrag_lesen(const std::filesystem::path& datei, int nr) {
    if (nr < 1) return {{}, plattform::FEHLER_INDEX};
    // The records up to nr only: what follows them is never read. A record
    // beyond the writer's range counts as beyond the end: only whether the
    // file can be read is looked at then.
    const std::size_t bis = nr <= MUSIK_HOECHSTER_EINTRAG ? static_cast<std::size_t>(nr) * MUSIKEINTRAG_BYTES : 0;
    const auto [bytes, fehler] = plattform::datei_anfang_lesen(datei, bis);
    if (fehler) return {{}, fehler};
    return musikeintrag_aus_datei(bytes, nr);
}

plattform::Fehler musikeintrag_schreiben(const std::filesystem::path& datei, int nr, const Musikeintrag& e) {
    if (nr < 1 || nr > MUSIK_HOECHSTER_EINTRAG) return plattform::FEHLER_INDEX;
    const std::size_t anfang = static_cast<std::size_t>(nr - 1) * MUSIKEINTRAG_BYTES;
    const std::size_t ende = anfang + MUSIKEINTRAG_BYTES;
    // Only the records up to this one are read; the rest of the file is copied as it is.
    auto [bytes, fehler] = plattform::datei_anfang_lesen(datei, ende);
    if (fehler == plattform::FEHLER_DATEI_FEHLT) {
        bytes.clear();
    } else if (fehler) {
        return fehler;
    }
    // A gap (and the rest of a record cut short) is filled as empty records.
    for (std::size_t i = bytes.size(); i < ende; ++i) bytes.push_back(leerbyte(i % MUSIKEINTRAG_BYTES));
    const auto r = musikeintrag_zu_bytes(e);
    std::copy(r.begin(), r.end(), bytes.begin() + static_cast<std::ptrdiff_t>(anfang));
    return plattform::datei_kopf_ersetzen(datei, bytes);
}

}  // namespace formate
