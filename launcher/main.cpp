// The launcher link in the game folder: starts the field editor and ends.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include "launcher/starter.h"
#include "oberflaeche/qtplugins.h"

int main(int argc, char** argv) {
    oberflaeche::qt_plugins_festlegen();
    QApplication app(argc, argv);
    starter::Dienste dienste;
    dienste.melden = [](const std::string& text) {
        QMessageBox::critical(nullptr, QStringLiteral("link"), QString::fromStdString(text));
    };
    return starter::link_ausfuehren(QCoreApplication::applicationDirPath().toStdString(), dienste);
}
