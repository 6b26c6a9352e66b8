// The music-database editor driven by real key and mouse events on small game
// folders: the round trip, the text limits, the length box, stepping with
// "vor" and "zurück", a new database, records beyond the end, the highest
// record, the question on closing and a database that cannot be read.
#include <QLineEdit>
#include <QPushButton>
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
    }
    tonarchiv::Tonarchiv& t() { return *t_; }
    QString text(int i) const { return t_->Text1[static_cast<std::size_t>(i)]->text(); }
    // Replaces the text of box i by typing: select all, then the keys.
    void tippen(int i, const QString& text) {
        QLineEdit* k = t_->Text1[static_cast<std::size_t>(i)];
        k->setFocus();
        QTest::keyClick(k, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) QTest::keyClick(k, Qt::Key_Delete);
        for (const QChar z : text) {
            // A key of the keyboard for ASCII, otherwise a key that only carries its character.
            if (z.unicode() < 0x80) QTest::keyClick(k, static_cast<char>(z.unicode()));
            else QTest::sendKeyEvent(QTest::Click, k, Qt::Key_unknown, QString(z), Qt::NoModifier);
        }
    }
    void vor() { QTest::mouseClick(t_->cm_vor, Qt::LeftButton); }
    void zurueck() { QTest::mouseClick(t_->cm_back, Qt::LeftButton); }

    std::deque<tonarchiv::Antwort> antworten;
    std::vector<QString> fragen;
    std::vector<QString> meldungen;

private:
    std::unique_ptr<tonarchiv::Tonarchiv> t_;
};

enum { NUMMER = 0, DATEINAME = 1, TITEL = 2, AUS = 3, LAENGE = 4 };

TEST(Tonarchiv, RundgangUnveraendertBisAufFuehrendeLeerzeichen) {
    // Folder and file in other letter case than the program names them.
    Ordner o("musik");
    const Bytes vorher = datei({eintrag("  Erster Gang", " Morvandel", 185),
                                eintrag("Sch\xF6ne Gr\xFC\xDF" "e", "Lieder \x80", -7),
                                eintrag(std::string(25, 'W'), "", 32767)});
    o.datenbank(vorher, "MusikDaten.DTB");
    Fenster f(o);
    EXPECT_EQ(f.text(NUMMER), "1");
    EXPECT_EQ(f.text(DATEINAME), "top-fld.mid");
    EXPECT_EQ(f.text(TITEL), "Erster Gang");
    EXPECT_EQ(f.text(AUS), "Morvandel");
    EXPECT_EQ(f.text(LAENGE), "185");
    f.vor();
    EXPECT_EQ(f.text(TITEL), QStringLiteral("Schöne Grüße"));
    EXPECT_EQ(f.text(AUS), QStringLiteral("Lieder €"));
    EXPECT_EQ(f.text(LAENGE), "-7");
    f.vor();
    f.vor();
    EXPECT_EQ(f.text(NUMMER), "4");
    EXPECT_TRUE(f.meldungen.empty());

    const Bytes nachher = o.lesen("MusikDaten.DTB");
    ASSERT_EQ(nachher.size(), 3u * 52);
    EXPECT_EQ(eintrag_aus(nachher, 1), eintrag("Erster Gang", "Morvandel", 185));
    EXPECT_EQ(eintrag_aus(nachher, 2), eintrag_aus(vorher, 2));
    EXPECT_EQ(eintrag_aus(nachher, 3), eintrag_aus(vorher, 3));
    EXPECT_FALSE(o.da());  // no second file in the name as the program writes it
}

TEST(Tonarchiv, FuenfundzwanzigZeichenOhneLeerzeichen) {
    Ordner o;
    Fenster f(o);
    f.tippen(TITEL, QString(26, 'x'));  // the 26th cannot be typed
    f.tippen(AUS, QStringLiteral("ÄÖÜäöüß") + QString(18, 'y'));
    EXPECT_EQ(f.text(TITEL), QString(25, 'x'));
    f.tippen(AUS, QStringLiteral("→"));  // no character of the file's code: refused
    EXPECT_EQ(f.text(AUS), QStringLiteral("ÄÖÜäöüß") + QString(18, 'y'));
    f.vor();
    EXPECT_EQ(o.lesen(), eintrag(std::string(25, 'x'), "\xC4\xD6\xDC\xE4\xF6\xFC\xDF" + std::string(18, 'y'), 0));
}

TEST(Tonarchiv, ZweihundertSekundenSindDreiMinutenZwanzig) {
    Ordner o;
    Fenster f(o);
    f.tippen(LAENGE, "200");
    f.vor();
    const auto [e, fehler] = formate::musikeintrag_lesen(o.pfad() / "Musik" / "musikdaten.dtb", 1);
    ASSERT_FALSE(fehler);
    EXPECT_EQ(e.Laenge, 200);
    EXPECT_EQ(jukebox_laenge(e.Laenge), QStringLiteral("Länge : 3:20"));
    f.zurueck();
    EXPECT_EQ(f.text(NUMMER), "1");
    EXPECT_EQ(f.text(LAENGE), "200");
}

TEST(Tonarchiv, LaengeGerundetOderNichtGeschrieben) {
    const struct {
        const char* text;
        std::optional<std::int16_t> laenge;
    } faelle[] = {
        {" 95 ", 95},          {"+12", 12},          {"200,5", 200},       {"201.5", 202},
        {"-2,5", -2},          {"-0,4", 0},          {",5", 0},            {"32767,4", 32767},
        {"-32768,5", -32768},  {"", std::nullopt},   {"drei", std::nullopt}, {"12a", std::nullopt},
        {"1.2.3", std::nullopt}, {"1e3", std::nullopt}, {"-", std::nullopt}, {"32767,5", std::nullopt},
        {"-32769", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        Ordner o;
        Fenster f(o);
        f.tippen(TITEL, "Lied");
        f.tippen(LAENGE, QString::fromUtf8(fall.text));
        f.vor();
        if (fall.laenge) {
            EXPECT_EQ(o.lesen(), eintrag("Lied", "", *fall.laenge));
            EXPECT_EQ(f.text(NUMMER), "2");
            EXPECT_TRUE(f.meldungen.empty());
            continue;
        }
        // Not written, the record stays shown with its texts, the box marked, and why.
        EXPECT_TRUE(o.lesen().empty());
        EXPECT_EQ(f.text(NUMMER), "1");
        EXPECT_EQ(f.text(TITEL), "Lied");
        EXPECT_TRUE(tonarchiv::laenge_markiert(f.t()));
        ASSERT_EQ(f.meldungen.size(), 1u);
        EXPECT_TRUE(f.meldungen[0].contains(QStringLiteral("ganze Zahl von -32768 bis 32767")));
        f.zurueck();  // on record 1: nothing, no second message
        EXPECT_EQ(f.meldungen.size(), 1u);
        f.tippen(LAENGE, "5");
        EXPECT_FALSE(tonarchiv::laenge_markiert(f.t()));
        f.vor();
        EXPECT_EQ(o.lesen(), eintrag("Lied", "", 5));
        EXPECT_EQ(f.text(NUMMER), "2");
    }
}

TEST(Tonarchiv, ZurueckAufEintragEinsTutNichts) {
    Ordner o;
    o.datenbank(eintrag("Eins", "", 1));
    Fenster f(o);
    f.tippen(TITEL, "Neu");
    f.zurueck();
    EXPECT_EQ(f.text(NUMMER), "1");
    EXPECT_EQ(f.text(TITEL), "Neu");
    EXPECT_EQ(o.lesen(), eintrag("Eins", "", 1));
    // From record 2 it writes record 2 and shows record 1.
    f.vor();
    f.tippen(TITEL, "Zwei");
    f.zurueck();
    EXPECT_EQ(f.text(NUMMER), "1");
    EXPECT_EQ(f.text(TITEL), "Neu");
    EXPECT_EQ(o.lesen(), datei({eintrag("Neu", "", 1), eintrag("Zwei", "", 0)}));
}

TEST(Tonarchiv, NeueDatenbankLeerAngelegt) {
    Ordner o;
    ASSERT_FALSE(o.da());
    Fenster f(o);
    ASSERT_TRUE(o.da());
    EXPECT_TRUE(o.lesen().empty());
    EXPECT_EQ(f.text(TITEL), "");
    EXPECT_EQ(f.text(LAENGE), "0");
    f.tippen(TITEL, "Erster Gang");
    f.vor();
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
    EXPECT_EQ(f.text(TITEL), "Eins");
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
    f.vor();
    EXPECT_EQ(f.text(TITEL), "Zwei");
    EXPECT_EQ(f.text(AUS), "Z");
    EXPECT_EQ(f.text(LAENGE), "0");
    f.vor();
    EXPECT_EQ(f.text(NUMMER), "3");
    EXPECT_EQ(f.text(DATEINAME), "ff6-dayafter.mid");
    EXPECT_EQ(f.text(TITEL), "");
    EXPECT_EQ(f.text(AUS), "");
    EXPECT_EQ(f.text(LAENGE), "0");
    f.vor();
    EXPECT_EQ(o.lesen(), datei({eintrag("Eins", "", 60), eintrag("Zwei", "Z", 0), eintrag("", "", 0)}));
}

TEST(Tonarchiv, Eintrag255IstDerHoechste) {
    Ordner o;
    Fenster f(o);
    tonarchiv::laden(f.t(), 19);
    EXPECT_EQ(f.text(DATEINAME), "sw-theme.mid");
    f.vor();
    EXPECT_EQ(f.text(NUMMER), "20");
    EXPECT_EQ(f.text(DATEINAME), "");
    tonarchiv::laden(f.t(), 255);
    f.tippen(TITEL, "Zuletzt");
    f.tippen(LAENGE, "2,5");
    f.vor();  // writes record 255 and shows it again as stored
    EXPECT_EQ(f.text(NUMMER), "255");
    EXPECT_EQ(f.text(TITEL), "Zuletzt");
    EXPECT_EQ(f.text(LAENGE), "2");
    const Bytes d = o.lesen();
    ASSERT_EQ(d.size(), 255u * 52);
    EXPECT_EQ(eintrag_aus(d, 255), eintrag("Zuletzt", "", 2));
    EXPECT_EQ(eintrag_aus(d, 100), eintrag("", "", 0));
}

TEST(Tonarchiv, SchliessenFragtNachAenderungen) {
    using tonarchiv::Antwort;
    const struct {
        const char* name;
        bool aendern;
        std::optional<Antwort> antwort;  // none: no question
        const char* laenge;
        bool zu;
        const char* gespeichert;  // the title in the file afterwards
    } faelle[] = {
        {"ohne Aenderung", false, std::nullopt, "7", true, "Alt"},
        {"Nein", true, Antwort::Nein, "7", true, "Alt"},
        {"Abbrechen", true, Antwort::Abbrechen, "7", false, "Alt"},
        {"Ja", true, Antwort::Ja, "7", true, "Neu"},
        {"Ja mit falscher Laenge", true, Antwort::Ja, "sieben", false, "Alt"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Ordner o;
        o.datenbank(eintrag("Alt", "", 7));
        Fenster f(o);
        if (fall.aendern) {
            f.tippen(TITEL, "Neu");
            f.tippen(LAENGE, fall.laenge);
        }
        if (fall.antwort) f.antworten.push_back(*fall.antwort);
        EXPECT_EQ(f.t().fenster->close(), fall.zu);
        EXPECT_EQ(f.fragen.size(), fall.antwort ? 1u : 0u);
        if (fall.antwort) {
            EXPECT_EQ(f.fragen[0], QStringLiteral("Änderungen an Eintrag 1 speichern?"));
        }
        EXPECT_EQ(o.lesen(), eintrag(fall.gespeichert, "", 7));
        if (!fall.zu) {
            EXPECT_EQ(f.text(TITEL), "Neu");
        }
    }
}

TEST(Tonarchiv, FehlgeschlagenesSchreibenGemeldet) {
    Ordner o;
    o.datenbank(eintrag("Alt", "", 7));
    Fenster f(o);
    fs::remove_all(o.pfad() / "Musik");
    f.tippen(TITEL, "Neu");
    f.vor();
    ASSERT_EQ(f.meldungen.size(), 1u);
    EXPECT_TRUE(f.meldungen[0].contains(QStringLiteral("Fehlernummer 76")));
    EXPECT_EQ(f.text(NUMMER), "1");
    EXPECT_EQ(f.text(TITEL), "Neu");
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
// missing, and is never written over: not on opening, not by "vor" on the
// record that could not be read, not by a save whose second reading fails.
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
        EXPECT_TRUE(f.meldungen[0].startsWith(QStringLiteral("Eintrag 1 konnte nicht gelesen werden"))) << f.meldungen[0].toStdString();
        EXPECT_TRUE(f.meldungen[0].contains(nummer)) << f.meldungen[0].toStdString();
        EXPECT_TRUE(f.meldungen[0].contains(worte)) << f.meldungen[0].toStdString();
        EXPECT_EQ(f.text(TITEL), "");

        f.vor();  // nothing typed: the record that could not be read is left as it is, unasked
        EXPECT_TRUE(f.fragen.empty());
        EXPECT_EQ(f.text(NUMMER), "2");
        ASSERT_EQ(f.meldungen.size(), 2u);
        EXPECT_TRUE(f.meldungen[1].startsWith(QStringLiteral("Eintrag 2 konnte nicht gelesen werden")));

        // Typed and agreed: the save reads the file again, fails, and writes nothing.
        f.tippen(TITEL, "Neu");
        f.antworten.push_back(tonarchiv::Antwort::Ja);
        f.vor();
        ASSERT_EQ(f.fragen.size(), 1u);
        EXPECT_TRUE(f.fragen[0].startsWith(QStringLiteral("Eintrag 2 konnte nicht gelesen werden"))) << f.fragen[0].toStdString();
        EXPECT_TRUE(f.fragen[0].contains(QStringLiteral("überschreiben"))) << f.fragen[0].toStdString();
        ASSERT_EQ(f.meldungen.size(), 3u);
        EXPECT_TRUE(f.meldungen[2].contains(nummer)) << f.meldungen[2].toStdString();
        EXPECT_TRUE(f.meldungen[2].contains(worte)) << f.meldungen[2].toStdString();
        EXPECT_TRUE(f.meldungen[2].contains(QStringLiteral("Nichts wurde geschrieben"))) << f.meldungen[2].toStdString();
        EXPECT_EQ(f.text(NUMMER), "2");
        EXPECT_EQ(f.text(TITEL), "Neu");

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

// A record that could not be read when it was shown (the file is readable
// again by the time it is saved) is written over only when the user typed
// into it and agreed; otherwise every byte stays. Agreed, only that record
// changes: the others and the bytes behind them stay as they were.
TEST(Tonarchiv, NichtGelesenerEintragNurMitZustimmungUeberschrieben) {
    using tonarchiv::Antwort;
    const struct {
        const char* name;
        bool tippen;
        bool schliessen;                 // the window is closed instead of "vor"
        std::optional<Antwort> antwort;  // none: no question
        const char* nummer;              // the record shown afterwards
        bool geschrieben;
    } faelle[] = {
        {"nichts getippt", false, false, std::nullopt, "2", false},
        {"Nein", true, false, Antwort::Nein, "2", false},
        {"Abbrechen", true, false, Antwort::Abbrechen, "1", false},
        {"Ja", true, false, Antwort::Ja, "2", true},
        {"beim Schliessen nichts getippt", false, true, std::nullopt, "1", false},
        {"beim Schliessen Nein", true, true, Antwort::Nein, "1", false},
        {"beim Schliessen Ja", true, true, Antwort::Ja, "1", true},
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
                f->tippen(TITEL, "Neu");
                f->tippen(LAENGE, "7");
            }
            if (fall.antwort) f->antworten.push_back(*fall.antwort);
            if (fall.schliessen) {
                EXPECT_EQ(f->t().fenster->close(), fall.antwort != Antwort::Abbrechen);
            } else {
                f->vor();
            }
            ASSERT_EQ(f->fragen.size(), fall.antwort ? 1u : 0u);
            if (fall.antwort) {
                EXPECT_TRUE(f->fragen[0].startsWith(QStringLiteral("Eintrag 1 konnte nicht gelesen werden")))
                    << f->fragen[0].toStdString();
                EXPECT_TRUE(f->fragen[0].contains(QStringLiteral("Fehlernummer %1").arg(l.nummer)));
            }
            EXPECT_EQ(f->text(NUMMER), fall.nummer);
            EXPECT_EQ(f->meldungen.size(), 1u);
            Bytes erwartet = neunzehn();
            if (fall.geschrieben) {
                const Bytes neu = eintrag("Neu", "", 7);
                std::copy(neu.begin(), neu.end(), erwartet.begin());
            }
            EXPECT_EQ(o.lesen(), erwartet);
            if (!fall.schliessen && fall.nummer == std::string("2")) {
                EXPECT_EQ(f->text(TITEL), "Titel 2");  // read again as it is
            }
            EXPECT_EQ(musikordner(o), std::vector<std::string>{"musikdaten.dtb"});
        }
    }
}

}  // namespace
