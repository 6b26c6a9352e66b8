#include "formats/text.h"

#include <array>
#include <cmath>
#include <limits>

namespace formate {

namespace {

constexpr char BLANK = ' ';

// Unicode of the bytes 0x80 to 0x9F. The five bytes that Windows-1252 leaves
// undefined keep their own value (a C1 control character).
constexpr std::array<char32_t, 32> CP1252_80_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

void utf8_anhaengen(std::string& aus, char32_t z) {
    if (z < 0x80) {
        aus.push_back(static_cast<char>(z));
    } else if (z < 0x800) {
        aus.push_back(static_cast<char>(0xC0 | (z >> 6)));
        aus.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    } else {
        // Only the basic plane occurs in the table.
        aus.push_back(static_cast<char>(0xE0 | (z >> 12)));
        aus.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
        aus.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    }
}

// Decodes one character at `pos`; advances `pos`. A malformed sequence
// (stray continuation byte, overlong form, surrogate, beyond U+10FFFF,
// cut short) gives U+FFFD and consumes one byte.
char32_t utf8_naechstes(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int folge = 0;
    char32_t z = 0;
    char32_t kleinster = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        folge = 1;
        z = b0 & 0x1F;
        kleinster = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        folge = 2;
        z = b0 & 0x0F;
        kleinster = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        folge = 3;
        z = b0 & 0x07;
        kleinster = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (s.size() - pos <= static_cast<std::size_t>(folge)) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= folge; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        z = (z << 6) | (b & 0x3F);
    }
    if (z < kleinster || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += static_cast<std::size_t>(folge) + 1;
    return z;
}

}  // namespace

long long zahl_aus_text(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == BLANK) ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negativ = text[i] == '-';
        ++i;
    }
    // Counted on the negative side, which holds one more value.
    constexpr long long MIN = std::numeric_limits<long long>::min();
    long long wert = 0;
    bool satt = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int ziffer = text[i] - '0';
        if (satt) continue;
        if (wert < (MIN + ziffer) / 10) {
            satt = true;
            wert = MIN;
            continue;
        }
        wert = wert * 10 - ziffer;
    }
    if (negativ) return wert;
    if (wert == MIN) return std::numeric_limits<long long>::max();
    return -wert;
}

std::string zahl_zu_text(long long zahl) {
    std::string s = std::to_string(zahl);
    if (zahl >= 0) s.insert(s.begin(), BLANK);
    return s;
}

long long runden_gerade(double wert) {
    if (std::isnan(wert)) return 0;
    // 2^63 is exactly representable; everything at or beyond it saturates.
    constexpr double GRENZE = 9223372036854775808.0;
    if (wert >= GRENZE) return std::numeric_limits<long long>::max();
    if (wert < -GRENZE) return std::numeric_limits<long long>::min();
    double ganz = std::floor(wert);
    const double rest = wert - ganz;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(ganz, 2.0) != 0.0)) ganz += 1.0;
    if (ganz >= GRENZE) return std::numeric_limits<long long>::max();
    return static_cast<long long>(ganz);
}

std::string cp1252_zu_utf8(std::string_view bytes) {
    std::string aus;
    aus.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            aus.push_back(c);
        } else if (b < 0xA0) {
            utf8_anhaengen(aus, CP1252_80_9F[b - 0x80]);
        } else {
            utf8_anhaengen(aus, b);
        }
    }
    return aus;
}

std::string utf8_zu_cp1252(std::string_view utf8) {
    std::string aus;
    aus.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t z = utf8_naechstes(utf8, pos);
        if (z < 0x80 || (z >= 0xA0 && z <= 0xFF)) {
            aus.push_back(static_cast<char>(z));
            continue;
        }
        char ersatz = '?';
        for (std::size_t i = 0; i < CP1252_80_9F.size(); ++i) {
            if (CP1252_80_9F[i] == z) {
                ersatz = static_cast<char>(0x80 + i);
                break;
            }
        }
        aus.push_back(ersatz);
    }
    return aus;
}

std::vector<std::string> zeilen_teilen(std::string_view text) {
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            zeilen.emplace_back(text.substr(anfang, i - anfang));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            anfang = i;
        } else {
            ++i;
        }
    }
    if (anfang < text.size()) zeilen.emplace_back(text.substr(anfang));
    return zeilen;
}

std::string_view rechts_trimmen(std::string_view text) {
    std::size_t ende = text.size();
    while (ende > 0 && text[ende - 1] == BLANK) --ende;
    return text.substr(0, ende);
}

std::string_view beidseitig_trimmen(std::string_view text) {
    text = rechts_trimmen(text);
    std::size_t anfang = 0;
    while (anfang < text.size() && text[anfang] == BLANK) ++anfang;
    return text.substr(anfang);
}

}  // namespace formate
