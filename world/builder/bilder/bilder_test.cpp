#include <gtest/gtest.h>
TEST(WeltBilder, Platzhalter) {}
