#include "game/saves/spielstand.h"

#include "game/shell/spiel.h"

namespace spiel {

void spielstand_aufbauen(Spiel& s) {
    s.spielstaende.Fr_Spielstand = bildschirm_anlegen(s, QColor(255, 128, 128));
    s.spielstaende.Bild_Spielstand = new Bildelement(s.spielstaende.Fr_Spielstand, true);
}

void spielstaende_zeigen(Spiel& s, Spielstandmodus modus) {
    Spielstaende& st = s.spielstaende;
    st.fenster_vorher = s.z.fenster();
    st.Fr_Spielstand->Tag = modus == Spielstandmodus::Laden ? "load" : "save";
    s.inventar.Fr_Inventar->hide();
    if (modus == Spielstandmodus::Laden) s.titelmenue.Fr_Menue->hide();
    st.Fr_Spielstand->show();
    fenster_setzen(s, Fenster::Spielstand);
}

void tasten_spielstand(Spiel& s, int zeichen) {
    if (zeichen != '0') return;
    // Back to the menu the slots were shown from.
    s.spielstaende.Fr_Spielstand->hide();
    if (s.spielstaende.fenster_vorher == Fenster::Inventar) {
        s.inventar.Fr_Inventar->show();
        fenster_setzen(s, Fenster::Inventar);
    } else {
        s.titelmenue.Fr_Menue->show();
        fenster_setzen(s, Fenster::Titelmenue);
    }
}

}  // namespace spiel
