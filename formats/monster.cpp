#include "formats/monster.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "formats/text.h"
#include "formats/textdatei.h"
#include "basis/dateien.h"

namespace formate {

namespace {

bool zeilenende(char c) { return c == '\r' || c == '\n'; }

// A whole number: an optional sign and one to five digits within the 16-bit range.
bool ganzzahl16(std::string_view t, std::int16_t& wert) {
    std::size_t i = 0;
    bool negativ = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negativ = t[i] == '-';
        ++i;
    }
    if (i == t.size()) return false;
    long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + (t[i] - '0');
        if (v > 32768) return false;
    }
    if (negativ) v = -v;
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) return false;
    wert = static_cast<std::int16_t>(v);
    return true;
}

}  // namespace

Monsterlesung monsterwerte_aus_text(std::string_view bytes) {
    Monsterlesung r;
    Monsterbefund& l = r.wert;
    // A line beyond the bound of a text line ends the text there.
    bytes = text_begrenzen(bytes);
    std::size_t pos = 0;
    while (pos < bytes.size() && !zeilenende(bytes[pos])) ++pos;
    l.werte.Name = cp1252_zu_utf8(bytes.substr(0, pos));
    if (pos < bytes.size()) pos += (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;

    std::int16_t werte[7] = {};
    for (std::int16_t& w : werte) {
        while (pos < bytes.size() && (bytes[pos] == ' ' || zeilenende(bytes[pos]))) ++pos;
        if (pos >= bytes.size()) {
            l.fehlerhaft = true;
            break;
        }
        std::size_t ende = pos;
        while (ende < bytes.size() && bytes[ende] != ',' && !zeilenende(bytes[ende])) ++ende;
        if (!ganzzahl16(rechts_trimmen(bytes.substr(pos, ende - pos)), w)) {
            w = 0;
            l.fehlerhaft = true;
        }
        // One comma or one line end separates this value from the next.
        pos = ende < bytes.size() ? ende + 1 : ende;
    }
    l.werte.Staerke = werte[0];
    l.werte.Schild = werte[1];
    l.werte.HP = werte[2];
    l.werte.Reserve = {werte[3], werte[4], werte[5]};
    l.werte.Waffe = werte[6];
    return r;
}

Monsterlesung monsterwerte_lesen(const std::filesystem::path& datei) {
    // The name and the seven values lie far within the file's head; what follows it never matters.
    const auto [bytes, fehler] = plattform::datei_anfang_lesen(datei, MONSTERWERTE_HOECHSTENS);
    if (fehler) return {{}, fehler};
    return monsterwerte_aus_text(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

plattform::Fehler monsterwerte_schreiben(const std::filesystem::path& datei, const Monsterwerte& m) {
    std::vector<std::string> zeilen = {m.Name};
    for (std::int16_t w : {m.Staerke, m.Schild, m.HP, m.Reserve[0], m.Reserve[1], m.Reserve[2], m.Waffe}) {
        zeilen.push_back(zahl_zu_text(w));
    }
    return textdatei_schreiben(datei, zeilen);
}

}  // namespace formate
