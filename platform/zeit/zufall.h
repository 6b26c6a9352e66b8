#pragma once
// The one random source of a program: uniform numbers in [0, 1), seeded from
// the clock at program start and again at the start of every fight, and the
// die that the fight rules roll. Tests hand a scripted source to the game, so
// that a fight's dice are stated in the test.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace plattform {

class Uhr;

class Zufall {
public:
    explicit Zufall(std::uint64_t saat = 12345) : generator_(saat) {}
    virtual ~Zufall() = default;
    // A uniform number in [0, 1).
    virtual double zahl();
    virtual void saeen(std::uint64_t saat);
    // Seeds from the clock: from the time of day in the programs, from the
    // virtual time and its test seed in tests.
    void aus_uhr(const Uhr& uhr);

private:
    std::mt19937_64 generator_;
};

// A whole number 1 to 6, each equally likely: Int(zahl * 6 + 1).
int wuerfeln(Zufall& zufall);

// Hands out the numbers it was given, in order, and ignores every seed.
// When they run out it hands out 0 and counts the numbers asked for beyond
// the script, so that a test can tell that its script was too short.
class SkriptZufall : public Zufall {
public:
    SkriptZufall() = default;
    SkriptZufall(std::initializer_list<double> zahlen) : zahlen_(zahlen) {}
    void zahlen(std::initializer_list<double> zahlen) { zahlen_.insert(zahlen_.end(), zahlen); }
    // Numbers that make `wuerfeln` give these pips, in order.
    void wuerfe(std::initializer_list<int> augen);
    double zahl() override;
    void saeen(std::uint64_t) override {}
    std::size_t uebrig() const { return zahlen_.size(); }
    int zu_viele = 0;  // numbers asked for after the script ran out

private:
    std::deque<double> zahlen_;
};

}  // namespace plattform
