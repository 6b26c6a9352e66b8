#pragma once
// Standard MIDI files: reading (total: any bytes give a result or an error),
// writing, and the tempo map that turns ticks into seconds.
#include <cstdint>
#include <span>
#include <vector>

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

int smf_lesen(std::span<const std::uint8_t> bytes, Midistueck& stueck);  // 0 or an error number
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
    std::uint32_t tick_bei(double sekunden) const;
};

Tempokarte tempokarte(const Midistueck& stueck);
std::uint32_t letzter_tick(const Midistueck& stueck);  // the last event of any track
double laenge_sekunden(const Midistueck& stueck);      // time of the last event

}  // namespace formate
