// Dialog file reader: every line and type of every record of any bytes; a
// shown line stored again shows the same.
#include <cstddef>
#include <cstdint>

#include "formats/dialog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    formate::Dialoge d = formate::dialoge_aus_bytes({data, size});
    for (formate::Dialog& r : d) {
        const int typ = formate::dialogtyp(r);
        if (typ < 0 || typ > 9) __builtin_trap();
        for (int g = 0; g <= 5; ++g) {
            for (int k = 0; k <= 5; ++k) {
                const std::string z = formate::dialog_zeile(r, g, k);
                formate::Dialog kopie = r;
                formate::dialog_zeile_setzen(kopie, g, k, z);
                if (formate::dialog_zeile(kopie, g, k) != z) __builtin_trap();
            }
        }
    }
    formate::zeilenenden_setzen(d);
    const auto bytes = formate::dialoge_zu_bytes(d);
    if (bytes.size() != formate::DIALOG_BYTES * formate::DIALOG_ANZAHL) __builtin_trap();
    if (formate::dialoge_zu_bytes(formate::dialoge_aus_bytes(bytes)) != bytes) __builtin_trap();
    return 0;
}
