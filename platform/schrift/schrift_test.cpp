#include "platform/schrift/schrift.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

TEST(Schrift, ComicSansWirdComicNeueGleicherGroesse) {
    struct Fall {
        const char* name;
        double punkt;
        bool fett;
        int pixel;
    };
    const Fall faelle[] = {
        {"Comic Sans MS", 20.25, true, 27},
        {"comic sans ms", 36, true, 48},
        {"Comic Sans MS", 11.25, false, 15},
        {"Comic Sans MS", 9.75, true, 13},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFont font = plattform::schrift(QString::fromUtf8(f.name), f.punkt, f.fett);
        EXPECT_EQ(font.family(), QStringLiteral("Comic Neue"));
        EXPECT_EQ(font.pixelSize(), f.pixel);
        EXPECT_EQ(font.bold(), f.fett);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Comic Neue"));  // really available
    }
    EXPECT_EQ(plattform::schriftfamilie(QStringLiteral("Arial")), QStringLiteral("Arial"));
}

}  // namespace
