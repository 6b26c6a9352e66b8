#pragma once
// Small game folders for the game's tests and the window driven by real key
// events on the virtual clock.
#include <QColor>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/schild.h"
#include "game/shell/hauptfenster.h"
#include "platform/zeit/zeitgeber.h"
#include "platform/zeit/zufall.h"
#include "testhilfe/spielordner.h"

// Readable failures of the toolkit's values and the screens.
inline void PrintTo(const QString& text, std::ostream* aus) { *aus << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QColor& farbe, std::ostream* aus) { *aus << farbe.name(QColor::HexArgb).toStdString(); }
namespace formate {
inline void PrintTo(Richtung r, std::ostream* aus) { *aus << richtungswort(r); }
}  // namespace formate
namespace spiel {
inline void PrintTo(Fenster f, std::ostream* aus) { *aus << "Fenster " << static_cast<int>(f); }
inline void PrintTo(const Heldstellung& h, std::ostream* aus) { *aus << formate::richtungswort(h.richtung) << h.frame; }
}  // namespace spiel

namespace testwelt {

// A field file being built. Layers: 0 Feldtyp, 1 Eventtyp, 2 Personentyp, 3 Monstergebiet.
struct Feldbau {
    formate::Felddatei f;
    // Walls (Feldtyp 9) on the frame: columns 0 and 31, rows 0 and 24.
    explicit Feldbau(int musik = 1, bool rahmen = true);
    Feldbau& zelle(int schicht, int c, int r, int wert);
    Feldbau& rechteck(int schicht, int c0, int r0, int c1, int r1, int wert);
    Feldbau& start(int c, int r) { return zelle(0, c, r, 1); }
};

// Writes a GIF with giflib (the toolkit reads GIF but does not write it).
bool gif_schreiben(const QImage& bild, const std::filesystem::path& datei);
// A small MIDI file of `sekunden` seconds.
std::vector<std::uint8_t> midi(double sekunden);

class Ordner {
public:
    Ordner();
    const std::filesystem::path& pfad() const { return temp_.pfad(); }
    // Screens, both heroes' pictures and every tune of the tune table.
    void grundausstattung();
    // The field file and a picture of field n.
    void feld(int n, const Feldbau& bau, QColor farbe = QColor(40, 160, 40));
    // The six monsters (pictures and stats, see kampfwerte), the weapon pictures, the
    // fight background and the sixteen sounds.
    void kampfausstattung();
    // The stats of a monster kind, as its file holds them.
    void monsterwerte(const std::string& name, const std::string& text);
    // The persons' standing pictures and faces, the sign backgrounds and every piano piece.
    void geschichtenausstattung();
    // The sign texts of field n: the five entries, or the raw lines (CR LF, Windows-1252).
    void schilder(int n, const std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE>& eintraege);
    void textzeilen(const std::string& relativ, const std::vector<std::string>& zeilen);
    // The dialog file of field n.
    void dialoge(int n, const formate::Dialoge& d);
    void bild(const std::string& relativ, const QImage& bild);  // JPEG, ICO or GIF by the name's ending
    void entfernen(const std::string& relativ);
    void schreiben(const std::string& relativ, const std::vector<std::uint8_t>& bytes) { temp_.schreiben(relativ, bytes); }

private:
    testhilfe::TempOrdner temp_;
};

// The hero picture of a direction and frame: a distinct colour on a transparent ground.
QImage heldbild(const char* geschlecht, int richtung, int frame);
// The colour of person `code`'s standing picture of a direction (0 rechts, 1 links, 2 hoch,
// 3 runter), of its face (richtung 4) and of a sign background (code 0, richtung 1 to 5).
QColor personenfarbe(int code, int richtung);
QColor schildfarbe(int hintergrund);
// Colours alike within `abstand` in each channel (a JPEG does not keep them exactly).
bool aehnlich(QColor a, QColor b, int abstand = 8);
// The colour of weapon picture i and of monster kind k (1 to 6).
QColor waffenfarbe(int i);
QColor monsterfarbe(int art);
// A short WAV of silence.
std::vector<std::uint8_t> wav(double sekunden);
// A dialog record: type digit and the 16 lines, group after group ("" for an empty line).
formate::Dialog dialog(int typ, const std::vector<std::string>& zeilen);

// The window on a game folder with the virtual clock and silent media.
class Spielfenster {
public:
    // `mitternacht`: the seconds since midnight when the window is made; `installiert`: the
    // game folder counts as installed (its save games go to the user's folder);
    // `spaeter`: the program's start-up, the rest after field 1 (Startoptionen::spaeter_einrichten);
    // `anpassen` changes the options last, before the window is made.
    explicit Spielfenster(const std::filesystem::path& ordner, QSize bildschirm = QSize(1024, 768),
                          double mitternacht = 36000.0, bool installiert = false, bool spaeter = false,
                          const std::function<void(spiel::Startoptionen&)>& anpassen = {});
    ~Spielfenster();
    spiel::Hauptfenster& fenster() { return *fenster_; }
    spiel::Spiel& s() { return fenster_->spiel(); }
    plattform::VirtuelleUhr uhr;
    // The game's random source: the numbers a test states, then 0 (every die a 1).
    plattform::SkriptZufall zufall;
    std::vector<std::pair<QString, QString>> meldungen;  // (text, title)
    int beendet = 0;

    // Real key events to the window (or to `ziel`).
    void druecken(int qt_taste, Qt::KeyboardModifiers m = Qt::KeypadModifier, const QString& text = {},
                  bool wiederholung = false, QWidget* ziel = nullptr);
    void loslassen(int qt_taste, Qt::KeyboardModifiers m = Qt::KeypadModifier, bool wiederholung = false,
                   QWidget* ziel = nullptr);
    void tippen(int qt_taste, Qt::KeyboardModifiers m = Qt::KeypadModifier, const QString& text = {});
    // A key pressed and released at the element that holds the focus, as on the screen.
    void taste(int qt_taste, const QString& text = {}, Qt::KeyboardModifiers m = Qt::NoModifier);
    // Keypad digit d, and Enter, likewise at the focus.
    void ziffer(int d);
    void enter();
    // Escape to the window.
    void escape();
    // Holds a key for `ticks` movement ticks and releases it.
    void halten(int qt_taste, int ticks, Qt::KeyboardModifiers m = Qt::KeypadModifier);
    // Holds a key until `bedingung` holds (at most `hoechstens` ticks); true when it held.
    bool halten_bis(int qt_taste, const std::function<bool()>& bedingung, int hoechstens = 400,
                    Qt::KeyboardModifiers m = Qt::KeypadModifier);

    // Enters field n with the hero on its start cell.
    void betreten(int n);
    // Puts the hero image on cell (c, r).
    void auf_zelle(int c, int r);
    // The hero's feet cell from his image.
    int spalte();
    int zeile();
    double links();
    double oben();
    bool notiz_sichtbar();
    QString fehlernummer();
    std::string tune();  // file name of the background player's tune, "" if none

private:
    std::unique_ptr<spiel::Hauptfenster> fenster_;
};

// Digits of the keypad as the toolkit reports them with Num Lock on.
inline QString ziffer(int d) { return QString::number(d); }

// The small world of the game's tests:
//  1: obstacles and a hole in the frame; its lower exit leads to 11.
// 11: exits on all four sides, doors 7, 8 and 9 in row 10.
// 10, 12, 21: the neighbours of 11; 117, 118, 119 behind its doors;
// 127 right of 117 (behind door 7 of 12).
void kleine_welt_schreiben(Ordner& o);

// The world of the story's tests, on top of the small world:
// 40: in row 10 the event codes 1 to 5, 7, 8, 9 and 0 at columns 6 to 14, a
//     piano at (20, 10) below a wall; persons 1 (three-page monolog, at
//     (5, 14)), 2 (information dialog, (10, 14)), 3 (one page, (15, 14)), 5
//     (type digit 7, (20, 14)), 4 (two pages, one line too long, (25, 14))
//     and the code 8, which names no person ((5, 18));
//     its right exit leads to 41.
// 41: person 1 at (10, 14), a piano at (5, 10), no dialog file.
void geschichtenwelt_schreiben(Ordner& o);
// The sign entries of field 40.
std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> schilder40();
// The dialog records of field 40.
formate::Dialoge dialoge40();

// The message box text of a failed start-up.
extern const QString START_MELDUNG;
// The error notice's number line for error n.
QString nummerntext(int n);

// A test on the small world: the window is made by starten().
class SpielTest : public ::testing::Test {
protected:
    void SetUp() override { kleine_welt_schreiben(ordner); }
    Spielfenster& starten(QSize bildschirm = QSize(1024, 768)) {
        fenster = std::make_unique<Spielfenster>(ordner.pfad(), bildschirm);
        return *fenster;
    }
    Ordner ordner;
    std::unique_ptr<Spielfenster> fenster;
};

// The small world with the story's fields.
class GeschichtenTest : public SpielTest {
protected:
    void SetUp() override {
        SpielTest::SetUp();
        geschichtenwelt_schreiben(ordner);
    }
    // Enters field n and puts the hero on (c, r), turned by a tap of `richtung`.
    Spielfenster& stehen(int n, int c, int r, int richtung) {
        Spielfenster& f = fenster ? *fenster : starten();
        f.betreten(n);
        f.auf_zelle(c, r);
        f.tippen(richtung);
        return f;
    }
};

// The shipped world, or nothing when it is not complete yet.
bool welt_vollstaendig(std::string& fehlt);

}  // namespace testwelt
