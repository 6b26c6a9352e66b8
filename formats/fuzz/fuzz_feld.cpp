// Field file reader: any bytes give a field; encoding the field and reading
// it again gives the same field.
#include <cstddef>
#include <cstdint>

#include "formats/feld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const formate::Felddatei f = formate::feld_aus_bytes({data, size});
    const auto bytes = formate::feld_zu_bytes(f);
    if (bytes.size() != formate::FELDDATEI_GROESSE) __builtin_trap();
    const formate::Felddatei g = formate::feld_aus_bytes(bytes);
    if (formate::feld_zu_bytes(g) != bytes) __builtin_trap();
    for (const auto& layer : f.layer)
        for (const auto& zeile : layer)
            for (std::uint8_t ziffer : zeile)
                if (ziffer > 9) __builtin_trap();
    return 0;
}
