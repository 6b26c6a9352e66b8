#include "formats/text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace formate;
using namespace std::string_literals;

TEST(Text, ZahlAusText) {
    struct Fall {
        std::string text;
        long long zahl;
    };
    const Fall faelle[] = {
        {"", 0},          {" 1", 1},       {"   42abc", 42}, {"abc", 0},   {"-3", -3},     {"  -3", -3},
        {"- 3", 0},       {"+5", 5},       {"1 2", 1},       {"\t5", 0},   {"007", 7},     {" 1.5", 1},
        {"99999999999999999999999", std::numeric_limits<long long>::max()},
        {"-99999999999999999999999", std::numeric_limits<long long>::min()},
        {"-9223372036854775808", std::numeric_limits<long long>::min()},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zahl_aus_text(f.text), f.zahl) << '"' << f.text << '"';
}

TEST(Text, ZahlZuTextMitBlankFuerNichtNegative) {
    EXPECT_EQ(zahl_zu_text(1), " 1");
    EXPECT_EQ(zahl_zu_text(0), " 0");
    EXPECT_EQ(zahl_zu_text(-3), "-3");
    EXPECT_EQ(zahl_zu_text(std::numeric_limits<long long>::min()), "-9223372036854775808");
    for (long long z : {0ll, 6ll, -32768ll, 32767ll}) EXPECT_EQ(zahl_aus_text(zahl_zu_text(z)), z);
}

TEST(Text, RundenHalbeZurGeradenNachbarzahl) {
    struct Fall {
        double wert;
        long long ganz;
    };
    const Fall faelle[] = {
        {0.5, 0},   {1.5, 2},    {2.5, 2},      {3.5, 4},       {-0.5, 0},       {-1.5, -2},    {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {199.6, 200},   {0.0, 0},        {1e300, std::numeric_limits<long long>::max()},
        {-1e300, std::numeric_limits<long long>::min()}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Fall& f : faelle) EXPECT_EQ(runden_gerade(f.wert), f.ganz) << f.wert;
}

TEST(Text, Cp1252AlleBytesUmkehrbar) {
    std::string alle;
    for (int b = 0; b < 256; ++b) {
        const std::string eins(1, static_cast<char>(b));
        const std::string utf8 = cp1252_zu_utf8(eins);
        EXPECT_EQ(utf8_zu_cp1252(utf8), eins) << "Byte " << b;
        alle += eins;
    }
    EXPECT_EQ(utf8_zu_cp1252(cp1252_zu_utf8(alle)), alle);
}

TEST(Text, Cp1252Zeichen) {
    struct Fall {
        std::string ansi;
        std::string utf8;
    };
    const Fall faelle[] = {
        {"\x80", "\u20AC"}, {"\x81", "\xC2\x81"}, {"\x8D", "\xC2\x8D"}, {"\x8F", "\xC2\x8F"}, {"\x90", "\xC2\x90"},
        {"\x9D", "\xC2\x9D"}, {"\x9F", "\u0178"}, {"\x96", "\u2013"}, {"\xE4", "\u00E4"}, {"\xDF", "\u00DF"},
        {"\xA0", "\u00A0"}, {"\xFF", "\u00FF"}, {"Gr\xFC\xDF" "e", "Gr\u00FC\u00DF" "e"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(cp1252_zu_utf8(f.ansi), f.utf8);
        EXPECT_EQ(utf8_zu_cp1252(f.utf8), f.ansi);
    }
}

TEST(Text, Utf8OhneEntsprechungWirdFragezeichen) {
    struct Fall {
        std::string utf8;
        std::string ansi;
    };
    const Fall faelle[] = {
        {"\u65E5", "?"},           // no Windows-1252 character
        {"\xF0\x9F\x98\x80", "?"},  // outside the basic plane
        {"\xC2\x80", "?"},          // U+0080: 0x80 is the euro sign
        {"a\xC3", "a?"},            // cut short
        {"\xC0\xAF", "??"},         // overlong form
        {"\xED\xA0\x80", "???"},    // surrogate
        {"\x80x", "?x"},            // stray continuation byte
    };
    for (const Fall& f : faelle) EXPECT_EQ(utf8_zu_cp1252(f.utf8), f.ansi);
}

TEST(Text, ZeilenTeilen) {
    using Z = std::vector<std::string>;
    struct Fall {
        std::string text;
        Z zeilen;
    };
    const Fall faelle[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\n", {"a", ""}},
        {"\n", {""}},
        {" 1 \r\n\0x"s, {" 1 ", "\0x"s}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zeilen_teilen(f.text), f.zeilen);
}

TEST(Text, Trimmen) {
    EXPECT_EQ(rechts_trimmen("  ab c  "), "  ab c");
    EXPECT_EQ(rechts_trimmen("ab\t"), "ab\t");
    EXPECT_EQ(rechts_trimmen("    "), "");
    EXPECT_EQ(beidseitig_trimmen("  ab c  "), "ab c");
    EXPECT_EQ(beidseitig_trimmen(std::string("\0 a"s)), "\0 a"s);
    EXPECT_EQ(beidseitig_trimmen(""), "");
}

}  // namespace
