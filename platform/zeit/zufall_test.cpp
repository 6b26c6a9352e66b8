// The random source and the die.
#include "platform/zeit/zufall.h"

#include <gtest/gtest.h>

#include "platform/zeit/zeitgeber.h"

namespace {

using plattform::SkriptZufall;
using plattform::Zufall;

TEST(Zufall, GleicheSaatGleicheFolgeUndEinGerechterWuerfel) {
    Zufall a, b;
    a.saeen(7);
    b.saeen(7);
    int augen[7] = {};
    for (int i = 0; i < 6000; ++i) {
        const double x = a.zahl();
        ASSERT_EQ(x, b.zahl());
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        const int w = plattform::wuerfeln(a);
        ASSERT_GE(w, 1);
        ASSERT_LE(w, 6);
        b.zahl();
        ++augen[w];
    }
    for (int w = 1; w <= 6; ++w) EXPECT_GT(augen[w], 850) << w;
}

TEST(Zufall, SaatAusDerUhr) {
    plattform::VirtuelleUhr uhr;
    Zufall a, b;
    a.aus_uhr(uhr);
    b.aus_uhr(uhr);
    EXPECT_EQ(a.zahl(), b.zahl());
    uhr.weiter(5);
    b.aus_uhr(uhr);
    a.aus_uhr(plattform::VirtuelleUhr());
    EXPECT_NE(a.zahl(), b.zahl());
}

TEST(SkriptZufall, GibtDieGegebenenZahlenUndWuerfeUndZaehltDieUeberzaehligen) {
    SkriptZufall z{0.25};
    z.wuerfe({1, 6, 3});
    z.saeen(99);  // a seed from the clock does not disturb the script
    z.aus_uhr(plattform::VirtuelleUhr());
    EXPECT_EQ(z.zahl(), 0.25);
    EXPECT_EQ(plattform::wuerfeln(z), 1);
    EXPECT_EQ(plattform::wuerfeln(z), 6);
    EXPECT_EQ(plattform::wuerfeln(z), 3);
    EXPECT_EQ(z.uebrig(), 0u);
    EXPECT_EQ(z.zu_viele, 0);
    EXPECT_EQ(z.zahl(), 0.0);
    EXPECT_EQ(z.zu_viele, 1);
}

}  // namespace
