#include "game/tests/testwelt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>
#include <gif_lib.h>

#include "formats/smf.h"
#include "game/music/musik.h"
#include "platform/basis/pfade.h"

namespace fs = std::filesystem;

namespace testwelt {

Feldbau::Feldbau(int musik, bool rahmen) {
    f.Musiknummer = static_cast<std::uint8_t>(musik);
    if (!rahmen) return;
    rechteck(0, 0, 0, 31, 0, 9);
    rechteck(0, 0, 24, 31, 24, 9);
    rechteck(0, 0, 0, 0, 24, 9);
    rechteck(0, 31, 0, 31, 24, 9);
}

Feldbau& Feldbau::zelle(int schicht, int c, int r, int wert) {
    f.layer[schicht][r][c] = static_cast<std::uint8_t>(wert);
    return *this;
}

Feldbau& Feldbau::rechteck(int schicht, int c0, int r0, int c1, int r1, int wert) {
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) zelle(schicht, c, r, wert);
    return *this;
}

bool gif_schreiben(const QImage& quelle, const fs::path& datei) {
    const QImage bild = quelle.convertToFormat(QImage::Format_RGB32);
    int fehler = 0;
    GifFileType* gif = EGifOpenFileName(datei.c_str(), false, &fehler);
    if (!gif) return false;
    // A 3-3-2 palette: good enough for test pictures.
    ColorMapObject* palette = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        palette->Colors[i].Red = static_cast<GifByteType>(((i >> 5) & 7) * 255 / 7);
        palette->Colors[i].Green = static_cast<GifByteType>(((i >> 2) & 7) * 255 / 7);
        palette->Colors[i].Blue = static_cast<GifByteType>((i & 3) * 255 / 3);
    }
    bool gut = EGifPutScreenDesc(gif, bild.width(), bild.height(), 8, 0, palette) == GIF_OK &&
               EGifPutImageDesc(gif, 0, 0, bild.width(), bild.height(), false, nullptr) == GIF_OK;
    std::vector<GifByteType> zeile(static_cast<std::size_t>(bild.width()));
    for (int y = 0; gut && y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            zeile[static_cast<std::size_t>(x)] =
                static_cast<GifByteType>(((qRed(p) * 7 / 255) << 5) | ((qGreen(p) * 7 / 255) << 2) | (qBlue(p) * 3 / 255));
        }
        gut = EGifPutLine(gif, zeile.data(), bild.width()) == GIF_OK;
    }
    GifFreeMapObject(palette);
    if (EGifCloseFile(gif, &fehler) != GIF_OK) gut = false;
    return gut;
}

std::vector<std::uint8_t> midi(double sekunden) {
    formate::Midistueck stueck;
    stueck.format = 0;
    stueck.teilung = 480;
    formate::Midispur spur;
    formate::MidiEreignis an;
    an.tick = 0;
    an.status = 0x90;
    an.daten1 = 60;
    an.daten2 = 90;
    formate::MidiEreignis aus = an;
    aus.tick = static_cast<std::uint32_t>(std::lround(sekunden * 960));
    aus.status = 0x80;
    aus.daten2 = 0;
    spur.ereignisse = {an, aus};
    stueck.spuren.push_back(spur);
    return formate::smf_schreiben(stueck);
}

Ordner::Ordner() = default;

QImage heldbild(const char* geschlecht, int richtung, int frame) {
    QImage bild(20, 40, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    const int basis = geschlecht[0] == 'M' ? 0 : 120;
    p.fillRect(4, 2, 12, 36, QColor(basis + 30 * richtung, 40 * frame, 200));
    return bild;
}

void Ordner::bild(const std::string& relativ, const QImage& b) {
    const fs::path ziel = pfad() / relativ;
    fs::create_directories(ziel.parent_path());
    const std::string endung = ziel.extension().string();
    if (endung == ".gif") {
        ASSERT_TRUE(gif_schreiben(b, ziel)) << relativ;
    } else if (endung == ".ico") {
        ASSERT_TRUE(b.save(QString::fromStdString(ziel.string()), "ICO")) << relativ;
    } else {
        ASSERT_TRUE(b.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(ziel.string()), "JPEG"))
            << relativ;
    }
}

void Ordner::grundausstattung() {
    QImage schirm(80, 60, QImage::Format_RGB32);
    schirm.fill(QColor(200, 180, 120));
    bild("grafiken/start.jpg", schirm);
    bild("grafiken/Intro.jpg", schirm);
    bild("grafiken/inventar.gif", schirm);
    bild("grafiken/spielstand.gif", schirm);
    bild("grafiken/textrahmen.gif", schirm);
    const char* woerter[4] = {"rechts", "links", "hoch", "runter"};
    for (const char* g : {"M", "W"}) {
        for (int w = 0; w < 4; ++w)
            for (int i = 1; i <= 3; ++i)
                bild(std::string("grafiken/personen/held/") + g + "/" + woerter[w] + std::to_string(i) + ".ico",
                     heldbild(g, w, i));
        bild(std::string("grafiken/personen/held/") + g + "/gesicht.gif", schirm);
    }
    for (int n = 1; n <= 19; ++n) temp_.schreiben("Musik/" + spiel::musikdatei(n), midi(1.0 + n / 10.0));
}

void Ordner::feld(int n, const Feldbau& bau, QColor farbe) {
    const std::string ordner = "Spielfeld/" + std::to_string(n);
    fs::create_directories(pfad() / ordner);
    ASSERT_EQ(formate::feld_schreiben(pfad() / ordner / ("feld" + std::to_string(n) + ".fd"), bau.f), 0);
    QImage b(800, 613, QImage::Format_RGB32);
    b.fill(farbe);
    bild(ordner + "/feld" + std::to_string(n) + ".jpg", b);
}

void Ordner::entfernen(const std::string& relativ) { fs::remove_all(pfad() / relativ); }

// ---------------------------------------------------------------- window

Spielfenster::Spielfenster(const fs::path& ordner, QSize bildschirm) {
    spiel::Startoptionen o;
    o.spielordner = ordner;
    o.uhr = &uhr;
    o.medien.stumm = true;
    o.meldung = [this](const QString& text, const QString& titel) { meldungen.emplace_back(text, titel); };
    o.beenden = [this] { ++beendet; };
    o.bildschirm = bildschirm;
    fenster_ = std::make_unique<spiel::Hauptfenster>(o);
}

Spielfenster::~Spielfenster() { fenster_.reset(); }

void Spielfenster::druecken(int taste, Qt::KeyboardModifiers m, const QString& text, bool wiederholung,
                            QWidget* ziel) {
    QKeyEvent e(QEvent::KeyPress, taste, m, text, wiederholung);
    QCoreApplication::sendEvent(ziel ? ziel : fenster_.get(), &e);
}

void Spielfenster::loslassen(int taste, Qt::KeyboardModifiers m, bool wiederholung, QWidget* ziel) {
    QKeyEvent e(QEvent::KeyRelease, taste, m, QString(), wiederholung);
    QCoreApplication::sendEvent(ziel ? ziel : fenster_.get(), &e);
}

void Spielfenster::tippen(int taste, Qt::KeyboardModifiers m, const QString& text) {
    druecken(taste, m, text);
    loslassen(taste, m);
}

void Spielfenster::halten(int taste, int ticks, Qt::KeyboardModifiers m) {
    druecken(taste, m);
    uhr.weiter(40LL * ticks);
    loslassen(taste, m);
}

bool Spielfenster::halten_bis(int taste, const std::function<bool()>& bedingung, int hoechstens,
                              Qt::KeyboardModifiers m) {
    druecken(taste, m);
    bool gut = false;
    for (int i = 0; i < hoechstens && !gut; ++i) {
        uhr.weiter(40);
        gut = bedingung();
    }
    loslassen(taste, m);
    return gut;
}

void Spielfenster::betreten(int n) {
    s().z.level = static_cast<std::int16_t>(n);
    s().z.levelwechsel_ueber = 1;
    ASSERT_EQ(spiel::feld_betreten(s()), 0);
}

void Spielfenster::auf_zelle(int c, int r) { s().el.Held->setze_ort((c - 1) * 400.0, (r - 2) * 400.0); }

int Spielfenster::spalte() { return static_cast<int>(std::floor((links() + 200) / 400)) + 1; }
int Spielfenster::zeile() { return static_cast<int>(std::floor((oben() + 200) / 400)) + 2; }
double Spielfenster::links() { return s().el.Held->Left(); }
double Spielfenster::oben() { return s().el.Held->Top(); }
bool Spielfenster::notiz_sichtbar() { return spiel::sichtbar(s().el.Fr_Fehler); }
QString Spielfenster::fehlernummer() { return s().el.L_Fehler_Nr->text(); }

std::string Spielfenster::tune() {
    if (s().HMusik->zustand() != 2) return {};
    return s().HMusik->datei().filename().string();
}

bool welt_vollstaendig(std::string& fehlt) {
    const fs::path wurzel = MORVANDEL_SPIELORDNER;
    const char* noetig[] = {"grafiken\\start.jpg",     "grafiken\\Intro.jpg",
                            "grafiken\\inventar.gif",  "grafiken\\spielstand.gif",
                            "grafiken\\textrahmen.gif", "grafiken\\personen\\held\\M\\runter1.ico",
                            "grafiken\\personen\\held\\W\\runter1.ico", "Musik\\sf2-ken.mid"};
    for (const char* p : noetig) {
        if (!plattform::FileExist(wurzel, p)) {
            fehlt = p;
            return false;
        }
    }
    for (int n : {1, 11, 12, 13, 21, 22, 23, 31, 32, 33}) {
        const std::string fd = "Spielfeld\\" + std::to_string(n) + "\\feld" + std::to_string(n) + ".fd";
        if (!plattform::FileExist(wurzel, fd)) {
            fehlt = fd;
            return false;
        }
    }
    return true;
}

}  // namespace testwelt
