// Pictures are decoded by the format their file's name says: a real JPEG,
// GIF and icon under every name of the world's formats, and under names of
// no such format. Only the matching name decodes; every other one is 481,
// however readable the bytes are.
#include <QBuffer>
#include <QImage>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "oberflaeche/bild.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

namespace {

const QRgb FARBE = qRgb(200, 40, 90);

std::vector<std::uint8_t> als_bytes(const QByteArray& b) { return {b.begin(), b.end()}; }

// A picture of 16 × 16 pixels in FARBE, in a format the toolkit writes.
std::vector<std::uint8_t> qt_bild(const char* format) {
    QImage bild(16, 16, QImage::Format_RGB32);
    bild.fill(FARBE);
    QByteArray b;
    QBuffer puffer(&b);
    puffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(bild.save(&puffer, format, 100)) << format;
    return als_bytes(b);
}

int gif_anhaengen(GifFileType* gif, const GifByteType* daten, int laenge) {
    auto* ziel = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    ziel->insert(ziel->end(), daten, daten + laenge);
    return laenge;
}

// The same picture as a GIF (the toolkit reads GIF but does not write it).
std::vector<std::uint8_t> gif_bild() {
    std::vector<std::uint8_t> bytes;
    int fehler = 0;
    GifFileType* gif = EGifOpen(&bytes, gif_anhaengen, &fehler);
    EXPECT_NE(gif, nullptr);
    if (!gif) return {};
    ColorMapObject* palette = GifMakeMapObject(2, nullptr);
    palette->Colors[0] = {static_cast<GifByteType>(qRed(FARBE)), static_cast<GifByteType>(qGreen(FARBE)),
                          static_cast<GifByteType>(qBlue(FARBE))};
    palette->Colors[1] = {0, 0, 0};
    bool gut = EGifPutScreenDesc(gif, 16, 16, 1, 0, palette) == GIF_OK &&
               EGifPutImageDesc(gif, 0, 0, 16, 16, false, nullptr) == GIF_OK;
    GifByteType zeile[16] = {};
    for (int y = 0; gut && y < 16; ++y) gut = EGifPutLine(gif, zeile, 16) == GIF_OK;
    GifFreeMapObject(palette);
    EXPECT_TRUE(EGifCloseFile(gif, &fehler) == GIF_OK && gut);
    return bytes;
}

struct Inhalt {
    const char* art;
    std::vector<std::uint8_t> bytes;
    const char* endung;  // the suffix it is read under
};

}  // namespace

TEST(Bild, DasFormatDesNamensEntscheidet) {
    const std::vector<Inhalt> inhalte = {
        {"JPEG", qt_bild("JPEG"), ".jpg"}, {"GIF", gif_bild(), ".gif"}, {"ICO", qt_bild("ICO"), ".ico"}};
    // Every name of a world's format in two spellings, and names of none.
    const char* const namen[] = {"bild.jpg", "BILD.JPG", "bild.gif", "Bild.Gif", "bild.ico", "BILD.ICO",
                                 "bild.jpeg", "bild.png", "bild.bmp", "bild.dat", "bild"};
    testhilfe::TempOrdner ordner;
    for (const Inhalt& inhalt : inhalte) {
        for (const std::string name : namen) {
            SCOPED_TRACE(std::string(inhalt.art) + " als " + name);
            const auto datei = ordner.schreiben(std::string(inhalt.art) + "/" + name, inhalt.bytes);
            std::string endung = std::filesystem::path(name).extension().string();
            for (char& z : endung) z = static_cast<char>(std::tolower(static_cast<unsigned char>(z)));
            const auto [bild, f] = oberflaeche::bild_lesen(datei);
            if (endung == inhalt.endung) {
                ASSERT_EQ(f, 0);
                ASSERT_EQ(bild.size(), QSize(16, 16));
                const QRgb p = bild.pixel(8, 8);
                EXPECT_LE(std::abs(qRed(p) - qRed(FARBE)) + std::abs(qGreen(p) - qGreen(FARBE)) +
                              std::abs(qBlue(p) - qBlue(FARBE)),
                          12);
            } else {
                EXPECT_EQ(f, plattform::FEHLER_BILD_UNLESBAR);
                EXPECT_TRUE(bild.isNull()) << "a failure gives no picture";
            }
        }
    }
}

namespace {

// A picture is read as every file is: a file that is there but cannot be
// read says why (never 53, never a stalled pipe), and a picture whose header
// asks for more memory than a picture of the world can need is not decoded.
TEST(Bild, LesefehlerUndGrenzen) {
    testhilfe::TempOrdner o;
    const auto jpeg = qt_bild("JPEG");
    o.schreiben("grafiken/da.jpg", jpeg);
    std::filesystem::create_directory(o.pfad() / "grafiken" / "ordner.jpg");
    ASSERT_EQ(::mkfifo((o.pfad() / "grafiken" / "pipe.jpg").c_str(), 0644), 0);
    // The same JPEG with a frame of 4000 × 4000 pixels (64 MB decoded) in its header.
    std::vector<std::uint8_t> riesig = jpeg;
    for (std::size_t i = 0; i + 8 < riesig.size(); ++i)
        if (riesig[i] == 0xFF && (riesig[i + 1] == 0xC0 || riesig[i + 1] == 0xC2)) {
            riesig[i + 5] = riesig[i + 7] = 4000 >> 8;
            riesig[i + 6] = riesig[i + 8] = 4000 & 0xFF;
            break;
        }
    o.schreiben("grafiken/riesig.jpg", riesig);
    struct Fall {
        const char* pfad;
        int fehlernummer;  // injected at opening; 0: none
        plattform::Fehler erwartet;
    };
    const Fall faelle[] = {
        {"grafiken\\da.jpg", 0, {}},
        {"grafiken\\fehlt.jpg", 0, plattform::FEHLER_DATEI_FEHLT},
        {"fehlt\\da.jpg", 0, plattform::FEHLER_PFAD_FEHLT},
        {"grafiken\\da.jpg", EACCES, plattform::FEHLER_ZUGRIFF},
        {"grafiken\\da.jpg", EIO, plattform::FEHLER_EA},
        {"grafiken\\ordner.jpg", 0, plattform::FEHLER_ORDNER_STATT_DATEI},
        {"grafiken\\pipe.jpg", 0, plattform::FEHLER_KEINE_DATEI},
        {"grafiken\\riesig.jpg", 0, plattform::FEHLER_BILD_UNLESBAR},
    };
    for (const Fall& f : faelle) {
        std::optional<testhilfe::Dateiausfall> ausfall;
        if (f.fehlernummer) ausfall.emplace("da.jpg", f.fehlernummer);
        const auto [bild, fehler] = oberflaeche::bild_laden(o.pfad(), f.pfad);
        EXPECT_EQ(fehler, f.erwartet) << f.pfad << " " << f.fehlernummer;
        EXPECT_EQ(bild.isNull(), static_cast<bool>(f.erwartet)) << f.pfad;
    }
}

}  // namespace
