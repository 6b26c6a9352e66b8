#pragma once
// What the filter "Ausblenden" and the conversion "Konvertieren" get of the
// field editor: the field being edited and a few calls into the window that
// shows it, nothing of the window itself. The window fills one and opens the
// tools through the two calls below; it needs nothing else of them.
#include <QPoint>
#include <functional>

#include "editor/dokument.h"
#include "platform/zeit/zeitgeber.h"

class QWidget;

namespace editor {

struct Ausblenden;
struct Konvertieren;

// Every call is required.
struct Werkzeugzugang {
    Werkzeugzugang(Felddokument& d, plattform::Uhr& u) : dok(d), uhr(u) {}

    Felddokument& dok;
    plattform::Uhr& uhr;
    QWidget* besitzer = nullptr;  // the window the tools stand over and belong to; none: their own windows
    // The layer shown: 1 to 4, or 5 while every digit is hidden.
    std::function<int()> gezeigte_ebene;
    // The digit cell n (1 to 800) shows as its caption, also while it is hidden.
    std::function<int(int n)> beschriftung;
    // Whether cell n is hidden, and hiding or showing it.
    std::function<bool(int n)> verborgen;
    std::function<void(int n, bool verborgen)> verbergen;
    // The screen place of a tool window's top-left corner.
    std::function<QPoint()> ort;

    // The open filter and conversion windows (each owned by its window, which
    // clears it when it goes), or none.
    Ausblenden* ausblenden = nullptr;
    Konvertieren* konvertieren = nullptr;
};

// The filter window "Ausblenden" (modeless; brought to the front when open) and the
// conversion window "Konvertieren", both at the place `ort` gives.
void ausblenden_oeffnen(Werkzeugzugang& z);
void konvertieren_oeffnen(Werkzeugzugang& z);

}  // namespace editor
