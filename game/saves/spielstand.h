#pragma once
// The four save slots and their screen: choosing a slot, the question, and
// the copying between the hero, his place on the field and a slot's file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "formats/spielstand.h"
#include "game/field/spielfeld.h"
#include "game/hero/held.h"
#include "game/kern/dienste.h"
#include "game/kern/tasten.h"

namespace spiel {

enum class Spielstandmodus { Laden, Speichern };
// The answer marked under the question (in oberflaeche::MARKIERT); none before the first question.
enum class Antwort { Keine, Ja, Nein };

struct Spielstaende {
    // Where the save games are written: empty for the game folder itself, else the user's folder.
    std::filesystem::path ordner;
    std::array<formate::Spielstand, 5> Spielstaende{};  // slots 1 to 4 (index 0 unused)
    // Why a slot's file could not be read when the slots were shown (or saved
    // into); none when it was read or is missing. Such a slot shows "nicht lesbar",
    // is not loaded, and is written over only after its own question.
    std::array<plattform::Fehler, 5> Lesefehler{};
    Fenster fenster_vorher = Fenster::Start;  // the screen the slots were last shown from
    Spielstandmodus modus = Spielstandmodus::Speichern;  // the mode the slots were last shown in
    int gewaehlt = 1;  // the chosen slot, 1 to 4: its box green, its lines in oberflaeche::MARKIERT

    Antwort antwort = Antwort::Keine;
    // Called after slot n was written (the field is shown again); set by the shell.
    std::function<void(int n)> gespeichert;

    Rahmen* Fr_Spielstand = nullptr;
    Bildelement* Bild_Spielstand = nullptr;
    std::array<Kasten*, 5> PB_Spielstand{};
    std::array<Beschriftung*, 5> L_Save_Titel{};
    std::array<Beschriftung*, 5> L_Save_HName{};
    std::array<Bildelement*, 5> Bild_Save_Level{};
    std::array<Beschriftung*, 5> L_Save_HStatus{};
    std::array<Beschriftung*, 4> L_Save_Frage{};  // heading, question, "Ja", "Nein"
};

// Creates the slot screen; slot box n hands its keys to `kastenziele(n)`.
void spielstand_aufbauen(Spielstaende& st, Dienste& d, const std::function<Tastenziele(int n)>& kastenziele);
// Shows the slot screen in a mode, from the title menu or the inventory menu.
void spielstaende_zeigen(Spielstaende& st, Dienste& d, Spielstandmodus modus);
// Back to the screen the slots were shown from: the inventory, else the title menu.
void spielstaende_verlassen(const Spielstaende& st, Dienste& d);
// The slot screen is left: its boxes let their field pictures go (each a
// whole field's picture, read again when the slots are shown).
void spielstandbilder_freigeben(Spielstaende& st);
// Characters while the save slots are shown, from the window or a slot box;
// saving takes the hero and his place on field `level`. Returns the slot
// (1 to 4) whose loading was confirmed, else 0.
int tasten_spielstand(Spielstaende& st, const Held& held, const Feldmodul& feld, Dienste& d, std::int16_t level,
                      int zeichen);
// The slot n (1 to 4) to load, as it was read when the screen was shown; an
// empty or unreadable slot says so and the screen stays: nothing to load.
std::optional<formate::Spielstand> spielstand_zum_laden(Spielstaende& st, Dienste& d, int n);
// The hero's name, sex and numbers from a slot.
void held_aus_spielstand(Held& h, const formate::Spielstand& slot);
// Saves the game into slot n: the hero and his place on field `level`; true
// when the file was written. A slot file that cannot be read (then or now) is
// written over only when the slot was shown as unreadable: otherwise it is
// shown so and asked about again.
bool spielstand_speichern(Spielstaende& st, const Held& held, const Feldmodul& feld, Dienste& d, std::int16_t level,
                          int n);
// The mode the slot screen was last shown in.
Spielstandmodus spielstandmodus(const Spielstaende& st);
// The chosen slot, 1 to 4.
int gewaehlter_spielstand(const Spielstaende& st);
// The slots' file names and folders: one rule for the game and the editor (formats/spielstand.h).
using formate::benutzer_spielstandordner;
using formate::spielstanddatei;
using formate::spielstandordner_waehlen;

}  // namespace spiel
