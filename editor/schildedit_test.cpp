// The sign and object text editor opened from the field editor's
// "Schildeditor" and driven by real mouse clicks and key presses: the empty
// file made for a field without one, the pickers and their frames, saving,
// the order of the Up and Down keys, what a line takes, short files and odd
// background numbers, every way of closing, and a file that cannot be made.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <cerrno>
#include <gif_lib.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/schildedit.h"
#include "editor/testfenster.h"
#include "testhilfe/ausfall.h"
#include "formats/welt.h"
#include "oberflaeche/elemente.h"

namespace {

namespace fs = std::filesystem;
using editor::Antwort;
using editor::Schildedit;

const char* const TXTS = "Spielfeld/3/feld3.txts";
const QString TITEL = QStringLiteral("Schild- und Objekt-Text Editor");
// The corner of each background picture that a picker shows; the rest of the picture is white.
const QColor ECKE[6] = {QColor(150, 90, 40), QColor(90, 110, 60), QColor(120, 120, 120),
                        QColor(200, 190, 150), QColor(255, 0, 0), QColor(0, 0, 255)};

std::string leere_datei() {
    std::string s;
    for (int b = 0; b < 5; ++b) s += "\r\n\r\n\r\n 1\r\n";
    return s;
}

// `text` with line n (1 to 20) of the empty file replaced.
std::string leer_ausser(int n, const std::string& zeile) {
    std::string s;
    for (int z = 1; z <= 20; ++z) s += (z == n ? zeile : z % 4 == 0 ? " 1" : "") + "\r\n";
    return s;
}

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A picture of 369 × 145: a corner of 33 × 25 (the picker's size) in `ecke`, white elsewhere.
QImage bild(QColor ecke) {
    QImage b(369, 145, QImage::Format_RGB32);
    b.fill(Qt::white);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 33; ++x) b.setPixelColor(x, y, ecke);
    return b;
}

// The same as a GIF of two colours (the toolkit does not write GIF).
bool gif_schreiben(QColor ecke, const fs::path& datei) {
    int fehler = 0;
    GifFileType* gif = EGifOpenFileName(datei.c_str(), false, &fehler);
    if (!gif) return false;
    ColorMapObject* palette = GifMakeMapObject(2, nullptr);
    palette->Colors[0] = {255, 255, 255};
    palette->Colors[1] = {static_cast<GifByteType>(ecke.red()), static_cast<GifByteType>(ecke.green()),
                          static_cast<GifByteType>(ecke.blue())};
    bool gut = EGifPutScreenDesc(gif, 369, 145, 1, 0, palette) == GIF_OK &&
               EGifPutImageDesc(gif, 0, 0, 369, 145, false, nullptr) == GIF_OK;
    std::vector<GifByteType> zeile(369);
    for (int y = 0; gut && y < 145; ++y) {
        for (int x = 0; x < 369; ++x) zeile[static_cast<std::size_t>(x)] = x < 33 && y < 25 ? 1 : 0;
        gut = EGifPutLine(gif, zeile.data(), 369) == GIF_OK;
    }
    GifFreeMapObject(palette);
    if (EGifCloseFile(gif, &fehler) != GIF_OK) gut = false;
    return gut;
}

bool aehnlich(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 16 && std::abs(a.green() - b.green()) <= 16 &&
           std::abs(a.blue() - b.blue()) <= 16;
}

// A real click in the middle of w, delivered to its window as the window system
// delivers it (a window blocked by a modal one does not get it).
void klicken(QWidget* w) {
    QWidget* fenster = w->window();
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(fenster, w->rect().center()));
}

// A key pressed on the window, which hands it to the widget with the focus.
void taste(QWidget* fenster, Qt::Key k) { QTest::keyClick(fenster->windowHandle(), k); }

// Characters typed into the widget with the focus, one key press each (also
// characters beyond Latin-1, which the test library's own typing cannot send).
void tippen(QWidget* fenster, const QString& text) {
    QWidget* ziel = fenster->focusWidget();
    ASSERT_NE(ziel, nullptr);
    for (const QChar c : text) {
        QKeyEvent an(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(ziel, &an);
        QApplication::sendEvent(ziel, &los);
    }
}

// Field 3 with the five background pictures, and feld3.txts when `txts` is given;
// the editor window on it.
class Schildfeld {
public:
    explicit Schildfeld(const std::optional<std::string>& txts = std::nullopt) {
        ordner.feld(3, formate::Felddatei{});
        fs::create_directories(ordner.pfad() / "grafiken");
        for (std::size_t m = 0; m < 4; ++m) {
            const std::string_view name = formate::SCHILDBILDER[m];  // "grafiken\\<name>"
            const fs::path datei = ordner.pfad() / "grafiken" / std::string(name.substr(name.rfind('\\') + 1));
            bild(ECKE[m]).save(QString::fromStdString(datei.string()), "JPEG", 100);
        }
        EXPECT_TRUE(gif_schreiben(ECKE[4], ordner.pfad() / "grafiken" / "infoschild(klein).gif"));
        if (txts) ordner.schreiben(TXTS, bytes(*txts));
        fenster = std::make_unique<editortest::Fenster>(ordner);
        e().fenster->show();
    }
    editor::Editor& e() { return fenster->e(); }
    Schildedit& oeffnen() {
        klicken(e().Cm_Schild);
        Schildedit* s = editor::schildedit(e().werkzeuge);
        if (!s || !s->fenster->isVisible()) throw std::runtime_error("kein Fenster");
        return *s;
    }
    fs::path txts() const { return ordner.pfad() / TXTS; }
    std::string datei() const {
        const auto b = ordner.lesen(TXTS);
        return {b.begin(), b.end()};
    }

    editortest::Ordner ordner;
    std::unique_ptr<editortest::Fenster> fenster;
};

// Every line shown: the text lines 1 to 19 (empty for 4, 8, 12, 16), each entry's framed picker.
std::vector<QString> zeilen(const Schildedit& s) {
    std::vector<QString> z;
    for (std::size_t n = 1; n < s.Zeile.size(); ++n) z.push_back(s.Zeile[n] ? s.Zeile[n]->text() : QString());
    return z;
}
std::vector<int> rahmen(const Schildedit& s) {
    std::vector<int> r;
    for (int b = 0; b < 5; ++b) r.push_back(editor::gerahmter_hintergrund(s, b));
    return r;
}

TEST(SchildeditTest, OhneTextdateiLeerMitHolzUndDieDateiEntsteht) {
    Schildfeld sf;
    ASSERT_FALSE(fs::exists(sf.txts()));
    Schildedit& s = sf.oeffnen();
    EXPECT_EQ(s.fenster->windowTitle(), TITEL + QStringLiteral(" – Feld 3"));
    EXPECT_EQ(s.fenster->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(sf.fenster->meldungen.empty());
    const char* titel[5] = {"Schild 1", "Schild 2", "Schild 3", "Heilung", "Objekt"};
    for (int b = 0; b < 5; ++b) EXPECT_EQ(s.L_Titel[static_cast<std::size_t>(b)]->text(), QString::fromUtf8(titel[b]));
    for (int n = 1; n <= 19; ++n) EXPECT_EQ(s.Zeile[static_cast<std::size_t>(n)] == nullptr, n % 4 == 0) << n;
    EXPECT_EQ(zeilen(s), std::vector<QString>(19));
    EXPECT_EQ(rahmen(s), std::vector<int>(5, 1));

    // Each picker shows its picture's corner at the picture's own size (not the
    // whole picture shrunk), the sixth the sign window's blue; only the chosen one is framed.
    for (int p = 1; p <= 30; ++p) {
        SCOPED_TRACE(p);
        const QImage gezeigt = s.HG[static_cast<std::size_t>(p)]->grab().toImage();
        const QColor mitte = gezeigt.pixelColor(gezeigt.width() / 2, gezeigt.height() / 2);
        EXPECT_TRUE(aehnlich(mitte, ECKE[(p - 1) % 6])) << mitte.name().toStdString();
        const QColor ecke = gezeigt.pixelColor(0, 0);
        EXPECT_EQ(ecke == QColor(Qt::black), (p - 1) % 6 == 0) << ecke.name().toStdString();
    }

    // The file exists now: the 20 lines of the empty file.
    EXPECT_EQ(sf.datei(), leere_datei());

    // The editor window waits: its buttons take no clicks while this window is open.
    klicken(sf.e().Cm_Info);
    EXPECT_TRUE(sf.fenster->meldungen.empty());
    klicken(s.Cm_Ende);
    EXPECT_FALSE(s.fenster->isVisible());
    EXPECT_TRUE(sf.fenster->fragen.empty());
    klicken(sf.e().Cm_Info);
    EXPECT_EQ(sf.fenster->meldungen.size(), 1u);
}

TEST(SchildeditTest, SpeichernSchreibtWasDasFensterZeigt) {
    const struct {
        const char* was;
        std::function<void(Schildedit&)> tun;
        std::string datei;
    } faelle[] = {
        {"das sechste Bild von Objekt", [](Schildedit& s) { klicken(s.HG[30]); }, leer_ausser(20, " 6")},
        {"das dritte Bild von Schild 2", [](Schildedit& s) { klicken(s.HG[9]); }, leer_ausser(8, " 3")},
        {"Leerzeichen innen, vorn und hinten",
         [](Schildedit& s) {
             klicken(s.Zeile[14]);
             tippen(s.fenster, QStringLiteral("  Hallo  Welt "));
         },
         leer_ausser(14, "  Hallo  Welt ")},
        {"Windows-1252",
         [](Schildedit& s) {
             klicken(s.Zeile[19]);
             tippen(s.fenster, QStringLiteral("Grüße € ÿ"));
         },
         leer_ausser(19, "Gr\xFC\xDF" "e \x80 \xFF")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Schildfeld sf;
        Schildedit& s = sf.oeffnen();
        fall.tun(s);
        EXPECT_EQ(sf.datei(), leere_datei());  // nothing written before "Speichern"
        klicken(s.Cm_Speichern);
        EXPECT_EQ(sf.datei(), fall.datei);
        EXPECT_TRUE(s.fenster->isVisible());
        EXPECT_TRUE(sf.fenster->meldungen.empty());
        // Saved: closing asks nothing, and the next opening reads the file again.
        const std::vector<QString> gezeigt = zeilen(s);
        const std::vector<int> gerahmt = rahmen(s);
        klicken(s.Cm_Ende);
        EXPECT_TRUE(sf.fenster->fragen.empty());
        Schildedit& wieder = sf.oeffnen();
        EXPECT_EQ(zeilen(wieder), gezeigt);
        EXPECT_EQ(rahmen(wieder), gerahmt);
    }
}

TEST(SchildeditTest, AufUndAbInDerReihenfolgeDerEintraege) {
    Schildfeld sf;
    Schildedit& s = sf.oeffnen();
    // Schild 1, 2, 3 on the left, then Heilung and Objekt on the right, top to bottom.
    const std::vector<int> reihenfolge = {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19};
    auto fokus = [&s] {
        for (int n = 1; n <= 19; ++n)
            if (QWidget* z = s.Zeile[static_cast<std::size_t>(n)]; z && s.fenster->focusWidget() == z) return n;
        return 0;
    };
    klicken(s.Zeile[1]);
    std::vector<int> runter = {fokus()};
    for (std::size_t i = 0; i < reihenfolge.size(); ++i) {
        taste(s.fenster, Qt::Key_Down);
        runter.push_back(fokus());
    }
    std::vector<int> erwartet = reihenfolge;
    erwartet.push_back(19);  // Down on the last line of Objekt does nothing
    EXPECT_EQ(runter, erwartet);

    std::vector<int> hoch = {fokus()};
    for (std::size_t i = 0; i < reihenfolge.size(); ++i) {
        taste(s.fenster, Qt::Key_Up);
        hoch.push_back(fokus());
    }
    erwartet.assign(reihenfolge.rbegin(), reihenfolge.rend());
    erwartet.push_back(1);  // Up on the first line of Schild 1 does nothing
    EXPECT_EQ(hoch, erwartet);
    EXPECT_EQ(zeilen(s), std::vector<QString>(19));  // the keys typed nothing
    EXPECT_FALSE(editor::schildedit_geaendert(s));
}

TEST(SchildeditTest, EineZeileNimmtHoechstens25ZeichenAusWindows1252) {
    const struct {
        QString getippt, steht;
    } faelle[] = {
        {QString(26, QLatin1Char('x')), QString(25, QLatin1Char('x'))},
        {QString(24, QLatin1Char('x')) + QStringLiteral("€yz"),
         QString(24, QLatin1Char('x')) + QStringLiteral("€")},
        {QStringLiteral("ałb☺c"), QStringLiteral("abc")},  // not in Windows-1252: refused
        {QStringLiteral("ÄÖÜ ß"), QStringLiteral("ÄÖÜ ß")},
    };
    Schildfeld sf;
    Schildedit& s = sf.oeffnen();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt.toStdString());
        klicken(s.Zeile[6]);
        s.Zeile[6]->clear();
        tippen(s.fenster, fall.getippt);
        EXPECT_EQ(s.Zeile[6]->text(), fall.steht);
    }
    klicken(s.Cm_Speichern);
    EXPECT_EQ(sf.datei(), leer_ausser(6, "\xC4\xD6\xDC \xDF"));
}

TEST(SchildeditTest, KurzeDateienUndHintergruendeOhneBild) {
    const std::string lang(30, 'L');
    const std::string FREMDE_HINTERGRUENDE =
        "\r\n\r\n\r\n 9\r\n\r\n\r\n\r\n 0\r\n\r\n\r\n\r\n-2\r\n\r\n\r\n\r\n 5\r\n\r\n\r\n\r\n 6\r\n";
    const struct {
        const char* was;
        std::string datei;
        std::vector<std::pair<int, QString>> zeilen;  // the lines that are not empty
        std::vector<int> gerahmt;
        std::string gespeichert;  // the file after "Speichern" with nothing edited
        const char* kurz = nullptr;  // a file too short: what the message at opening says of it
    } faelle[] = {
        {"sechs Zeilen", "Oben\r\n  Mitte  \r\nUnten\r\n 3\r\nNur eine\r\nZeile",
         {{1, "Oben"}, {2, "  Mitte  "}, {3, "Unten"}, {5, "Nur eine"}, {6, "Zeile"}},
         {3, 1, 1, 1, 1},
         "Oben\r\n  Mitte  \r\nUnten\r\n 3\r\nNur eine\r\nZeile\r\n\r\n 1\r\n" + leere_datei().substr(20),
         "feld3.txts ist zu kurz: 6 von 20 Zeilen"},
        {"leer", "", {}, {1, 1, 1, 1, 1}, leere_datei(), "feld3.txts ist zu kurz: 0 von 20 Zeilen"},
        // The game shows its blue panel for every number but 1 to 5: the sixth
        // picker is framed, and the number stays until a picker is clicked.
        {"Hintergründe außerhalb 1 bis 6", FREMDE_HINTERGRUENDE, {}, {6, 6, 6, 5, 6}, FREMDE_HINTERGRUENDE},
        {"eine Zeile länger als 25 Zeichen", leer_ausser(10, lang), {{10, QString::fromStdString(lang)}},
         {1, 1, 1, 1, 1}, leer_ausser(10, lang)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Schildfeld sf(fall.datei);
        Schildedit& s = sf.oeffnen();
        std::vector<QString> erwartet(19);
        for (const auto& [n, text] : fall.zeilen) erwartet[static_cast<std::size_t>(n - 1)] = text;
        EXPECT_EQ(zeilen(s), erwartet);
        EXPECT_EQ(rahmen(s), fall.gerahmt);
        // A short file was named when the field opened, and its save asks first.
        if (fall.kurz) {
            ASSERT_EQ(sf.fenster->meldungen.size(), 1u);
            EXPECT_TRUE(sf.fenster->meldungen[0].first.contains(QString::fromUtf8(fall.kurz)))
                << sf.fenster->meldungen[0].first.toStdString();
            sf.fenster->antworten.push_back(Antwort::Ja);
        } else {
            EXPECT_TRUE(sf.fenster->meldungen.empty());
        }
        EXPECT_FALSE(editor::schildedit_geaendert(s));
        EXPECT_EQ(sf.datei(), fall.datei);  // opening leaves an existing file alone
        klicken(s.Cm_Speichern);
        EXPECT_EQ(sf.datei(), fall.gespeichert);
        klicken(s.Cm_Ende);
        EXPECT_EQ(sf.fenster->fragen.size(), fall.kurz ? 1u : 0u);
    }

    // A number outside the pickers is replaced only by a click on one.
    Schildfeld sf("\r\n\r\n\r\n 9\r\n" + leere_datei().substr(10));
    Schildedit& s = sf.oeffnen();
    klicken(s.HG[6]);
    EXPECT_EQ(rahmen(s), (std::vector<int>{6, 1, 1, 1, 1}));
    EXPECT_TRUE(editor::schildedit_geaendert(s));
    klicken(s.Cm_Speichern);
    EXPECT_EQ(sf.datei(), leer_ausser(4, " 6"));
}

TEST(SchildeditTest, SchliessenSpeichertNichtUndFragtNachAenderungen) {
    enum Weg { Beenden, Escape, Schliessfeld };
    enum Bearbeitung { Keine, Text, Bild, HinUndZurueck };
    const struct {
        Bearbeitung bearbeitung;
        Weg weg;
        std::optional<Antwort> antwort;  // none: no question
        bool offen;                      // the window stays
        std::string datei;
    } faelle[] = {
        {Keine, Beenden, std::nullopt, false, leere_datei()},
        {Keine, Escape, std::nullopt, false, leere_datei()},
        {HinUndZurueck, Beenden, std::nullopt, false, leere_datei()},
        {Text, Beenden, Antwort::Nein, false, leere_datei()},
        {Text, Escape, Antwort::Nein, false, leere_datei()},
        {Bild, Escape, Antwort::Abbrechen, true, leere_datei()},
        {Bild, Beenden, Antwort::Ja, false, leer_ausser(16, " 2")},
        {Text, Schliessfeld, Antwort::Ja, false, leer_ausser(1, "Neu")},
        {Text, Schliessfeld, Antwort::Abbrechen, true, leere_datei()},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.bearbeitung << " " << fall.weg);
        Schildfeld sf;
        Schildedit& s = sf.oeffnen();
        if (fall.bearbeitung == Text || fall.bearbeitung == HinUndZurueck) {
            klicken(s.Zeile[1]);
            tippen(s.fenster, QStringLiteral("Neu"));
        }
        if (fall.bearbeitung == HinUndZurueck)
            for (int i = 0; i < 3; ++i) taste(s.fenster, Qt::Key_Backspace);
        if (fall.bearbeitung == Bild) klicken(s.HG[20]);  // Heilung, holz(vermodert)
        if (fall.antwort) sf.fenster->antworten.push_back(*fall.antwort);

        if (fall.weg == Beenden) klicken(s.Cm_Ende);
        if (fall.weg == Escape) taste(s.fenster, Qt::Key_Escape);
        if (fall.weg == Schliessfeld) s.fenster->close();  // what the title bar's close box does

        ASSERT_EQ(sf.fenster->fragen.size(), fall.antwort ? 1u : 0u);
        if (fall.antwort) {
            EXPECT_EQ(sf.fenster->fragen[0], QStringLiteral("Änderungen an den Schildtexten von Feld 3 speichern?"));
        }
        EXPECT_EQ(s.fenster->isVisible(), fall.offen);
        EXPECT_EQ(sf.datei(), fall.datei);
        EXPECT_TRUE(sf.fenster->meldungen.empty());
    }
}

// A file that cannot be read is reported with its cause, shown empty and
// never made or written over on opening; saving asks first: "Nein" leaves it
// as it was, "Ja" replaces it, or says why it cannot be replaced.
TEST(SchildeditTest, UnlesbareDateiBleibtBisZurZustimmung) {
    enum Art { Zugriff, EA, Ordner, Pipe };
    struct Fall {
        Art art;
        const char* nummer;
    };
    for (const Fall f : {Fall{Zugriff, "Fehlernummer 70"}, Fall{EA, "Fehlernummer 57"}, Fall{Ordner, "Fehlernummer 75"},
                         Fall{Pipe, "Fehlernummer 54"}}) {
        SCOPED_TRACE(f.nummer);
        const bool datei = f.art == Zugriff || f.art == EA;
        const std::string alt = leer_ausser(1, "Alter Text");
        Schildfeld sf(datei ? std::optional<std::string>(alt) : std::nullopt);
        if (f.art == Ordner) fs::create_directory(sf.txts());
        if (f.art == Pipe) {
            ASSERT_EQ(::mkfifo(sf.txts().c_str(), 0644), 0);
        }
        std::optional<testhilfe::Dateiausfall> ausfall;
        if (f.art == Zugriff) ausfall.emplace("feld3.txts", EACCES);
        if (f.art == EA) ausfall.emplace("feld3.txts", EIO, std::vector{plattform::Dateischritt::lesen});
        auto unveraendert = [&] {
            if (datei) return sf.datei() == alt;
            return f.art == Ordner ? fs::is_directory(sf.txts()) : fs::is_fifo(sf.txts());
        };
        Schildedit& s = sf.oeffnen();
        auto& meldungen = sf.fenster->meldungen;
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_TRUE(meldungen[0].first.contains(QString::fromLatin1(f.nummer))) << meldungen[0].first.toStdString();
        EXPECT_TRUE(meldungen[0].first.contains(QStringLiteral("feld3.txts"))) << meldungen[0].first.toStdString();
        EXPECT_EQ(zeilen(s), std::vector<QString>(19));
        EXPECT_TRUE(unveraendert());

        klicken(s.Zeile[2]);
        tippen(s.fenster, QStringLiteral("Neu"));
        sf.fenster->antworten = {Antwort::Nein};
        klicken(s.Cm_Speichern);
        ASSERT_EQ(sf.fenster->fragen.size(), 1u);
        EXPECT_TRUE(sf.fenster->fragen[0].contains(QStringLiteral("Trotzdem speichern?")));
        EXPECT_TRUE(unveraendert());
        EXPECT_TRUE(editor::schildedit_geaendert(s));

        // A pipe's name is taken over by the file; a folder stays.
        sf.fenster->antworten = {Antwort::Ja};
        klicken(s.Cm_Speichern);
        if (f.art != Ordner) {
            EXPECT_EQ(meldungen.size(), 1u);
            EXPECT_NE(sf.datei().find("Neu"), std::string::npos);
            EXPECT_EQ(sf.datei().find("Alter Text"), std::string::npos);
            EXPECT_FALSE(editor::schildedit_geaendert(s));
        } else {
            ASSERT_EQ(meldungen.size(), 2u);
            EXPECT_TRUE(meldungen[1].first.contains(QString::fromLatin1(f.nummer))) << meldungen[1].first.toStdString();
            EXPECT_TRUE(meldungen[1].first.contains(QStringLiteral("unverändert")));
            EXPECT_TRUE(unveraendert());
        }
    }
}

TEST(SchildeditTest, EineDateiDieNichtEntstehenKann) {
    {
        Schildfeld sf;
        fs::remove_all(sf.txts().parent_path());  // after the editor opened the field
        Schildedit& s = sf.oeffnen();
        auto& meldungen = sf.fenster->meldungen;
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].second, TITEL);
        EXPECT_TRUE(meldungen[0].first.contains(QStringLiteral("feld3.txts"))) << meldungen[0].first.toStdString();
        EXPECT_TRUE(meldungen[0].first.contains(QStringLiteral("76"))) << meldungen[0].first.toStdString();
        EXPECT_EQ(zeilen(s), std::vector<QString>(19));
        EXPECT_EQ(rahmen(s), std::vector<int>(5, 1));

        // Saving fails, is reported and keeps the window and the edits.
        klicken(s.Zeile[2]);
        tippen(s.fenster, QStringLiteral("Text"));
        klicken(s.Cm_Speichern);
        ASSERT_EQ(meldungen.size(), 2u);
        EXPECT_TRUE(meldungen[1].first.contains(QStringLiteral("76"))) << meldungen[1].first.toStdString();
        EXPECT_TRUE(meldungen[1].first.contains(QStringLiteral("feld3.txts"))) << meldungen[1].first.toStdString();
        EXPECT_TRUE(s.fenster->isVisible());
        EXPECT_TRUE(editor::schildedit_geaendert(s));

        // "Ja" to the question saves, fails again and keeps the window; "Nein" closes it.
        sf.fenster->antworten = {Antwort::Ja, Antwort::Nein};
        klicken(s.Cm_Ende);
        EXPECT_EQ(meldungen.size(), 3u);
        EXPECT_TRUE(s.fenster->isVisible());
        klicken(s.Cm_Ende);
        EXPECT_EQ(sf.fenster->fragen.size(), 2u);
        EXPECT_FALSE(s.fenster->isVisible());
        EXPECT_FALSE(fs::exists(sf.txts()));
    }
}

}  // namespace
