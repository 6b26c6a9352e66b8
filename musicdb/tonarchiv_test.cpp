// The music-database editor driven by real key and mouse events on small game
// folders: the round trip, the text limits, lengths as m:ss and their
// checks, a new database, records beyond the end and beyond the table, the
// title that shows unsaved changes, the question on closing and a database
// that cannot be read.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "formats/musikdb.h"
#include "formats/text.h"
#include "musicdb/tonarchiv.h"
#include "basis/fehler.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/prozess.h"
#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record as raw bytes: both texts as given (Windows-1252), filled with blanks.
Bytes eintrag(std::string titel, std::string aus, std::int16_t laenge) {
    titel.resize(25, ' ');
    aus.resize(25, ' ');
    Bytes b(titel.begin(), titel.end());
    b.insert(b.end(), aus.begin(), aus.end());
    b.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(laenge) & 0xFF));
    b.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(laenge) >> 8));
    return b;
}

Bytes datei(std::initializer_list<Bytes> eintraege) {
    Bytes d;
    for (const Bytes& e : eintraege) d.insert(d.end(), e.begin(), e.end());
    return d;
}

Bytes eintrag_aus(const Bytes& d, int nr) {
    const auto anfang = d.begin() + static_cast<std::ptrdiff_t>((nr - 1) * 52);
    return Bytes(anfang, anfang + 52);
}

// The length line as the game's jukebox shows it: minutes with one leading blank, seconds in two digits.
QString jukebox_laenge(std::int16_t sekunden) {
    return QStringLiteral("Länge :") + QString::fromStdString(formate::zahl_zu_text(sekunden / 60)) + ':' +
           QStringLiteral("%1").arg(sekunden % 60, 2, 10, QLatin1Char('0'));
}

// A game folder with <musik>/tonarchiv and, if given, the database <musik>/<name>.
class Ordner {
public:
    explicit Ordner(const std::string& musik = "Musik") : musik_(musik) {
        fs::create_directories(pfad() / musik / "tonarchiv");
    }
    const fs::path& pfad() const { return temp_.pfad(); }
    fs::path programmordner() const { return pfad() / musik_ / "tonarchiv"; }
    void datenbank(const Bytes& b, const std::string& name = "musikdaten.dtb") { temp_.schreiben(musik_ + "/" + name, b); }
    Bytes lesen(const std::string& name = "musikdaten.dtb") const { return temp_.lesen(musik_ + "/" + name); }
    bool da(const std::string& name = "musikdaten.dtb") const { return fs::exists(pfad() / musik_ / name); }

private:
    testhilfe::TempOrdner temp_;
    std::string musik_;
};

// The editor's window on a game folder, shown; questions answered from
// `antworten` (Nein when empty) and recorded, messages recorded.
class Fenster {
public:
    explicit Fenster(const Ordner& o) {
        tonarchiv::Startoptionen s;
        s.programmordner = o.programmordner();
        s.fragen = [this](const QString& f) {
            fragen.push_back(f);
            if (antworten.empty()) return tonarchiv::Antwort::Nein;
            const tonarchiv::Antwort a = antworten.front();
            antworten.pop_front();
            return a;
        };
        s.meldung = [this](const QString& text, const QString&) { meldungen.push_back(text); };
        t_ = tonarchiv::tonarchiv_oeffnen(s);
        t_->fenster->show();
        t_->fenster->activateWindow();
        QApplication::processEvents();
    }
    tonarchiv::Tonarchiv& t() { return *t_; }
    QTableWidget* tabelle() { return t_->tabelle; }
    // The text of the cell of record nr (1 to 19) in column s.
    QString text(int nr, int s) const { return t_->tabelle->item(nr - 1, s)->text(); }
    QString titel() const { return t_->fenster->windowTitle(); }
    // A click on the cell, F2, the text typed over what it held; Enter (and
    // the editor closed) unless `offen_lassen`.
    void tippen(int nr, int s, const QString& text, bool offen_lassen = false) {
        QTableWidget* t = t_->tabelle;
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier,
                          t->visualItemRect(t->item(nr - 1, s)).center());
        ASSERT_EQ(t->currentRow(), nr - 1);
        ASSERT_EQ(t->currentColumn(), s);
        QTest::keyClick(t, Qt::Key_F2);
        auto* k = qobject_cast<QLineEdit*>(t->indexWidget(t->currentIndex()));
        ASSERT_NE(k, nullptr);
        QTest::keyClick(k, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(k, Qt::Key_Delete);
        for (const QChar z : text) {
            // A key of the keyboard for ASCII, otherwise a key that only carries its character.
            if (z.unicode() < 0x80) QTest::keyClick(k, static_cast<char>(z.unicode()));
            else QTest::sendKeyEvent(QTest::Click, k, Qt::Key_unknown, QString(z), Qt::NoModifier);
        }
        if (offen_lassen) return;
        QTest::keyClick(k, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view takes the text in a posted call
        ASSERT_EQ(t->indexWidget(t->currentIndex()), nullptr);
    }
    // Ctrl+S where the focus is in the window.
    void speichern() {
        QWidget* ziel = QApplication::focusWidget();
        ASSERT_NE(ziel, nullptr);
        ASSERT_EQ(ziel->window(), t_->fenster);
        QTest::keyClick(ziel, Qt::Key_S, Qt::ControlModifier);
    }

    std::deque<tonarchiv::Antwort> antworten;
    std::vector<QString> fragen;
    std::vector<QString> meldungen;

private:
    std::unique_ptr<tonarchiv::Tonarchiv> t_;
};

using tonarchiv::AUS;
using tonarchiv::DATEI;
using tonarchiv::LAENGE;
using tonarchiv::TITEL;

const QString OHNE_STERN = QStringLiteral("Musikdaten Editor");
const QString MIT_STERN = QStringLiteral("Musikdaten Editor *");

// Records not edited stay byte for byte, leading blanks, bytes behind the
// nineteenth record and all; an edited record is written as the reader gives it back.
TEST(Tonarchiv, RundgangUnveraendertBisAufDasGeaenderte) {
    // Folder and file in other letter case than the program names them.
    Ordner o("musik");
    Bytes vorher = datei({eintrag("  Erster Gang", " Morvandel", 185),
                          eintrag("Sch\xF6ne Gr\xFC\xDF" "e", "Lieder \x80", 59),
                          eintrag(std::string(25, 'W'), "", 32767)});
    for (int n = 4; n <= 21; ++n) {
        const Bytes e = eintrag("Nr " + std::to_string(n), "", static_cast<std::int16_t>(n));
        vorher.insert(vorher.end(), e.begin(), e.end());
    }
    vorher.push_back(0x1A);
    o.datenbank(vorher, "MusikDaten.DTB");
    Fenster f(o);
    EXPECT_EQ(f.tabelle()->rowCount(), 19);
    EXPECT_EQ(f.text(1, DATEI), "top-fld.mid");
    EXPECT_EQ(f.text(1, TITEL), "Erster Gang");
    EXPECT_EQ(f.text(1, AUS), "Morvandel");
    EXPECT_EQ(f.text(1, LAENGE), "3:05");
    EXPECT_EQ(f.text(2, TITEL), QStringLiteral("Schöne Grüße"));
    EXPECT_EQ(f.text(2, AUS), QStringLiteral("Lieder €"));
    EXPECT_EQ(f.text(2, LAENGE), "0:59");
    EXPECT_EQ(f.text(3, LAENGE), "546:07");
    EXPECT_EQ(f.text(19, TITEL), "Nr 19");
    EXPECT_EQ(f.titel(), OHNE_STERN);
    EXPECT_TRUE(f.meldungen.empty());

    f.speichern();  // nothing edited: nothing written
    EXPECT_EQ(o.lesen("MusikDaten.DTB"), vorher);
    f.tippen(1, TITEL, "Erster Gang");  // what it holds: no change
    EXPECT_EQ(f.titel(), OHNE_STERN);
    f.tippen(2, AUS, QStringLiteral("Lieder €!"));
    EXPECT_EQ(f.titel(), MIT_STERN);
    f.speichern();
    EXPECT_EQ(f.titel(), OHNE_STERN);
    Bytes erwartet = vorher;
    const Bytes zwei = eintrag("Sch\xF6ne Gr\xFC\xDF" "e", "Lieder \x80!", 59);
    std::copy(zwei.begin(), zwei.end(), erwartet.begin() + 52);
    EXPECT_EQ(o.lesen("MusikDaten.DTB"), erwartet);
    EXPECT_FALSE(o.da());  // no second file in the name as the program writes it
    EXPECT_TRUE(f.meldungen.empty());
}

TEST(Tonarchiv, FuenfundzwanzigZeichenOhneLeerzeichen) {
    Ordner o;
    Fenster f(o);
    f.tippen(1, TITEL, QString(26, 'x'));  // the 26th cannot be typed
    f.tippen(1, AUS, QStringLiteral("ÄÖÜäöüß") + QString(18, 'y'));
    EXPECT_EQ(f.text(1, TITEL), QString(25, 'x'));
    f.tippen(1, AUS, QStringLiteral("→"));  // no character of the file's code: refused, nothing left
    EXPECT_EQ(f.text(1, AUS), QString());
    f.tippen(1, AUS, QStringLiteral("ÄÖÜäöüß") + QString(18, 'y'));
    f.speichern();
    EXPECT_EQ(o.lesen(), eintrag(std::string(25, 'x'), "\xC4\xD6\xDC\xE4\xF6\xFC\xDF" + std::string(18, 'y'), 0));
}

// A length is typed as seconds or as m:ss and shown as m:ss; one that is no
// whole number of seconds from 0 to 32767 (a negative one too) is refused
// with the same message and leaves the record as it was.
TEST(Tonarchiv, LaengeAlsMinutenUndSekunden) {
    const struct {
        const char* text;
        std::optional<std::int16_t> laenge;
        const char* gezeigt;
    } faelle[] = {
        {"200", 200, "3:20"},        {"3:20", 200, "3:20"},     {" 95 ", 95, "1:35"},       {"+12", 12, "0:12"},
        {"200,5", 200, "3:20"},      {"201.5", 202, "3:22"},    {",5", 0, "0:00"},          {"0:59", 59, "0:59"},
        {"10:00", 600, "10:00"},     {"546:07", 32767, "546:07"}, {"32767,4", 32767, "546:07"}, {"0", 0, "0:00"},
        {"-7", std::nullopt, ""},    {"-2,5", std::nullopt, ""}, {"-0,4", std::nullopt, ""}, {"-32768", std::nullopt, ""},
        {"", std::nullopt, ""},      {"drei", std::nullopt, ""}, {"12a", std::nullopt, ""},  {"1.2.3", std::nullopt, ""},
        {"1e3", std::nullopt, ""},   {"-", std::nullopt, ""},   {"32767,5", std::nullopt, ""}, {"546:08", std::nullopt, ""},
        {"1:60", std::nullopt, ""},  {"1:5", std::nullopt, ""}, {":20", std::nullopt, ""},  {"3:", std::nullopt, ""},
        {"-1:00", std::nullopt, ""}, {"99999999999999999999", std::nullopt, ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        Ordner o;
        o.datenbank(eintrag("Lied", "", 7));
        Fenster f(o);
        f.tippen(1, LAENGE, QString::fromUtf8(fall.text));
        if (fall.laenge) {
            EXPECT_EQ(f.text(1, LAENGE), QString::fromUtf8(fall.gezeigt));
            EXPECT_TRUE(f.meldungen.empty());
            EXPECT_EQ(f.titel(), *fall.laenge == 7 ? OHNE_STERN : MIT_STERN);
            f.speichern();
            EXPECT_EQ(o.lesen(), eintrag("Lied", "", *fall.laenge));
            continue;
        }
        // Refused: the record keeps its length, and why.
        ASSERT_EQ(f.meldungen.size(), 1u);
        EXPECT_TRUE(f.meldungen[0].contains(QStringLiteral("ganze Zahl von 0 bis 32767"))) << f.meldungen[0].toStdString();
        EXPECT_TRUE(f.meldungen[0].contains(QStringLiteral("Eintrag 1 bleibt 0:07"))) << f.meldungen[0].toStdString();
        EXPECT_EQ(f.text(1, LAENGE), "0:07");
        EXPECT_EQ(f.titel(), OHNE_STERN);
        f.tippen(1, LAENGE, "0:05");
        f.speichern();
        EXPECT_EQ(o.lesen(), eintrag("Lied", "", 5));
    }
}

TEST(Tonarchiv, ZweihundertSekundenSindInDerMusikboxDreiMinutenZwanzig) {
    Ordner o;
    Fenster f(o);
    f.tippen(1, LAENGE, "200");
    f.speichern();
    const auto [e, fehler] = formate::musikeintrag_lesen(o.pfad() / "Musik" / "musikdaten.dtb", 1);
    ASSERT_FALSE(fehler);
    EXPECT_EQ(e.Laenge, 200);
    EXPECT_EQ(jukebox_laenge(e.Laenge), QStringLiteral("Länge : 3:20"));
}

// A negative length of an old file shows as 0:00 and stays in the file
// until the length is edited; the rest of its record can be edited.
TEST(Tonarchiv, NegativeLaengeEinerAltenDatei) {
    Ordner o;
    o.datenbank(datei({eintrag("Alt", "", -75), eintrag("Zwei", "", -1)}));
    Fenster f(o);
    EXPECT_EQ(f.text(1, LAENGE), "0:00");
    EXPECT_EQ(f.text(2, LAENGE), "0:00");
    f.tippen(1, LAENGE, "0:00");  // the text it showed: no change
    f.tippen(1, TITEL, "Neu");
    f.speichern();
    EXPECT_EQ(o.lesen(), datei({eintrag("Neu", "", -75), eintrag("Zwei", "", -1)}));
    f.tippen(2, LAENGE, "0:01");
    f.speichern();
    EXPECT_EQ(o.lesen(), datei({eintrag("Neu", "", -75), eintrag("Zwei", "", 1)}));
    EXPECT_TRUE(f.meldungen.empty());
}

TEST(Tonarchiv, NeueDatenbankLeerAngelegt) {
    Ordner o;
    ASSERT_FALSE(o.da());
    Fenster f(o);
    ASSERT_TRUE(o.da());
    EXPECT_TRUE(o.lesen().empty());
    EXPECT_EQ(f.text(1, TITEL), "");
    EXPECT_EQ(f.text(1, LAENGE), "0:00");
    f.tippen(1, TITEL, "Erster Gang");
    f.speichern();
    EXPECT_EQ(o.lesen(), eintrag("Erster Gang", "", 0));
    EXPECT_TRUE(f.meldungen.empty());
}

// A save killed before its rename: opening removes its temporary file beside
// the database (in the music folder of any letter case) and keeps one whose
// writer runs.
TEST(Tonarchiv, OeffnenEntferntWasEinGetoetetesSpeichernLiess) {
    Ordner o("MUSIK");
    o.datenbank(eintrag("Eins", "", 1));
    const std::string liegengeblieben = testhilfe::tempname("musikdaten.dtb", testhilfe::beendeter_prozess());
    const std::string im_schreiben = testhilfe::tempname("musikdaten.dtb", ::getpid());
    o.datenbank({}, liegengeblieben);
    o.datenbank({}, im_schreiben);
    Fenster f(o);
    EXPECT_EQ(f.text(1, TITEL), "Eins");
    EXPECT_FALSE(o.da(liegengeblieben));
    EXPECT_TRUE(o.da(im_schreiben));
}

TEST(Tonarchiv, EintraegeHinterDemEnde) {
    Ordner o;
    // The second record cut short: its missing bytes read as blanks and length 0.
    Bytes d = eintrag("Eins", "", 60);
    const Bytes zwei = eintrag("Zwei", "Z", 0x0102);
    d.insert(d.end(), zwei.begin(), zwei.begin() + 30);
    o.datenbank(d);
    Fenster f(o);
    EXPECT_EQ(f.text(2, TITEL), "Zwei");
    EXPECT_EQ(f.text(2, AUS), "Z");
    EXPECT_EQ(f.text(2, LAENGE), "0:00");
    EXPECT_EQ(f.text(3, DATEI), "ff6-dayafter.mid");
    EXPECT_EQ(f.text(3, TITEL), "");
    EXPECT_EQ(f.text(3, LAENGE), "0:00");
    // Record 5 written: the record cut short and the gap are filled as empty records.
    f.tippen(5, TITEL, QStringLiteral("Fünf"));
    f.speichern();
    EXPECT_EQ(o.lesen(), datei({eintrag("Eins", "", 60), eintrag("Zwei", "Z", 0), eintrag("", "", 0),
                                eintrag("", "", 0), eintrag("F\xFCnf", "", 0)}));
}

// The table holds the nineteen tunes, each with its file name; the records
// beyond them stay as they are whatever is saved.
TEST(Tonarchiv, NeunzehnZeilenUndDahinterBleibtAlles) {
    Ordner o;
    Bytes vorher;
    for (int n = 1; n <= 25; ++n) {
        const Bytes e = eintrag("T" + std::to_string(n), "W", static_cast<std::int16_t>(n));
        vorher.insert(vorher.end(), e.begin(), e.end());
    }
    vorher.push_back(0);
    o.datenbank(vorher);
    Fenster f(o);
    ASSERT_EQ(f.tabelle()->rowCount(), 19);
    for (int n = 1; n <= 19; ++n) {
        EXPECT_EQ(f.text(n, DATEI), QString::fromLatin1(tonarchiv::dateiname(n))) << n;
        EXPECT_EQ(f.text(n, TITEL), QStringLiteral("T%1").arg(n));
        EXPECT_TRUE(f.tabelle()->item(n - 1, DATEI)->flags() & Qt::ItemIsEnabled);
        EXPECT_FALSE(f.tabelle()->item(n - 1, DATEI)->flags() & Qt::ItemIsEditable);
    }
    EXPECT_EQ(f.text(19, DATEI), "sw-theme.mid");
    f.tippen(19, LAENGE, "1:00");
    f.speichern();
    Bytes erwartet = vorher;
    const Bytes neu = eintrag("T19", "W", 60);
    std::copy(neu.begin(), neu.end(), erwartet.begin() + 18 * 52);
    EXPECT_EQ(o.lesen(), erwartet);
    EXPECT_EQ(eintrag_aus(o.lesen(), 20), eintrag("T20", "W", 20));
    // Every row and column in view, nothing cut off: the window holds the whole table.
    QTableWidget* t = f.tabelle();
    EXPECT_TRUE(t->viewport()->rect().contains(t->visualItemRect(t->item(18, LAENGE))));
    EXPECT_TRUE(f.t().fenster->rect().contains(t->geometry()));
    EXPECT_TRUE(f.t().fenster->rect().contains(f.t().cm_speichern->geometry()));
}

// The title shows unsaved changes on every edit; Ctrl+S saves wherever the
// focus is, also while a cell is still being typed into, and so does "Speichern".
TEST(Tonarchiv, TitelUndSpeichernWoDerFokusIst) {
    Ordner o;
    o.datenbank(eintrag("Alt", "", 7));
    Fenster f(o);
    EXPECT_EQ(f.titel(), OHNE_STERN);
    f.tippen(1, TITEL, "Neu", true);  // still open
    EXPECT_EQ(QApplication::focusWidget()->metaObject()->className(), std::string("QLineEdit"));
    f.speichern();
    EXPECT_EQ(o.lesen(), eintrag("Neu", "", 7));
    EXPECT_EQ(f.titel(), OHNE_STERN);
    f.tippen(1, TITEL, "Alt");
    EXPECT_EQ(f.titel(), MIT_STERN);
    f.tippen(1, TITEL, "Neu");  // back to what the file holds
    EXPECT_EQ(f.titel(), OHNE_STERN);
    f.tippen(1, AUS, "Werk");
    QTest::mouseClick(f.t().cm_speichern, Qt::LeftButton);
    EXPECT_EQ(o.lesen(), eintrag("Neu", "Werk", 7));
    EXPECT_EQ(f.titel(), OHNE_STERN);
    EXPECT_TRUE(f.fragen.empty());
}

TEST(Tonarchiv, SchliessenFragtNachAenderungen) {
    using tonarchiv::Antwort;
    const struct {
        const char* name;
        bool aendern;
        bool offen;  // the cell is still being typed into
        std::optional<Antwort> antwort;  // none: no question
        bool zu;
        const char* gespeichert;  // the title in the file afterwards
    } faelle[] = {
        {"ohne Aenderung", false, false, std::nullopt, true, "Alt"},
        {"Nein", true, false, Antwort::Nein, true, "Alt"},
        {"Abbrechen", true, false, Antwort::Abbrechen, false, "Alt"},
        {"Ja", true, false, Antwort::Ja, true, "Neu"},
        {"Ja, noch beim Tippen", true, true, Antwort::Ja, true, "Neu"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Ordner o;
        o.datenbank(eintrag("Alt", "", 7));
        Fenster f(o);
        if (fall.aendern) f.tippen(1, TITEL, "Neu", fall.offen);
        if (fall.antwort) f.antworten.push_back(*fall.antwort);
        EXPECT_EQ(f.t().fenster->close(), fall.zu);
        ASSERT_EQ(f.fragen.size(), fall.antwort ? 1u : 0u);
        if (fall.antwort) {
            EXPECT_EQ(f.fragen[0], QStringLiteral("Änderungen an der Musikdatenbank speichern?"));
        }
        EXPECT_EQ(o.lesen(), eintrag(fall.gespeichert, "", 7));
        if (!fall.zu) {
            EXPECT_EQ(f.text(1, TITEL), "Neu");
            EXPECT_EQ(f.titel(), MIT_STERN);
        }
    }
}

TEST(Tonarchiv, FehlgeschlagenesSchreibenGemeldet) {
    Ordner o;
    o.datenbank(eintrag("Alt", "", 7));
    Fenster f(o);
    fs::remove_all(o.pfad() / "Musik");
    f.tippen(1, TITEL, "Neu");
    f.speichern();
    ASSERT_EQ(f.meldungen.size(), 1u);
    EXPECT_TRUE(f.meldungen[0].contains(QStringLiteral("Fehlernummer 76")));
    EXPECT_TRUE(f.meldungen[0].contains(QStringLiteral("Nichts wurde geschrieben")));
    EXPECT_EQ(f.text(1, TITEL), "Neu");
    EXPECT_EQ(f.titel(), MIT_STERN);
}

// Nineteen records and two bytes behind them: what a database that cannot be
// read holds, to be found unchanged afterwards.
Bytes neunzehn() {
    Bytes d;
    for (int n = 1; n <= 19; ++n) {
        const Bytes e = eintrag("Titel " + std::to_string(n), "Werk", static_cast<std::int16_t>(n * 10));
        d.insert(d.end(), e.begin(), e.end());
    }
    d.push_back(0x1A);
    d.push_back(0x00);
    return d;
}

using S = plattform::Dateischritt;
using testhilfe::LESEFEHLER;
using testhilfe::Lesefehler;

// The names in the music folder besides the program's own: no temporary file left behind.
std::vector<std::string> musikordner(const Ordner& o) {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(o.pfad() / "Musik"))
        if (e.path().filename() != "tonarchiv") namen.push_back(e.path().filename().string());
    return namen;
}

// A database that cannot be read is reported with its own cause, never as
// missing, and is never written over: not on opening, not by a save with
// nothing edited, not by a save whose second reading fails.
TEST(Tonarchiv, UnlesbareDatenbankBleibtUnveraendert) {
    for (const Lesefehler& l : LESEFEHLER) {
        SCOPED_TRACE(l.name);
        Ordner o;
        const fs::path db = o.pfad() / "Musik" / "musikdaten.dtb";
        std::optional<testhilfe::Dateiausfall> ausfall;
        if (l.fehlernummer) o.datenbank(neunzehn());
        ASSERT_TRUE(testhilfe::unlesbar_machen(db, l, ausfall));
        const QString nummer = QStringLiteral("Fehlernummer %1").arg(l.nummer);
        const QString worte = QString::fromUtf8(plattform::fehler_beschreibung(plattform::Fehler::aus_nummer(l.nummer)));
        Fenster f(o);
        ASSERT_EQ(f.meldungen.size(), 1u);
        EXPECT_TRUE(f.meldungen[0].startsWith(QStringLiteral("Musik\\musikdaten.dtb konnte nicht gelesen werden")))
            << f.meldungen[0].toStdString();
        EXPECT_TRUE(f.meldungen[0].contains(nummer)) << f.meldungen[0].toStdString();
        EXPECT_TRUE(f.meldungen[0].contains(worte)) << f.meldungen[0].toStdString();
        EXPECT_EQ(f.text(1, TITEL), "");

        f.speichern();  // nothing typed: nothing asked, nothing written
        EXPECT_TRUE(f.fragen.empty());
        EXPECT_EQ(f.meldungen.size(), 1u);

        // Typed and agreed: the save reads the file again, fails, and writes nothing.
        f.tippen(2, TITEL, "Neu");
        f.antworten.push_back(tonarchiv::Antwort::Ja);
        f.speichern();
        ASSERT_EQ(f.fragen.size(), 1u);
        EXPECT_TRUE(f.fragen[0].startsWith(QStringLiteral("Musik\\musikdaten.dtb konnte beim Öffnen nicht gelesen werden")))
            << f.fragen[0].toStdString();
        EXPECT_TRUE(f.fragen[0].contains(QStringLiteral("überschreiben"))) << f.fragen[0].toStdString();
        ASSERT_EQ(f.meldungen.size(), 2u);
        EXPECT_TRUE(f.meldungen[1].contains(nummer)) << f.meldungen[1].toStdString();
        EXPECT_TRUE(f.meldungen[1].contains(worte)) << f.meldungen[1].toStdString();
        EXPECT_TRUE(f.meldungen[1].contains(QStringLiteral("Nichts wurde geschrieben"))) << f.meldungen[1].toStdString();
        EXPECT_EQ(f.text(2, TITEL), "Neu");
        EXPECT_EQ(f.titel(), MIT_STERN);

        ausfall.reset();
        if (l.fehlernummer) {
            EXPECT_EQ(o.lesen(), neunzehn());
        } else if (l.ordner) {
            EXPECT_TRUE(fs::is_directory(db));
            EXPECT_TRUE(fs::is_empty(db));
        } else {
            EXPECT_TRUE(fs::is_fifo(db));
        }
        EXPECT_EQ(musikordner(o), std::vector<std::string>{"musikdaten.dtb"});
    }
}

// A database that could not be read when the window opened (it is readable
// again by the time it is saved) is written over only when the user edited
// a record and agreed; otherwise every byte stays. Agreed, only the edited
// record changes: the others and the bytes behind them stay as they were.
TEST(Tonarchiv, NichtGeleseneDatenbankNurMitZustimmungUeberschrieben) {
    using tonarchiv::Antwort;
    const struct {
        const char* name;
        bool tippen;
        bool schliessen;                 // the window is closed instead of Ctrl+S
        std::optional<Antwort> antwort;  // none: no question
        bool geschrieben;
    } faelle[] = {
        {"nichts getippt", false, false, std::nullopt, false},
        {"Nein", true, false, Antwort::Nein, false},
        {"Abbrechen", true, false, Antwort::Abbrechen, false},
        {"Ja", true, false, Antwort::Ja, true},
        {"beim Schliessen nichts getippt", false, true, std::nullopt, false},
        {"beim Schliessen Nein", true, true, Antwort::Nein, false},
        {"beim Schliessen Abbrechen", true, true, Antwort::Abbrechen, false},
        {"beim Schliessen Ja", true, true, Antwort::Ja, true},
    };
    for (const Lesefehler& l : LESEFEHLER) {
        if (!l.fehlernummer) continue;
        for (const auto& fall : faelle) {
            SCOPED_TRACE(std::string(l.name) + ", " + fall.name);
            Ordner o;
            o.datenbank(neunzehn());
            std::optional<Fenster> f;
            {
                testhilfe::Dateiausfall ausfall("musikdaten.dtb", l.fehlernummer, {l.schritt});
                f.emplace(o);
                EXPECT_GT(ausfall.getroffen(), 0);
            }
            ASSERT_EQ(f->meldungen.size(), 1u);
            if (fall.tippen) {
                f->tippen(1, TITEL, "Neu");
                f->tippen(1, LAENGE, "7");
            }
            if (fall.antwort) f->antworten.push_back(*fall.antwort);
            if (fall.schliessen) {
                EXPECT_EQ(f->t().fenster->close(), fall.antwort != Antwort::Abbrechen);
            } else {
                f->speichern();
            }
            ASSERT_EQ(f->fragen.size(), fall.antwort ? 1u : 0u);
            if (fall.antwort) {
                EXPECT_TRUE(f->fragen[0].startsWith(QStringLiteral("Musik\\musikdaten.dtb konnte beim Öffnen nicht")))
                    << f->fragen[0].toStdString();
                EXPECT_TRUE(f->fragen[0].contains(QStringLiteral("Fehlernummer %1").arg(l.nummer)));
            }
            EXPECT_EQ(f->meldungen.size(), 1u);
            Bytes erwartet = neunzehn();
            if (fall.geschrieben) {
                const Bytes neu = eintrag("Neu", "", 7);
                std::copy(neu.begin(), neu.end(), erwartet.begin());
            }
            EXPECT_EQ(o.lesen(), erwartet);
            EXPECT_EQ(f->titel(), fall.tippen && !fall.geschrieben ? MIT_STERN : OHNE_STERN);
            EXPECT_EQ(musikordner(o), std::vector<std::string>{"musikdaten.dtb"});
        }
    }
}

}  // namespace
