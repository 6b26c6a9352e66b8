// The pictures of the game folder: every file there, in its real format, at
// its size, transparent where the game lays it over something, and the same
// bytes on every run.
#include <QImage>
#include <QImageReader>
#include <QString>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "testhilfe/spielordner.h"
#include "world/builder/bilder/bilder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> lesen(const fs::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned u16(const std::vector<std::uint8_t>& b, std::size_t i) { return b[i] | (b[i + 1] << 8); }
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t i) { return u16(b, i) | (u16(b, i + 2) << 16); }

QImage laden(const fs::path& datei, const char* format) {
    QImageReader leser(QString::fromStdString(datei.string()), format);
    return leser.read().convertToFormat(QImage::Format_ARGB32);
}

struct Erwartung {
    std::string datei;
    int breite, hoehe;
};

std::vector<Erwartung> figuren() {
    std::vector<Erwartung> e;
    for (const char* held : {"held/M", "held/W"})
        for (const char* r : {"rechts", "links", "hoch", "runter"})
            for (int i = 1; i <= 3; ++i)
                e.push_back({std::string("grafiken/personen/") + held + "/" + r + std::to_string(i) + ".ico", 32, 64});
    for (const char* p : {"AlterMann", "Rothaarige", "kleinerJ", "kleinesM", "Mann", "Frau", "AlteFrau"})
        for (const char* r : {"rechts", "links", "hoch", "runter"})
            e.push_back({std::string("grafiken/personen/") + p + "/" + r + "1.ico", 32, 64});
    return e;
}

std::vector<Erwartung> monster_und_waffen() {
    std::vector<Erwartung> e;
    for (const char* m : {"Bee", "Gnome", "DarkElf", "Chimera", "Gargoyle", "Aquamen"})
        e.push_back({std::string("grafiken/Monster/") + m + ".ico", 144, 192});
    for (const char* w : {"hit", "sword2", "sword3", "whip1", "whip2"})
        e.push_back({std::string("grafiken/Waffen/") + w + ".ico", 29, 29});
    return e;
}

std::vector<Erwartung> gesichter() {
    std::vector<Erwartung> e;
    for (const char* p : {"held/M", "held/W", "AlterMann", "Rothaarige", "kleinerJ", "kleinesM", "Mann", "Frau", "AlteFrau",
                          "BossMonster"})
        e.push_back({std::string("grafiken/personen/") + p + "/gesicht.gif", 160, 160});
    return e;
}

const std::vector<Erwartung> GIFS_DECKEND = {
    {"grafiken/inventar.gif", 800, 600}, {"grafiken/spielstand.gif", 800, 600}, {"grafiken/textrahmen.gif", 800, 200}};
const std::vector<Erwartung> GIFS_DURCHSICHTIG = {{"grafiken/infoschild.gif", 369, 145},
                                                  {"grafiken/infoschild(klein).gif", 33, 25}};
const std::vector<Erwartung> JPEGS = {{"grafiken/start.jpg", 800, 600},
                                      {"grafiken/Intro.jpg", 800, 600},
                                      {"grafiken/holz.jpg", 369, 145},
                                      {"grafiken/holz(vermodert).jpg", 369, 145},
                                      {"grafiken/granit.jpg", 369, 145},
                                      {"grafiken/hellesgestein.jpg", 369, 145},
                                      {"grafiken/hintergrund/gras.jpg", 800, 490}};

class WeltBilder : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ordner_ = std::make_unique<testhilfe::TempOrdner>();
        std::string meldung;
        ergebnis_ = welt::figuren_und_bildschirme_schreiben(ordner_->pfad() / "Morvandel", ordner_->pfad() / "bogen.png",
                                                          meldung);
    }
    static void TearDownTestSuite() { ordner_.reset(); }
    static fs::path spiel() { return ordner_->pfad() / "Morvandel"; }

    static inline std::unique_ptr<testhilfe::TempOrdner> ordner_;
    static inline plattform::Fehler ergebnis_;
};

// ICO: the directory names one 32-bit entry that lies inside the file; Qt's
// reader opens it with alpha; the corners are clear and the body is solid.
void ico_pruefen(const fs::path& wurzel, const Erwartung& e, bool figur) {
    SCOPED_TRACE(e.datei);
    const auto b = lesen(wurzel / e.datei);
    ASSERT_GE(b.size(), 22u + 40u);
    EXPECT_EQ(u16(b, 0), 0u);
    EXPECT_EQ(u16(b, 2), 1u);
    ASSERT_EQ(u16(b, 4), 1u);
    EXPECT_EQ(b[6], e.breite % 256);
    EXPECT_EQ(b[7], e.hoehe % 256);
    EXPECT_EQ(u16(b, 12), 32u);
    const std::uint32_t groesse = u32(b, 14), start = u32(b, 18);
    EXPECT_EQ(static_cast<std::size_t>(start) + groesse, b.size());
    ASSERT_EQ(u32(b, start), 40u);
    EXPECT_EQ(static_cast<int>(u32(b, start + 4)), e.breite);
    EXPECT_EQ(static_cast<int>(u32(b, start + 8)), 2 * e.hoehe);  // colour rows and mask rows

    const QImage bild = laden(wurzel / e.datei, "ico");
    ASSERT_FALSE(bild.isNull());
    ASSERT_EQ(bild.width(), e.breite);
    ASSERT_EQ(bild.height(), e.hoehe);
    EXPECT_TRUE(bild.hasAlphaChannel());
    for (QPoint ecke : {QPoint(0, 0), QPoint(e.breite - 1, 0), QPoint(0, e.hoehe - 1), QPoint(e.breite - 1, e.hoehe - 1)})
        EXPECT_EQ(qAlpha(bild.pixel(ecke)), 0) << ecke.x() << "," << ecke.y();
    int deckend = 0;
    for (int y = 0; y < e.hoehe; ++y)
        for (int x = 0; x < e.breite; ++x) deckend += qAlpha(bild.pixel(x, y)) == 255;
    const double anteil = static_cast<double>(deckend) / (e.breite * e.hoehe);
    EXPECT_GT(anteil, 0.08);
    EXPECT_LT(anteil, 0.85);
    if (figur) {
        // the body at three fifths of the height, near the middle, is solid
        bool koerper = false;
        for (int x = e.breite / 2 - 6; x <= e.breite / 2 + 6; ++x) koerper |= qAlpha(bild.pixel(x, e.hoehe * 3 / 5)) == 255;
        EXPECT_TRUE(koerper);
    }
}

TEST_F(WeltBilder, SchreibtOhneFehler) { EXPECT_EQ(ergebnis_, 0); }

TEST_F(WeltBilder, FigurenSindIconsMitDurchsichtigemGrund) {
    for (const Erwartung& e : figuren()) ico_pruefen(spiel(), e, true);
}

TEST_F(WeltBilder, MonsterUndWaffenSindIconsMitDurchsichtigemGrund) {
    for (const Erwartung& e : monster_und_waffen()) ico_pruefen(spiel(), e, e.breite > 100);
}

// GIF89a; the pictures laid over the panel carry a graphic control
// extension with a transparent index, the others are opaque.
TEST_F(WeltBilder, GifsSindGif89a) {
    std::vector<std::pair<Erwartung, bool>> faelle;
    for (const Erwartung& e : gesichter()) faelle.push_back({e, false});
    for (const Erwartung& e : GIFS_DECKEND) faelle.push_back({e, false});
    for (const Erwartung& e : GIFS_DURCHSICHTIG) faelle.push_back({e, true});
    for (const auto& [e, durchsichtig] : faelle) {
        SCOPED_TRACE(e.datei);
        const auto b = lesen(spiel() / e.datei);
        ASSERT_GE(b.size(), 13u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "GIF89a");
        EXPECT_EQ(static_cast<int>(u16(b, 6)), e.breite);
        EXPECT_EQ(static_cast<int>(u16(b, 8)), e.hoehe);
        EXPECT_EQ(b.back(), 0x3B);
        // a graphic control extension with the transparency flag
        bool gce_durchsichtig = false;
        for (std::size_t i = 13; i + 3 < b.size(); ++i)
            if (b[i] == 0x21 && b[i + 1] == 0xF9 && b[i + 2] == 0x04) gce_durchsichtig |= (b[i + 3] & 1) != 0;
        EXPECT_EQ(gce_durchsichtig, durchsichtig);
        const QImage bild = laden(spiel() / e.datei, "gif");
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.size(), QSize(e.breite, e.hoehe));
        const int mitte = qAlpha(bild.pixel(e.breite / 2, e.hoehe / 2));
        EXPECT_EQ(mitte, 255);
        EXPECT_EQ(qAlpha(bild.pixel(0, 0)), durchsichtig ? 0 : 255);
    }
}

// Baseline JPEG: SOI, a SOF0 frame of the right size and no progressive frame.
TEST_F(WeltBilder, JpegsSindBaseline) {
    for (const Erwartung& e : JPEGS) {
        SCOPED_TRACE(e.datei);
        const auto b = lesen(spiel() / e.datei);
        ASSERT_GE(b.size(), 4u);
        EXPECT_EQ(b[0], 0xFF);
        EXPECT_EQ(b[1], 0xD8);
        bool sof0 = false, sof2 = false;
        // walk the marker segments up to the start of the scan
        std::size_t i = 2;
        while (i + 4 <= b.size() && b[i] == 0xFF) {
            const std::uint8_t marker = b[i + 1];
            const std::size_t laenge = (b[i + 2] << 8) | b[i + 3];
            if (marker == 0xC0) {
                sof0 = true;
                EXPECT_EQ(static_cast<int>((b[i + 5] << 8) | b[i + 6]), e.hoehe);
                EXPECT_EQ(static_cast<int>((b[i + 7] << 8) | b[i + 8]), e.breite);
            }
            sof2 |= marker == 0xC2;
            if (marker == 0xDA) break;
            i += 2 + laenge;
        }
        EXPECT_TRUE(sof0);
        EXPECT_FALSE(sof2);
        const QImage bild = laden(spiel() / e.datei, "jpeg");
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.size(), QSize(e.breite, e.hoehe));
    }
}

// Frame 1 stands, 2 and 3 are two different steps; "links" is "rechts" mirrored.
TEST_F(WeltBilder, GehbilderDerHeldenStimmenZusammen) {
    for (const char* held : {"held/M", "held/W"}) {
        const fs::path o = spiel() / "grafiken/personen" / held;
        for (const char* r : {"rechts", "links", "hoch", "runter"}) {
            SCOPED_TRACE(std::string(held) + " " + r);
            const QImage b1 = laden(o / (std::string(r) + "1.ico"), "ico");
            const QImage b2 = laden(o / (std::string(r) + "2.ico"), "ico");
            const QImage b3 = laden(o / (std::string(r) + "3.ico"), "ico");
            EXPECT_NE(b1, b2);
            EXPECT_NE(b2, b3);
            EXPECT_NE(b1, b3);
        }
        for (int i = 1; i <= 3; ++i) {
            const QImage rechts = laden(o / ("rechts" + std::to_string(i) + ".ico"), "ico");
            const QImage links = laden(o / ("links" + std::to_string(i) + ".ico"), "ico");
            EXPECT_EQ(rechts.mirrored(true, false), links);
        }
    }
    // man and woman differ in every picture
    for (const char* bild : {"runter1.ico", "hoch1.ico", "rechts1.ico"})
        EXPECT_NE(laden(spiel() / "grafiken/personen/held/M" / bild, "ico"),
                  laden(spiel() / "grafiken/personen/held/W" / bild, "ico"));
}

TEST_F(WeltBilder, KontaktbogenIstEinPng) {
    const auto b = lesen(ordner_->pfad() / "bogen.png");
    ASSERT_GE(b.size(), 8u);
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 4), "PNG");
    const QImage bogen(QString::fromStdString((ordner_->pfad() / "bogen.png").string()));
    EXPECT_GE(bogen.width(), 800);
    EXPECT_GE(bogen.height(), 600);
}

// A second run writes the same bytes into every file.
TEST_F(WeltBilder, GleicheBytesBeiJedemLauf) {
    testhilfe::TempOrdner zweiter;
    std::string meldung;
    ASSERT_EQ(welt::figuren_und_bildschirme_schreiben(zweiter.pfad(), zweiter.pfad() / "bogen.png", meldung), 0);
    int dateien = 0;
    for (const auto& eintrag : fs::recursive_directory_iterator(spiel())) {
        if (!eintrag.is_regular_file()) continue;
        const fs::path rel = fs::relative(eintrag.path(), spiel());
        EXPECT_EQ(lesen(eintrag.path()), lesen(zweiter.pfad() / rel)) << rel;
        ++dateien;
    }
    EXPECT_EQ(dateien, static_cast<int>(figuren().size() + monster_und_waffen().size() + gesichter().size() +
                                        GIFS_DECKEND.size() + GIFS_DURCHSICHTIG.size() + JPEGS.size()));
    EXPECT_EQ(lesen(ordner_->pfad() / "bogen.png"), lesen(zweiter.pfad() / "bogen.png"));
}

// A game folder that cannot be made (a file stands in its way) gives 76 and names the file.
TEST(WeltBilderFehler, OrdnerNichtSchreibbar) {
    testhilfe::TempOrdner ordner;
    const fs::path im_weg = ordner.schreiben("im_weg", std::string_view("x"));
    std::string meldung;
    EXPECT_EQ(welt::figuren_und_bildschirme_schreiben(im_weg / "Morvandel", {}, meldung), 76);
    EXPECT_NE(meldung.find("grafiken/"), std::string::npos);
}

}  // namespace
