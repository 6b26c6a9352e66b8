// Save game reader: any bytes give a slot; a slot written and read again is the same.
#include <cstddef>
#include <cstdint>

#include "formats/spielstand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const formate::Spielstand s = formate::spielstand_aus_bytes({data, size});
    const auto b = formate::spielstand_zu_bytes(s);
    if (b.size() > formate::SPIELSTAND_RECORD) __builtin_trap();
    const formate::Spielstand t = formate::spielstand_aus_bytes(b);
    if (t.Name != s.Name || t.Geschlecht != s.Geschlecht || t.Staerke != s.Staerke || t.Schild != s.Schild ||
        t.HP != s.HP || t.MP != s.MP || t.HPmax != s.HPmax || t.MPmax != s.MPmax || t.Reserve1 != s.Reserve1 ||
        t.Reserve2 != s.Reserve2 || t.Feld != s.Feld || t.Oben != s.Oben || t.Links != s.Links)
        __builtin_trap();
    return 0;
}
