#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "oberflaeche/qtplugins.h"

namespace oberflaeche {

bool qt_deutsch_laden(const QString& ordner) {
    // The programs speak German whatever the system's language: numbers and
    // the file dialogs follow the German locale, Qt's own texts its German
    // translation. The translator lives as long as the program.
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QLocale::setDefault(deutsch);
    static std::unique_ptr<QTranslator> geladen;
    if (geladen) QCoreApplication::removeTranslator(geladen.get());
    geladen = std::make_unique<QTranslator>();
    if (geladen->load(deutsch, QStringLiteral("qtbase"), QStringLiteral("_"), ordner))
        return QCoreApplication::installTranslator(geladen.get());
    geladen.reset();
    static bool gesagt = false;
    if (!gesagt)
        std::fprintf(stderr, "Qt-Übersetzung qtbase_de fehlt in %s: Qt-eigene Knöpfe bleiben englisch.\n",
                     qUtf8Printable(ordner));
    gesagt = true;
    return false;
}

bool qt_deutsch_laden() { return qt_deutsch_laden(QLibraryInfo::path(QLibraryInfo::TranslationsPath)); }

}  // namespace oberflaeche
