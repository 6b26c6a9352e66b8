#include "formats/smf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "basis/fehler.h"

namespace formate {

namespace {

constexpr std::uint8_t META = 0xFF;
constexpr std::uint8_t SYSEX = 0xF0;
constexpr std::uint8_t SYSEX_FORTSETZUNG = 0xF7;
constexpr std::uint8_t META_TEXT = 0x01;
constexpr std::uint8_t META_SPURENDE = 0x2F;
constexpr std::uint8_t META_TEMPO = 0x51;
constexpr std::uint32_t STANDARDTEMPO = 500000;
constexpr std::uint32_t VLQ_HOECHSTENS = 0x0FFFFFFF;

bool ein_datenbyte(std::uint8_t status) {
    const int art = status & 0xF0;
    return art == 0xC0 || art == 0xD0;
}

// Reads big-endian numbers and variable-length quantities out of a range of bytes.
class Leser {
public:
    Leser(std::span<const std::uint8_t> b) : b_(b) {}
    std::size_t rest() const { return b_.size() - pos_; }
    std::size_t pos() const { return pos_; }
    bool am_ende() const { return pos_ >= b_.size(); }

    bool u8(std::uint8_t& w) {
        if (rest() < 1) return false;
        w = b_[pos_++];
        return true;
    }
    bool u16(std::uint16_t& w) {
        if (rest() < 2) return false;
        w = static_cast<std::uint16_t>((b_[pos_] << 8) | b_[pos_ + 1]);
        pos_ += 2;
        return true;
    }
    bool u32(std::uint32_t& w) {
        if (rest() < 4) return false;
        w = (std::uint32_t{b_[pos_]} << 24) | (std::uint32_t{b_[pos_ + 1]} << 16) |
            (std::uint32_t{b_[pos_ + 2]} << 8) | std::uint32_t{b_[pos_ + 3]};
        pos_ += 4;
        return true;
    }
    // At most four bytes, as the file format allows.
    bool vlq(std::uint32_t& w) {
        w = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!u8(b)) return false;
            w = (w << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return true;
        }
        return false;
    }
    bool bytes(std::size_t n, std::vector<std::uint8_t>& aus) {
        if (rest() < n) return false;
        aus.assign(b_.begin() + static_cast<std::ptrdiff_t>(pos_), b_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return true;
    }
    bool kennung(const char* k) {
        if (rest() < 4) return false;
        const bool gleich = std::equal(k, k + 4, b_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ += 4;
        return gleich;
    }
    std::span<const std::uint8_t> abschnitt(std::size_t n) {
        auto s = b_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

private:
    std::span<const std::uint8_t> b_;
    std::size_t pos_ = 0;
};

// One track chunk; `ereignisse_gesamt` counts the events of all tracks read so far.
plattform::Ergebnis<Midispur> spur_lesen(std::span<const std::uint8_t> daten, std::size_t& ereignisse_gesamt) {
    Leser l(daten);
    Midispur spur;
    std::uint64_t tick = 0;
    std::uint8_t laufend = 0;  // running status; 0 when none is in effect
    while (!l.am_ende()) {
        std::uint32_t delta = 0;
        if (!l.vlq(delta)) return {{}, plattform::FEHLER_HINTER_DATEIENDE};
        tick += delta;
        if (tick > std::numeric_limits<std::uint32_t>::max()) return {{}, plattform::FEHLER_UEBERLAUF};
        if (ereignisse_gesamt >= SMF_HOECHSTE_EREIGNISSE) return {{}, plattform::FEHLER_UEBERLAUF};

        MidiEreignis e;
        e.tick = static_cast<std::uint32_t>(tick);
        std::uint8_t s = 0;
        if (!l.u8(s)) return {{}, plattform::FEHLER_HINTER_DATEIENDE};
        if (s < 0x80) {
            if (laufend == 0) return {{}, plattform::FEHLER_HINTER_DATEIENDE};
            e.status = laufend;
            e.daten1 = s;
        } else if (s < 0xF0) {
            laufend = s;
            e.status = s;
            if (!l.u8(e.daten1) || e.daten1 >= 0x80) return {{}, plattform::FEHLER_HINTER_DATEIENDE};
        } else {
            e.status = s;
        }

        if (e.status < 0xF0) {
            if (!ein_datenbyte(e.status) && (!l.u8(e.daten2) || e.daten2 >= 0x80))
                return {{}, plattform::FEHLER_HINTER_DATEIENDE};
        } else if (e.status == META) {
            laufend = 0;
            std::uint32_t n = 0;
            if (!l.u8(e.daten1) || !l.vlq(n) || !l.bytes(n, e.daten)) return {{}, plattform::FEHLER_HINTER_DATEIENDE};
        } else if (e.status == SYSEX || e.status == SYSEX_FORTSETZUNG) {
            laufend = 0;
            std::uint32_t n = 0;
            if (!l.vlq(n) || !l.bytes(n, e.daten)) return {{}, plattform::FEHLER_HINTER_DATEIENDE};
        } else {
            // Real-time and system common messages have no place in a file.
            return {{}, plattform::FEHLER_HINTER_DATEIENDE};
        }
        const bool ende = e.status == META && e.daten1 == META_SPURENDE;
        spur.ereignisse.push_back(std::move(e));
        ++ereignisse_gesamt;
        if (ende) break;
    }
    return {std::move(spur), {}};
}

// SMPTE time: a quarter note becomes one second of nominal frames.
void smpte_umrechnen(Midistueck& s, int fps, int ticks_je_frame) {
    const int nominal = fps == 29 ? 30 : fps;
    s.teilung = static_cast<std::uint16_t>(nominal * ticks_je_frame);
    const auto tempo = static_cast<std::uint32_t>(fps == 29 ? std::lround(1e6 * 30.0 / 29.97) : 1000000);
    for (Midispur& spur : s.spuren) {
        std::erase_if(spur.ereignisse,
                      [](const MidiEreignis& e) { return e.status == META && e.daten1 == META_TEMPO; });
    }
    if (s.spuren.empty()) return;
    MidiEreignis t;
    t.status = META;
    t.daten1 = META_TEMPO;
    t.daten = {static_cast<std::uint8_t>(tempo >> 16), static_cast<std::uint8_t>(tempo >> 8),
               static_cast<std::uint8_t>(tempo)};
    auto& erste = s.spuren.front().ereignisse;
    erste.insert(erste.begin(), std::move(t));
}

void u16_nach(std::vector<std::uint8_t>& b, std::uint16_t w) {
    b.push_back(static_cast<std::uint8_t>(w >> 8));
    b.push_back(static_cast<std::uint8_t>(w));
}

void u32_nach(std::vector<std::uint8_t>& b, std::uint32_t w) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(w >> s));
}

void vlq_nach(std::vector<std::uint8_t>& b, std::uint32_t w) {
    std::uint8_t teile[4];
    int n = 0;
    do {
        teile[n++] = static_cast<std::uint8_t>(w & 0x7F);
        w >>= 7;
    } while (w != 0);
    while (n > 1) b.push_back(static_cast<std::uint8_t>(teile[--n] | 0x80));
    b.push_back(teile[0]);
}

// The delta time before an event. A gap longer than a delta time can hold is
// bridged by empty text events, which end the running status.
void abstand_nach(std::vector<std::uint8_t>& b, std::uint32_t delta, std::uint8_t& laufend) {
    while (delta > VLQ_HOECHSTENS) {
        vlq_nach(b, VLQ_HOECHSTENS);
        b.insert(b.end(), {META, META_TEXT, 0});
        delta -= VLQ_HOECHSTENS;
        laufend = 0;
    }
    vlq_nach(b, delta);
}

void spur_schreiben(const Midispur& spur, std::vector<std::uint8_t>& b) {
    std::vector<std::size_t> folge(spur.ereignisse.size());
    std::iota(folge.begin(), folge.end(), std::size_t{0});
    std::stable_sort(folge.begin(), folge.end(), [&](std::size_t x, std::size_t y) {
        return spur.ereignisse[x].tick < spur.ereignisse[y].tick;
    });

    b.insert(b.end(), {'M', 'T', 'r', 'k'});
    const std::size_t laenge_an = b.size();
    u32_nach(b, 0);
    std::uint32_t zuletzt = 0;
    std::uint32_t letzter_tick = 0;
    std::uint8_t laufend = 0;
    for (std::size_t i : folge) {
        const MidiEreignis& e = spur.ereignisse[i];
        letzter_tick = std::max(letzter_tick, e.tick);
        const bool kanal = e.status >= 0x80 && e.status < 0xF0;
        const bool meta = e.status == META;
        const bool sysex = e.status == SYSEX || e.status == SYSEX_FORTSETZUNG;
        if (!kanal && !meta && !sysex) continue;
        if (meta && e.daten1 == META_SPURENDE) continue;
        if (!kanal && e.daten.size() > VLQ_HOECHSTENS) continue;
        abstand_nach(b, e.tick - zuletzt, laufend);
        zuletzt = e.tick;
        if (kanal) {
            if (e.status != laufend) b.push_back(e.status);
            laufend = e.status;
            b.push_back(e.daten1 & 0x7F);
            if (!ein_datenbyte(e.status)) b.push_back(e.daten2 & 0x7F);
            continue;
        }
        laufend = 0;
        b.push_back(e.status);
        if (meta) b.push_back(e.daten1);
        vlq_nach(b, static_cast<std::uint32_t>(e.daten.size()));
        b.insert(b.end(), e.daten.begin(), e.daten.end());
    }
    abstand_nach(b, letzter_tick - zuletzt, laufend);
    b.insert(b.end(), {META, META_SPURENDE, 0});
    const auto laenge = static_cast<std::uint32_t>(b.size() - laenge_an - 4);
    for (int k = 0; k < 4; ++k) b[laenge_an + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(laenge >> (24 - 8 * k));
}

}  // namespace

plattform::Ergebnis<Midistueck> smf_lesen(std::span<const std::uint8_t> bytes) {
    Leser l(bytes);
    std::uint32_t kopf = 0;
    Midistueck s;
    std::uint16_t anzahl = 0;
    std::uint16_t teilung = 0;
    if (!l.kennung("MThd") || !l.u32(kopf) || kopf < 6 || kopf > l.rest())
        return {{}, plattform::FEHLER_HINTER_DATEIENDE};
    {
        Leser k(l.abschnitt(kopf));
        if (!k.u16(s.format) || !k.u16(anzahl) || !k.u16(teilung)) return {{}, plattform::FEHLER_HINTER_DATEIENDE};
    }
    if (s.format > 2 || teilung == 0) return {{}, plattform::FEHLER_HINTER_DATEIENDE};
    int fps = 0;
    int ticks_je_frame = 0;
    if (teilung & 0x8000) {
        fps = 256 - (teilung >> 8);
        ticks_je_frame = teilung & 0xFF;
        if (ticks_je_frame == 0) return {{}, plattform::FEHLER_HINTER_DATEIENDE};
    } else {
        s.teilung = teilung;
    }

    std::size_t ereignisse = 0;
    while (s.spuren.size() < anzahl) {
        std::uint32_t n = 0;
        if (l.rest() < 8) return {{}, plattform::FEHLER_HINTER_DATEIENDE};
        const bool spur = l.kennung("MTrk");
        if (!l.u32(n) || n > l.rest()) return {{}, plattform::FEHLER_HINTER_DATEIENDE};
        auto daten = l.abschnitt(n);
        if (!spur) continue;
        auto [neu, f] = spur_lesen(daten, ereignisse);
        if (f) return {{}, f};
        s.spuren.push_back(std::move(neu));
    }
    if (fps != 0) smpte_umrechnen(s, fps, ticks_je_frame);
    return {std::move(s), {}};
}

std::vector<std::uint8_t> smf_schreiben(const Midistueck& stueck) {
    std::vector<std::uint8_t> b;
    const std::size_t spuren = std::min<std::size_t>(stueck.spuren.size(), 0xFFFF);
    b.insert(b.end(), {'M', 'T', 'h', 'd'});
    u32_nach(b, 6);
    u16_nach(b, stueck.format);
    u16_nach(b, static_cast<std::uint16_t>(spuren));
    u16_nach(b, std::clamp<std::uint16_t>(stueck.teilung, 1, 0x7FFF));
    for (std::size_t i = 0; i < spuren; ++i) spur_schreiben(stueck.spuren[i], b);
    return b;
}

double Tempokarte::sekunden(std::uint32_t tick) const {
    if (teilung == 0) return 0.0;
    if (wechsel.empty()) return static_cast<double>(tick) * STANDARDTEMPO / (1e6 * teilung);
    auto it = std::upper_bound(wechsel.begin(), wechsel.end(), tick,
                               [](std::uint32_t t, const Tempowechsel& w) { return t < w.tick; });
    if (it == wechsel.begin()) {
        // Before the first change (which always lies at 0 in a map made by tempokarte).
        return static_cast<double>(tick) * STANDARDTEMPO / (1e6 * teilung);
    }
    --it;
    return it->sekunden +
           static_cast<double>(tick - it->tick) * it->mikrosekunden_je_viertel / (1e6 * teilung);
}

std::uint32_t Tempokarte::tick_bei(double sek) const {
    if (teilung == 0 || !(sek > 0.0)) return 0;
    Tempowechsel anfang{0, STANDARDTEMPO, 0.0};
    const Tempowechsel* w = &anfang;
    auto it = std::upper_bound(wechsel.begin(), wechsel.end(), sek,
                               [](double s, const Tempowechsel& x) { return s < x.sekunden; });
    if (it != wechsel.begin()) w = &*(it - 1);
    if (w->mikrosekunden_je_viertel == 0) return w->tick;
    // A little allowance so that the tick of a time computed by sekunden() comes back whole.
    const double t = static_cast<double>(w->tick) +
                     (sek - w->sekunden) * 1e6 * teilung / w->mikrosekunden_je_viertel + 1e-6;
    if (t >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::floor(t));
}

Tempokarte tempokarte(const Midistueck& stueck) {
    struct Roh {
        std::uint32_t tick;
        std::uint32_t tempo;
    };
    std::vector<Roh> roh;
    for (const Midispur& spur : stueck.spuren) {
        for (const MidiEreignis& e : spur.ereignisse) {
            if (e.status != META || e.daten1 != META_TEMPO || e.daten.size() != 3) continue;
            const std::uint32_t t = (std::uint32_t{e.daten[0]} << 16) | (std::uint32_t{e.daten[1]} << 8) | e.daten[2];
            if (t > 0) roh.push_back({e.tick, t});
        }
    }
    std::stable_sort(roh.begin(), roh.end(), [](const Roh& a, const Roh& b) { return a.tick < b.tick; });

    Tempokarte k;
    k.teilung = stueck.teilung;
    k.wechsel.push_back({0, STANDARDTEMPO, 0.0});
    for (const Roh& r : roh) {
        Tempowechsel& letzter = k.wechsel.back();
        if (r.tick == letzter.tick) {
            letzter.mikrosekunden_je_viertel = r.tempo;
            continue;
        }
        const double s = k.teilung == 0 ? 0.0
                                        : letzter.sekunden + static_cast<double>(r.tick - letzter.tick) *
                                                                 letzter.mikrosekunden_je_viertel / (1e6 * k.teilung);
        k.wechsel.push_back({r.tick, r.tempo, s});
    }
    return k;
}

std::uint32_t letzter_tick(const Midistueck& stueck) {
    std::uint32_t t = 0;
    for (const Midispur& spur : stueck.spuren) {
        for (const MidiEreignis& e : spur.ereignisse) t = std::max(t, e.tick);
    }
    return t;
}

double laenge_sekunden(const Midistueck& stueck) { return tempokarte(stueck).sekunden(letzter_tick(stueck)); }

}  // namespace formate
