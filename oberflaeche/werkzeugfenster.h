#pragma once
// One way to make the small window of a tool: its title, its kind, its fixed
// size in twips, its place over the middle of its owner, and closing through
// one question about unsaved edits ("… speichern?" with Ja, Nein and
// Abbrechen). The question is a function so that tests answer it.
#include <QString>
#include <QWidget>
#include <functional>

namespace oberflaeche {

// The answer to the question about unsaved edits.
enum class Antwort { Ja, Nein, Abbrechen };
// The question: a text, answered Ja, Nein or Abbrechen.
using Fragen = std::function<Antwort(const QString& frage)>;

// A real message box with Ja, Nein and Abbrechen over `eltern`.
Antwort frage_stellen(QWidget* eltern, const QString& titel, const QString& frage);

// Asks `frage` and saves on "Ja" (`speichern` true when it succeeded): true
// when what holds the edits may close or move on ("Ja" and saved, "Nein"),
// false when it stays ("Abbrechen", or the save failed).
bool aenderungen_klaeren(const Fragen& fragen, const QString& frage, const std::function<bool()>& speichern);

// The kind of every tool window: a title bar with only a close box, no
// task-bar entry, a fixed size.
Qt::WindowFlags werkzeugfenster_art();

// Moves w so that its middle is over the middle of `besitzer` (nothing without one).
void ueber_die_mitte(QWidget* w, const QWidget* besitzer);
// Moves w to the middle of the primary screen's free area.
void auf_die_schirmmitte(QWidget* w);

// A window of a tool, owned by `besitzer` (the tool's main window; none for
// a main window of its own). Closing it in any way asks about unsaved edits
// first, when it has any.
class Werkzeugfenster : public QWidget {
public:
    Werkzeugfenster(QWidget* besitzer, const QString& titel, double breite, double hoehe,
                    Qt::WindowFlags art = werkzeugfenster_art());

    // The question about unsaved edits: true when the window may close.
    bool schliessen_klaeren();

protected:
    // Whether the window holds edits that were not saved, the question that
    // names them, and their save (true when it succeeded).
    virtual bool ungespeichert() const { return false; }
    virtual QString speicherfrage() const { return {}; }
    virtual bool sichern() { return true; }
    // The question; empty: a real message box over the window.
    Fragen fragen;
    // Called when the window closes (after the question allowed it).
    virtual void schliesst() {}

    void closeEvent(QCloseEvent* ev) override;
};

}  // namespace oberflaeche
