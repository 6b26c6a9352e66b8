// A bare full-screen window showing one JPEG centred on black: the yardstick
// of bench_game's start-up of the real program (startup-real-ratio) and of its
// memory (rss-field1-ratio). With MORVANDEL_MESSPUNKTE it marks its steps as
// the game does (game/kern/messpunkte.h), without linking anything of the game.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

void messpunkt(const char* name) {
    static const int fd = [] {
        const char* wert = std::getenv("MORVANDEL_MESSPUNKTE");
        return wert && *wert ? std::atoi(wert) : -1;
    }();
    if (fd < 0) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    char zeile[96];
    const int n = std::snprintf(zeile, sizeof zeile, "%s %lld\n", name,
                                static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    if (n > 0 && ::write(fd, zeile, static_cast<std::size_t>(n)) < 0) return;
}

// Marks the first paint of the window.
class ErstesBild : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !gemalt_) {
            gemalt_ = true;
            messpunkt("erstes-bild");
        }
        return false;
    }

private:
    bool gemalt_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    messpunkt("main");
    QApplication app(argc, argv);
    messpunkt("qapplication");
    if (argc < 2) return 2;
    QLabel fenster;
    fenster.setStyleSheet(QStringLiteral("background: black"));
    fenster.setAlignment(Qt::AlignCenter);
    fenster.setPixmap(QPixmap::fromImage(QImage(QString::fromLocal8Bit(argv[1]))));
    messpunkt("feld1");
    ErstesBild erstes;
    fenster.installEventFilter(&erstes);
    // Without a window manager full screen is only a wish: take the screen's size as well.
    fenster.setGeometry(fenster.screen()->geometry());
    fenster.showFullScreen();
    messpunkt("gezeigt");
    return app.exec();
}
