// Music database reader: every record of any bytes (and some beyond the
// end); a record read, written and read again is the same.
#include <cstddef>
#include <cstdint>

#include "formats/musikdb.h"

namespace {

void pruefen(std::span<const std::uint8_t> datei, int nr) {
    const auto [e, f] = formate::musikeintrag_aus_datei(datei, nr);
    if (static_cast<bool>(f) != (nr < 1)) __builtin_trap();
    if (f) return;
    const auto b = formate::musikeintrag_zu_bytes(e);
    const formate::Musikeintrag g = formate::musikeintrag_aus_bytes(b);
    if (g.Titel != e.Titel || g.Aus != e.Aus || g.Laenge != e.Laenge) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> datei(data, size);
    const int records = static_cast<int>(size / formate::MUSIKEINTRAG_BYTES);
    for (int nr = -1; nr <= records + 2; ++nr) pruefen(datei, nr);
    pruefen(datei, 2147483647);
    if (size >= 4) {
        int nr = 0;
        for (int i = 0; i < 4; ++i) nr = (nr << 8) | data[i];
        pruefen(datei, nr);
    }
    return 0;
}
