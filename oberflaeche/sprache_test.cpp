// Qt's own texts in German whatever the system's language, from Qt's own
// translation folder only; without the translation the programs run on with
// English buttons and say so once.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "oberflaeche/qtplugins.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

namespace {

// The buttons of Qt's question box and of its own file dialog, without the "&" of their shortcuts.
QStringList knoepfe() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Morvandel"), QStringLiteral("Speichern?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QStringList texte;
    for (const auto k : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        texte << box.button(k)->text().remove(QLatin1Char('&'));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* leiste = dialog.findChild<QDialogButtonBox*>();
    texte << (leiste && leiste->button(QDialogButtonBox::Cancel)
                  ? leiste->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'))
                  : QString());
    return texte;
}

TEST(Sprache, QtEigeneTexteAufDeutsch) {
    const QString qt_ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(qt_ordner + QStringLiteral("/qtbase_de.qm")))
        TESTHILFE_FEHLT("keine Qt-Übersetzung qtbase_de.qm in " << qt_ordner.toStdString());
    testhilfe::TempOrdner leer;
    const struct {
        const char* name;
        QString ordner;
        bool geladen;
        QStringList knoepfe;
        const char* gemeldet;  // what stderr says
    } faelle[] = {
        // Missing first: the one line on stderr comes with the first miss only.
        {"Übersetzung fehlt", QString::fromStdString(leer.pfad().string()), false,
         {"Yes", "No", "Cancel", "Cancel"}, "qtbase_de fehlt"},
        {"Übersetzung fehlt noch einmal", QString::fromStdString(leer.pfad().string()), false,
         {"Yes", "No", "Cancel", "Cancel"}, ""},
        {"Qt's Übersetzungsordner", qt_ordner, true, {"Ja", "Nein", "Abbrechen", "Abbrechen"}, ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(oberflaeche::qt_deutsch_laden(fall.ordner), fall.geladen);
        const std::string gemeldet = testing::internal::GetCapturedStderr();
        if (*fall.gemeldet) {
            EXPECT_NE(gemeldet.find(fall.gemeldet), std::string::npos) << gemeldet;
        } else {
            EXPECT_EQ(gemeldet, "");
        }
        EXPECT_EQ(knoepfe(), fall.knoepfe);
        // Numbers in German either way.
        EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));
    }
    EXPECT_TRUE(oberflaeche::qt_deutsch_laden());
    EXPECT_EQ(knoepfe().first(), QStringLiteral("Ja"));
}

}  // namespace
