// Monster stats reader: any text gives values; the values written as the
// writer does read back the same and well-formed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/monster.h"
#include "formats/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const formate::Monsterlesung l = formate::monsterwerte_aus_text(text);
    if (l.fehler) __builtin_trap();
    const formate::Monsterwerte& m = l.wert.werte;
    std::string neu = formate::utf8_zu_cp1252(m.Name) + "\r\n";
    for (std::int16_t w : {m.Staerke, m.Schild, m.HP, m.Reserve[0], m.Reserve[1], m.Reserve[2], m.Waffe})
        neu += formate::zahl_zu_text(w) + "\r\n";
    const formate::Monsterbefund r = formate::monsterwerte_aus_text(neu).wert;
    if (r.fehlerhaft || r.werte.Name != m.Name || r.werte.Staerke != m.Staerke || r.werte.Schild != m.Schild ||
        r.werte.HP != m.HP || r.werte.Reserve != m.Reserve || r.werte.Waffe != m.Waffe)
        __builtin_trap();
    return 0;
}
