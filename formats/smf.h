#pragma once
// Standard MIDI files: reading (total: any bytes give a result or an error),
// writing, and the tempo map that turns ticks into seconds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "basis/fehler.h"

namespace formate {

struct MidiEreignis {
    std::uint32_t tick = 0;          // absolute tick within its track
    std::uint8_t status = 0;         // 0x80-0xEF channel message, 0xF0/0xF7 sysex, 0xFF meta
    std::uint8_t daten1 = 0;         // channel messages: first data byte; meta: type
    std::uint8_t daten2 = 0;         // channel messages: second data byte
    std::vector<std::uint8_t> daten; // meta and sysex payload
};

struct Midispur {
    std::vector<MidiEreignis> ereignisse;  // in file order (ticks never decrease)
};

struct Midistueck {
    std::uint16_t format = 1;
    std::uint16_t teilung = 480;  // ticks per quarter note (SMPTE divisions are converted)
    std::vector<Midispur> spuren;
};

// At most this many events in all tracks together; a file with more is an overflow (6).
constexpr std::size_t SMF_HOECHSTE_EREIGNISSE = std::size_t{1} << 21;

// Reads formats 0, 1 and 2 with running status, meta and sysex events.
// Gives the piece and no failure, 62 for data that is cut short or malformed
// (no "MThd", a chunk running past the end, a data byte where a status is
// needed, a system message other than sysex and meta, a division of 0), or 6
// when a tick passes 32 bits or the events exceed SMF_HOECHSTE_EREIGNISSE;
// with a failure the piece is an empty one (Midistueck{}). Chunks other than
// "MTrk" are skipped; bytes after the announced tracks are ignored; a track
// ends at its end-of-track event (kept as the track's last event) or at the
// end of its chunk.
// An SMPTE division (frames per second f, ticks per frame t) is converted
// into `teilung` = f * t ticks per quarter note (30 * t for 29.97 fps) with
// one tempo at tick 0 that makes a quarter note last one second (1001001 us
// for 29.97 fps); the file's own tempo events are dropped then, as SMPTE
// time does not follow them.
plattform::Ergebnis<Midistueck> smf_lesen(std::span<const std::uint8_t> bytes);
// Writes a file of the given format with one chunk per track. Events are
// written in order of their tick (stable), channel messages with running
// status; end-of-track events are dropped and one is added at the last tick
// of each track. A gap longer than a delta time holds (0x0FFFFFFF ticks) is
// bridged by empty text events. `teilung` is kept within 1 to 0x7FFF.
std::vector<std::uint8_t> smf_schreiben(const Midistueck& stueck);     // adds end-of-track where missing

struct Tempowechsel {
    std::uint32_t tick;
    std::uint32_t mikrosekunden_je_viertel;
    double sekunden;  // time at which this tempo begins
};

struct Tempokarte {
    std::uint16_t teilung = 480;
    std::vector<Tempowechsel> wechsel;  // sorted, first at tick 0 (default 500000 us)
    double sekunden(std::uint32_t tick) const;
    // The tick that is reached at the given time (the last tick at or before it).
    std::uint32_t tick_bei(double sekunden) const;
};

// The tempo events (meta 0x51 with three bytes, above 0 us) of all tracks;
// of several at one tick the last one in track order counts.
Tempokarte tempokarte(const Midistueck& stueck);
std::uint32_t letzter_tick(const Midistueck& stueck);  // the last event of any track
double laenge_sekunden(const Midistueck& stueck);      // time of the last event

}  // namespace formate
