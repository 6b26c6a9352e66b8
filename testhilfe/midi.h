#pragma once
// A small MIDI file for tests: one note of the given length.
#include <cstdint>
#include <vector>

namespace testhilfe {

std::vector<std::uint8_t> midi(double sekunden);

}  // namespace testhilfe
