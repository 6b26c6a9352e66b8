#pragma once
// The contrast of the texts a window shows, measured on its drawn pixels:
// every text element is grabbed as shown and once more without its text; the
// pixels drawn in the text's colour are its letters, and the pixels around
// each letter (what the player sees there: the panel, the picture or the
// text's outline) are its ground. The ratio is the WCAG 2 one of relative
// luminances.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <vector>

namespace testwelt {

// The relative luminance of an sRGB colour (its channels linearised).
double leuchtdichte(QColor farbe);
// (L1 + 0.05) / (L2 + 0.05), the lighter colour's luminance above.
double kontrast(QColor a, QColor b);

// The least contrast the texts of the game must reach.
constexpr double KONTRAST_MINDESTENS = 4.5;

struct Textkontrast {
    QString text;
    QColor farbe;             // the colour the element draws its text in
    double verhaeltnis = 0;   // the worst letter's contrast against its ground
    int buchstaben = 0;       // letters found (connected areas drawn in the text's colour)
    int tinte = 0;            // the pixels drawn in the text's colour
    QRect ort;                // in the window's pixels
};

// Every text the window shows now: visible labels, option buttons and text
// boxes with text. A text hidden under another element has no letters.
std::vector<Textkontrast> texte_messen(QWidget* fenster);

// The ink of the text of `element` as drawn against the ink of the same text in the
// regular face of its font (pixels drawn in the text's colour): 1 when it is drawn regular,
// clearly more when drawn bold; 0 when it draws nothing.
double fett_verhaeltnis(QWidget* fenster, QWidget* element);

// A grab of the whole window as shown, saved as PNG (for a look at a screen).
void bild_sichern(QWidget* fenster, const std::filesystem::path& datei);

}  // namespace testwelt
