// A Qt plugin as a downloaded world could bring, for qtplugins_test: a
// picture-format plugin claiming every name the programs ask Qt for (the
// world's formats, the platforms and their themes). Built three times, with
// the interface of the picture formats, of the platforms and of the platform
// themes (FREMD_IID), so that each kind of search Qt makes finds it. Any
// process that loads it appends a line to the file MORVANDEL_FREMDPLUGIN_MARKE
// names, before Qt could ask it anything.
#include <QImageIOPlugin>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

struct Marke {
    Marke() {
        const char* datei = std::getenv("MORVANDEL_FREMDPLUGIN_MARKE");
        if (!datei) return;
        // Appended, not replaced: each load in each process leaves its own line.
        const int fd = ::open(datei, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) return;
        const std::string zeile = std::string(FREMD_ART) + " geladen von Prozess " + std::to_string(::getpid()) + "\n";
        [[maybe_unused]] const ssize_t n = ::write(fd, zeile.data(), zeile.size());
        ::close(fd);
    }
} marke;

}  // namespace

class FremdPlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FREMD_IID FILE "fremdplugin.json")

public:
    Capabilities capabilities(QIODevice*, const QByteArray&) const override { return {}; }
    QImageIOHandler* create(QIODevice*, const QByteArray&) const override { return nullptr; }
};

#include "fremdplugin.moc"
