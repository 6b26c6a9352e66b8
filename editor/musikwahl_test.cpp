// The music chooser "Hintergrundmusik" on a game folder whose name holds a
// blank: the field's tune selected and previewed on opening, the preview's
// commands against the real media service, "Speichern" as an undoable edit
// of the field that only the field's save writes into byte 1601, every way of
// closing, and a field file that cannot be read.
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <stdexcept>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

#include "testhilfe/midi.h"

#include "editor/editor.h"
#include "editor/musikwahl.h"
#include "editor/testfenster.h"
#include "testhilfe/ausfall.h"
#include "formats/smf.h"
#include "formats/welt.h"
#include "basis/pfade.h"

namespace {

namespace fs = std::filesystem;
using editor::Musikwahl;

constexpr int FELD = 3;
constexpr std::size_t MUSIKBYTE = 1600;  // byte 1601 counted from 1
const char* const FELDDATEI = "mit Leer/Spielfeld/3/feld3.fd";

const char* const NAMEN[20] = {"",           "top-fld",     "iot-town",      "ff6-dayafter", "ff6-esper2",
                               "ff6-figaro2", "ff6-setzer2", "ff6-zozo3",     "iot-castle",   "iot-final",
                               "sw-imperial", "top-emergency", "top-fld2",    "top-morlia",   "ct_600ad",
                               "ct_Chrono3",  "ct_fair",     "ct_spekkio",    "sf2-ken",      "sw-theme"};

using testhilfe::midi;

// A real click in the middle of w, delivered to its window as the window system
// delivers it (a window blocked by a modal one does not get it).
void klicken(QWidget* w) {
    QWidget* fenster = w->window();
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(fenster, w->rect().center()));
}

// A field file of 1700 bytes, every byte different from its neighbours, with the tune byte `musik`.
std::vector<std::uint8_t> feldbytes(int musik) {
    std::vector<std::uint8_t> b(1700);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
    b[MUSIKBYTE] = static_cast<std::uint8_t>(musik);
    return b;
}

// The game folder "mit Leer" inside a temporary folder: field 3 with its
// picture and the 19 tunes in "Musik", and the editor on it with silent media.
class Spiel {
public:
    explicit Spiel(int musik) {
        ordner_.schreiben(FELDDATEI, feldbytes(musik));
        QImage bild(800, 613, QImage::Format_RGB32);
        bild.fill(QColor(40, 120, 40));
        bild.save(QString::fromStdString((spielordner() / "Spielfeld" / "3" / "feld3.jpg").string()), "JPEG");
        for (int n = 1; n <= 19; ++n)
            ordner_.schreiben("mit Leer/Musik/" + std::string(formate::musikdatei(n)), midi(1.0 + n / 10.0));
    }
    fs::path spielordner() const { return ordner_.pfad() / "mit Leer"; }
    fs::path felddatei() const { return ordner_.pfad() / FELDDATEI; }
    std::vector<std::uint8_t> feld() const { return ordner_.lesen(FELDDATEI); }

    // The editor window and the chooser opened from its button.
    Musikwahl& oeffnen() {
        fs::create_directories(spielordner() / "Spielfeld" / "editor");
        editor::Startoptionen s;
        s.programmordner = spielordner() / "Spielfeld" / "editor";
        s.uhr = &uhr_;
        s.medien.stumm = true;
        s.fragen = [this](const QString& frage) {
            fragen.push_back(frage);
            return editor::Antwort::Nein;
        };
        s.meldung = [this](const QString& text, const QString& titel) { meldungen.emplace_back(text, titel); };
        e_ = editor::editor_oeffnen(s);
        e_->fenster->show();
        EXPECT_EQ(e_->dok.level, FELD);
        meldungen.clear();  // only the chooser's
        klicken(e_->Cm_HMusik);
        Musikwahl* m = editor::musikwahl(e_->werkzeuge);
        if (!m) throw std::runtime_error("kein Fenster");
        return *m;
    }
    editor::Editor& e() { return *e_; }

    // Whether the media service holds a device "Song" (a probe that changes nothing: it plays already).
    bool song_offen() { return editor::vorschau(e_->werkzeuge).senden("Play Song") == 0; }
    // The file an "Open" command names, resolved as the media service resolves it.
    std::optional<fs::path> geoeffnet(const std::string& befehl) const {
        const std::string anfang = "Open ", ende = " type Sequencer Alias Song";
        if (befehl.rfind(anfang, 0) != 0 || befehl.size() < anfang.size() + ende.size() ||
            befehl.compare(befehl.size() - ende.size(), ende.size(), ende) != 0)
            return std::nullopt;
        return plattform::pfad_finden(spielordner(),
                                      befehl.substr(anfang.size(), befehl.size() - anfang.size() - ende.size()));
    }
    fs::path tune(int n) const { return spielordner() / "Musik" / std::string(formate::musikdatei(n)); }

    std::vector<std::pair<QString, QString>> meldungen;
    std::vector<QString> fragen;

private:
    editortest::Ordner ordner_;
    plattform::VirtuelleUhr uhr_;
    std::unique_ptr<editor::Editor> e_;
};

using Befehle = std::vector<std::pair<std::string, int>>;

// The commands of one preview of tune n, after a preview (`davor`) or none.
void vorschau_pruefen(Spiel& s, const Befehle& b, std::size_t ab, int n, bool davor) {
    ASSERT_GE(b.size(), ab + 3);
    // "Close Song" closes the tune before; with none open the service knows no "Song".
    EXPECT_EQ(b[ab], (std::pair<std::string, int>("Close Song", davor ? 0 : plattform::Befehlsdienst::GERAET_UNBEKANNT)));
    EXPECT_EQ(s.geoeffnet(b[ab + 1].first), s.tune(n)) << b[ab + 1].first;
    EXPECT_NE(b[ab + 1].first.find("mit Leer"), std::string::npos) << b[ab + 1].first;
    EXPECT_EQ(b[ab + 1].second, 0) << b[ab + 1].first;  // found and loaded, blank and all
    EXPECT_EQ(b[ab + 2], (std::pair<std::string, int>("Play Song", 0)));
}

TEST(MusikwahlTest, OeffnetMitDerMusikDesFeldes) {
    const struct {
        int byte, gewaehlt;
    } faelle[] = {{7, 7}, {1, 1}, {19, 19}, {0, 0}, {20, 0}, {255, 0}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.byte);
        Spiel s(fall.byte);
        Musikwahl& m = s.oeffnen();
        EXPECT_TRUE(m.fenster->isVisible());
        EXPECT_EQ(m.fenster->windowTitle(), QStringLiteral("Hintergrundmusik – Feld 3"));
        EXPECT_EQ(m.fenster->windowModality(), Qt::ApplicationModal);
        for (int n = 1; n <= 19; ++n) EXPECT_EQ(m.OB_HM[static_cast<std::size_t>(n)]->text(), QString::fromUtf8(NAMEN[n]));
        EXPECT_EQ(editor::gewaehlte_musik(m), fall.gewaehlt);
        if (fall.gewaehlt != 0) {
            vorschau_pruefen(s, m.gesendet, 0, fall.gewaehlt, false);
            EXPECT_EQ(m.gesendet.size(), 3u);
            EXPECT_TRUE(s.song_offen());
        } else {
            EXPECT_TRUE(m.gesendet.empty());
            EXPECT_FALSE(s.song_offen());
        }
        // The editor window waits: its buttons take no clicks while the chooser is open.
        klicken(s.e().Cm_Info);
        EXPECT_TRUE(s.meldungen.empty());
    }
}

TEST(MusikwahlTest, EineVorschauEndetVorDerNaechsten) {
    Spiel s(0);
    Musikwahl& m = s.oeffnen();
    klicken(m.OB_HM[18]);  // "sf2-ken"
    klicken(m.OB_HM[19]);  // "sw-theme"
    EXPECT_EQ(editor::gewaehlte_musik(m), 19);
    ASSERT_EQ(m.gesendet.size(), 6u);
    vorschau_pruefen(s, m.gesendet, 0, 18, false);
    vorschau_pruefen(s, m.gesendet, 3, 19, true);
    EXPECT_TRUE(s.song_offen());
}

TEST(MusikwahlTest, SchliessenSchreibtNurBeimSpeichern) {
    enum Weg { Speichern, Abbruch, Schliessfeld };
    const struct {
        int byte;
        int waehlen;  // option clicked before closing, 0 none
        Weg weg;
        int danach;   // byte 1601 afterwards
    } faelle[] = {
        {7, 9, Speichern, 9},      // "iot-final"
        {7, 9, Abbruch, 7},
        {7, 9, Schliessfeld, 7},
        {0, 0, Speichern, 0},      // nothing selected: 0 again
        {25, 0, Speichern, 0},     // no tune of that number: nothing selected, 0 written
        {25, 0, Abbruch, 25},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.byte << " " << fall.waehlen << " " << fall.weg);
        Spiel s(fall.byte);
        Musikwahl& m = s.oeffnen();
        if (fall.waehlen) klicken(m.OB_HM[static_cast<std::size_t>(fall.waehlen)]);
        if (fall.weg == Speichern) klicken(m.Dm_speichern);
        if (fall.weg == Abbruch) klicken(m.Cm_end);
        if (fall.weg == Schliessfeld) m.fenster->close();  // what the title bar's close box does

        EXPECT_FALSE(m.fenster->isVisible());
        EXPECT_TRUE(s.meldungen.empty());
        // Nothing is written by the chooser; the field's tune is edited.
        EXPECT_EQ(s.feld(), feldbytes(fall.byte));
        EXPECT_EQ(editor::geaendert(s.e().dok), fall.danach != fall.byte);
        // "Jetziges Feld Speichern" writes the shown layer and byte 1602 only;
        // "Alles Speichern" the tune too, and only when it was edited.
        klicken(s.e().Cm_Feld);
        EXPECT_EQ(s.feld()[MUSIKBYTE], fall.byte);
        klicken(s.e().Cm_Alles);
        EXPECT_EQ(s.feld()[MUSIKBYTE], fall.danach);
        EXPECT_FALSE(editor::geaendert(s.e().dok));
        // The preview ends with the window.
        ASSERT_FALSE(m.gesendet.empty());
        EXPECT_EQ(m.gesendet.back().first, "Close Song");
        EXPECT_FALSE(s.song_offen());
        // The editor window takes clicks again.
        klicken(s.e().Cm_Info);
        EXPECT_EQ(s.meldungen.size(), 1u);
    }
}

// A tune chosen is one step of the field's undo stack: Ctrl+Z takes it back,
// Ctrl+Y brings it again, and the chooser opens on the field's tune as
// edited, saved or not.
TEST(MusikwahlTest, GewaehlteMusikIstEinSchrittDesFeldes) {
    Spiel s(7);
    Musikwahl& m = s.oeffnen();
    editor::Editor& e = s.e();
    klicken(m.OB_HM[9]);
    klicken(m.Dm_speichern);
    ASSERT_FALSE(m.fenster->isVisible());
    EXPECT_EQ(e.dok.musiknummer, 9);
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.dok.musiknummer, 7);
    EXPECT_FALSE(editor::geaendert(e.dok));
    klicken(e.Cm_HMusik);
    EXPECT_EQ(editor::gewaehlte_musik(*editor::musikwahl(e.werkzeuge)), 7);
    klicken(editor::musikwahl(e.werkzeuge)->Cm_end);
    QTest::keyClick(e.fenster, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.dok.musiknummer, 9);
    klicken(e.Cm_HMusik);
    EXPECT_EQ(editor::gewaehlte_musik(*editor::musikwahl(e.werkzeuge)), 9);  // not saved yet
    klicken(editor::musikwahl(e.werkzeuge)->Cm_end);
    EXPECT_EQ(s.feld()[MUSIKBYTE], 7);
    klicken(e.Cm_Alles);
    EXPECT_EQ(s.feld()[MUSIKBYTE], 9);
    EXPECT_FALSE(editor::geaendert(e.dok));
}

// A field file that could not be read when the field was opened: the
// chooser shows no tune and reads nothing, its choice is an edit like any
// other, and the field's save replaces the file only when the designer
// agrees ("Nein" here); the preview works all the same.
TEST(MusikwahlTest, UnlesbaresFeldZeigtKeineMusikUndBleibt) {
    enum Art { Zugriff, Ordner };
    for (const Art art : {Zugriff, Ordner}) {
        SCOPED_TRACE(art == Zugriff ? "Zugriff" : "Ordner");
        Spiel s(7);
        std::vector<std::uint8_t> alt;
        std::optional<testhilfe::Dateiausfall> ausfall;
        if (art == Ordner) {
            fs::remove(s.felddatei());
            fs::create_directory(s.felddatei());
        } else {
            alt = s.feld();
            ausfall.emplace("feld3.fd", EACCES);
        }
        Musikwahl& m = s.oeffnen();
        ASSERT_TRUE(s.e().dok.lesefehler);
        EXPECT_EQ(editor::gewaehlte_musik(m), 0);
        EXPECT_TRUE(m.gesendet.empty());
        EXPECT_TRUE(s.meldungen.empty());  // reported by the editor when it read the field

        klicken(m.OB_HM[9]);
        vorschau_pruefen(s, m.gesendet, 0, 9, false);
        EXPECT_TRUE(s.song_offen());
        klicken(m.Dm_speichern);
        EXPECT_FALSE(m.fenster->isVisible());
        EXPECT_FALSE(s.song_offen());
        EXPECT_EQ(s.e().dok.musiknummer, 9);
        klicken(s.e().Cm_Alles);
        EXPECT_TRUE(editor::geaendert(s.e().dok));
        if (art == Ordner) {
            // No file can take the folder's place: the save is reported as failed, nothing asked.
            EXPECT_TRUE(s.fragen.empty());
            ASSERT_EQ(s.meldungen.size(), 1u);
            EXPECT_TRUE(s.meldungen[0].first.contains(QStringLiteral("Feld 3 konnte nicht gespeichert werden")))
                << s.meldungen[0].first.toStdString();
            EXPECT_TRUE(fs::is_directory(s.felddatei()));
        } else {
            ASSERT_EQ(s.fragen.size(), 1u);
            EXPECT_TRUE(s.fragen[0].contains(QStringLiteral("Trotzdem speichern?"))) << s.fragen[0].toStdString();
            EXPECT_TRUE(s.meldungen.empty());
            EXPECT_EQ(s.feld(), alt);
        }
    }
}

TEST(MusikwahlTest, FehlendeFelddateiEntstehtBeimSpeichern) {
    Spiel s(7);
    fs::remove(s.felddatei());
    Musikwahl& m = s.oeffnen();
    EXPECT_EQ(editor::gewaehlte_musik(m), 0);
    klicken(m.OB_HM[12]);
    klicken(m.Dm_speichern);
    EXPECT_TRUE(s.meldungen.empty());
    EXPECT_FALSE(fs::exists(s.felddatei()));
    klicken(s.e().Cm_Alles);
    std::vector<std::uint8_t> erwartet(1602, 0);
    erwartet[MUSIKBYTE] = 12;
    EXPECT_EQ(s.feld(), erwartet);
}

}  // namespace
