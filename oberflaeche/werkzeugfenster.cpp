#include "oberflaeche/werkzeugfenster.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "oberflaeche/elemente.h"

namespace oberflaeche {

Antwort frage_stellen(QWidget* eltern, const QString& titel, const QString& frage) {
    const auto k = QMessageBox::question(eltern, titel, frage, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return k == QMessageBox::Yes ? Antwort::Ja : k == QMessageBox::No ? Antwort::Nein : Antwort::Abbrechen;
}

bool aenderungen_klaeren(const Fragen& fragen, const QString& frage, const std::function<bool()>& speichern) {
    switch (fragen(frage)) {
    case Antwort::Ja: return speichern();
    case Antwort::Nein: return true;
    case Antwort::Abbrechen: return false;
    }
    return false;
}

Qt::WindowFlags werkzeugfenster_art() {
    return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

void ueber_die_mitte(QWidget* w, const QWidget* besitzer) {
    if (besitzer) w->move(besitzer->geometry().center() - QPoint(w->width() / 2, w->height() / 2));
}

void auf_die_schirmmitte(QWidget* w) {
    if (const QScreen* schirm = QGuiApplication::primaryScreen())
        w->move(schirm->availableGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
}

Werkzeugfenster::Werkzeugfenster(QWidget* besitzer, const QString& titel, double breite, double hoehe,
                                 Qt::WindowFlags art)
    : QWidget(besitzer, art) {
    setWindowTitle(titel);
    // Every element is placed by the twips of the client area, so the client
    // area takes the whole size and nothing is cut off by the frame.
    setFixedSize(twips_zu_pixel(breite), twips_zu_pixel(hoehe));
}

bool Werkzeugfenster::schliessen_klaeren() {
    if (!ungespeichert()) return true;
    const Fragen frage = fragen ? fragen : [this](const QString& f) { return frage_stellen(this, windowTitle(), f); };
    return aenderungen_klaeren(frage, speicherfrage(), [this] { return sichern(); });
}

void Werkzeugfenster::closeEvent(QCloseEvent* ev) {
    if (!schliessen_klaeren()) {
        ev->ignore();
        return;
    }
    schliesst();
    ev->accept();
}

}  // namespace oberflaeche
