// Text file of lines (the intro text and every other line file): any bytes
// give lines within the bounds of a text file; lines written and read again
// are the same; what the readers take of a text gives the same lines.
#include <cstddef>
#include <cstdint>

#include "formats/intro.h"
#include "formats/textdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto zeilen = formate::textzeilen_aus_bytes({data, size});
    if (zeilen.size() > formate::TEXTDATEI_HOECHSTE_ZEILEN) __builtin_trap();
    if (formate::textzeilen_aus_bytes(formate::textzeilen_zu_bytes(zeilen)) != zeilen) __builtin_trap();
    const auto kopf = formate::text_begrenzen({reinterpret_cast<const char*>(data), size});
    if (kopf.data() != reinterpret_cast<const char*>(data) || kopf.size() > size) __builtin_trap();
    if (formate::textzeilen_aus_bytes({data, kopf.size()}) != zeilen) __builtin_trap();
    for (int n = -1; n <= 21; ++n) {
        const std::string z = formate::intro_zeile(zeilen, n);
        if (n >= 1 && static_cast<std::size_t>(n) <= zeilen.size() && z != zeilen[static_cast<std::size_t>(n) - 1])
            __builtin_trap();
    }
    return 0;
}
