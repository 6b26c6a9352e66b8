#pragma once
// The sign and object text editor "Schild- und Objekt-Text Editor" of the
// field editor: the five entries of the field's feld<n>.txts (Schild 1 to 3,
// Heilung, Objekt), each with three text lines and six background pickers.
// "Speichern" replaces the file and then checks the field with the world's
// rules (Werkzeugzugang::pruefen); "Beenden" and Escape close the window, after
// the question about unsaved edits. The window belongs to the window of the
// tool access (werkzeugzugang.h) and is modal over it; schildedit_oeffnen
// shows it and returns, the event loop runs it.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "editor/werkzeugzugang.h"
#include "formats/schild.h"

class QLabel;
class QPushButton;

namespace oberflaeche {
class Beschriftung;
class Rahmen;
class Textfeld;
}  // namespace oberflaeche

namespace editor {

// A background picker: its picture at its own size from the top-left corner,
// cut off at the picker's edges, on a plain colour where it has none; a thin
// frame while it is the chosen one. A click chooses it.
class Hintergrundwahl : public QWidget {
public:
    explicit Hintergrundwahl(QWidget* eltern);
    void setze_bild(const QImage& bild);
    const QImage& bild() const { return bild_; }
    void setze_farbe(QColor farbe);
    void setze_gerahmt(bool an);
    bool gerahmt() const { return gerahmt_; }
    std::function<void()> beim_klick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QImage bild_;
    QColor farbe_;
    bool gerahmt_ = false;
};

struct Schildedit {
    QWidget* fenster = nullptr;                           // "Schildedit"
    std::array<oberflaeche::Rahmen*, 5> Fr_HG{};          // entry 0 to 4
    std::array<oberflaeche::Beschriftung*, 5> L_Titel{};  // "Schild 1" ... "Objekt"
    std::array<Hintergrundwahl*, 31> HG{};                // pickers 1 to 30: 6b + m for background m of entry b
    std::array<QLabel*, 31> L_HG{};                       // the caption under each picker: its background's name
    std::array<oberflaeche::Textfeld*, 20> Zeile{};       // lines 4b + 1 to 4b + 3 of entry b; 4, 8, 12, 16 none
    QPushButton* Cm_Speichern = nullptr;
    QPushButton* Cm_Ende = nullptr;
    // The background number of each entry: the chosen picker's, or the file's
    // number outside 1 to 6 until a picker is clicked.
    std::array<int, formate::SCHILD_EINTRAEGE> hintergrund{};
    // What the file holds: read when the window opened, or last saved.
    std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> gespeichert{};
    // The failure that met the file when the window opened: it is replaced
    // only when the designer agrees at the save.
    plattform::Fehler lesefehler;
};

// The window last opened over z.besitzer (hidden once it was closed), or none.
Schildedit* schildedit(const Werkzeugzugang& z);
// The five entries as the window shows them.
std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> schildeintraege(const Schildedit& s);
// Whether the window shows anything other than what the file holds.
bool schildedit_geaendert(const Schildedit& s);
// The framed picker of entry b (0 to 4): 1 to 6, 0 when none is framed.
int gerahmter_hintergrund(const Schildedit& s, int b);

}  // namespace editor
