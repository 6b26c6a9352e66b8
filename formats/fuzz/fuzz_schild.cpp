// Sign text reader: the game's reading of any entry and the editor's reading
// of all five; what the editor writes reads back the same.
#include <cstddef>
#include <cstdint>

#include "formats/schild.h"
#include "formats/textdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto zeilen = formate::textzeilen_aus_bytes({data, size});
    for (int e = -1; e <= 10; ++e) {
        const formate::Schildlesung l = formate::schild_aus_zeilen(zeilen, e);
        if (l.wert.gelesene_textzeilen < 0 || l.wert.gelesene_textzeilen > 3) __builtin_trap();
        if (l.wert.hintergrund_gelesen == static_cast<bool>(l.fehler)) __builtin_trap();
    }
    // A file of fewer than 20 lines is reported and still fills every entry.
    const auto [a, kurz] = formate::schilder_aus_zeilen(zeilen);
    if (static_cast<bool>(kurz) != (zeilen.size() < 20)) __builtin_trap();
    const auto bytes = formate::textzeilen_zu_bytes(formate::schilder_zu_zeilen(a));
    const auto [b, zurueck] = formate::schilder_aus_zeilen(formate::textzeilen_aus_bytes(bytes));
    if (zurueck) __builtin_trap();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].zeilen != b[i].zeilen || a[i].hintergrund != b[i].hintergrund) __builtin_trap();
    }
    return 0;
}
