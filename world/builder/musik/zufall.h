#pragma once
// A small seeded random generator (splitmix64). Everything the composer and
// the sound synthesizer decide by chance comes from here, so the same seed
// gives the same tune on every machine and every run.
#include <cstdint>
#include <initializer_list>
#include <span>

namespace welt::musik {

class Zufall {
public:
    explicit Zufall(std::uint64_t samen) : zustand_(samen) {}

    // A new generator for one part of a piece, independent of how much this
    // one has been used.
    static Zufall abgeleitet(std::uint64_t samen, std::uint64_t teil) {
        Zufall z(samen * 0x9E3779B97F4A7C15ull ^ (teil + 0x632BE59BD9B4E019ull));
        z.roh();
        return z;
    }

    std::uint64_t roh() {
        std::uint64_t z = (zustand_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Whole number 0 .. n - 1 (n > 0).
    int zahl(int n) { return static_cast<int>(roh() % static_cast<std::uint64_t>(n)); }
    // Whole number a .. b.
    int zwischen(int a, int b) { return a + zahl(b - a + 1); }
    // Real number in [0, 1).
    double bruch() { return static_cast<double>(roh() >> 11) * (1.0 / 9007199254740992.0); }
    // Real number in [-1, 1).
    double zweiseitig() { return bruch() * 2.0 - 1.0; }
    bool chance(double p) { return bruch() < p; }
    // Index chosen by weights (at least one weight above 0).
    int gewichtet(std::span<const double> gewichte) {
        double summe = 0;
        for (double g : gewichte) summe += g;
        double x = bruch() * summe;
        for (std::size_t i = 0; i < gewichte.size(); ++i) {
            if (x < gewichte[i]) return static_cast<int>(i);
            x -= gewichte[i];
        }
        return static_cast<int>(gewichte.size()) - 1;
    }
    int gewichtet(std::initializer_list<double> gewichte) {
        return gewichtet(std::span<const double>(gewichte.begin(), gewichte.size()));
    }

private:
    std::uint64_t zustand_;
};

}  // namespace welt::musik
