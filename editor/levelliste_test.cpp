// The level list: sorted by number, following the Spielfeld folder while the
// editor runs, opening the field last opened in the same game folder; a
// folder that cannot be written named at opening; a read-only editor.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/testfenster.h"
#include "testhilfe/anzeige.h"
#include "testhilfe/ausfall.h"

using editortest::Fenster;
using editortest::Ordner;
namespace fs = std::filesystem;

namespace {

QStringList liste(const editor::Editor& e) { return editortest::levelliste(e); }

// XDG_CONFIG_HOME on a folder of its own while it lives (shared by several game folders).
class Konfig {
public:
    Konfig() : alt_(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(t_.pfad().string())); }
    ~Konfig() { qputenv("XDG_CONFIG_HOME", alt_); }
    const fs::path& pfad() const { return t_.pfad(); }

private:
    testhilfe::TempOrdner t_;
    QByteArray alt_;
};

// Waits for the folder watch's report of a change to reach the window's thread.
bool liste_wird(const editor::Editor& e, const QStringList& soll) {
    return testhilfe::warten_bis(
        [&] {
            QCoreApplication::processEvents();
            return liste(e) == soll;
        },
        std::chrono::seconds(10));
}

TEST(Levelliste, NachZahlSortiertUndDasStartfeld) {
    struct Fall {
        const char* name;
        std::vector<int> felder;
        int gemerkt;  // the field remembered for the folder; 0: none
        QStringList liste;
        int offen;
    };
    const Fall faelle[] = {
        {"ohne Feld 1 das erste", {12, 2, 11}, 0, {"Level 2", "Level 11", "Level 12"}, 2},
        {"Feld 1", {11, 1, 2, 128}, 0, {"Level 1", "Level 2", "Level 11", "Level 128"}, 1},
        {"das gemerkte", {1, 2, 11}, 11, {"Level 1", "Level 2", "Level 11"}, 11},
        {"das gemerkte ist fort", {1, 2, 11}, 7, {"Level 1", "Level 2", "Level 11"}, 1},
        {"ein einziges", {37}, 0, {"Level 37"}, 37},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Ordner o;
        for (const int n : f.felder) o.feld(n, formate::Felddatei{}, false);
        if (f.gemerkt) editor::zuletzt_merken(o.pfad(), f.gemerkt);
        Fenster fe(o);
        EXPECT_EQ(liste(fe.e()), f.liste);
        EXPECT_EQ(fe.e().dok.level, f.offen);
        EXPECT_EQ(fe.e().ComboLevel->currentText(), QStringLiteral("Level %1").arg(f.offen));
    }
}

// The field chosen in the list is the one the next editor on the same game
// folder opens; another game folder keeps its own, in one editor.conf below
// XDG_CONFIG_HOME.
TEST(Levelliste, ZuletztGeoeffnetJeSpielordner) {
    Ordner a, b;
    for (Ordner* o : {&a, &b})
        for (const int n : {1, 2, 11}) o->feld(n, formate::Felddatei{}, false);
    const Konfig konfig;
    {
        Fenster f(a);
        ASSERT_EQ(f.e().dok.level, 1);
        f.e().ComboLevel->setFocus();
        QTest::keyClick(f.e().ComboLevel, Qt::Key_Down);  // "Level 2"
        QTest::keyClick(f.e().ComboLevel, Qt::Key_Down);  // "Level 11"
        ASSERT_EQ(f.e().dok.level, 11);
    }
    EXPECT_TRUE(fs::exists(konfig.pfad() / "morvandel" / "editor.conf"));
    EXPECT_EQ(Fenster(a).e().dok.level, 11);
    EXPECT_EQ(Fenster(b).e().dok.level, 1);
    // The same folder by another spelling of its path.
    EXPECT_EQ(editor::zuletzt_geoeffnet(a.pfad() / "Spielfeld" / ".."), 11);
}

TEST(Levelliste, SchluesselFuerJedenPfad) {
    const Konfig konfig;
    const testhilfe::TempOrdner t;
    const char* const namen[] = {"welt", "welt kopie", "a=b;c", "100%", "ä/ö", "[Gruppe]", "x\\y", "#1"};
    int wert = 1;
    for (const char* n : namen) {
        fs::create_directories(t.pfad() / fs::u8path(n));
        editor::zuletzt_merken(t.pfad() / fs::u8path(n), wert++);
    }
    wert = 1;
    for (const char* n : namen) EXPECT_EQ(editor::zuletzt_geoeffnet(t.pfad() / fs::u8path(n)), wert++) << n;
    EXPECT_EQ(editor::zuletzt_geoeffnet(t.pfad()), 0);
}

// Field folders made and removed while the editor runs show in the list at
// once; the field shown keeps its document, unsaved edits and all, when its
// folder goes, and the status line says so.
TEST(Levelliste, FolgtDemOrdner) {
    Ordner o;
    for (const int n : {1, 2}) o.feld(n, formate::Felddatei{}, false);
    Fenster f(o);
    editor::Editor& e = f.e();
    f.klicken(Fenster::zelle(3, 3));
    ASSERT_TRUE(editor::geaendert(e.dok));
    const fs::path felder = o.pfad() / "Spielfeld";
    struct Schritt {
        const char* name;
        std::function<void()> tun;
        QStringList liste;
        const char* status;  // contained in the status line
    };
    const Schritt schritte[] = {
        {"ein neues Feld", [&] { o.feld(10, formate::Felddatei{}, false); }, {"Level 1", "Level 2", "Level 10"}, ""},
        {"ein Ordner ohne Nummer zählt nicht", [&] { fs::create_directory(felder / "karten"); },
         {"Level 1", "Level 2", "Level 10"}, ""},
        {"ein Feld geht", [&] { fs::remove_all(felder / "2"); }, {"Level 1", "Level 10"}, ""},
        {"das gezeigte geht", [&] { fs::remove_all(felder / "1"); }, {"Level 1", "Level 10"},
         "Ordner von Feld 1 fehlt; Feld und Änderungen bleiben offen."},
        {"ein anderes kommt", [&] { o.feld(3, formate::Felddatei{}, false); }, {"Level 1", "Level 3", "Level 10"},
         "Ordner von Feld 1 fehlt; Feld und Änderungen bleiben offen."},
        {"das gezeigte kommt wieder", [&] { fs::create_directory(felder / "1"); },
         {"Level 1", "Level 3", "Level 10"}, "Ordner von Feld 1 ist wieder da."},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        s.tun();
        // A change that leaves the list as it was is seen through the next one.
        if (liste(e) == s.liste) o.feld(99, formate::Felddatei{}, false), fs::remove_all(felder / "99");
        ASSERT_TRUE(liste_wird(e, s.liste)) << liste(e).join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(e.dok.level, 1);
        EXPECT_EQ(e.ComboLevel->currentText(), QStringLiteral("Level 1"));
        EXPECT_TRUE(editor::geaendert(e.dok));
        EXPECT_EQ(editor::ziffer(e, Fenster::zelle(3, 3)), 1);
        EXPECT_TRUE(e.L_Status->text().contains(QString::fromUtf8(s.status))) << e.L_Status->text().toStdString();
    }
    // Saving makes the field's file again.
    ASSERT_FALSE(editor::alles_speichern(e));
    EXPECT_TRUE(fs::exists(felder / "1" / "feld1.fd"));
}

TEST(Levelliste, ErstesFeldErscheintInLeererListe) {
    Ordner o;
    Fenster f(o);
    ASSERT_FALSE(f.e().dok.feld_da);
    o.feld(4, formate::Felddatei{}, false);
    ASSERT_TRUE(liste_wird(f.e(), {"Level 4"}));
    EXPECT_TRUE(f.e().dok.feld_da);
    EXPECT_EQ(f.e().dok.level, 4);
    EXPECT_TRUE(f.e().Cm_Alles->isEnabled());
}

// A Spielfeld folder the editor cannot write is named when the window opens:
// the folder and the cause. The probe leaves nothing behind.
TEST(Levelliste, NichtBeschreibbarBeimOeffnen) {
    struct Fall {
        int fehlernummer;  // at creating the probe; 0: none
    };
    const Fall faelle[] = {{0}, {EACCES}, {EROFS}, {ENOSPC}, {EIO}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.fehlernummer);
        Ordner o;
        o.feld(1, formate::Felddatei{}, false);
        std::optional<testhilfe::Dateiausfall> ausfall;
        if (fall.fehlernummer)
            ausfall.emplace(editor::SCHREIBPROBE, fall.fehlernummer,
                            std::vector<plattform::Dateischritt>{plattform::Dateischritt::anlegen});
        Fenster f(o);
        if (!fall.fehlernummer) {
            EXPECT_TRUE(f.meldungen.empty());
        } else {
            ASSERT_EQ(f.meldungen.size(), 1u);
            const QString& text = f.meldungen[0].first;
            EXPECT_TRUE(text.contains(QString::fromStdString((o.pfad() / "Spielfeld").string()))) << text.toStdString();
            EXPECT_TRUE(text.contains(editor::fehlernennung(plattform::fehler_aus_errno(fall.fehlernummer, true))))
                << text.toStdString();
            EXPECT_GE(ausfall->getroffen(), 1);
        }
        EXPECT_FALSE(fs::exists(o.pfad() / "Spielfeld" / editor::SCHREIBPROBE));
    }
}

// Read-only: every save refused (buttons off, Ctrl+S answered with a
// message), the title says so, the file stays, and leaving asks before
// the edits are dropped.
TEST(Levelliste, NurLesen) {
    Ordner o;
    o.feld(1, formate::Felddatei{}, false);
    const auto vorher = o.lesen("Spielfeld/1/feld1.fd");
    Fenster f(o, true);
    editor::Editor& e = f.e();
    EXPECT_TRUE(f.meldungen.empty());
    for (QPushButton* k : {e.Cm_Alles, e.Cm_Feld, e.Cm_HMusik, e.Cm_Schild, e.Cm_Dialoge})
        EXPECT_FALSE(k->isEnabled()) << k->text().toStdString();
    EXPECT_EQ(e.fenster->windowTitle(), QStringLiteral("FeldDatenEditor – Feld 1 (nur lesen)"));
    f.klicken(Fenster::zelle(0, 0));
    EXPECT_EQ(e.fenster->windowTitle(), QStringLiteral("FeldDatenEditor – Feld 1 * (nur lesen)"));
    // Made active, so that its shortcuts work as they do for the designer.
    e.fenster->show();
    e.fenster->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), e.fenster);
    e.ComboLevel->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(f.meldungen.size(), 1u);
    EXPECT_EQ(f.meldungen[0].first,
              QStringLiteral("Der Editor ist nur zum Lesen geöffnet: Feld 1 wird nicht gespeichert."));
    EXPECT_EQ(o.lesen("Spielfeld/1/feld1.fd"), vorher);
    // "Beenden": Nein keeps the window, Ja drops the edits.
    f.druecken(e.Cm_ende);
    EXPECT_EQ(f.beendet, 0);
    ASSERT_EQ(f.fragen.size(), 1u);
    EXPECT_EQ(f.fragen[0],
              QStringLiteral("Der Editor ist nur zum Lesen geöffnet. Die Änderungen an Feld 1 verwerfen?"));
    f.antworten.push_back(editor::Antwort::Ja);
    f.druecken(e.Cm_ende);
    EXPECT_EQ(f.beendet, 1);
    EXPECT_EQ(o.lesen("Spielfeld/1/feld1.fd"), vorher);
    // A read-only editor leaves the remembered field alone.
    EXPECT_EQ(editor::zuletzt_geoeffnet(o.pfad()), 0);
}

}  // namespace
