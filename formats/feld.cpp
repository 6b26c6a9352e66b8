#include "formats/feld.h"

#include "basis/dateien.h"

namespace formate {

namespace {

constexpr int BYTES_JE_ZEILE = FELD_SPALTEN / 2;
// The highest position a single byte may be written at; the file never grows
// beyond what the reader accepts.
constexpr long long HOECHSTE_POSITION = 64ll << 20;

void layer_aus_bytes(std::span<const std::uint8_t> bytes, std::size_t anfang, Layer& layer) {
    for (int k = 0; k < LAYER_BYTES; ++k) {
        const std::size_t pos = anfang + static_cast<std::size_t>(k);
        const std::uint8_t b = pos < bytes.size() ? bytes[pos] : 0;
        auto& zeile = layer[static_cast<std::size_t>(k / BYTES_JE_ZEILE)];
        const auto spalte = static_cast<std::size_t>(2 * (k % BYTES_JE_ZEILE));
        byte_lesen(b, zeile[spalte], zeile[spalte + 1]);
    }
}

void layer_zu_bytes(const Layer& layer, std::uint8_t* ziel) {
    for (int k = 0; k < LAYER_BYTES; ++k) {
        const auto& zeile = layer[static_cast<std::size_t>(k / BYTES_JE_ZEILE)];
        const auto spalte = static_cast<std::size_t>(2 * (k % BYTES_JE_ZEILE));
        ziel[k] = byte_schreiben(zeile[spalte], zeile[spalte + 1]);
    }
}

// Reads the first `n` bytes of the file for a change in place; a missing file counts as empty.
plattform::Ergebnis<std::vector<std::uint8_t>> kopf_zum_aendern(const std::filesystem::path& datei, std::size_t n) {
    auto kopf = plattform::datei_anfang_lesen(datei, n);
    if (kopf.fehler == plattform::FEHLER_DATEI_FEHLT) return {};
    return kopf;
}

}  // namespace

void byte_lesen(std::uint8_t byte, std::uint8_t& links, std::uint8_t& rechts) {
    // The hexadecimal text has one or two characters; its leading decimal
    // digits give the number.
    const int hoch = byte >> 4;
    const int tief = byte & 0x0F;
    int v = 0;
    if (hoch == 0) {
        v = tief <= 9 ? tief : 0;
    } else if (hoch <= 9) {
        v = tief <= 9 ? hoch * 10 + tief : hoch;
    }
    links = static_cast<std::uint8_t>(v / 10);
    rechts = static_cast<std::uint8_t>(v % 10);
}

std::uint8_t byte_schreiben(std::uint8_t links, std::uint8_t rechts) {
    return static_cast<std::uint8_t>((links * 16 + rechts) & 0xFF);
}

Felddatei feld_aus_bytes(std::span<const std::uint8_t> bytes) {
    Felddatei feld;
    for (int l = 0; l < 4; ++l) {
        layer_aus_bytes(bytes, static_cast<std::size_t>(l * LAYER_BYTES), feld.layer[static_cast<std::size_t>(l)]);
    }
    if (bytes.size() >= POS_MUSIKNUMMER) feld.Musiknummer = bytes[POS_MUSIKNUMMER - 1];
    if (bytes.size() >= POS_MONSTERLEVEL) feld.Monsterlevel = bytes[POS_MONSTERLEVEL - 1];
    return feld;
}

std::vector<std::uint8_t> feld_zu_bytes(const Felddatei& feld) {
    std::vector<std::uint8_t> bytes(FELDDATEI_GROESSE, 0);
    for (int l = 0; l < 4; ++l) layer_zu_bytes(feld.layer[static_cast<std::size_t>(l)], bytes.data() + l * LAYER_BYTES);
    bytes[POS_MUSIKNUMMER - 1] = feld.Musiknummer;
    bytes[POS_MONSTERLEVEL - 1] = feld.Monsterlevel;
    return bytes;
}

plattform::Ergebnis<Felddatei> feld_lesen(const std::filesystem::path& datei) {
    Feldbefund befund;
    return feld_lesen(datei, befund);
}

plattform::Ergebnis<Felddatei> feld_lesen(const std::filesystem::path& datei, Feldbefund& befund) {
    befund = {};
    // Only the record is read: bytes behind position 1602 carry nothing, however many there are.
    const auto [bytes, fehler] = plattform::datei_anfang_lesen(datei, FELDDATEI_GROESSE);
    if (fehler) return {{}, fehler};
    befund.bytes = bytes.size();
    return {feld_aus_bytes(bytes), {}};
}

plattform::Fehler feld_schreiben(const std::filesystem::path& datei, const Felddatei& feld) {
    return plattform::datei_ersetzen(datei, feld_zu_bytes(feld));
}

plattform::Fehler feld_aendern(const std::filesystem::path& datei, const Felddatei& feld, const Feldteile& teile) {
    auto [bytes, fehler] = kopf_zum_aendern(datei, FELDDATEI_GROESSE);
    if (fehler) return fehler;
    bytes.resize(FELDDATEI_GROESSE, 0);
    for (std::size_t l = 0; l < 4; ++l)
        if (teile.layer[l]) layer_zu_bytes(feld.layer[l], bytes.data() + l * LAYER_BYTES);
    if (teile.musiknummer) bytes[POS_MUSIKNUMMER - 1] = feld.Musiknummer;
    bytes[POS_MONSTERLEVEL - 1] = feld.Monsterlevel;
    return plattform::datei_kopf_ersetzen(datei, bytes);
}

plattform::Fehler layer_schreiben(const std::filesystem::path& datei, int nummer, const Layer& layer,
                                  std::uint8_t monsterlevel) {
    if (nummer < 1 || nummer > 4) return plattform::FEHLER_INDEX;
    Felddatei feld;
    feld.layer[static_cast<std::size_t>(nummer - 1)] = layer;
    feld.Monsterlevel = monsterlevel;
    Feldteile teile;
    teile.layer[static_cast<std::size_t>(nummer - 1)] = true;
    return feld_aendern(datei, feld, teile);
}

plattform::Ergebnis<std::uint8_t> feldbyte_lesen(const std::filesystem::path& datei, int position) {
    if (position < 1) return {{}, plattform::FEHLER_INDEX};
    const auto [bytes, fehler] = plattform::datei_anfang_lesen(datei, static_cast<std::size_t>(position));
    if (fehler) return {{}, fehler};
    const auto pos = static_cast<std::size_t>(position) - 1;
    return {pos < bytes.size() ? bytes[pos] : std::uint8_t{0}, {}};
}

plattform::Fehler feldbyte_schreiben(const std::filesystem::path& datei, int position, std::uint8_t wert) {
    if (position < 1 || position > HOECHSTE_POSITION) return plattform::FEHLER_INDEX;
    const auto pos = static_cast<std::size_t>(position) - 1;
    auto [bytes, fehler] = kopf_zum_aendern(datei, pos + 1);
    if (fehler) return fehler;
    bytes.resize(pos + 1, 0);
    bytes[pos] = wert;
    return plattform::datei_kopf_ersetzen(datei, bytes);
}

}  // namespace formate
