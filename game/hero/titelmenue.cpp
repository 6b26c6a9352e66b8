#include "game/hero/titelmenue.h"

#include "game/shell/spiel.h"
#include "game/shell/tasten.h"

namespace spiel {

void titelmenue_aufbauen(Spiel& s) {
    Titelmenue& t = s.titelmenue;
    t.Fr_Menue = bildschirm_anlegen(s, QColor(128, 255, 255));
    t.Bild_Start = new Bildelement(t.Fr_Menue, true);
    t.Fr_Name = bildschirm_anlegen(s, QColor(128, 255, 128));
    t.Bild_Name = new Bildelement(t.Fr_Name, true);
    // The sex buttons, disabled while the screen is not in use.
    for (int i = 0; i < 2; ++i) {
        auto* knopf = new Optionsknopf(t.Fr_Name, i == 0 ? QStringLiteral("Männlich") : QStringLiteral("Weiblich"),
                                       s.grund.schrift);
        knopf->setze(i == 0 ? 7080 : 8880, 4560, 1815, 1455);
        knopf->setze_farbe(QColor(255, 0, 0));
        knopf->setChecked(i == 0);
        knopf->setEnabled(false);
        tasten_umleiten(knopf, {{}, [&s](int zeichen) { name_zeichen(s, zeichen); }, {}});
        t.OB_geschl[i] = knopf;
    }
}

void tasten_titelmenue(Spiel&, int) {}

void tasten_name(Spiel&, int) {}

}  // namespace spiel
