// The screens of the game window: one table with a row per screen (its
// panel, the screen it lies on, its entering and leaving, its key handlers),
// the one routine that changes the screen, the forwarding from the elements
// that can hold the focus, and Escape.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <QWidget>

#include "formats/welt.h"
#include "game/field/bewegung.h"
#include "game/kern/tasten.h"
#include "game/shell/spiel.h"

namespace spiel {

namespace {

using Handler = void (*)(Spiel&, int);
// Entering gets the screen it comes from, leaving the screen it goes to.
using Wechsel = void (*)(Spiel&, Fenster);

struct Bildschirmzeile {
    Fenster fenster;
    QWidget* (*tafel)(const Spiel&);  // the screen's panel
    std::optional<Fenster> liegt_auf;  // the screen whose panel stays shown beneath
    // A screen of the title menu: it does not end the game that Escape left.
    bool menue;
    // What "Zurück" returns to after Escape from here: the screen itself, the
    // field (Escape ends what is shown), or nothing (a menu screen).
    std::optional<Fenster> (*zurueck)(const Spiel&);
    Wechsel betreten;
    Wechsel verlassen;
    // A screen left by Escape and not taken up again by "Zurück": a new game
    // or a loaded one gives it up.
    void (*aufgeben)(Spiel&);
    Handler taste_runter;
    Handler zeichen;
    Handler taste_hoch;
    // Escape on this screen; none: the title menu.
    void (*escape)(Spiel&) = nullptr;
};

std::optional<Fenster> selbst_start(const Spiel&) { return Fenster::Start; }
std::optional<Fenster> selbst_feld(const Spiel&) { return Fenster::Spielfeld; }
std::optional<Fenster> selbst_kampf(const Spiel&) { return Fenster::Kampf; }
std::optional<Fenster> kein_spiel(const Spiel&) { return std::nullopt; }
// The slots shown from the inventory: Escape closes the inventory too.
std::optional<Fenster> vom_spielstand(const Spiel& s) {
    if (s.spielstaende.fenster_vorher == Fenster::Inventar) return Fenster::Spielfeld;
    return std::nullopt;
}

// The modules' routines with the parts they work on.
void feld_verlassen(Spiel& s, Fenster) { laufen_anhalten(s.feld); }
void dialog_verlassen(Spiel& s, Fenster nach) { dialog_verlassen(s.dialog, s.dienste, nach); }
void tasten_dialog(Spiel& s, int zeichen) {
    tasten_dialog(s.dialog, s.personen, s.feld, s.dienste, s.z.level, zeichen);
}
void schild_verlassen(Spiel& s, Fenster nach) { schild_verlassen(s.dienste, nach); }
void tasten_schild(Spiel& s, int zeichen) { tasten_schild(s.dienste, zeichen); }
// Leaving the slots: their field pictures go; for anything but the inventory
// they were shown from, the inventory is closed now, so is its play time.
void spielstand_verlassen(Spiel& s, Fenster nach) {
    spielstandbilder_freigeben(s.spielstaende);
    if (nach != Fenster::Inventar) inventar_uhr_anhalten(s.inventar);
}
// Escape like '0': back to the title menu or the inventory the slots were shown from.
void spielstand_escape(Spiel& s) { spielstaende_verlassen(s.spielstaende, s.dienste); }
void name_betreten(Spiel& s, Fenster) { name_betreten(s.titelmenue, s.dienste); }
void name_verlassen(Spiel& s, Fenster) { name_verlassen(s.titelmenue, s.dienste); }
void tasten_titelmenue(Spiel& s, int zeichen) {
    const std::optional<Menuepunkt> punkt = tasten_titelmenue(s.titelmenue, zeichen);
    if (!punkt) return;
    switch (*punkt) {
    case Menuepunkt::NeuesSpiel: bildschirm_wechseln(s, Fenster::Name); break;
    case Menuepunkt::Laden: spielstaende_zeigen(s.spielstaende, s.dienste, Spielstandmodus::Laden); break;
    case Menuepunkt::Zurueck: zurueck_ins_spiel(s); break;
    case Menuepunkt::Ende: beenden_erbitten(s); break;
    }
}
void tasten_intro(Spiel& s, int zeichen) { tasten_intro(s.dienste, zeichen); }
// Leaving the intro for `nach` (the field, or the title menu by Escape) ends
// it: the game begins on field 11 with the hero's starting values, and the
// field's tune plays unless the title menu plays its own.
void intro_verlassen(Spiel& s, Fenster nach) {
    s.z.level = 11;
    s.z.levelwechsel_ueber = formate::UEBER_START;
    if (auto f = feld_betreten(s)) fehler_anzeigen(s, f);
    if (nach != Fenster::Titelmenue) musik_spielen(s.ton, s.dienste, formate::musikdatei(s.musik.Musiknummer));
    intro_anhalten(s.intro);
    Startwerte(s.held);
    spiel_begonnen(s);
}
void inventar_verlassen(Spiel& s, Fenster nach) { inventar_verlassen(inventarumgebung(s), nach); }
void tasten_menue(Spiel& s, int zeichen) {
    if (tasten_menue(inventarumgebung(s), zeichen)) beenden_erbitten(s);
}
void kampf_betreten(Spiel& s, Fenster von) { kampf_betreten(kampfumgebung(s), von); }
void kampf_verlassen(Spiel& s, Fenster nach) { kampf_verlassen(s.kampf, nach); }
void kampf_aufgeben(Spiel& s) { kampf_aufgeben(s.kampf); }
void kampftasten(Spiel& s, int taste) { kampftasten(kampfumgebung(s), taste); }
void titelmenue_betreten(Spiel& s, Fenster von);

constexpr std::array<Bildschirmzeile, 10> BILDSCHIRME = {{
    {Fenster::Start, [](const Spiel& s) -> QWidget* { return s.feld.Fr_Spiel; }, std::nullopt, false, selbst_start, nullptr,
     feld_verlassen, nullptr, tasten_spielfeld_runter, nullptr, tasten_spielfeld_hoch},
    {Fenster::Titelmenue, [](const Spiel& s) -> QWidget* { return s.titelmenue.Fr_Menue; }, std::nullopt, true, kein_spiel,
     titelmenue_betreten, nullptr, nullptr, nullptr, tasten_titelmenue, nullptr},
    {Fenster::Name, [](const Spiel& s) -> QWidget* { return s.titelmenue.Fr_Name; }, std::nullopt, true, kein_spiel, name_betreten,
     name_verlassen, nullptr, nullptr, nullptr, nullptr},
    {Fenster::Intro, [](const Spiel& s) -> QWidget* { return s.intro.Fr_Intro; }, std::nullopt, false, selbst_feld, nullptr,
     intro_verlassen, nullptr, nullptr, tasten_intro, nullptr},
    {Fenster::Spielfeld, [](const Spiel& s) -> QWidget* { return s.feld.Fr_Spiel; }, std::nullopt, false, selbst_feld, nullptr,
     feld_verlassen, nullptr, tasten_spielfeld_runter, nullptr, tasten_spielfeld_hoch},
    {Fenster::Dialog, [](const Spiel& s) -> QWidget* { return s.dialog.Fr_Dialog; }, Fenster::Spielfeld, false, selbst_feld,
     nullptr, dialog_verlassen, nullptr, nullptr, tasten_dialog, nullptr},
    {Fenster::Schild, [](const Spiel& s) -> QWidget* { return s.schild.Fr_Schild; }, Fenster::Spielfeld, false, selbst_feld,
     nullptr, schild_verlassen, nullptr, nullptr, tasten_schild, nullptr},
    {Fenster::Kampf, [](const Spiel& s) -> QWidget* { return s.kampf.PicboxHaupt; }, Fenster::Spielfeld, false,
     selbst_kampf, kampf_betreten, kampf_verlassen, kampf_aufgeben, kampftasten, nullptr, nullptr},
    {Fenster::Inventar, [](const Spiel& s) -> QWidget* { return s.inventar.Fr_Inventar; }, std::nullopt, false, selbst_feld,
     nullptr, inventar_verlassen, nullptr, nullptr, tasten_menue, nullptr},
    {Fenster::Spielstand, [](const Spiel& s) -> QWidget* { return s.spielstaende.Fr_Spielstand; }, std::nullopt, true,
     vom_spielstand, nullptr, spielstand_verlassen, nullptr, nullptr, tasten_spielstand, nullptr, spielstand_escape},
}};

const Bildschirmzeile& zeile(Fenster f) {
    for (const Bildschirmzeile& z : BILDSCHIRME)
        if (z.fenster == f) return z;
    return BILDSCHIRME[0];  // every Fenster has its row
}

// The screen and those it lies on, the top one first.
std::vector<Fenster> kette(Fenster f) {
    std::vector<Fenster> k{f};
    while (const auto unten = zeile(k.back()).liegt_auf) k.push_back(*unten);
    return k;
}

bool enthaelt(const std::vector<Fenster>& k, Fenster f) { return std::find(k.begin(), k.end(), f) != k.end(); }

// Entered from a screen of the game (not from another menu screen): the
// piano and the tune of the game that was left give way to the title's.
void titelmenue_betreten(Spiel& s, Fenster von) {
    s.notiz.Fr_Fehler->hide();
    if (!zeile(von).zurueck(s)) return;
    piano_beenden(s.piano, s.ton);
    musik_spielen(s.ton, s.dienste, formate::musikdatei(formate::TITELMUSIK));
}

}  // namespace

void bildschirm_wechseln(Spiel& s, Fenster neu) {
    const Fenster alt = s.z.fenster();
    if (neu == alt) return;
    const std::vector<Fenster> vorher = kette(alt), nachher = kette(neu);
    if (neu == Fenster::Titelmenue)
        if (const auto z = zeile(alt).zurueck(s)) s.z.zurueck_zu = *z;
    for (Fenster f : vorher)
        if (!enthaelt(nachher, f) && zeile(f).verlassen) zeile(f).verlassen(s, neu);
    // Every panel but those of the new screen and what it lies on: no panel
    // of a screen left, whichever way it was left, stays over the new one.
    std::vector<QWidget*> bleiben;
    for (Fenster f : nachher) bleiben.push_back(zeile(f).tafel(s));
    for (const Bildschirmzeile& z : BILDSCHIRME)
        if (QWidget* t = z.tafel(s); std::find(bleiben.begin(), bleiben.end(), t) == bleiben.end()) t->hide();
    // A game screen entered from the menus other than the one Escape left: that one is given up.
    if (!zeile(neu).menue && zeile(alt).menue && !enthaelt(nachher, s.z.zurueck_zu)) {
        for (Fenster f : kette(s.z.zurueck_zu))
            if (zeile(f).aufgeben) zeile(f).aufgeben(s);
    }
    if (!zeile(neu).menue) s.z.zurueck_zu = neu;
    for (auto f = nachher.rbegin(); f != nachher.rend(); ++f) {
        if (enthaelt(vorher, *f)) continue;
        zeile(*f).tafel(s)->show();
        if (zeile(*f).betreten) zeile(*f).betreten(s, alt);
    }
    s.z.fenster_ = neu;
    // The keys held now, the one that changed the screen among them, are not
    // pressed on the new one until they are released.
    tasten_sperren(s.grund);
}

void fenster_taste_runter(Spiel& s, int taste, bool) {
    // The question takes the keys as characters (Escape among them).
    if (!beendenfrage_offen(s)) {
        if (taste == TASTE_ESCAPE) escape_behandeln(s);
        // After Escape this is the title menu's row.
        if (const Handler h = zeile(s.z.fenster()).taste_runter) h(s, taste);
    }
}

void fenster_zeichen(Spiel& s, int zeichen) {
    if (beendenfrage_offen(s)) return beendenfrage_zeichen(s, zeichen);
    if (zeichen == 'd') debugmode_umschalten(s);
    if (const Handler h = zeile(s.z.fenster()).zeichen) h(s, zeichen);
}

void fenster_taste_hoch(Spiel& s, int taste) {
    if (beendenfrage_offen(s)) return;
    if (const Handler h = zeile(s.z.fenster()).taste_hoch) h(s, taste);
}

void escape_behandeln(Spiel& s) {
    if (const auto eigen = zeile(s.z.fenster()).escape) return eigen(s);
    bildschirm_wechseln(s, Fenster::Titelmenue);
}

void zurueck_ins_spiel(Spiel& s) {
    bildschirm_wechseln(s, s.z.zurueck_zu);
    // The title's tune plays on unless the field's differs from the one before.
    feldmusik_pruefen(s.musik, s.ton, s.dienste, s.z.level);
}

void spielstandkasten_taste_runter(Spiel& s, int, int taste) {
    if (taste == TASTE_ESCAPE) fenster_taste_runter(s, TASTE_ESCAPE);
}

void spielstandkasten_zeichen(Spiel& s, int, int zeichen) { tasten_spielstand(s, zeichen); }

void picbox_taste_runter(Spiel& s, int taste) {
    if (s.z.fenster() == Fenster::Kampf) kampftasten(kampfumgebung(s), taste);
}

}  // namespace spiel
