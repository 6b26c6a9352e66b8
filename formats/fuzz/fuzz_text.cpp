// Text rules: Windows-1252 to UTF-8 and back is exact for any bytes; any
// UTF-8 (valid or not) converts without fault; numbers from any text.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view roh(reinterpret_cast<const char*>(data), size);
    if (formate::utf8_zu_cp1252(formate::cp1252_zu_utf8(roh)) != roh) __builtin_trap();
    const std::string ansi = formate::utf8_zu_cp1252(roh);
    if (ansi.size() > roh.size()) __builtin_trap();
    if (formate::utf8_zu_cp1252(formate::cp1252_zu_utf8(ansi)) != ansi) __builtin_trap();

    (void)formate::zahl_aus_text(roh);
    (void)formate::zeilen_teilen(roh);
    if (formate::beidseitig_trimmen(roh).size() > formate::rechts_trimmen(roh).size()) __builtin_trap();
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data, sizeof d);
        const long long g = formate::runden_gerade(d);
        if (std::isfinite(d) && std::fabs(d) < 1e15 && std::fabs(static_cast<double>(g) - d) > 0.5) __builtin_trap();
    }
    return 0;
}
