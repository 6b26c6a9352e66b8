#pragma once
// The sixteen sounds of the fights, synthesized from noise, filters,
// oscillators and envelopes with fixed seeds, and written as 16-bit PCM WAV.
#include <cstdint>
#include <string>
#include <vector>

namespace welt::musik {

constexpr int ABTASTRATE = 44100;

struct Klang {
    std::string datei;          // e.g. "Explosion1.WAV"
    std::vector<float> proben;  // mono, -1 .. 1, at ABTASTRATE
};

// All sixteen, peak-normalized below full scale.
std::vector<Klang> klaenge_bauen();

// RIFF/WAVE with one PCM 16-bit mono channel.
std::vector<std::uint8_t> wav_bytes(const std::vector<float>& proben, int abtastrate = ABTASTRATE);

}  // namespace welt::musik
