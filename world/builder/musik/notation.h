#pragma once
// The music source of the world (world/musik/*.txt): a line-based notation
// that names, for every piece, its tempo, metre, key, instruments, the chords
// of its sections and the order of the sections. The composer turns each
// description into notes.
//
//   stueck top-fld.mid          begins a piece (the file it becomes)
//   titel Morgenwiese           free text
//   tempo 96                    beats per minute (a beat is a quarter in x/4,
//                               a dotted quarter in 6/8, 9/8, 12/8)
//   takt 4/4                    2/4 3/4 4/4 5/4 6/8 9/8 12/8
//   tonart F dur                tonic (C, C#, Db, ... B) and mode: dur, moll,
//                               harmonisch, dorisch, phrygisch, lydisch, mixolydisch
//   samen 1101                  seed of every chance decision of the piece
//   programm 0                  piano pieces: the General MIDI piano (0-7)
//   <stimme> schluessel=wert... a voice: melodie, harmonie, bass, gegenstimme,
//                               schlagzeug (piano pieces: rechts, links), with
//                               programm, lage=tief-hoch, dichte, legato,
//                               staerke, pan, hall and art, its style (each voice knows its
//                               own; without art the first of them)
//   teil A = I | vi | IV V | I  a section: one bar between bars '|', chords of
//                               one bar share it evenly; more lines append
//   form A A B A                the order of the sections
//
// Chords are Roman numerals on the scale of the key: upper case major, lower
// case minor, with 'b' or '#' before them to lower or raise the root and the
// endings o (diminished), + (augmented), 7, maj7, sus2, sus4, 6.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "basis/fehler.h"

namespace welt::musik {

struct Tonart {
    int grundton = 0;              // pitch class 0 (C) .. 11 (B)
    std::array<int, 7> leiter{};   // semitones of the seven degrees above the tonic
    bool moll = false;             // minor for the key signature
    int vorzeichen = 0;            // key signature: sharps > 0, flats < 0
};

struct Akkord {
    int grundton = 0;              // pitch class of the root
    std::vector<int> toene;        // pitch classes, root first
};

struct Takt {
    std::vector<Akkord> akkorde;   // share the bar evenly, the first gets any rest
};

struct Stimme {
    bool da = false;
    int programm = 0;
    int tief = 48, hoch = 72;      // range, MIDI note numbers
    double dichte = 0.5;           // 0 sparse .. 1 busy (melodies)
    double legato = 0.9;           // share of its written length a melody note sounds
    int staerke = 90;              // base velocity
    int pan = 64;
    int hall = 40;
    std::string art;               // style of the voice
};

struct Stueck {
    std::string datei;
    std::string titel;
    int zeile = 0;                 // line of "stueck" in the source
    bool piano = false;
    double tempo = 100;
    int zaehler = 4, nenner = 4;
    Tonart tonart;
    std::uint64_t samen = 1;
    int programm = 0;              // piano pieces
    Stimme melodie, harmonie, bass, gegenstimme, schlagzeug;
    std::map<std::string, std::vector<Takt>> teile;
    std::vector<std::string> form;
};

// What a source text gives: its pieces (with a failure those read up to
// it), and with a failure the words naming the line at fault.
struct Notenbefund {
    std::vector<Stueck> stuecke;
    std::string meldung;
};
// Reads every piece of one source text. `piano` marks the piano file, whose
// voices are "rechts" (melodie) and "links" (harmonie). No failure, or 9.
plattform::Ergebnis<Notenbefund> noten_lesen(std::string_view text, bool piano);

// Single parts of the notation, also used by the tests: a key and a chord on
// it, or 9 for words the notation does not know.
plattform::Ergebnis<Tonart> tonart_lesen(std::string_view grundton, std::string_view modus);
plattform::Ergebnis<Akkord> akkord_lesen(std::string_view zeichen, const Tonart& tonart);

// Metre helpers: ticks of a bar and of a beat at `teilung` ticks per quarter.
bool takt_zusammengesetzt(int zaehler, int nenner);
int schlaege_je_takt(int zaehler, int nenner);
int ticks_je_schlag(int zaehler, int nenner, int teilung);
int ticks_je_takt(int zaehler, int nenner, int teilung);
// Microseconds per quarter note of the tempo.
std::uint32_t mikrosekunden_je_viertel(const Stueck& s);
// Bars of the whole form.
int takte_gesamt(const Stueck& s);

}  // namespace welt::musik
