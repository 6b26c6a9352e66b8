// The field editor: started from its folder Spielfeld/editor below the game folder.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include "editor/editor.h"
#include "platform/zeit/zeitgeber.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plattform::QtUhr uhr;
    editor::Startoptionen o;
    o.programmordner = QCoreApplication::applicationDirPath().toStdString();
    o.uhr = &uhr;
    auto e = editor::editor_oeffnen(o);
    e->fenster->show();
    return app.exec();
}
