#include "game/kern/tasten.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "game/kern/dienste.h"

namespace spiel {

namespace {

struct Taste {
    int code = 0;
    int zeichen = -1;  // -1: no character
};

// The keypad with Num Lock off gives the keys printed under the digits.
int ziffer_ohne_numlock(int qt_taste) {
    switch (qt_taste) {
    case Qt::Key_Insert: return 0;
    case Qt::Key_End: return 1;
    case Qt::Key_Down: return 2;
    case Qt::Key_PageDown: return 3;
    case Qt::Key_Left: return 4;
    case Qt::Key_Clear: return 5;
    case Qt::Key_Right: return 6;
    case Qt::Key_Home: return 7;
    case Qt::Key_Up: return 8;
    case Qt::Key_PageUp: return 9;
    default: return -1;
    }
}

int zeichen_aus_text(const QKeyEvent& e) {
    const QString t = e.text();
    if (t.isEmpty()) return -1;
    return static_cast<int>(t.at(0).unicode());
}

Taste taste_bestimmen(const QKeyEvent& e) {
    const int k = e.key();
    const bool ziffernblock = (e.modifiers() & Qt::KeypadModifier) != 0;
    Taste t;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        const int d = k - Qt::Key_0;
        return {96 + d, '0' + d};
    }
    if (ziffernblock) {
        const int d = ziffer_ohne_numlock(k);
        if (d >= 0) return {96 + d, '0' + d};
        if (k == Qt::Key_Delete || k == Qt::Key_Period || k == Qt::Key_Comma) return {110, zeichen_aus_text(e) >= 0 ? zeichen_aus_text(e) : ','};
        if (k == Qt::Key_Plus) return {107, '+'};
        if (k == Qt::Key_Minus) return {109, '-'};
        if (k == Qt::Key_Asterisk) return {106, '*'};
        if (k == Qt::Key_Slash) return {111, '/'};
    }
    switch (k) {
    case Qt::Key_Up: return {104, '8'};
    case Qt::Key_Down: return {98, '2'};
    case Qt::Key_Left: return {100, '4'};
    case Qt::Key_Right: return {102, '6'};
    case Qt::Key_Return:
    case Qt::Key_Enter: return {13, 13};
    case Qt::Key_Escape: return {27, 27};
    case Qt::Key_Backspace: return {8, 8};
    case Qt::Key_Tab: return {9, 9};
    case Qt::Key_Space: return {32, 32};
    case Qt::Key_Shift: return {16, -1};
    case Qt::Key_Control: return {17, -1};
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return {18, -1};
    case Qt::Key_Pause: return {19, -1};
    case Qt::Key_CapsLock: return {20, -1};
    case Qt::Key_PageUp: return {33, -1};
    case Qt::Key_PageDown: return {34, -1};
    case Qt::Key_End: return {35, -1};
    case Qt::Key_Home: return {36, -1};
    case Qt::Key_Insert: return {45, -1};
    case Qt::Key_Delete: return {46, -1};
    case Qt::Key_NumLock: return {144, -1};
    default: break;
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z) t.code = 65 + (k - Qt::Key_A);
    else if (k >= Qt::Key_F1 && k <= Qt::Key_F24) t.code = 112 + (k - Qt::Key_F1);
    t.zeichen = zeichen_aus_text(e);
    return t;
}

}  // namespace

std::vector<Tastenereignis> tasten_uebersetzen(const QKeyEvent& e) {
    std::vector<Tastenereignis> ereignisse;
    const Taste t = taste_bestimmen(e);
    if (e.type() == QEvent::KeyPress) {
        ereignisse.push_back({Tastenereignis::Runter, t.code, (e.modifiers() & Qt::ShiftModifier) != 0});
        if (t.zeichen >= 0) ereignisse.push_back({Tastenereignis::Zeichen, t.zeichen});
    } else if (e.type() == QEvent::KeyRelease) {
        if (!e.isAutoRepeat()) ereignisse.push_back({Tastenereignis::Hoch, t.code});
    }
    return ereignisse;
}

bool tasten_verteilen(const QKeyEvent& e, const Tastenziele& ziele) {
    if (e.type() != QEvent::KeyPress && e.type() != QEvent::KeyRelease) return false;
    for (const Tastenereignis& t : tasten_uebersetzen(e)) {
        switch (t.art) {
        case Tastenereignis::Runter:
            if (ziele.runter) ziele.runter(t.code, t.umschalt);
            break;
        case Tastenereignis::Zeichen:
            if (ziele.zeichen) ziele.zeichen(t.code);
            break;
        case Tastenereignis::Hoch:
            if (ziele.hoch) ziele.hoch(t.code);
            break;
        }
    }
    return true;
}

namespace {

bool enthaelt(const std::vector<int>& v, int code) { return std::find(v.begin(), v.end(), code) != v.end(); }

// 5 on the keypad or the main keyboard, and Enter: the keys that confirm.
bool bestaetigt(int code) { return code == TASTE_NUM5 || code == TASTE_ENTER; }

}  // namespace

Tastenziele tasten_gesichert(Fenstergrund& g, Tastenziele ziele) {
    // A key down and the character of the same key event come one after the
    // other: the character follows the fate of its key down.
    auto verworfen = std::make_shared<bool>(false);
    Tastenziele gesichert;
    gesichert.runter = [&g, z = ziele.runter, verworfen](int code, bool umschalt) {
        *verworfen = code != 0 && enthaelt(g.tasten_gesperrt, code);
        if (code != 0 && !enthaelt(g.tasten_unten, code)) g.tasten_unten.push_back(code);
        if (*verworfen) return;
        if (bestaetigt(code)) g.tasten_gesperrt.push_back(code);
        if (z) z(code, umschalt);
    };
    gesichert.zeichen = [z = ziele.zeichen, verworfen](int zeichen) {
        if (!*verworfen && z) z(zeichen);
    };
    gesichert.hoch = [&g, z = ziele.hoch, verworfen](int code) {
        *verworfen = false;
        std::erase(g.tasten_unten, code);
        std::erase(g.tasten_gesperrt, code);
        if (z) z(code);
    };
    return gesichert;
}

void tasten_sperren(Fenstergrund& g) {
    for (int code : g.tasten_unten)
        if (!enthaelt(g.tasten_gesperrt, code)) g.tasten_gesperrt.push_back(code);
}

bool taste_gesperrt(const Fenstergrund& g, const QKeyEvent& e) {
    if (e.type() != QEvent::KeyPress) return false;
    const std::vector<Tastenereignis> t = tasten_uebersetzen(e);
    return !t.empty() && t.front().code != 0 && enthaelt(g.tasten_gesperrt, t.front().code);
}

void tasten_vergessen(Fenstergrund& g, const std::function<void(int code)>& hoch) {
    const std::vector<int> unten = std::move(g.tasten_unten);
    g.tasten_unten.clear();
    g.tasten_gesperrt.clear();
    if (hoch)
        for (int code : unten) hoch(code);
}

namespace {

class Tastenumleitung : public QObject {
public:
    Tastenumleitung(QObject* eltern, Tastenziele ziele) : QObject(eltern), ziele_(std::move(ziele)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();  // every key belongs to the game, none is a shortcut
            return true;
        }
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        tasten_verteilen(*static_cast<QKeyEvent*>(e), ziele_);
        e->accept();
        return true;
    }

private:
    Tastenziele ziele_;
};

}  // namespace

void tasten_umleiten(QWidget* element, Tastenziele ziele) {
    element->installEventFilter(new Tastenumleitung(element, std::move(ziele)));
}

}  // namespace spiel
