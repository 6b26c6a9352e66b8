#pragma once
// Hidden monsters and fights: the monster catalogue, the encounters, the
// fight box that grows out of the hero, the turns with their dice, the hit
// animation and the sounds. The rules that need no window (the blow, the
// draw of a kind, the placing of hidden monsters) are plain functions on
// plain records.
#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <functional>

#include "formats/welt.h"
#include "game/field/spielfeld.h"
#include "game/hero/held.h"
#include "game/kern/dienste.h"
#include "platform/medien/medien.h"
#include "platform/zeit/zeitgeber.h"
#include "platform/zeit/zufall.h"

namespace spiel {

// The current opponent; empty (HP 0, no picture) before the first fight, and
// after a fight as that fight left it.
struct Monster {
    std::string Name;
    QImage Bild;
    std::int16_t Staerke = 0;
    std::int16_t Schild = 0;
    std::int16_t HP = 0;
    std::array<std::int16_t, 3> Reserve{};
    std::int16_t Waffe = 0;  // the weapon picture 0 to 4 shown over the hero when it hits
};

// ---------------------------------------------------------------- rules without a window

// One blow: attack A and defence D, each the value × (two dice) / 12 rounded
// half to even, the attacker's dice first. It hits when D < A, for A − D.
struct Schlag {
    int A = 0;
    int D = 0;
    bool trifft = false;
    int schaden = 0;
};
Schlag schlag_wuerfeln(int angriff, int abwehr, plattform::Zufall& zufall);
// The blow on the defender's HP: lowered by the damage, never below 0.
void schlag_anwenden(const Schlag& s, std::int16_t& hp);
// The monster kind 1 to v for the strength value v of a cell: Int(zahl × v) + 1.
int monsterart_ziehen(int wert, plattform::Zufall& zufall);
// Hides monsters on a field: every free monster cell (Feldtyp 0, Monstergebiet
// not 0) gets a new value 1 to Monsterlevel with one chance in eight and else
// keeps its value; every other cell is cleared.
void monster_verteilen(formate::Schicht<std::int32_t>& karte, const formate::Spielfeld& feld,
                       plattform::Zufall& zufall);
// The end of a fight: 0 both live, 1 the hero is dead, 2 the monster is dead (also when both are).
int kampfende(std::int16_t held_hp, std::int16_t monster_hp);

// ---------------------------------------------------------------- the fight screen

// The command marked in the fight box (drawn in oberflaeche::MARKIERT); none
// while a turn runs. With a spell marked the spells replace Items and Flucht.
enum class Kampfbefehl { Keiner, Kampf, Items, Magie, Flucht, Feuer, Wasser };

// The step of the hit animation, kept as the tag of TmAction: the weapon or
// the flash over the one hit, then the flash alone, then nothing.
enum class Trefferbild { Aus, HeldTrifft, HeldNachbild, MonsterTrifft, MonsterNachbild };
// The next step of a turn, kept as the tag of TmVerzoegerung: the monster's
// move, the closing of the box, or the menu again. Keiner for any other tag.
enum class Kampfzug { Keiner, Monster, Schliessen, Menue };
// The one mapping to the tag texts ("0", "2", "1", "102", "101" and "1", "2", "3").
std::string_view tag_text(Trefferbild t);
std::string_view tag_text(Kampfzug z);
Trefferbild trefferbild(const plattform::Zeitgeber& z);
Kampfzug kampfzug(const plattform::Zeitgeber& z);

// The values the fight box shows, as last shown; the change of the hero's HP is
// measured against them.
struct Kampfanzeige {
    long long HP = 0;
    long long HPmax = 0;
    long long HPDiff = 0;
    long long MP = 0;
    long long MPmax = 0;
    long long MonsterHP = 0;
};

struct Kampf {
    formate::Schicht<std::int32_t> Monsterkarte{};  // belongs to no field
    Monster monster;
    std::array<QImage, 5> Waffenbilder;
    std::int16_t Zoomstufe = 0;
    std::int16_t StartLinks = 0;
    std::int16_t StartOben = 0;
    int Soundstatus = 0;  // 0 idle, 1 a sound is being opened, 2 a sound plays
    Kampfbefehl markiert = Kampfbefehl::Keiner;
    Kampfanzeige angezeigt;

    Kasten* PicboxHaupt = nullptr;  // the fight box
    Bildelement* Image_Back = nullptr;
    Bildelement* Image_Monster = nullptr;
    Bildelement* Image_Held = nullptr;
    Bildelement* Image_Action = nullptr;
    Beschriftung* Label_Kampf = nullptr;
    Beschriftung* Label_Items = nullptr;
    Beschriftung* Label_Magie = nullptr;
    Beschriftung* Label_Flucht = nullptr;
    Beschriftung* Label_Feuer = nullptr;
    Beschriftung* Label_Wasser = nullptr;
    Beschriftung* Label_Leben = nullptr;
    Beschriftung* Label_HP = nullptr;
    Beschriftung* Label_HPmax = nullptr;
    Beschriftung* Label_HPDiff = nullptr;
    Beschriftung* Label_Mana = nullptr;
    Beschriftung* Label_MP = nullptr;
    Beschriftung* Label_MPmax = nullptr;
    Beschriftung* Label_MonsterLeben = nullptr;
    Beschriftung* Label_MonsterHP = nullptr;
    Beschriftung* Txb_Info = nullptr;   // the newest message
    Beschriftung* Txb_Info2 = nullptr;  // the one before it

    std::unique_ptr<plattform::Zeitgeber> TmAction;        // 300 ms, the hit animation; tag a Trefferbild
    std::unique_ptr<plattform::Zeitgeber> TmVerzoegerung;  // 600 ms, the turns; tag a Kampfzug
    std::unique_ptr<plattform::Zeitgeber> TmOeffnen;       // 1 ms, the box opens
    std::unique_ptr<plattform::Zeitgeber> TmSchliessen;    // 1 ms, the box closes
    std::unique_ptr<plattform::Zeitgeber> TmErscheinen;    // 320 ms, the hero and the monster appear

    // A fight held by Escape, and which of its timers ran then
    // (TmOeffnen, TmErscheinen, TmVerzoegerung, TmAction, TmSchliessen).
    bool angehalten = false;
    std::array<bool, 5> liefen{};
};

// What a fight works with: its own state, the hero who fights, the field
// the box lies on, the sound device and the services. The shell makes it from
// its parts; the fight's timers keep a copy.
struct Kampfumgebung {
    Kampf& kampf;
    Held& held;
    Feldmodul& feld;
    plattform::Klanggeraet& klang;
    Dienste& d;
};

// Creates the fight box with its elements on the field screen, and the
// fight's timers; the box hands its key downs to `box_taste`.
void kampf_aufbauen(const Kampfumgebung& u, std::function<void(int taste)> box_taste);
// Monsterlevel when a monster lurks on the hero's cell, else 0; always 0 in
// debug mode. A cell off the grid shows the error notice 9.
int monster_pruefen(const Kampf& k, const Feldmodul& feld, Dienste& d, bool debugmodus);
void kampf_beginnen(const Kampfumgebung& u);
// Entering the fight's screen: a fight that Escape left goes on as it stood
// (its timers run again where they ran); else the walk stops for a new one.
void kampf_betreten(const Kampfumgebung& u, Fenster von);
// Leaving the fight's screen for the title menu (Escape) holds the fight as it
// stands: the timers that run are stopped and noted.
void kampf_verlassen(Kampf& k, Fenster nach);
// A fight that Escape left and that is not taken up again ends: a new game or
// a loaded one enters a field, which hides its monsters afresh.
void kampf_aufgeben(Kampf& k);
// Key downs of the fight; Enter confirms as 5 does.
void kampftasten(const Kampfumgebung& u, int taste);

// Loads kind `name` of the catalogue into the monster record; a missing or
// broken file shows the notice and the fight goes on with what was read.
void monster_laden(const Kampfumgebung& u, std::string_view name);
void waffenbilder_laden(const Kampfumgebung& u);
void werte_anzeigen(const Kampfumgebung& u);
void info_zeigen(const Kampfumgebung& u, const QString& text);
// A message on a command that does nothing (a spell not mastered, the empty
// bag): shown once, however often the command is chosen; the turn stays the player's.
void hinweis_zeigen(const Kampfumgebung& u, const QString& text);
void box_oeffnen(Kampf& k);
void box_schliessen(Kampf& k);
int kampfende_pruefen(const Kampfumgebung& u);
void held_angriff(const Kampfumgebung& u);
void monster_angriff(const Kampfumgebung& u);
void monster_zug(const Kampfumgebung& u);
void flucht(const Kampfumgebung& u);
// The sound of fight event `nummer` (formate::Kampfklang) on the sound device.
void Play_Sound(const Kampfumgebung& u, int nummer);

}  // namespace spiel
