#include "formats/dialog.h"

#include <algorithm>

#include "formats/text.h"
#include "basis/dateien.h"

namespace formate {

namespace {

constexpr int DATEI_BYTES = DIALOG_BYTES * DIALOG_ANZAHL;
constexpr int RECORDS_MIT_ZEILENENDE = 7;

bool gueltig(int gruppe, int zeile) { return gruppe >= 1 && gruppe <= 4 && zeile >= 1 && zeile <= 4; }

}  // namespace

std::string dialog_zeile(const Dialog& d, int gruppe, int zeile) {
    if (!gueltig(gruppe, zeile)) return {};
    const auto* anfang = d.bytes.data() + dialog_offset(gruppe, zeile);
    std::string roh;
    roh.reserve(DIALOG_ZEILENLAENGE);
    for (int i = 0; i < DIALOG_ZEILENLAENGE; ++i) {
        if (anfang[i] != 0) roh.push_back(static_cast<char>(anfang[i]));
    }
    return cp1252_zu_utf8(rechts_trimmen(roh));
}

void dialog_zeile_setzen(Dialog& d, int gruppe, int zeile, std::string_view utf8) {
    if (!gueltig(gruppe, zeile)) return;
    const std::string ansi = utf8_zu_cp1252(utf8);
    auto* ziel = d.bytes.data() + dialog_offset(gruppe, zeile);
    const std::size_t n = std::min<std::size_t>(ansi.size(), DIALOG_ZEILENLAENGE);
    std::copy_n(ansi.begin(), n, ziel);
    std::fill(ziel + n, ziel + DIALOG_ZEILENLAENGE, static_cast<std::uint8_t>(' '));
}

int dialogtyp(const Dialog& d) {
    const std::uint8_t z = d.bytes[DIALOG_TYP_OFFSET];
    return z >= '0' && z <= '9' ? z - '0' : 0;
}

void dialogtyp_setzen(Dialog& d, int typ) {
    d.bytes[DIALOG_TYP_OFFSET] = static_cast<std::uint8_t>('0' + (typ >= 0 && typ <= 9 ? typ : 0));
}

Dialoge dialoge_aus_bytes(std::span<const std::uint8_t> bytes) {
    Dialoge d{};
    const std::size_t n = std::min<std::size_t>(bytes.size(), DATEI_BYTES);
    for (std::size_t i = 0; i < n; ++i) d[i / DIALOG_BYTES].bytes[i % DIALOG_BYTES] = bytes[i];
    return d;
}

std::vector<std::uint8_t> dialoge_zu_bytes(const Dialoge& d) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(DATEI_BYTES);
    for (const Dialog& r : d) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    return bytes;
}

void zeilenenden_setzen(Dialoge& d) {
    for (int r = 0; r < RECORDS_MIT_ZEILENENDE; ++r) {
        d[static_cast<std::size_t>(r)].bytes[DIALOG_BYTES - 2] = '\r';
        d[static_cast<std::size_t>(r)].bytes[DIALOG_BYTES - 1] = '\n';
    }
}

plattform::Ergebnis<Dialoge> dialoge_lesen(const std::filesystem::path& datei) {
    Dialogbefund befund;
    return dialoge_lesen(datei, befund);
}

plattform::Ergebnis<Dialoge> dialoge_lesen(const std::filesystem::path& datei, Dialogbefund& befund) {
    befund = {};
    // The nine records only: what follows them never matters.
    const auto [bytes, fehler] = plattform::datei_anfang_lesen(datei, DATEI_BYTES);
    if (fehler) return {{}, fehler};
    befund = dialoge_pruefen(bytes);
    return {dialoge_aus_bytes(bytes), {}};
}

Dialogbefund dialoge_pruefen(std::span<const std::uint8_t> bytes) {
    Dialogbefund b;
    b.bytes = std::min<std::size_t>(bytes.size(), DATEI_BYTES);
    for (std::size_t i = 0; i < b.bytes; ++i) {
        const auto offset = static_cast<int>(i % DIALOG_BYTES);
        const std::uint8_t z = bytes[i];
        if (offset < DIALOG_TYP_OFFSET && z != 0 && (z < 0x20 || z == 0x7F)) {
            b.satz = static_cast<int>(i / DIALOG_BYTES) + 1;
            b.byte = offset;
            b.wert = z;
            break;
        }
    }
    return b;
}

plattform::Fehler dialoge_schreiben(const std::filesystem::path& datei, const Dialoge& d) {
    Dialoge kopie = d;
    zeilenenden_setzen(kopie);
    return plattform::datei_ersetzen(datei, dialoge_zu_bytes(kopie));
}

}  // namespace formate
