// The editor's own message boxes, as the designer meets them: a failed save
// says why in words beside its number with a warning sign; Qt's own buttons
// answer in German whatever the system's language.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QMessageBox>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>

#include "editor/dokument.h"
#include "editor/editor.h"
#include "editor/raster.h"
#include "editor/testfenster.h"
#include "formats/feld.h"
#include "oberflaeche/qtplugins.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/kasten.h"

namespace {

using editortest::Ordner;
using S = plattform::Dateischritt;

// The editor on field 21 with its real message boxes and questions; only the
// clock, the media and the end of the program are the test's.
struct EchterEditor {
    plattform::VirtuelleUhr uhr;
    int beendet = 0;
    std::unique_ptr<editor::Editor> e;
    explicit EchterEditor(const Ordner& o) {
        editor::Startoptionen s;
        s.programmordner = o.programmordner();
        s.uhr = &uhr;
        s.medien.stumm = true;
        s.beenden = [this] { ++beendet; };
        e = editor::editor_oeffnen(s);
        editor::bild_abwarten(*e);
        e->fenster->show();
    }
    void druecken(QAbstractButton* k) { QTest::mouseClick(k, Qt::LeftButton, Qt::NoModifier, k->rect().center()); }
};

// Field 21 with one digit in it.
struct Feld21 : Ordner {
    Feld21() {
        formate::Felddatei f;
        f.layer[0][3][3] = 5;
        feld(21, f);
    }
};

// A save that the system refuses names the cause in words beside the
// number, in a warning box that Enter closes; the about text stays a
// plain information.
TEST(EditorMeldung, FehlgeschlagenesSpeichernSagtWarum) {
    const struct {
        const char* name;
        int systemfehler;
        S schritt;
        const char* text;  // what the box says in the brackets
        int nummer;
    } faelle[] = {
        {"Ordner schreibgeschützt", EACCES, S::anlegen,
         "Fehlernummer 70, schreibgeschützt: Keine Berechtigung zum Lesen oder Schreiben.", 70},
        {"Datenträger nur lesbar", EROFS, S::anlegen,
         "Fehlernummer 70, schreibgeschützt: Keine Berechtigung zum Lesen oder Schreiben.", 70},
        {"Datenträger voll", ENOSPC, S::schreiben,
         "Fehlernummer 57, kein Platz mehr auf dem Datenträger: Ein-/Ausgabefehler beim Lesen oder Schreiben.", 57},
        {"Ordner verschwunden", ENOENT, S::anlegen,
         "Fehlernummer 76, Ordner fehlt: Der Ordner fehlt, oder die Datei kann nicht geschrieben werden.", 76},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Feld21 o;
        EchterEditor ed(o);
        const auto vorher = o.lesen("Spielfeld/21/feld21.fd");
        testhilfe::Dateiausfall a("feld21.fd", fall.systemfehler, {fall.schritt});
        {
            const testhilfe::Kastenleser leser(Qt::Key_Return);
            ed.druecken(ed.e->Cm_Alles);
            const testhilfe::Kasten& k = leser.kasten();
            ASSERT_TRUE(k.gezeigt);
            EXPECT_EQ(k.symbol, QMessageBox::Warning);
            EXPECT_EQ(k.titel, QStringLiteral("FeldDatenEditor"));
            EXPECT_EQ(k.text, QStringLiteral("Feld 21 konnte nicht gespeichert werden (%1). Die Datei ist unverändert.")
                                  .arg(QString::fromUtf8(fall.text)));
        }
        EXPECT_GT(a.getroffen(), 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the key closed it
        EXPECT_EQ(ed.e->L_Status->text(), QStringLiteral("Feld 21 nicht gespeichert: Fehlernummer %1").arg(fall.nummer));
        EXPECT_EQ(o.lesen("Spielfeld/21/feld21.fd"), vorher);
    }

    const Feld21 o;
    EchterEditor ed(o);
    const testhilfe::Kastenleser leser(Qt::Key_Escape);
    ed.druecken(ed.e->Cm_Info);
    ASSERT_TRUE(leser.kasten().gezeigt);
    EXPECT_EQ(leser.kasten().symbol, QMessageBox::Information);
    EXPECT_EQ(leser.kasten().titel, QStringLiteral("I n f o !"));
}

// The question about unsaved edits is Qt's own box: with Qt's German
// translation loaded, as every program does at its start, its buttons say
// Ja, Nein and Abbrechen, and Escape cancels the end.
TEST(EditorMeldung, FrageAufDeutsch) {
    if (!oberflaeche::qt_deutsch_laden()) TESTHILFE_FEHLT("keine Qt-Übersetzung qtbase_de im Übersetzungsordner von Qt");
    const Feld21 o;
    EchterEditor ed(o);
    // An edit by a real click on a cell, so that the end asks.
    const QPoint zelle = ed.e->raster->rechteck(1).center();
    QTest::mousePress(ed.e->raster, Qt::LeftButton, Qt::NoModifier, zelle);
    QTest::mouseRelease(ed.e->raster, Qt::LeftButton, Qt::NoModifier, zelle);
    ASSERT_TRUE(editor::geaendert(ed.e->dok));
    {
        const testhilfe::Kastenleser leser(Qt::Key_Escape);
        ed.druecken(ed.e->Cm_ende);
        const testhilfe::Kasten& k = leser.kasten();
        ASSERT_TRUE(k.gezeigt);
        EXPECT_EQ(k.text, QStringLiteral("Änderungen an Feld 21 speichern?"));
        EXPECT_TRUE(k.knoepfe.contains(QStringLiteral("Ja"))) << k.knoepfe.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(k.knoepfe.contains(QStringLiteral("Nein"))) << k.knoepfe.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(k.knoepfe.contains(QStringLiteral("Abbrechen"))) << k.knoepfe.join(QLatin1Char(',')).toStdString();
    }
    EXPECT_EQ(ed.beendet, 0);
    EXPECT_TRUE(ed.e->fenster->isVisible());
}

}  // namespace
