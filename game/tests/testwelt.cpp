#include "game/tests/testwelt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gif_lib.h>

#include "formats/musikdb.h"
#include "formats/smf.h"
#include "formats/textdatei.h"
#include "formats/welt.h"
#include "game/music/musik.h"
#include "basis/pfade.h"
#include "testhilfe/midi.h"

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

std::vector<std::uint8_t> midi(double sekunden) { return testhilfe::midi(sekunden); }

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
    std::string pfad_mit_schraegstrich = relativ;  // the world's paths are written with backslashes
    std::replace(pfad_mit_schraegstrich.begin(), pfad_mit_schraegstrich.end(), '\\', '/');
    const fs::path ziel = pfad() / pfad_mit_schraegstrich;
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
    for (const char* g : {"M", "W"}) {
        for (int w = 0; w < 4; ++w)
            for (int i = 1; i <= 3; ++i)
                bild(formate::heldbild_pfad(g, formate::RICHTUNGSWOERTER[w], i), heldbild(g, w, i));
        bild(formate::heldgesicht_pfad(g), schirm);
    }
    for (int n = 1; n <= static_cast<int>(formate::MUSIKDATEIEN.size()); ++n) {
        temp_.schreiben("Musik/" + std::string(formate::musikdatei(n)), midi(1.0 + n / 10.0));
        formate::Musikeintrag e{"Stueck " + std::to_string(n), "Testwelt", static_cast<std::int16_t>(n)};
        if (formate::musikeintrag_schreiben(pfad() / "Musik" / "musikdaten.dtb", n, e)) ADD_FAILURE() << n;
    }
}

QColor personenfarbe(int code, int richtung) {
    // Faces are GIFs of a 3-3-2 palette: colours of 0 and 255 only come back exactly.
    if (richtung == 4) return QColor(code & 1 ? 255 : 0, code & 2 ? 255 : 0, code & 4 ? 255 : 0);
    return QColor(20 * code, 40 * richtung + 30, 250 - 20 * code);
}

QColor schildfarbe(int hintergrund) {
    static const QColor farben[6] = {{}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
    return hintergrund >= 1 && hintergrund <= 5 ? farben[hintergrund] : QColor();
}

bool aehnlich(QColor a, QColor b, int abstand) {
    return std::abs(a.red() - b.red()) <= abstand && std::abs(a.green() - b.green()) <= abstand &&
           std::abs(a.blue() - b.blue()) <= abstand;
}

void Ordner::geschichtenausstattung() {
    for (int code = 1; code <= formate::LETZTE_PERSON; ++code) {
        for (int r = 0; r < 4; ++r) {
            QImage b(20, 40, QImage::Format_ARGB32);
            b.fill(personenfarbe(code, r));
            bild(formate::personenbild_pfad(code, formate::STEHBILDER[r]), b);
        }
        QImage gesicht(32, 32, QImage::Format_RGB32);
        gesicht.fill(personenfarbe(code, 4));
        bild(formate::personengesicht_pfad(code), gesicht);
    }
    for (int h = 1; h <= 5; ++h) {
        QImage b(40, 16, QImage::Format_RGB32);
        b.fill(schildfarbe(h));
        bild(std::string(formate::schildbild_pfad(h)), b);
    }
    for (std::string_view stueck : formate::PIANOSTUECKE)
        temp_.schreiben("Musik/piano/" + std::string(stueck), midi(1.0));
}

QColor waffenfarbe(int i) { return QColor(40 * i + 20, 255 - 40 * i, 90); }
QColor monsterfarbe(int art) { return QColor(30 * art, 90, 255 - 30 * art); }

std::vector<std::uint8_t> wav(double sekunden) {
    const std::uint32_t rate = 22050;
    const std::uint32_t daten = static_cast<std::uint32_t>(sekunden * rate) * 2;
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { b.push_back(static_cast<std::uint8_t>(v)); b.push_back(static_cast<std::uint8_t>(v >> 8)); };
    auto text = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i])); };
    text("RIFF"); u32(36 + daten); text("WAVE");
    text("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    text("data"); u32(daten);
    for (std::uint32_t i = 0; i < daten; ++i) b.push_back(0);
    return b;
}

void Ordner::monsterwerte(const std::string& name, const std::string& text) {
    temp_.schreiben("grafiken/Monster/" + name + ".stats", text);
}

void Ordner::kampfausstattung() {
    // Weak monsters with known values: Name, Staerke, Schild, HP, three reserves, Waffe.
    const char* werte[6] = {"Biene\r\n1\r\n0\r\n3\r\n7\r\n8\r\n9\r\n3\r\n",
                            "Gnom, der Kleine\r\n0,5,9,0,0,0,2\r\n",
                            "Dunkelelf\r\n6\r\n0\r\n20\r\n0\r\n0\r\n0\r\n4\r\n",
                            "Chimaere\r\n3\r\n3\r\n12\r\n0\r\n0\r\n0\r\n2\r\n",
                            "Gargyl\r\n3\r\n3\r\n12\r\n0\r\n0\r\n0\r\n3\r\n",
                            "Wassermann\r\n3\r\n3\r\n12\r\n0\r\n0\r\n0\r\n4\r\n"};
    for (int k = 0; k < 6; ++k) {
        const std::string name(formate::MONSTERARTEN[static_cast<std::size_t>(k)]);
        QImage b(48, 64, QImage::Format_ARGB32);
        b.fill(monsterfarbe(k + 1));
        bild("grafiken/Monster/" + name + ".ico", b);  // one folder "grafiken" for all pictures
        monsterwerte(name, werte[k]);
    }
    for (int i = 0; i < 5; ++i) {
        QImage b(29, 29, QImage::Format_ARGB32);
        b.fill(waffenfarbe(i));
        const std::string_view pfad = formate::WAFFENBILDER[static_cast<std::size_t>(i)];
        bild("grafiken/Waffen/" + std::string(pfad.substr(pfad.find_last_of('\\') + 1)), b);
    }
    QImage gras(80, 49, QImage::Format_RGB32);
    gras.fill(QColor(30, 200, 30));
    bild("grafiken/hintergrund/gras.jpg", gras);
    for (std::string_view klang : formate::KLANGDATEIEN) temp_.schreiben("SOUND/" + std::string(klang), wav(0.1));
}

void Ordner::textzeilen(const std::string& relativ, const std::vector<std::string>& zeilen) {
    temp_.schreiben(relativ, formate::textzeilen_zu_bytes(zeilen));
}

void Ordner::schilder(int n, const std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE>& eintraege) {
    textzeilen("Spielfeld/" + std::to_string(n) + "/feld" + std::to_string(n) + ".txts",
               formate::schilder_zu_zeilen(eintraege));
}

void Ordner::dialoge(int n, const formate::Dialoge& d) {
    temp_.schreiben("Spielfeld/" + std::to_string(n) + "/feld" + std::to_string(n) + ".txtd",
                    formate::dialoge_zu_bytes(d));
}

formate::Dialog dialog(int typ, const std::vector<std::string>& zeilen) {
    formate::Dialog d;
    for (std::size_t i = 0; i < zeilen.size() && i < 16; ++i)
        formate::dialog_zeile_setzen(d, static_cast<int>(i / 4) + 1, static_cast<int>(i % 4) + 1, zeilen[i]);
    formate::dialogtyp_setzen(d, typ);
    return d;
}

void Ordner::feld(int n, const Feldbau& bau, QColor farbe) {
    fs::create_directories(pfad() / "Spielfeld" / std::to_string(n));
    const auto fd = plattform::pfad_zum_schreiben(pfad(), formate::felddatei(n, ".fd"));
    ASSERT_TRUE(fd.has_value());
    ASSERT_EQ(formate::feld_schreiben(*fd, bau.f), plattform::KEIN_FEHLER);
    QImage b(800, 613, QImage::Format_RGB32);
    b.fill(farbe);
    bild(formate::felddatei(n, ".jpg"), b);
}

void Ordner::entfernen(const std::string& relativ) { fs::remove_all(pfad() / relativ); }

// ---------------------------------------------------------------- window

Spielfenster::Spielfenster(const fs::path& ordner, QSize bildschirm, double mitternacht, bool installiert, bool spaeter,
                           const std::function<void(spiel::Startoptionen&)>& anpassen)
    : uhr(mitternacht) {
    spiel::Startoptionen o;
    o.spielordner = ordner;
    o.installiert = installiert;
    o.uhr = &uhr;
    o.zufall = &zufall;
    o.medien.stumm = true;
    o.meldung = [this](const QString& text, const QString& titel) { meldungen.emplace_back(text, titel); };
    o.beenden = [this] { ++beendet; };
    o.bildschirm = bildschirm;
    o.spaeter_einrichten = spaeter;
    if (anpassen) anpassen(o);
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

void Spielfenster::taste(int qt_taste, const QString& text, Qt::KeyboardModifiers m) {
    QWidget* ziel = fenster_->focusWidget();
    druecken(qt_taste, m, text, false, ziel);
    loslassen(qt_taste, m, false, ziel);
}

void Spielfenster::ziffer(int d) { taste(Qt::Key_0 + d, QString::number(d), Qt::KeypadModifier); }

void Spielfenster::enter() { taste(Qt::Key_Return, QStringLiteral("\r")); }

void Spielfenster::escape() { tippen(Qt::Key_Escape, Qt::NoModifier); }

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

void Spielfenster::auf_zelle(int c, int r) { s().feld.Held->setze_ort((c - 1) * 400.0, (r - 2) * 400.0); }

int Spielfenster::spalte() { return static_cast<int>(std::floor((links() + 200) / 400)) + 1; }
int Spielfenster::zeile() { return static_cast<int>(std::floor((oben() + 200) / 400)) + 2; }
double Spielfenster::links() { return s().feld.Held->Left(); }
double Spielfenster::oben() { return s().feld.Held->Top(); }
bool Spielfenster::notiz_sichtbar() { return spiel::sichtbar(s().notiz.Fr_Fehler); }
QString Spielfenster::fehlernummer() { return s().notiz.L_Fehler_Nr->text(); }

std::string Spielfenster::tune() {
    if (s().ton.HMusik->zustand() != 2) return {};
    return s().ton.HMusik->datei().filename().string();
}

// ---------------------------------------------------------------- the small world

const QString START_MELDUNG = QStringLiteral("Bitte Überprüfen Sie ob das Spiel") + QChar(13) +
                              QStringLiteral("richtig Instaliert ist") + QChar(13) + QChar(13) +
                              QStringLiteral("Einige wichtige Komponenten fehlen!");

void kleine_welt_schreiben(Ordner& o) {
    o.grundausstattung();
    Feldbau f1(1);
    f1.start(5, 10)
        .zelle(0, 2, 5, 9)    // left of (3, 5)
        .zelle(0, 8, 5, 9)    // right of (7, 5)
        .zelle(0, 12, 3, 9)   // above (12, 4)
        .zelle(0, 16, 7, 9)   // below (16, 6)
        .zelle(0, 10, 8, 8)   // a person's obstacle cell
        .zelle(2, 10, 8, 1)   // person 1 stands there
        .zelle(0, 0, 15, 0)   // a hole in the frame
        .rechteck(0, 14, 22, 16, 24, 4);
    o.feld(1, f1, QColor(30, 120, 30));

    Feldbau f11(5);
    f11.start(5, 10)
        .rechteck(0, 29, 8, 31, 12, 3)
        .rechteck(0, 0, 8, 2, 12, 5)
        .rechteck(0, 14, 0, 16, 2, 2)
        .rechteck(0, 14, 22, 16, 24, 4)
        .zelle(0, 20, 10, 6).zelle(1, 20, 10, 7)
        .zelle(0, 22, 10, 6).zelle(1, 22, 10, 8)
        .zelle(0, 24, 10, 6).zelle(1, 24, 10, 9);
    o.feld(11, f11);

    Feldbau f12(5);
    f12.start(15, 15).rechteck(0, 0, 8, 2, 12, 5).zelle(0, 20, 10, 6).zelle(1, 20, 10, 7);
    o.feld(12, f12);
    Feldbau f10(6);
    f10.start(15, 15).rechteck(0, 29, 8, 31, 12, 3);
    o.feld(10, f10);
    Feldbau f21(5);
    f21.start(15, 15).rechteck(0, 14, 0, 16, 2, 2);
    o.feld(21, f21);

    Feldbau f117(5);
    f117.start(15, 15).zelle(0, 9, 12, 7).zelle(0, 10, 12, 7).rechteck(0, 29, 8, 31, 12, 3);
    o.feld(117, f117);
    Feldbau f118(5);
    f118.start(15, 15).zelle(0, 12, 14, 7);
    o.feld(118, f118);
    Feldbau f119(5);
    f119.start(15, 15).zelle(0, 6, 6, 7);
    o.feld(119, f119);
    Feldbau f127(5);
    f127.start(15, 15).rechteck(0, 0, 8, 2, 12, 5).zelle(0, 10, 12, 7);
    o.feld(127, f127);
}

QString nummerntext(int n) { return QStringLiteral("Fehlernummer: ") + (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n); }

std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> schilder40() {
    std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> e;
    e[0] = {{"Willkommen", "in Testheim", " Bitte eintreten "}, 1};
    e[1] = {{"Auskunft", "am Brunnen", ""}, 5};
    e[2] = {{"Blaues Schild", "", "ohne Bild"}, 6};
    e[3] = {{"Heilquelle", "Trink und", "werde gesund"}, 3};
    e[4] = {{"Eine Kiste", "voller Stroh", "und Hafer"}, 2};
    return e;
}

formate::Dialoge dialoge40() {
    formate::Dialoge d{};
    d[0] = dialog(3, {"Seite eins", "", "", "", "Seite zwei", "", "", "", "Seite drei", "", "", "", "nie", "", "", ""});
    d[1] = dialog(0, {"Was willst du wissen?", "Den Weg", "Das Wetter", "Nichts", "Nach Osten.", "", "", "",
                      "Es regnet.", "", "", "", "Dann geh.", "", "", ""});
    d[2] = dialog(1, {"Ich bin klein.", "", "", "", "nie", "", "", ""});
    d[3] = dialog(2, {std::string(45, 'W'), "", "", "", "Zweite Seite", "", "", ""});
    d[4] = dialog(7, {"Sieben", "", "", "", "nie", "", "", ""});
    d[7] = dialog(1, {"Acht", "", "", ""});
    return d;
}

void geschichtenwelt_schreiben(Ordner& o) {
    o.geschichtenausstattung();
    Feldbau f40(1);
    f40.start(5, 10);
    const int events[] = {1, 2, 3, 4, 5, 7, 8, 9, 0};
    for (int i = 0; i < 9; ++i) f40.zelle(1, 6 + i, 10, events[i]);
    f40.zelle(1, 20, 10, 6).zelle(0, 20, 9, 9);
    const int personen[][3] = {{1, 5, 14}, {2, 10, 14}, {3, 15, 14}, {5, 20, 14}, {4, 25, 14}, {8, 5, 18}};
    for (const auto& p : personen) f40.zelle(2, p[1], p[2], p[0]).zelle(0, p[1], p[2], 8);
    f40.rechteck(0, 29, 8, 31, 12, 3);
    o.feld(40, f40);
    o.schilder(40, schilder40());
    o.dialoge(40, dialoge40());

    Feldbau f41(1);
    f41.start(15, 15).rechteck(0, 0, 8, 2, 12, 5);
    f41.zelle(2, 10, 14, 1).zelle(0, 10, 14, 8);
    f41.zelle(1, 5, 10, 6).zelle(0, 5, 9, 9);
    o.feld(41, f41);
    std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> leer;
    o.schilder(41, leer);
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
        const std::string fd = formate::felddatei(n, ".fd");
        if (!plattform::FileExist(wurzel, fd)) {
            fehlt = fd;
            return false;
        }
    }
    return true;
}

}  // namespace testwelt
