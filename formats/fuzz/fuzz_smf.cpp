// MIDI file reader: any bytes give a piece or an error number; a piece read
// is written, read again and written again to the same bytes, and its tempo
// map turns its ticks into times and back.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "formats/smf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [s, fehler] = formate::smf_lesen({data, size});
    if (fehler) return 0;
    const formate::Tempokarte k = formate::tempokarte(s);
    const std::uint32_t letzter = formate::letzter_tick(s);
    const double laenge = formate::laenge_sekunden(s);
    if (!std::isfinite(laenge) || laenge < 0) __builtin_trap();
    for (const formate::Midispur& spur : s.spuren) {
        for (std::size_t i = 1; i < spur.ereignisse.size(); ++i)
            if (spur.ereignisse[i].tick < spur.ereignisse[i - 1].tick) __builtin_trap();
    }
    (void)k.tick_bei(k.sekunden(letzter));
    (void)k.tick_bei(laenge / 2);

    const auto b = formate::smf_schreiben(s);
    const auto [r, zurueck] = formate::smf_lesen(b);
    if (zurueck) __builtin_trap();
    if (r.spuren.size() != s.spuren.size() || formate::letzter_tick(r) != letzter) __builtin_trap();
    if (formate::smf_schreiben(r) != b) __builtin_trap();
    return 0;
}
