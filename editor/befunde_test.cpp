// The check of the edited field with the world's rules, driven by real clicks
// on a small world: a save that breaks a rule is still made, and the list
// "Prüfung – Feld 11" names the problem; choosing it shows its layer and
// frames its cell. "Prüfen" checks the field as it stands, without saving;
// the saves of the sign and dialog editors check it as a field save does.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "editor/befunde.h"
#include "editor/dialogedit.h"
#include "editor/editor.h"
#include "editor/raster.h"
#include "editor/schildedit.h"
#include "editor/testfenster.h"
#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/schild.h"
#include "oberflaeche/elemente.h"

namespace {

namespace fs = std::filesystem;
using editortest::Fenster;
using editortest::Ordner;

// Field 11 walled in with its start at (5, 5) and door 7 at (8, 3) into field
// 117, whose door out at (16, 20) leads back under it: no rule broken.
formate::Felddatei ummauert() {
    formate::Felddatei f;
    for (int r = 0; r < formate::FELD_ZEILEN; ++r)
        for (int c = 0; c < formate::FELD_SPALTEN; ++c)
            if (r == 0 || r == formate::FELD_ZEILEN - 1 || c == 0 || c == formate::FELD_SPALTEN - 1)
                f.layer[0][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = formate::Feldtyp::Hindernis;
    f.layer[0][5][5] = formate::Feldtyp::Start;
    f.Musiknummer = 2;
    return f;
}

void kleine_welt(Ordner& o) {
    formate::Felddatei dorf = ummauert(), haus = ummauert();
    dorf.layer[0][3][8] = formate::Feldtyp::TuerRein;
    dorf.layer[1][3][8] = formate::Eventtyp::Tuer1;
    haus.layer[0][20][16] = formate::Feldtyp::TuerRaus;
    o.feld(11, dorf);
    o.feld(117, haus);
    for (int n : {11, 117}) {
        const fs::path p = o.pfad() / "Spielfeld" / std::to_string(n) / ("feld" + std::to_string(n));
        std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> schilder{};
        for (auto& s : schilder) s = {{"", "", ""}, 1};
        ASSERT_EQ(formate::schilder_schreiben(fs::path(p.string() + ".txts"), schilder), 0);
        ASSERT_EQ(formate::dialoge_schreiben(fs::path(p.string() + ".txtd"), formate::Dialoge{}), 0);
    }
    o.schreiben("musik/iot-town.mid", {'M', 'T', 'h', 'd'});
}

QStringList zeilen(const editor::Pruefliste& p) {
    QStringList z;
    for (int i = 0; i < p.liste->count(); ++i) z << p.liste->item(i)->text();
    return z;
}

// A real click on line i of the list.
void waehlen(editor::Pruefliste& p, int i) {
    const QRect r = p.liste->visualItemRect(p.liste->item(i));
    QTest::mouseClick(p.liste->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

// Whether the grid shows the check's frame (magenta) on the edge of cell n.
bool gerahmt(editor::Raster& r, int n) {
    const QImage bild = r.grab().toImage();
    const QRect z = r.rechteck(n).adjusted(2, 2, -3, -3);
    int treffer = 0;
    for (const QPoint p : {z.topLeft(), z.topRight(), z.bottomLeft(), z.bottomRight(), QPoint(z.center().x(), z.top())})
        if (bild.pixelColor(p) == QColor(255, 0, 255)) ++treffer;
    return treffer == 5;
}

TEST(EditorPruefung, PruefenOhneSpeichernFindetNichtsInDerGanzenKleinenWelt) {
    Ordner o;
    kleine_welt(o);
    Fenster f(o);
    editor::Editor& e = f.e();
    e.fenster->show();
    ASSERT_EQ(e.dok.level, 11);
    const auto vorher = o.lesen("Spielfeld/11/feld11.fd");
    f.druecken(e.Cm_Pruefen);
    ASSERT_NE(e.pruefliste, nullptr);
    EXPECT_TRUE(e.pruefliste->isVisible());
    EXPECT_EQ(e.pruefliste->windowTitle(), QStringLiteral("Prüfung – Feld 11"));
    EXPECT_EQ(e.pruefliste->kopf->text(), QStringLiteral("Keine Probleme gefunden"));
    EXPECT_EQ(e.pruefliste->liste->count(), 0);

    // An edit not saved: "Prüfen" checks the field as the editor holds it and writes nothing.
    f.druecken(e.OB_Feld[1]);
    f.klicken(Fenster::zelle(31, 7));  // the wall of the rim becomes free ground (9 → 0)
    f.druecken(e.Cm_Pruefen);
    EXPECT_EQ(zeilen(*e.pruefliste),
              (QStringList{QStringLiteral("Feldtyp (31, 7): der Rand muss Hindernis oder Ausgang sein (Feldtyp 0)"),
                           QStringLiteral("Feldtyp (31, 7): der Held erreicht den Rand und fällt aus dem Feld")}));
    EXPECT_EQ(e.pruefliste->kopf->text(), QStringLiteral("2 Probleme:"));
    EXPECT_EQ(o.lesen("Spielfeld/11/feld11.fd"), vorher);
    EXPECT_TRUE(editor::geaendert(e.dok));
}

// One edit per case, saved with "Alles Speichern": the file holds the edit, the
// list names the problem, and choosing it shows its layer and frames its cell.
TEST(EditorPruefung, JedeKaputteAenderungWirdGespeichertUndInDerListeGezeigt) {
    struct Fall {
        const char* name;
        int ebene, c, r;
        Qt::MouseButton knopf;
        int ziffer;              // the digit in the file after the save
        QStringList erwartet;    // the lines of the list
        int schicht;             // the layer shown after choosing the first line
    };
    const std::vector<Fall> faelle = {
        {"Tuernummer 8 ohne Unterfeld", 2, 8, 3, Qt::LeftButton, 8,
         {QStringLiteral("Feldtyp (8, 3): die Tür 8 führt zu Feld 118, das es nicht gibt"),
          QStringLiteral("Feld 117 Zelle (16, 20): die Tür hinaus führt zu Feld 11, das keine Tür 7 hinein hat")},
         1},
        {"Tuer wird Ausgangsstreifen, die Tuernummer bleibt", 1, 8, 3, Qt::RightButton, 5,
         {QStringLiteral("Eventtyp (8, 3): Türnummer außerhalb einer Tür")}, 2},
        {"Monster auf Monsterlevel 0", 4, 20, 15, Qt::LeftButton, 1,
         {QStringLiteral("Monstergebiet (20, 15): Monsterlevel 0, aber 1 Monsterzelle")}, 4},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Ordner o;
        kleine_welt(o);
        Fenster f(o);
        editor::Editor& e = f.e();
        e.fenster->show();
        f.druecken(e.OB_Feld[static_cast<std::size_t>(fall.ebene)]);
        const int zelle = Fenster::zelle(fall.c, fall.r);
        f.klicken(zelle, fall.knopf);
        f.druecken(e.OB_Feld[3]);  // another layer in view before the save
        f.druecken(e.Cm_Alles);

        // The save is made.
        const auto gelesen = formate::feld_lesen(o.pfad() / "Spielfeld" / "11" / "feld11.fd");
        ASSERT_FALSE(gelesen.fehler);
        EXPECT_EQ(gelesen.wert.layer[static_cast<std::size_t>(fall.ebene - 1)][static_cast<std::size_t>(fall.r)]
                                    [static_cast<std::size_t>(fall.c)],
                  fall.ziffer);
        EXPECT_FALSE(editor::geaendert(e.dok));
        // The list warns, and the status line says how many problems it holds.
        ASSERT_NE(e.pruefliste, nullptr);
        EXPECT_TRUE(e.pruefliste->isVisible());
        EXPECT_EQ(e.pruefliste->windowTitle(), QStringLiteral("Prüfung – Feld 11"));
        EXPECT_EQ(zeilen(*e.pruefliste), fall.erwartet);
        EXPECT_EQ(e.L_Status->text(), QStringLiteral("Feld 11 gespeichert: feld11.fd – ") +
                                          editor::probleme_text(static_cast<std::size_t>(fall.erwartet.size())));
        EXPECT_EQ(e.raster->markiert(), 0);

        waehlen(*e.pruefliste, 0);
        EXPECT_EQ(e.ebene, fall.schicht);
        EXPECT_TRUE(e.OB_Feld[static_cast<std::size_t>(fall.schicht)]->isChecked());
        EXPECT_EQ(e.raster->markiert(), zelle);
        EXPECT_TRUE(gerahmt(*e.raster, zelle));
        if (fall.erwartet.size() > 1) {
            // A problem of another field has no cell here: the frame goes.
            waehlen(*e.pruefliste, 1);
            EXPECT_EQ(e.raster->markiert(), 0);
            EXPECT_FALSE(gerahmt(*e.raster, zelle));
        }

        // Undone and saved again: the open list shows that nothing is left, the status line names nothing.
        f.druecken(e.OB_Feld[static_cast<std::size_t>(fall.ebene)]);
        f.klicken(zelle, fall.knopf == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton);
        f.druecken(e.Cm_Alles);
        EXPECT_EQ(e.pruefliste->kopf->text(), QStringLiteral("Keine Probleme gefunden"));
        EXPECT_EQ(e.L_Status->text(), QStringLiteral("Feld 11 gespeichert: feld11.fd"));
    }
}

TEST(EditorPruefung, DieListeGehoertZumGezeigtenFeld) {
    Ordner o;
    kleine_welt(o);
    Fenster f(o);
    editor::Editor& e = f.e();
    e.fenster->show();
    f.druecken(e.OB_Feld[1]);
    f.klicken(Fenster::zelle(31, 7));
    f.druecken(e.Cm_Alles);
    ASSERT_NE(e.pruefliste, nullptr);
    waehlen(*e.pruefliste, 0);
    EXPECT_EQ(e.raster->markiert(), Fenster::zelle(31, 7));
    EXPECT_TRUE(gerahmt(*e.raster, Fenster::zelle(31, 7)));  // a cell of the rim shows its frame whole
    // Another field opened: the list and the frame of field 11 go.
    ASSERT_TRUE(editor::level_waehlen(e, 117));
    EXPECT_FALSE(e.pruefliste->isVisible());
    EXPECT_EQ(e.raster->markiert(), 0);
}


// Field 11 of the small world with sign 1 at (12, 5) ("Willkommen") and person 1 (AlterMann) at
// (10, 10), who says "Guten Tag." on a monologue of one page: still no rule broken.
void welt_mit_schild_und_person(Ordner& o) {
    kleine_welt(o);
    const fs::path ordner = o.pfad() / "Spielfeld" / "11";
    formate::Felddatei dorf = formate::feld_lesen(ordner / "feld11.fd").wert;
    dorf.layer[1][5][12] = formate::Eventtyp::Schild1;
    dorf.layer[0][10][10] = formate::Feldtyp::Person;
    dorf.layer[2][10][10] = 1;
    o.feld(11, dorf);
    std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> schilder{};
    for (auto& s : schilder) s = {{"", "", ""}, 1};
    schilder[0] = {{"Willkommen", "", ""}, 1};
    ASSERT_EQ(formate::schilder_schreiben(ordner / "feld11.txts", schilder), 0);
    formate::Dialoge dialoge{};
    formate::dialogtyp_setzen(dialoge[0], 1);
    formate::dialog_zeile_setzen(dialoge[0], 1, 1, "Guten Tag.");
    ASSERT_EQ(formate::dialoge_schreiben(ordner / "feld11.txtd", dialoge), 0);
}

// A real click on w as the window system delivers it (a window blocked by a modal one does not get it).
void fensterklick(QWidget* w) {
    QWidget* fenster = w->window();
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(fenster, w->rect().center()));
}

// The text of a box replaced by typing: a click into it, Ctrl+A, then one key press per character.
void ersetzen(QLineEdit* box, const QString& text) {
    fensterklick(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// The sign editor and the dialog editor save the field's texts, and every such save runs the
// field's check as a field save does: a line made too wide and saved is in the list with its
// layer and cell (the save is still made), the status line counts it; made to fit again and
// saved, the open list says that nothing is left.
TEST(EditorPruefung, SchildUndDialogSpeichernPruefenDasFeld) {
    const QString breit25(25, QLatin1Char('W')), breit40(40, QLatin1Char('W'));
    struct Fall {
        const char* name;
        const char* datei;                                  // the file the tool saves
        std::function<void(editor::Editor&)> oeffnen;       // the tool opened from the editor window
        std::function<QLineEdit*(editor::Werkzeugzugang&)> zeile;  // the line made too wide
        std::function<void(editor::Werkzeugzugang&)> speichern, schliessen;
        QString breit;    // typed into the line
        QString anfang;   // the list line: its beginning, then the width in the window's font,
        QString ende;     // then its end
        int schicht, c, r;
    };
    const std::vector<Fall> faelle = {
        {"Schildeditor", "feld11.txts", [](editor::Editor& e) { fensterklick(e.Cm_Schild); },
         [](editor::Werkzeugzugang& z) -> QLineEdit* { return editor::schildedit(z)->Zeile[2]; },
         [](editor::Werkzeugzugang& z) { fensterklick(editor::schildedit(z)->Cm_Speichern); },
         [](editor::Werkzeugzugang& z) { fensterklick(editor::schildedit(z)->Cm_Ende); }, breit25,
         QStringLiteral("Eventtyp (12, 5): Schildeintrag 1 Zeile 2 ist "),
         QStringLiteral(" Twips breit, Platz 5295: \"") + breit25 + QStringLiteral("\""), 2, 12, 5},
        {"Dialogeditor", "feld11.txtd", [](editor::Editor& e) { fensterklick(e.Cm_Dialoge); },
         [](editor::Werkzeugzugang& z) -> QLineEdit* { return editor::dialogedit(z)->feld[1][3]; },
         [](editor::Werkzeugzugang& z) { fensterklick(editor::dialogedit(z)->Cm_Speichern); },
         [](editor::Werkzeugzugang& z) { fensterklick(editor::dialogedit(z)->Cm_Ende); }, breit40,
         QStringLiteral("Personentyp (10, 10): Person 1: Gruppe 1 Zeile 3 ist "),
         QStringLiteral(" Twips breit, Platz 8895: \"") + breit40 + QStringLiteral("\""), 3, 10, 10},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Ordner o;
        welt_mit_schild_und_person(o);
        Fenster f(o);
        editor::Editor& e = f.e();
        e.fenster->show();
        f.druecken(e.Cm_Pruefen);
        ASSERT_NE(e.pruefliste, nullptr);
        ASSERT_EQ(e.pruefliste->kopf->text(), QStringLiteral("Keine Probleme gefunden"));
        e.pruefliste->hide();

        fall.oeffnen(e);
        ersetzen(fall.zeile(e.werkzeuge), fall.breit);
        fall.speichern(e.werkzeuge);
        const QString gespeichert = QStringLiteral("Feld 11 gespeichert: ") + QString::fromUtf8(fall.datei);
        const std::vector<std::uint8_t> datei = o.lesen(std::string("Spielfeld/11/") + fall.datei);
        EXPECT_NE(std::search(datei.begin(), datei.end(), fall.breit.begin(), fall.breit.end(),
                              [](std::uint8_t b, QChar c) { return b == c.unicode(); }),
                  datei.end())
            << "the save is made";
        EXPECT_TRUE(e.pruefliste->isVisible());
        EXPECT_EQ(e.pruefliste->kopf->text(), QStringLiteral("1 Problem:"));
        const QStringList z = zeilen(*e.pruefliste);
        ASSERT_EQ(z.size(), 1);
        EXPECT_TRUE(z[0].startsWith(fall.anfang) && z[0].endsWith(fall.ende)) << z[0].toStdString();
        EXPECT_EQ(e.L_Status->text(), gespeichert + QStringLiteral(" – 1 Problem, siehe Prüfung"));

        // The tool closed, the problem chosen: its layer shown, its cell framed.
        fall.schliessen(e.werkzeuge);
        EXPECT_TRUE(f.fragen.empty());
        waehlen(*e.pruefliste, 0);
        EXPECT_EQ(e.ebene, fall.schicht);
        const int zelle = Fenster::zelle(fall.c, fall.r);
        EXPECT_EQ(e.raster->markiert(), zelle);
        EXPECT_TRUE(gerahmt(*e.raster, zelle));

        // Made to fit and saved: the open list shows that nothing is left, and the frame goes.
        fall.oeffnen(e);
        ersetzen(fall.zeile(e.werkzeuge), QStringLiteral("Gute Reise"));
        fall.speichern(e.werkzeuge);
        EXPECT_TRUE(e.pruefliste->isVisible());
        EXPECT_EQ(e.pruefliste->kopf->text(), QStringLiteral("Keine Probleme gefunden"));
        EXPECT_EQ(e.pruefliste->liste->count(), 0);
        EXPECT_EQ(e.L_Status->text(), gespeichert);
        EXPECT_EQ(e.raster->markiert(), 0);
        fall.schliessen(e.werkzeuge);
        EXPECT_TRUE(f.meldungen.empty());
    }
}

}  // namespace
