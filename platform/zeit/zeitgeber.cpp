#include "platform/zeit/zeitgeber.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

namespace plattform {

// ---------------------------------------------------------------- Uhr

Uhr::~Uhr() {
    for (Zeitgeber* z : zeitgeber_) {
        z->uhr_ = nullptr;
        z->intern = nullptr;
    }
}

// ---------------------------------------------------------------- Zeitgeber

Zeitgeber::Zeitgeber(Uhr& uhr, int intervall_ms, std::function<void()> tick)
    : beim_tick(std::move(tick)), uhr_(&uhr), intervall_(intervall_ms) {
    uhr_->zeitgeber_.push_back(this);
    uhr_->anmelden(*this);
}

Zeitgeber::~Zeitgeber() {
    if (uhr_ == nullptr) return;  // the clock has ended before this timer
    if (aktiv_) uhr_->gestoppt(*this);
    uhr_->abmelden(*this);
    auto& liste = uhr_->zeitgeber_;
    liste.erase(std::remove(liste.begin(), liste.end(), this), liste.end());
}

void Zeitgeber::setze_aktiv(bool an) {
    if (an == aktiv_) return;
    aktiv_ = an;
    if (uhr_ == nullptr) return;
    if (an) {
        if (intervall_ > 0) uhr_->gestartet(*this);
    } else {
        uhr_->gestoppt(*this);
    }
}

void Zeitgeber::setze_intervall(int ms) {
    intervall_ = ms;
    if (!aktiv_ || uhr_ == nullptr) return;
    // A new interval starts the count anew; an interval of 0 halts the ticks
    // while the timer stays enabled, so that a screen can pause a timer
    // without forgetting that it runs.
    uhr_->gestoppt(*this);
    if (intervall_ > 0) uhr_->gestartet(*this);
}

int Zeitgeber::wirksames_intervall() const { return std::max(intervall_, BILDTAKT_MS); }

// ---------------------------------------------------------------- QtUhr

struct QtUhr::Intern {
    QElapsedTimer seit_start;
    std::unordered_map<Zeitgeber*, QTimer*> timer;
    QObject kontext;
};

QtUhr::QtUhr() : d_(std::make_unique<Intern>()) {
    d_->seit_start.start();
}

QtUhr::~QtUhr() {
    for (auto& [z, t] : d_->timer) delete t;
}

std::int64_t QtUhr::jetzt_ms() const { return d_->seit_start.elapsed(); }

double QtUhr::sekunden_seit_mitternacht() const {
    QTime t = QTime::currentTime();
    return t.msecsSinceStartOfDay() / 1000.0;
}

void QtUhr::spaeter(std::function<void()> aufgabe) {
    QTimer::singleShot(0, &d_->kontext, [a = std::move(aufgabe)]() { a(); });
}

std::uint64_t QtUhr::saat() const {
    const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count());
}

void QtUhr::anmelden(Zeitgeber& z) {
    auto* t = new QTimer();
    t->setTimerType(Qt::PreciseTimer);
    QObject::connect(t, &QTimer::timeout, [&z]() {
        if (z.aktiv() && z.beim_tick) z.beim_tick();
    });
    d_->timer[&z] = t;
    z.intern = t;
}

void QtUhr::abmelden(Zeitgeber& z) {
    auto it = d_->timer.find(&z);
    if (it == d_->timer.end()) return;
    delete it->second;
    d_->timer.erase(it);
    z.intern = nullptr;
}

void QtUhr::gestartet(Zeitgeber& z) {
    auto it = d_->timer.find(&z);
    if (it == d_->timer.end()) return;
    it->second->start(z.wirksames_intervall());
}

void QtUhr::gestoppt(Zeitgeber& z) {
    auto it = d_->timer.find(&z);
    if (it == d_->timer.end()) return;
    it->second->stop();
}

// ---------------------------------------------------------------- VirtuelleUhr

VirtuelleUhr::VirtuelleUhr(double mitternacht_sekunden) : mitternacht_(mitternacht_sekunden) {}

VirtuelleUhr::~VirtuelleUhr() = default;

double VirtuelleUhr::sekunden_seit_mitternacht() const {
    double s = mitternacht_ + static_cast<double>(jetzt_) / 1000.0;
    return std::fmod(s, 86400.0);
}

void VirtuelleUhr::spaeter(std::function<void()> aufgabe) { aufgaben_.push_back(std::move(aufgabe)); }

std::uint64_t VirtuelleUhr::saat() const { return testsaat ^ static_cast<std::uint64_t>(jetzt_); }

void VirtuelleUhr::anmelden(Zeitgeber&) {}

void VirtuelleUhr::abmelden(Zeitgeber& z) { gestoppt(z); }

void VirtuelleUhr::gestartet(Zeitgeber& z) {
    gestoppt(z);
    laufend_.push_back({&z, jetzt_ + z.wirksames_intervall(), folge_++});
}

void VirtuelleUhr::gestoppt(Zeitgeber& z) {
    laufend_.erase(std::remove_if(laufend_.begin(), laufend_.end(), [&](const Eintrag& e) { return e.z == &z; }),
                   laufend_.end());
}

void VirtuelleUhr::ausstehende_ausfuehren() {
    // Tasks queued by a task run in the same pass, in order.
    for (std::size_t i = 0; i < aufgaben_.size(); ++i) {
        auto aufgabe = std::move(aufgaben_[i]);
        aufgabe();
    }
    aufgaben_.clear();
}

void VirtuelleUhr::weiter(std::int64_t ms) {
    const std::int64_t ziel = jetzt_ + std::max<std::int64_t>(ms, 0);
    ausstehende_ausfuehren();
    for (;;) {
        // The earliest due timer; ties in the order they were started.
        auto naechster = std::min_element(laufend_.begin(), laufend_.end(), [](const Eintrag& a, const Eintrag& b) {
            return a.faellig != b.faellig ? a.faellig < b.faellig : a.folge < b.folge;
        });
        if (naechster == laufend_.end() || naechster->faellig > ziel) break;
        jetzt_ = naechster->faellig;
        Zeitgeber* z = naechster->z;
        naechster->faellig += z->wirksames_intervall();
        if (z->beim_tick) z->beim_tick();
        ausstehende_ausfuehren();
    }
    jetzt_ = ziel;
    ausstehende_ausfuehren();
}

bool VirtuelleUhr::weiter_bis(const std::function<bool()>& bedingung, std::int64_t hoechstens_ms,
                              std::int64_t schritt_ms) {
    ausstehende_ausfuehren();
    for (std::int64_t vergangen = 0; vergangen < hoechstens_ms; vergangen += schritt_ms) {
        if (bedingung()) return true;
        weiter(schritt_ms);
    }
    return bedingung();
}

}  // namespace plattform
