#include "world/builder/bilder/kodierer.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <array>
#include <gif_lib.h>

#include "basis/dateien.h"

namespace welt::bilder {

namespace {

// Colours are counted on a grid of 5 bits a channel.
constexpr int RASTER = 32 * 32 * 32;

int rasterindex(QRgb p) { return ((qRed(p) >> 3) << 10) | ((qGreen(p) >> 3) << 5) | (qBlue(p) >> 3); }

struct Kiste {
    std::vector<int> zellen;  // grid cells in this box
    long long gewicht = 0;
};

struct Zaehlung {
    std::vector<long long> anzahl = std::vector<long long>(RASTER, 0);
    std::vector<long long> summe_r = std::vector<long long>(RASTER, 0);
    std::vector<long long> summe_g = std::vector<long long>(RASTER, 0);
    std::vector<long long> summe_b = std::vector<long long>(RASTER, 0);
};

int kanal(int zelle, int k) { return (zelle >> (10 - 5 * k)) & 31; }

// Median cut: split the box with the most weight times extent along its
// longest channel at the weighted median until there are `ziel` boxes.
std::vector<Kiste> schneiden(const Zaehlung& z, int ziel) {
    std::vector<Kiste> kisten(1);
    for (int i = 0; i < RASTER; ++i)
        if (z.anzahl[static_cast<std::size_t>(i)] > 0) {
            kisten[0].zellen.push_back(i);
            kisten[0].gewicht += z.anzahl[static_cast<std::size_t>(i)];
        }
    while (static_cast<int>(kisten.size()) < ziel) {
        int beste = -1;
        long long bester_wert = 0;
        int beste_achse = 0;
        for (std::size_t i = 0; i < kisten.size(); ++i) {
            const Kiste& k = kisten[i];
            if (k.zellen.size() < 2) continue;
            int achse = 0, weite = -1;
            for (int a = 0; a < 3; ++a) {
                int lo = 31, hi = 0;
                for (int c : k.zellen) {
                    lo = std::min(lo, kanal(c, a));
                    hi = std::max(hi, kanal(c, a));
                }
                if (hi - lo > weite) {
                    weite = hi - lo;
                    achse = a;
                }
            }
            // Weight by extent squared so that wide gradients get colours too.
            const long long wert = (k.gewicht + 64) * (weite + 1) * (weite + 1);
            if (weite > 0 && wert > bester_wert) {
                bester_wert = wert;
                beste = static_cast<int>(i);
                beste_achse = achse;
            }
        }
        if (beste < 0) break;
        Kiste& k = kisten[static_cast<std::size_t>(beste)];
        std::stable_sort(k.zellen.begin(), k.zellen.end(),
                         [&](int a, int b) { return kanal(a, beste_achse) < kanal(b, beste_achse); });
        long long halb = k.gewicht / 2, lauf = 0;
        std::size_t schnitt = 1;
        for (std::size_t i = 0; i + 1 < k.zellen.size(); ++i) {
            lauf += z.anzahl[static_cast<std::size_t>(k.zellen[i])];
            schnitt = i + 1;
            if (lauf >= halb) break;
        }
        Kiste neu;
        neu.zellen.assign(k.zellen.begin() + static_cast<std::ptrdiff_t>(schnitt), k.zellen.end());
        k.zellen.resize(schnitt);
        k.gewicht = 0;
        for (int c : k.zellen) k.gewicht += z.anzahl[static_cast<std::size_t>(c)];
        for (int c : neu.zellen) neu.gewicht += z.anzahl[static_cast<std::size_t>(c)];
        kisten.push_back(std::move(neu));
    }
    return kisten;
}

int schreiben_in_vektor(GifFileType* gif, const GifByteType* daten, int laenge) {
    auto* ziel = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    ziel->insert(ziel->end(), daten, daten + laenge);
    return laenge;
}

}  // namespace

std::vector<std::uint8_t> gif_kodieren(const QImage& eingabe, bool transparent) {
    const QImage bild = eingabe.convertToFormat(QImage::Format_ARGB32);
    const int w = bild.width();
    const int h = bild.height();
    if (w < 1 || h < 1) return {};

    Zaehlung z;
    for (int y = 0; y < h; ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = zeile[x];
            if (transparent && qAlpha(p) < 128) continue;
            const auto i = static_cast<std::size_t>(rasterindex(p));
            ++z.anzahl[i];
            z.summe_r[i] += qRed(p);
            z.summe_g[i] += qGreen(p);
            z.summe_b[i] += qBlue(p);
        }
    }
    const int erster = transparent ? 1 : 0;
    std::vector<Kiste> kisten = schneiden(z, 256 - erster);

    std::array<GifColorType, 256> farben{};
    std::vector<std::uint8_t> zuordnung(RASTER, 0);
    int n = erster;
    for (const Kiste& k : kisten) {
        if (k.zellen.empty()) continue;
        long long r = 0, g = 0, b = 0, a = 0;
        for (int c : k.zellen) {
            const auto i = static_cast<std::size_t>(c);
            r += z.summe_r[i];
            g += z.summe_g[i];
            b += z.summe_b[i];
            a += z.anzahl[i];
        }
        farben[static_cast<std::size_t>(n)] = {static_cast<GifByteType>(r / a), static_cast<GifByteType>(g / a),
                                               static_cast<GifByteType>(b / a)};
        for (int c : k.zellen) zuordnung[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(n);
        ++n;
    }
    if (transparent) farben[0] = {255, 0, 255};

    std::vector<std::uint8_t> aus;
    int fehler = 0;
    GifFileType* gif = EGifOpen(&aus, schreiben_in_vektor, &fehler);
    if (gif == nullptr) return {};
    EGifSetGifVersion(gif, true);
    ColorMapObject* karte = GifMakeMapObject(256, farben.data());
    bool gut = karte != nullptr && EGifPutScreenDesc(gif, w, h, 8, 0, karte) == GIF_OK;
    if (gut && transparent) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.UserInputFlag = false;
        gcb.DelayTime = 0;
        gcb.TransparentColor = 0;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        gut = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
    }
    gut = gut && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> zeile_aus(static_cast<std::size_t>(w));
    for (int y = 0; gut && y < h; ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = zeile[x];
            zeile_aus[static_cast<std::size_t>(x)] =
                (transparent && qAlpha(p) < 128) ? 0 : zuordnung[static_cast<std::size_t>(rasterindex(p))];
        }
        gut = EGifPutLine(gif, zeile_aus.data(), w) == GIF_OK;
    }
    if (karte != nullptr) GifFreeMapObject(karte);
    if (EGifCloseFile(gif, &fehler) != GIF_OK) gut = false;
    if (!gut) return {};
    return aus;
}

std::vector<std::uint8_t> jpeg_kodieren(const QImage& bild, int qualitaet) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "jpeg");
    schreiber.setQuality(qualitaet);
    schreiber.setProgressiveScanWrite(false);
    schreiber.setOptimizedWrite(false);
    if (!schreiber.write(bild.convertToFormat(QImage::Format_RGB32))) return {};
    return {reinterpret_cast<const std::uint8_t*>(daten.constData()),
            reinterpret_cast<const std::uint8_t*>(daten.constData()) + daten.size()};
}

plattform::Fehler bild_ablegen(const std::filesystem::path& ordner, const std::string& datei,
                               const std::vector<std::uint8_t>& bytes, std::string& meldung) {
    const std::filesystem::path ziel = ordner / datei;
    std::error_code ec;
    std::filesystem::create_directories(ziel.parent_path(), ec);
    if (bytes.empty() || plattform::datei_ersetzen(ziel, bytes)) {
        meldung = "Bild nicht geschrieben: " + datei;
        return plattform::FEHLER_PFAD_FEHLT;
    }
    return {};
}

}  // namespace welt::bilder
