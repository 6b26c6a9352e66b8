#pragma once
// A real message box met in a test: a program's code opens it with exec(),
// which waits in a loop of its own; the reader, asked for before the step
// that opens it, reads the box from inside that loop and closes it with a
// real key, as the designer would.
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>

namespace testhilfe {

// What the box showed. Its buttons' texts without the "&" of their shortcut.
struct Kasten {
    bool gezeigt = false;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QString titel, text;
    QStringList knoepfe;
    QString standardknopf;
};

// Reads the next message box that opens modally and closes it with `taste`.
// Ends when it goes: a box that a later step opens is not touched.
class Kastenleser {
public:
    explicit Kastenleser(Qt::Key taste = Qt::Key_Escape);
    ~Kastenleser();
    Kastenleser(const Kastenleser&) = delete;
    Kastenleser& operator=(const Kastenleser&) = delete;
    const Kasten& kasten() const { return zustand_->kasten; }

    struct Zustand {
        Kasten kasten;
        Qt::Key taste;
        bool aus = false;
        int runden = 0;
    };

private:
    std::shared_ptr<Zustand> zustand_;
};

}  // namespace testhilfe
