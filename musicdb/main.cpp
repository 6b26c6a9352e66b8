// The music-database editor: started from its folder Musik/tonarchiv below the game folder.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include "musicdb/tonarchiv.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tonarchiv::Startoptionen o;
    o.programmordner = QCoreApplication::applicationDirPath().toStdString();
    auto t = tonarchiv::tonarchiv_oeffnen(o);
    t->fenster->show();
    return app.exec();
}
