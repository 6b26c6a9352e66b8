#pragma once
// The real programs in processes of their own on an X server of their own
// (Xvfb), driven by xdotool and judged by grabs of the screen. Every wait is a
// poll with a deadline.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

namespace testhilfe {

using Millisekunden = std::chrono::milliseconds;

// Asks `bedingung` every `takt` until it holds (true) or `frist` has passed (false).
bool warten_bis(const std::function<bool()>& bedingung, Millisekunden frist, Millisekunden takt = Millisekunden(15));

// Whether a program of that name lies on PATH.
bool programm_vorhanden(const std::string& name);

// A program in a process of its own; killed when the object goes.
class Prozess {
public:
    // `umgebung`: "NAME=wert" entries added to (or replacing those of) the test's environment.
    // `ausgabe`: file for stdout and stderr (empty: /dev/null).
    Prozess(const std::vector<std::string>& argumente, const std::filesystem::path& arbeitsordner,
            const std::vector<std::string>& umgebung = {}, const std::filesystem::path& ausgabe = {},
            int behalten = -1);  // a descriptor the child keeps open
    ~Prozess();
    Prozess(const Prozess&) = delete;
    Prozess& operator=(const Prozess&) = delete;

    bool gestartet() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool laeuft();
    // The exit status once ended: the exit code, or 128 + the signal.
    std::optional<int> status();
    bool warten_auf_ende(Millisekunden frist);
    // SIGTERM, then SIGKILL after `frist`.
    void beenden(Millisekunden frist = Millisekunden(3000));

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a program to its end (at most `frist`); its exit status, or -1.
int ausfuehren(const std::vector<std::string>& argumente, const std::vector<std::string>& umgebung = {},
               Millisekunden frist = Millisekunden(10000));

// An Xvfb of its own, started with -displayfd, and the grab of its screen.
class XAnzeige {
public:
    XAnzeige(int breite = 1024, int hoehe = 768);
    ~XAnzeige();
    XAnzeige(const XAnzeige&) = delete;
    XAnzeige& operator=(const XAnzeige&) = delete;

    bool bereit() const { return anzeige_ != nullptr; }
    const std::string& fehler() const { return fehler_; }
    // ":n", for DISPLAY.
    const std::string& name() const { return name_; }
    // "DISPLAY=:n", the toolkit's platform for a program on this display, and a
    // settings folder of this display's own (XDG_CONFIG_HOME), so that what a
    // program keeps for its next start stays with the test.
    std::vector<std::string> umgebung() const;
    const std::filesystem::path& einstellungsordner() const { return einstellungen_; }
    // The screen or a part of it (an empty image when the grab fails).
    QImage bild(const QRect& bereich = QRect());
    // Where a program's window of `groesse` pixels stands on the otherwise black
    // screen: the box of the lit pixels (see leuchtende_flaeche), once that box
    // has the window's size and two grabs one after the other agree, polled
    // every `takt`. False when not so within `frist`; `fenster` is the box last seen.
    bool fenster_finden(QSize groesse, QRect& fenster, Millisekunden frist, Millisekunden takt = Millisekunden(15));
    // xdotool on this display, e.g. {"key", "Escape"}; true when it succeeded.
    bool xdotool(const std::vector<std::string>& argumente);
    // Puts the key symbol `name` (e.g. "adiaeresis") on a key code of its own
    // that had none: xdotool then types it as it is, instead of changing the
    // keyboard's map for the moment of the key, which a busy program reads
    // too late. True when the symbol is (or already was) on a key.
    bool zeichen_belegen(const std::string& name);

private:
    std::optional<Prozess> xvfb_;
    _XDisplay* anzeige_ = nullptr;
    std::string name_;
    std::string fehler_;
    std::filesystem::path einstellungen_;
    int breite_, hoehe_;
};

// The box of the pixels brighter than black (their three channels adding up to
// more than 30); an empty box when there is none.
QRect leuchtende_flaeche(const QImage& bild);
// The share of pixels of `a` and `b` (same size) whose channels all lie within `abstand`.
double gleichheit(const QImage& a, const QImage& b, int abstand = 8);
// The mean colour of an image.
QColor mittelfarbe(const QImage& bild);

// Copies a whole folder tree (files and folders, symlinks as files).
void ordner_kopieren(const std::filesystem::path& von, const std::filesystem::path& nach);

}  // namespace testhilfe
