// The routing of the window's key events: one table with a row per screen,
// the forwarding from the elements that can hold the focus, and Escape.
#include <array>

#include "formats/welt.h"
#include "game/field/bewegung.h"
#include "game/shell/spiel.h"
#include "game/shell/tasten.h"

namespace spiel {

namespace {

using Handler = void (*)(Spiel&, int);

// What a screen does with each kind of key event; an empty entry ignores it.
// Escape leads to the title menu from every screen, before the key down
// reaches the screen's own handler.
struct Bildschirmzeile {
    Fenster fenster;
    Handler taste_runter;
    Handler zeichen;
    Handler taste_hoch;
    void (*escape)(Spiel&);
};

constexpr std::array<Bildschirmzeile, 10> ROUTING = {{
    {Fenster::Start, tasten_spielfeld_runter, nullptr, tasten_spielfeld_hoch, escape_behandeln},
    {Fenster::Titelmenue, nullptr, tasten_titelmenue, nullptr, escape_behandeln},
    {Fenster::Name, nullptr, nullptr, nullptr, escape_behandeln},
    {Fenster::Intro, nullptr, tasten_intro, nullptr, escape_behandeln},
    {Fenster::Spielfeld, tasten_spielfeld_runter, nullptr, tasten_spielfeld_hoch, escape_behandeln},
    {Fenster::Dialog, nullptr, tasten_dialog, nullptr, escape_behandeln},
    {Fenster::Schild, nullptr, tasten_schild, nullptr, escape_behandeln},
    {Fenster::Kampf, kampftasten, nullptr, nullptr, escape_behandeln},
    {Fenster::Inventar, nullptr, tasten_menue, nullptr, escape_behandeln},
    {Fenster::Spielstand, nullptr, tasten_spielstand, nullptr, escape_behandeln},
}};

const Bildschirmzeile* zeile(Fenster f) {
    for (const Bildschirmzeile& z : ROUTING)
        if (z.fenster == f) return &z;
    return nullptr;
}

}  // namespace

void fenster_setzen(Spiel& s, Fenster f) { s.z.fenster_ = f; }

void fenster_taste_runter(Spiel& s, int taste, bool) {
    if (taste == TASTE_ESCAPE)
        if (const Bildschirmzeile* z = zeile(s.z.fenster()); z && z->escape) z->escape(s);
    // After Escape this is the title menu's row.
    if (const Bildschirmzeile* z = zeile(s.z.fenster()); z && z->taste_runter) z->taste_runter(s, taste);
}

void fenster_zeichen(Spiel& s, int zeichen) {
    if (zeichen == 'd') debugmode_umschalten(s);
    if (const Bildschirmzeile* z = zeile(s.z.fenster()); z && z->zeichen) z->zeichen(s, zeichen);
}

void fenster_taste_hoch(Spiel& s, int taste) {
    if (const Bildschirmzeile* z = zeile(s.z.fenster()); z && z->taste_hoch) z->taste_hoch(s, taste);
}

void escape_behandeln(Spiel& s) {
    dialog_schliessen(s);
    schild_schliessen(s);
    menue_schliessen(s);
    kampf_verlassen(s);  // no fight runs on under the title menu
    s.titelmenue.Fr_Menue->show();
    s.kampf.PicboxHaupt->hide();
    s.feld.Fr_Spiel->hide();
    s.notiz.Fr_Fehler->hide();
    s.inventar.Fr_Inventar->hide();
    s.spielstaende.Fr_Spielstand->hide();
    musik_spielen(s, formate::musikdatei(formate::TITELMUSIK));
    s.feld.Timer_Bewegungsanimation->stoppen();
    fenster_setzen(s, Fenster::Titelmenue);
}

void spielstandkasten_taste_runter(Spiel& s, int, int taste) {
    if (taste == TASTE_ESCAPE) fenster_taste_runter(s, TASTE_ESCAPE);
}

void spielstandkasten_zeichen(Spiel& s, int, int zeichen) { tasten_spielstand(s, zeichen); }

void picbox_taste_runter(Spiel& s, int taste) {
    if (s.z.fenster() == Fenster::Kampf) kampftasten(s, taste);
}

void name_zeichen(Spiel& s, int zeichen) { (void)tasten_name(s, zeichen); }

}  // namespace spiel
