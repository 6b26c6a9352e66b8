#include "world/builder/musik/klaenge.h"

#include <gtest/gtest.h>

#include <cstring>

namespace welt::musik {
namespace {

TEST(Klaenge, WavKopfUndBegrenzteProben) {
    const std::vector<std::uint8_t> b = wav_bytes({0.0f, 1.5f, -1.5f, 0.5f, -0.25f}, 22050);
    ASSERT_EQ(b.size(), 44u + 10u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(b[4] | b[5] << 8 | b[6] << 16 | b[7] << 24, 46);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(b[20] | b[21] << 8, 1);   // PCM
    EXPECT_EQ(b[22] | b[23] << 8, 1);   // mono
    EXPECT_EQ(b[24] | b[25] << 8 | b[26] << 16, 22050);
    EXPECT_EQ(b[28] | b[29] << 8 | b[30] << 16, 44100);
    EXPECT_EQ(b[32] | b[33] << 8, 2);
    EXPECT_EQ(b[34] | b[35] << 8, 16);
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(b[40], 10);
    auto probe = [&](int i) { return static_cast<std::int16_t>(b[44 + 2 * i] | b[45 + 2 * i] << 8); };
    EXPECT_EQ(probe(0), 0);
    EXPECT_EQ(probe(1), 32767);   // beyond full scale is held at full scale, never wrapped
    EXPECT_EQ(probe(2), -32767);
    EXPECT_EQ(probe(3), 16384);
    EXPECT_EQ(probe(4), -8192);
}

}  // namespace
}  // namespace welt::musik
