// "Im Spiel testen": the question about unsaved edits, the dialog with the
// cell and the hero, and the command line the editor starts the game with.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <fstream>
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/imspiel.h"
#include "editor/testfenster.h"
#include "formats/spielstand.h"

using editortest::Fenster;
using editortest::Ordner;
namespace fs = std::filesystem;

namespace {

using editor::Antwort;
using editor::Testwahl;

formate::Felddatei feld_mit_start(int c, int r) {
    formate::Felddatei f;
    f.layer[0][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 1;
    return f;
}

// A game folder with field 11 (start cell (7, 9)) and a game program: an executable file, never run here.
struct Testordner : Ordner {
    Testordner() {
        feld(11, feld_mit_start(7, 9));
        schreiben("morvandel", {'#', '!'});
        fs::permissions(pfad() / "morvandel", fs::perms::owner_exec, fs::perm_options::add);
    }
};

// The editor with the dialog and the start recorded: the dialog answers `wahl` (nothing: "Abbrechen").
struct Testfenster : Fenster {
    explicit Testfenster(const Ordner& o) : Fenster(o) {
        e().testen.waehlen = [this](QWidget*, const editor::Testvorlage& v) {
            vorlagen.push_back(v);
            return wahl;
        };
        e().testen.starten = [this](const fs::path& programm, const QStringList& argumente, const fs::path& ordner,
                                    QString& grund) {
            starts.push_back({programm, argumente, ordner});
            grund = QStringLiteral("Kein Speicher.");
            return gelingt;
        };
        // The window and the screen as given; the factor from the game's settings file, as the real lage reads it.
        e().testen.lage = [this] {
            editor::Fensterlage l = lage;
            l.skalierung = editor::gemerkte_skalierung();
            return l;
        };
    }
    struct Start {
        fs::path programm;
        QStringList argumente;
        fs::path ordner;
    };
    std::optional<Testwahl> wahl = Testwahl{3, 4, 0};
    bool gelingt = true;
    // The editor at the top left of a desktop of 1920 × 1080 with a panel of 48 at the foot, unframed.
    editor::Fensterlage lage{QRect(0, 0, 1002, 694), QRect(0, 0, 1920, 1032), QMargins(), std::nullopt};
    std::vector<editor::Testvorlage> vorlagen;
    std::vector<Start> starts;
};

TEST(ImSpielTesten, DieBefehlszeileDesSpiels) {
    struct Fall {
        int feld;
        Testwahl wahl;
        std::optional<editor::Spielfensterwahl> fenster;
        QStringList argumente;
    };
    const Fall faelle[] = {
        {11, {3, 4, 0}, std::nullopt, {"--fenster", "--feld", "11", "--zelle", "3,4"}},
        {117, {0, 24, 2}, std::nullopt, {"--fenster", "--feld", "117", "--zelle", "0,24", "--spielstand", "2"}},
        {1, {31, 0, 4}, std::nullopt, {"--fenster", "--feld", "1", "--zelle", "31,0", "--spielstand", "4"}},
        {5, {1, 2, 3}, editor::Spielfensterwahl{2, {1002, 30}},
         {"--fenster", "--feld", "5", "--zelle", "1,2", "--spielstand", "3", "--skalierung", "2", "--ort", "1002,30"}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(editor::spielargumente(f.feld, f.wahl, f.fenster), f.argumente) << f.feld;
}

// The game's window beside the editor's: right of the editor if the free
// room holds it, else left, else below, at the largest whole factor that
// fits there (the game does not keep a factor a test start passes); a kept
// factor when it fits beside; when even factor 1 fits nowhere: 1, right and
// moved into the room. The command line says the factor and the corner.
TEST(ImSpielTesten, DasSpielfensterOeffnetNebenDemEditor) {
    const QMargins ohne, openbox(1, 24, 1, 1);
    struct Fall {
        const char* name;
        QRect editor, frei;
        QMargins rahmen;
        const char* gemerkt;  // Anzeige/Skalierung in the game's settings file; nullptr: no file
        int faktor;
        QString ort;
    };
    const Fall faelle[] = {
        {"right", {0, 0, 1002, 694}, {0, 0, 1920, 1032}, ohne, "1", 1, "1002,0"},
        {"right, framed", {0, 0, 1004, 719}, {0, 0, 1920, 1032}, openbox, "1", 1, "1004,0"},
        {"right, below a panel at the top", {0, 0, 1002, 694}, {0, 30, 1920, 1050}, ohne, "1", 1, "1002,30"},
        {"left", {1000, 100, 1002, 694}, {0, 0, 1920, 1080}, ohne, "1", 1, "200,100"},
        {"left, its foot kept in the room", {1100, 700, 802, 380}, {0, 0, 1920, 1080}, ohne, "1", 1, "300,480"},
        {"below", {400, 0, 1002, 694}, {0, 0, 1920, 1400}, ohne, "1", 1, "400,694"},
        {"below, moved in from the right", {750, 0, 700, 694}, {0, 0, 1500, 1400}, ohne, "1", 1, "700,694"},
        {"no room: right, moved into the room", {0, 0, 1002, 694}, {0, 0, 1280, 1024}, ohne, "1", 1, "480,0"},
        {"no room, nothing kept: factor 1, moved in", {0, 0, 1002, 694}, {0, 0, 1280, 1024}, ohne, nullptr, 1, "480,0"},
        {"kept factor 2 does not fit whole: 1", {0, 0, 1002, 694}, {0, 0, 1920, 1080}, ohne, "2", 1, "1002,0"},
        {"kept factor 2 fits", {0, 0, 1002, 694}, {0, 0, 3840, 2160}, ohne, "2", 2, "1002,0"},
        {"kept factor 1 fits, 3 would too", {0, 0, 1002, 694}, {0, 0, 3840, 2160}, ohne, "1", 1, "1002,0"},
        {"kept factor 2 too large beside: 1 right", {0, 0, 1002, 694}, {0, 0, 2560, 1440}, ohne, "2", 1, "1002,0"},
        {"kept factor 2 fits left, only 1 right", {1600, 0, 1002, 694}, {0, 0, 3600, 1440}, ohne, "2", 2, "0,0"},
        {"nothing kept there: 1 right", {1600, 0, 1002, 694}, {0, 0, 3600, 1440}, ohne, nullptr, 1, "2602,0"},
        {"nothing kept, 1920 × 1080: 1 right", {0, 0, 1002, 694}, {0, 0, 1920, 1080}, ohne, nullptr, 1, "1002,0"},
        {"nothing kept, 2560 × 1440: 1 right", {0, 0, 1002, 694}, {0, 0, 2560, 1440}, ohne, nullptr, 1, "1002,0"},
        {"nothing kept, 3840 × 2160: 3 right", {0, 0, 1002, 694}, {0, 0, 3840, 2160}, ohne, nullptr, 3, "1002,0"},
        {"nothing kept, framed, 3840 × 2160", {0, 0, 1004, 719}, {0, 0, 3840, 2160}, openbox, nullptr, 3, "1004,0"},
        {"nothing kept, left: as large as fits", {2600, 0, 1002, 694}, {0, 0, 3840, 2160}, ohne, nullptr, 3, "200,0"},
        {"nothing kept, below: as large as fits", {0, 0, 1002, 694}, {0, 0, 1700, 2000}, ohne, nullptr, 2, "0,694"},
        {"nothing kept, a small screen", {0, 0, 1002, 694}, {0, 0, 2600, 600}, ohne, nullptr, 1, "1002,0"},
        {"a kept word that is no factor", {0, 0, 1002, 694}, {0, 0, 1920, 1080}, ohne, "zwei", 1, "1002,0"},
        {"the second screen", {1920, 0, 1002, 694}, {1920, 0, 1280, 1024}, ohne, "1", 1, "2400,0"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testordner o;
        if (fall.gemerkt) {
            fs::create_directories(o.konfig() / "morvandel");
            std::ofstream(o.konfig() / "morvandel" / "morvandel.conf") << "[Anzeige]\nSkalierung=" << fall.gemerkt << "\n";
        }
        Testfenster f(o);
        f.lage = {fall.editor, fall.frei, fall.rahmen, std::nullopt};
        f.druecken(f.e().Cm_Testen);
        ASSERT_EQ(f.starts.size(), 1u);
        const QStringList& a = f.starts[0].argumente;
        ASSERT_EQ(a.size(), 9) << a.join(' ').toStdString();
        EXPECT_EQ(a[5], QStringLiteral("--skalierung"));
        EXPECT_EQ(a[6], QString::number(fall.faktor));
        EXPECT_EQ(a[7], QStringLiteral("--ort"));
        EXPECT_EQ(a[8], fall.ort);
    }
}

TEST(ImSpielTesten, UngespeicherteAenderungenErstFragen) {
    struct Fall {
        std::optional<Antwort> antwort;  // none: no edit, no question
        bool gestartet;
        bool gespeichert;  // the click is in the file the game reads
    };
    const Fall faelle[] = {
        {std::nullopt, true, false},
        {Antwort::Ja, true, true},
        {Antwort::Nein, true, false},
        {Antwort::Abbrechen, false, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.antwort ? static_cast<int>(*fall.antwort) : -1);
        Testordner o;
        Testfenster f(o);
        editor::Editor& e = f.e();
        if (fall.antwort) {
            f.klicken(Fenster::zelle(12, 6));
            f.antworten.push_back(*fall.antwort);
        }
        f.druecken(e.Cm_Testen);
        EXPECT_EQ(f.fragen.size(), fall.antwort ? 1u : 0u);
        if (fall.antwort) {
            EXPECT_EQ(f.fragen[0], QStringLiteral("Änderungen an Feld 11 speichern?"));
        }
        ASSERT_EQ(f.starts.size(), fall.gestartet ? 1u : 0u);
        EXPECT_EQ(f.vorlagen.size(), fall.gestartet ? 1u : 0u);
        EXPECT_EQ(formate::feld_lesen(o.pfad() / "Spielfeld/11/feld11.fd").wert.layer[0][6][12], fall.gespeichert ? 1 : 0);
        // "Nein" starts the saved field; the edits stay in the editor.
        if (fall.antwort == Antwort::Nein) {
            EXPECT_TRUE(editor::fenstertitel(e).endsWith(QStringLiteral(" *")));
        }
        if (!fall.gestartet) continue;
        EXPECT_EQ(f.starts[0].programm, o.pfad() / "morvandel");
        EXPECT_EQ(f.starts[0].ordner, o.pfad());
        // No factor kept: factor 1 fits right of the editor.
        EXPECT_EQ(f.starts[0].argumente,
                  (QStringList{"--fenster", "--feld", "11", "--zelle", "3,4", "--skalierung", "1", "--ort", "1002,0"}));
        EXPECT_TRUE(f.meldungen.empty());
    }
}

TEST(ImSpielTesten, DerDialogSchlaegtDieZuletztAngeklickteZelleVorSonstDieStartzelle) {
    Testordner o;
    formate::Spielstand slot;
    slot.Name = "Mara";
    slot.Geschlecht = 'W';
    slot.Feld = 11;
    ASSERT_FALSE(formate::spielstand_schreiben(o.pfad() / "save02.sav", slot));
    ASSERT_FALSE(formate::spielstand_schreiben(o.pfad() / "save03.sav", formate::Spielstand{}));  // empty
    Testfenster f(o);
    f.druecken(f.e().Cm_Testen);
    ASSERT_EQ(f.vorlagen.size(), 1u);
    EXPECT_EQ(f.vorlagen[0].feld, 11);
    EXPECT_EQ(f.vorlagen[0].zelle, std::pair(7, 9));  // the start cell
    ASSERT_EQ(f.vorlagen[0].plaetze.size(), 1u);
    EXPECT_EQ(f.vorlagen[0].plaetze[0].nummer, 2);
    EXPECT_EQ(f.vorlagen[0].plaetze[0].name, QStringLiteral("Mara"));
    // A click (here on layer 4, saved first) makes its cell the proposal.
    f.klicken(Fenster::zelle(20, 14), Qt::MiddleButton);
    f.wahl = Testwahl{20, 14, 2};
    f.druecken(f.e().Cm_Testen);
    ASSERT_EQ(f.vorlagen.size(), 2u);
    EXPECT_EQ(f.vorlagen[1].zelle, std::pair(20, 14));
    ASSERT_EQ(f.starts.size(), 2u);
    EXPECT_EQ(f.starts[1].argumente,
              (QStringList{"--fenster", "--feld", "11", "--zelle", "20,14", "--spielstand", "2", "--skalierung", "1",
                           "--ort", "1002,0"}));
    // "Abbrechen" in the dialog starts nothing.
    f.wahl.reset();
    f.druecken(f.e().Cm_Testen);
    EXPECT_EQ(f.starts.size(), 2u);
}

TEST(ImSpielTesten, EinStartDerScheitertWirdGenannt) {
    struct Fall {
        bool programm_da;
        bool gelingt;
        QString grund;
    };
    const Fall faelle[] = {{false, true, QStringLiteral("Die Datei wurde nicht gefunden (Fehlernummer 53).")},
                           {true, false, QStringLiteral("Kein Speicher.")}};
    for (const Fall& fall : faelle) {
        Testordner o;
        if (!fall.programm_da) fs::remove(o.pfad() / "morvandel");
        Testfenster f(o);
        f.gelingt = fall.gelingt;
        f.druecken(f.e().Cm_Testen);
        ASSERT_EQ(f.meldungen.size(), 1u);
        EXPECT_EQ(f.meldungen[0].first, QStringLiteral("Das Spiel konnte nicht gestartet werden:\n%1\n%2")
                                            .arg(QString::fromStdString((o.pfad() / "morvandel").string()), fall.grund));
        EXPECT_EQ(f.meldungen[0].second, QStringLiteral("Im Spiel testen"));
    }
}

TEST(ImSpielTesten, DerDialogGibtZelleUndHeldZurueckUndNichtsIstAbgeschnitten) {
    const editor::Testvorlage vorlage{117, {5, 6}, {{1, QStringLiteral("Jon")}, {3, QStringLiteral("Mara")}}};
    Testwahl wahl;
    const auto d = editor::testdialog_bauen(nullptr, vorlage, wahl);
    d->show();
    auto* spalte = d->findChild<QSpinBox*>(QStringLiteral("Spalte"));
    auto* zeile = d->findChild<QSpinBox*>(QStringLiteral("Zeile"));
    auto* held = d->findChild<QComboBox*>(QStringLiteral("Held"));
    ASSERT_TRUE(spalte && zeile && held);
    EXPECT_EQ(spalte->value(), 5);
    EXPECT_EQ(zeile->value(), 6);
    ASSERT_EQ(held->count(), 3);
    EXPECT_EQ(held->itemText(0), QStringLiteral("Neuer Held"));
    EXPECT_EQ(held->itemText(2), QStringLiteral("Platz 3: Mara"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Im Spiel testen"));
    // Every text fits its element: the dialog's own elements and its buttons.
    QList<QWidget*> elemente = d->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton* k : d->findChildren<QPushButton*>()) elemente.push_back(k);
    for (QWidget* w : elemente) {
        if (!w->isVisible()) continue;
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->metaObject()->className();
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->metaObject()->className();
        EXPECT_TRUE(d->rect().contains(w->geometry().translated(w->parentWidget()->mapTo(d.get(), QPoint(0, 0)))));
    }
    spalte->setValue(31);
    zeile->setValue(24);
    held->setCurrentIndex(2);
    auto* starten = d->findChild<QPushButton*>(QStringLiteral("Starten"));
    ASSERT_TRUE(starten);
    QTest::mouseClick(starten, Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(wahl, (Testwahl{31, 24, 3}));
    // The spin boxes take no cell outside the layers.
    EXPECT_EQ(spalte->maximum(), 31);
    EXPECT_EQ(zeile->maximum(), 24);
}

}  // namespace
