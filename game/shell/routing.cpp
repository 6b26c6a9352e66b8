// The routing of the key events of every screen by `fenster`, the
// forwarding from the elements that can hold the focus, and Escape.
#include "game/field/bewegung.h"
#include "game/shell/spiel.h"
#include "game/shell/tasten.h"

namespace spiel {

void fenster_taste_runter(Spiel& s, int taste, bool) {
    if (taste == TASTE_ESCAPE) escape_behandeln(s);
    if (s.z.fenster == 4 || s.z.fenster == 0) tasten_spielfeld(s, true, taste);
    if (s.z.fenster == 8) kampftasten(s, taste);
}

void fenster_zeichen(Spiel& s, int zeichen) {
    if (zeichen == 'd') debugmode_umschalten(s);
    switch (s.z.fenster) {
    case 1: tasten_titelmenue(s, zeichen); break;
    case 3: tasten_intro(s, zeichen); break;
    case 5: tasten_dialog(s, zeichen); break;
    case 7:
        if (!s.Timer_Pause->aktiv()) schild_schliessen(s);
        break;
    case 9: tasten_menue(s, zeichen); break;
    case 11: tasten_spielstand(s, zeichen); break;
    default: break;  // 0, 2, 4, 8: nothing
    }
}

void fenster_taste_hoch(Spiel& s, int taste) {
    if (s.z.fenster == 4 || s.z.fenster == 0) tasten_spielfeld(s, false, taste);
}

void escape_behandeln(Spiel& s) {
    dialog_schliessen(s);
    schild_schliessen(s);
    menue_schliessen(s);
    s.el.Fr_Menue->show();
    s.el.PicboxHaupt->hide();
    s.el.Fr_Spiel->hide();
    s.el.Fr_Fehler->hide();
    s.el.Fr_Inventar->hide();
    s.el.Fr_Spielstand->hide();
    musik_spielen(s, "sf2-ken.mid");
    s.Timer_Bewegungsanimation->stoppen();
    s.z.fenster = 1;
}

void spielstandkasten_taste_runter(Spiel& s, int, int taste) {
    if (taste == TASTE_ESCAPE) fenster_taste_runter(s, TASTE_ESCAPE);
}

void spielstandkasten_zeichen(Spiel& s, int, int zeichen) { tasten_spielstand(s, zeichen); }

void picbox_taste_runter(Spiel& s, int taste) {
    if (s.z.fenster == 8) kampftasten(s, taste);
}

void name_zeichen(Spiel& s, int zeichen) { tasten_name(s, zeichen); }

}  // namespace spiel
