#pragma once
// Marks of the start-up and of the tunes for the benchmarks (bench_game).
// When the environment names an open descriptor in MORVANDEL_MESSPUNKTE, each
// mark writes one line "<name> <CLOCK_MONOTONIC in ns>" to it, from any
// thread; without it (every player) a mark does nothing.
#include <string_view>

namespace spiel {

// The environment's name of the descriptor.
inline constexpr const char* MESSPUNKTE_UMGEBUNG = "MORVANDEL_MESSPUNKTE";

bool messpunkte_an();
void messpunkt(std::string_view name);

}  // namespace spiel
