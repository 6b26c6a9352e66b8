// A bare full-screen window showing one JPEG centred on black: the yardstick
// of bench_game's start-up of the real program (startup-real-ratio).
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QLabel fenster;
    fenster.setStyleSheet(QStringLiteral("background: black"));
    fenster.setAlignment(Qt::AlignCenter);
    fenster.setPixmap(QPixmap::fromImage(QImage(QString::fromLocal8Bit(argv[1]))));
    // Without a window manager full screen is only a wish: take the screen's size as well.
    fenster.setGeometry(fenster.screen()->geometry());
    fenster.showFullScreen();
    return app.exec();
}
