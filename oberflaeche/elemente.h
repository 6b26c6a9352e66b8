#pragma once
// The window elements of every program: panels, images, labels, boxes and
// option buttons. Every element keeps its place and size in twips (15 twips a
// pixel) exactly and is shown at the rounded pixel values; a panel places its
// children relative to itself and hides them with itself.
#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

namespace oberflaeche {

constexpr double TWIPS_PRO_PIXEL = 15.0;

// The colour of the chosen item of a menu or a question (the marked command, line or answer).
inline const QColor MARKIERT(255, 0, 0);
// The background of an input box whose text cannot be stored as it stands (until it is corrected).
inline const QColor UNGUELTIGE_EINGABE(255, 150, 150);

// Twips to pixels as shown on screen: to the nearest, halves to the even neighbour.
int twips_zu_pixel(double twips);
// The same at `faktor` screen pixels a logical pixel (15 twips).
int twips_zu_pixel(double twips, double faktor);

// How a window shows its twips: `faktor` screen pixels for each logical pixel,
// so that a game area of 800 × 600 logical pixels can fill a larger screen.
// Places and sizes stay in twips; text and drawn shapes are drawn at the
// shown size, pictures are scaled smoothly or, with `glatt` off, to the
// nearest pixel. At factor 1 everything is drawn exactly on its logical pixels.
struct Darstellung {
    double faktor = 1.0;
    bool glatt = true;
};
// Gives the top-level window `fenster` its Darstellung; set before its elements are placed.
void darstellung_setzen(QWidget* fenster, Darstellung d);
// Changes the Darstellung of a window whose elements are placed already: every
// element is shown anew at the new factor from its twips, the text boxes in
// their font at the new size.
void darstellung_aendern(QWidget* fenster, Darstellung d);
// The Darstellung of the window that holds `element` (factor 1 unless set).
Darstellung darstellung(const QWidget* element);
// Screen pixels of the window that holds `element`, in twips.
double pixel_zu_twips(const QWidget* element, int pixel);
// A transparent picture of breite × hoehe logical pixels to paint on at
// `faktor` times the resolution (a painter on it draws in logical pixels), so
// that a drawn shape shown at that factor stays sharp.
QImage malflaeche(double faktor, int breite, int hoehe);
// A font at `faktor` times its size (for elements that draw their text themselves at the shown size).
QFont schrift_skaliert(const QFont& schrift, double faktor);

// The twips geometry that every element carries.
class Geometrie {
public:
    explicit Geometrie(QWidget* widget) : widget_(widget) {}
    double Left() const { return links_; }
    double Top() const { return oben_; }
    double Width() const { return breite_; }
    double Height() const { return hoehe_; }
    void setze_links(double twips);
    void setze_oben(double twips);
    void setze_breite(double twips);
    void setze_hoehe(double twips);
    void setze_ort(double links, double oben);
    void setze_groesse(double breite, double hoehe);
    void setze(double links, double oben, double breite, double hoehe);
    // Shows the element at its twips at the window's factor (again, after the factor changed).
    void anwenden();

private:
    QWidget* widget_;
    double links_ = 0, oben_ = 0, breite_ = 0, hoehe_ = 0;
};

// True when the element itself is set visible (whatever its parents are).
bool sichtbar(const QWidget* element);

// A panel (prefix Fr_): a rectangle of one background colour with children.
// It takes the mouse clicks on it, so that they do not reach the window.
class Rahmen : public QWidget, public Geometrie {
public:
    explicit Rahmen(QWidget* eltern, QColor hintergrund = Qt::white);
    void setze_hintergrund(QColor farbe);
    QColor hintergrund() const { return hintergrund_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QColor hintergrund_;
};

// A box (prefix PB_, PicboxHaupt): a panel that can hold the keyboard focus.
class Kasten : public Rahmen {
public:
    explicit Kasten(QWidget* eltern, QColor hintergrund = Qt::white);
    bool gerahmt = false;  // a thin black frame

protected:
    void paintEvent(QPaintEvent*) override;
};

// An image element (prefix Bild_, Image_, and Held, Person, Spielfeldhintergrund).
// Stretched: the picture is drawn over the whole element. Not stretched: the
// element takes the picture's size when one is loaded (15 twips a picture
// pixel) and draws it at its own size at its top-left corner.
class Bildelement : public QWidget, public Geometrie {
public:
    Bildelement(QWidget* eltern, bool gestreckt);
    void setze_bild(const QImage& bild);
    const QImage& bild() const { return bild_; }
    bool gestreckt() const { return gestreckt_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage bild_;
    bool gestreckt_;
};

// A label (prefix L_, Label): a caption in a font and colour, on a background
// of its own or transparent. A carriage return (character 13) breaks the
// line; text wraps at word boundaries inside the element's width, or, for a
// label that fits its text (setze_einpassen), never wraps and is drawn in a
// smaller size of its font where a line would be wider than the label, so
// that no glyph is cut off. An ampersand is drawn as such.
class Beschriftung : public QWidget, public Geometrie {
public:
    enum Ausrichtung { Links, Mitte, Rechts };
    Beschriftung(QWidget* eltern, const QString& text, const QFont& schrift);
    void setze_text(const QString& text);
    const QString& text() const { return text_; }
    void setze_farbe(QColor farbe);
    QColor farbe() const { return farbe_; }
    void setze_schrift(const QFont& schrift);
    void setze_ausrichtung(Ausrichtung a);
    // Transparent: no background of its own; otherwise `hintergrund` fills it.
    void setze_transparent(bool transparent, QColor hintergrund = Qt::white);
    // The width follows the text (its width in twips is measured anew whenever the text changes).
    void setze_breite_folgt_text(bool an);
    // Fits the text: no line is wrapped, and a line wider than the label (or,
    // while the width follows the text, than `hoechstbreite` twips) is drawn
    // in a smaller size of the font. 0 turns it off.
    void setze_einpassen(bool an, double hoechstbreite = 0);
    // The font the text is drawn in: the label's font, or the smaller one that fits.
    QFont gezeichnete_schrift() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void breite_anpassen();
    double platz() const;  // the width the text must fit, in twips
    QString text_;
    QColor farbe_ = Qt::black;
    QColor hintergrund_ = Qt::white;
    bool transparent_ = true;
    bool breite_folgt_text_ = false;
    bool einpassen_ = false;
    double hoechstbreite_ = 0;
    Ausrichtung ausrichtung_ = Links;
};

// A one-line text box (prefix T_, Txb_): text in a font, at most `hoechstens`
// characters. `fokussiert` is true while it holds the keyboard focus and false
// after it lost it; on getting the focus the whole text is selected, so that
// typing replaces it. `vor_taste` sees every key press first and may take it
// (return true), `beim_loslassen` every key release; no key event leaves the
// box for its parents.
class Textfeld : public QLineEdit, public Geometrie {
public:
    Textfeld(QWidget* eltern, const QString& text, const QFont& schrift, int hoechstens);
    bool fokussiert = false;
    std::function<bool(QKeyEvent*)> vor_taste;
    std::function<void(QKeyEvent*)> beim_loslassen;
    // Gives the box the focus and selects its text (also while the window is not active).
    void fokus_geben();
    // Its font at the window's factor (again, after the factor changed).
    void schrift_anpassen();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QFont schrift_;  // at factor 1
};

// An unfilled rounded rectangle (a shape): a border of a colour and a width
// in pixels. It takes no mouse clicks.
class Rundrahmen : public QWidget, public Geometrie {
public:
    Rundrahmen(QWidget* eltern, QColor farbe, int randbreite);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor farbe_;
    int randbreite_;
};

// The width of the widest line of `text` (lines broken at character 13) in
// `schrift`, in twips.
double textbreite(const QString& text, const QFont& schrift);
// `schrift`, or a smaller size of it in which every line of `text` is at most
// `breite` twips wide (never below 6 pixels).
QFont eingepasste_schrift(const QString& text, const QFont& schrift, double breite);

// An option button drawn as a picture button (OB_): its picture, a caption
// under it, chosen or not; one group per parent.
class Optionsknopf : public QAbstractButton, public Geometrie {
public:
    Optionsknopf(QWidget* eltern, const QString& text, const QFont& schrift);
    void setze_bild(const QImage& bild);
    const QImage& bild() const { return bild_; }
    void setze_farbe(QColor farbe);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage bild_;
    QColor farbe_ = Qt::black;
};

// The window font of the programs: Comic Sans MS 20.25 point bold.
QFont fensterschrift();

}  // namespace oberflaeche
