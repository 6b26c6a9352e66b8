#pragma once
// Timers and the clock of a program. Every timer runs on
// the window's thread: in the programs the clock is the Qt event loop, in tests
// a virtual clock whose weiter(ms) fires every due tick in time order and never
// sleeps.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plattform {

class Zeitgeber;

class Uhr {
public:
    virtual ~Uhr();

    // Milliseconds of a monotonic clock since the clock was made.
    virtual std::int64_t jetzt_ms() const = 0;
    // Seconds since midnight (with the fraction of the second): the play time
    // is counted from it.
    virtual double sekunden_seit_mitternacht() const = 0;

    // Runs `aufgabe` on the window's thread after the current handler has
    // returned (never inside the call). Used for media events.
    virtual void spaeter(std::function<void()> aufgabe) = 0;

    // A seed for the random source taken from this clock: the time of day in
    // nanoseconds in the programs; the virtual clock's test seed mixed with its time.
    virtual std::uint64_t saat() const = 0;

protected:
    friend class Zeitgeber;
    // Every timer made on this clock; a clock that ends before its timers
    // detaches them, so that they can still be destroyed safely.
    std::vector<Zeitgeber*> zeitgeber_;
    virtual void anmelden(Zeitgeber& z) = 0;
    virtual void abmelden(Zeitgeber& z) = 0;
    virtual void gestartet(Zeitgeber& z) = 0;  // z became enabled, or its interval changed while enabled
    virtual void gestoppt(Zeitgeber& z) = 0;
};

// A timer: interval in ms, enabled, text tag, tick handler. Setting it enabled
// while it runs changes nothing; setting the interval while it runs starts
// the count anew. An interval below one display frame ticks once per frame
// (16 ms): no screen shows a change faster, and the 1 ms timers of the fight
// box so take as long on every machine.
class Zeitgeber {
public:
    Zeitgeber(Uhr& uhr, int intervall_ms, std::function<void()> beim_tick = {});
    ~Zeitgeber();
    Zeitgeber(const Zeitgeber&) = delete;
    Zeitgeber& operator=(const Zeitgeber&) = delete;

    void setze_aktiv(bool an);
    bool aktiv() const { return aktiv_; }
    void starten() { setze_aktiv(true); }
    void stoppen() { setze_aktiv(false); }

    void setze_intervall(int ms);
    int intervall() const { return intervall_; }
    // The interval the clock really uses: at least one display frame.
    int wirksames_intervall() const;

    std::string Tag;
    std::function<void()> beim_tick;

    Uhr& uhr() const { return *uhr_; }
    void* intern = nullptr;  // the clock's own bookkeeping

private:
    friend class Uhr;
    Uhr* uhr_;  // nullptr once the clock has ended
    int intervall_;
    bool aktiv_ = false;
};

constexpr int BILDTAKT_MS = 16;

// The clock of the programs: QTimer on the Qt event loop of the calling thread.
class QtUhr : public Uhr {
public:
    QtUhr();
    ~QtUhr() override;
    std::int64_t jetzt_ms() const override;
    double sekunden_seit_mitternacht() const override;
    void spaeter(std::function<void()> aufgabe) override;
    std::uint64_t saat() const override;

protected:
    void anmelden(Zeitgeber& z) override;
    void abmelden(Zeitgeber& z) override;
    void gestartet(Zeitgeber& z) override;
    void gestoppt(Zeitgeber& z) override;

private:
    struct Intern;
    std::unique_ptr<Intern> d_;
};

// The clock of the tests. Time stands still until weiter() is called.
class VirtuelleUhr : public Uhr {
public:
    // `mitternacht_sekunden`: the seconds since midnight at virtual time 0.
    explicit VirtuelleUhr(double mitternacht_sekunden = 36000.0);
    ~VirtuelleUhr() override;
    std::int64_t jetzt_ms() const override { return jetzt_; }
    double sekunden_seit_mitternacht() const override;
    void spaeter(std::function<void()> aufgabe) override;
    std::uint64_t saat() const override;

    // Advances virtual time by `ms`, firing every due tick in time order (ties
    // in the order the timers were started) and the deferred tasks queued on
    // the way. A timer stopped inside its own tick ticks no more; a timer
    // started inside a tick first ticks one interval later.
    void weiter(std::int64_t ms);
    // Runs the deferred tasks that are due now, without advancing time.
    void ausstehende_ausfuehren();
    // Advances in steps until `bedingung` holds or `hoechstens_ms` have passed.
    // Returns whether the condition held.
    bool weiter_bis(const std::function<bool()>& bedingung, std::int64_t hoechstens_ms,
                    std::int64_t schritt_ms = 1);
    // The seed that saat() mixes with the virtual time (a fixed test seed by default).
    std::uint64_t testsaat = 4711;

protected:
    void anmelden(Zeitgeber& z) override;
    void abmelden(Zeitgeber& z) override;
    void gestartet(Zeitgeber& z) override;
    void gestoppt(Zeitgeber& z) override;

private:
    struct Eintrag {
        Zeitgeber* z;
        std::int64_t faellig;
        std::uint64_t folge;
    };
    std::vector<Eintrag> laufend_;
    std::vector<std::function<void()>> aufgaben_;
    std::int64_t jetzt_ = 0;
    std::uint64_t folge_ = 0;
    double mitternacht_;
};

}  // namespace plattform
