#include "world/builder/musik/klaenge.h"

#include <algorithm>
#include <cmath>

#include "world/builder/musik/zufall.h"

namespace welt::musik {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double SR = ABTASTRATE;

using Puffer = std::vector<float>;

Puffer stille(double sekunden) { return Puffer(static_cast<std::size_t>(sekunden * SR), 0.0f); }

std::size_t probe(double sekunden) { return static_cast<std::size_t>(sekunden * SR); }

// One-pole low pass.
struct Tiefpass {
    double y = 0;
    double schritt(double x, double grenze) {
        double a = 1.0 - std::exp(-2.0 * PI * grenze / SR);
        y += a * (x - y);
        return y;
    }
};

// State-variable band pass (stable well below a sixth of the sample rate).
struct Bandpass {
    double tief = 0, band = 0;
    double schritt(double x, double mitte, double daempfung) {
        double f = 2.0 * std::sin(PI * std::min(mitte, SR / 7) / SR);
        tief += f * band;
        double hoch = x - tief - daempfung * band;
        band += f * hoch;
        return band;
    }
};

double anstieg(double t, double zeit) { return t >= zeit ? 1.0 : t / zeit; }

// A blast: low-passed noise whose filter closes as it fades, a falling
// low thump beneath it and, if asked, crackles.
struct Knall {
    double dauer = 1.0;
    double hell = 6000, dunkel = 300;  // filter from .. to
    double abklingen = 0.3;            // seconds to 1/e
    double wumms_von = 110, wumms_bis = 40, wumms = 0.6;
    double knistern = 0;               // crackles per second
    double staerke = 1.0;
};

void knall(Puffer& p, double start, const Knall& k, Zufall& z) {
    Tiefpass a, b;
    Tiefpass knister_tp;
    double phase = 0, knister = 0;
    const std::size_t s0 = probe(start), n = probe(k.dauer);
    for (std::size_t i = 0; i < n && s0 + i < p.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        double grenze = k.dunkel + (k.hell - k.dunkel) * std::exp(-t / (k.abklingen * 0.6));
        double r = z.zweiseitig();
        double rausch = b.schritt(a.schritt(r, grenze), grenze * 1.5);
        double huelle = anstieg(t, 0.004) * std::exp(-t / k.abklingen);
        double f = k.wumms_bis + (k.wumms_von - k.wumms_bis) * std::exp(-t / 0.09);
        phase += 2 * PI * f / SR;
        double tief = std::sin(phase) * k.wumms * anstieg(t, 0.002) * std::exp(-t / (k.abklingen * 0.8));
        if (k.knistern > 0 && z.chance(k.knistern / SR)) knister += z.zweiseitig() * 1.4 * std::exp(-t / k.abklingen * 0.5);
        knister *= 0.93;
        double kn = knister - knister_tp.schritt(knister, 800);
        double ende = std::min(1.0, (k.dauer - t) / 0.03);
        p[s0 + i] += static_cast<float>(k.staerke * ende * (rausch * 2.2 * huelle + tief + kn));
    }
}

// A sweep of air: band-passed noise whose centre glides from `von` to `bis`.
void wisch(Puffer& p, double start, double dauer, double von, double bis, double staerke, Zufall& z) {
    Bandpass bp;
    const std::size_t s0 = probe(start), n = probe(dauer);
    for (std::size_t i = 0; i < n && s0 + i < p.size(); ++i) {
        double x = static_cast<double>(i) / static_cast<double>(n);
        double mitte = von * std::pow(bis / von, x);
        double huelle = std::pow(std::sin(PI * std::pow(x, 0.7)), 2.0);
        p[s0 + i] += static_cast<float>(staerke * huelle * bp.schritt(z.zweiseitig(), mitte, 0.35) * 2.5);
    }
}

// A body blow: a short low sine dropping in pitch and a click of noise.
void schlag(Puffer& p, double start, double von, double bis, double abklingen, double staerke, Zufall& z) {
    Tiefpass tp;
    double phase = 0;
    const std::size_t s0 = probe(start), n = probe(abklingen * 6);
    for (std::size_t i = 0; i < n && s0 + i < p.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        double f = bis + (von - bis) * std::exp(-t / 0.04);
        phase += 2 * PI * f / SR;
        double koerper = std::sin(phase) * anstieg(t, 0.0015) * std::exp(-t / abklingen);
        double klick = tp.schritt(z.zweiseitig(), 2500) * anstieg(t, 0.001) * std::exp(-t / 0.012) * 1.8;
        p[s0 + i] += static_cast<float>(staerke * (koerper + klick));
    }
}

// A ringing piece of metal: inharmonic partials, the high ones dying first.
void klirren(Puffer& p, double start, double grund, const std::vector<double>& verhaeltnisse, double abklingen,
             double staerke, Zufall& z) {
    struct Teil {
        double f, a, tau, phase;
    };
    std::vector<Teil> teile;
    for (std::size_t k = 0; k < verhaeltnisse.size(); ++k) {
        double f = grund * verhaeltnisse[k] * (1.0 + z.zweiseitig() * 0.004);
        if (f > SR / 2.5) continue;
        teile.push_back({f, 1.0 / (1.0 + 0.6 * static_cast<double>(k)), abklingen / (1.0 + 0.5 * static_cast<double>(k)),
                         z.bruch() * 2 * PI});
    }
    Tiefpass tp;
    const std::size_t s0 = probe(start), n = probe(abklingen * 4);
    for (std::size_t i = 0; i < n && s0 + i < p.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        double s = 0;
        for (const Teil& te : teile) s += te.a * std::exp(-t / te.tau) * std::sin(te.phase + 2 * PI * te.f * t);
        double rausch = z.zweiseitig();
        double klick = (rausch - tp.schritt(rausch, 3000)) * std::exp(-t / 0.006);
        p[s0 + i] += static_cast<float>(staerke * (s * anstieg(t, 0.001) + klick));
    }
}

double frequenz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// One cycle of a waveform made of harmonics, read with linear interpolation.
struct Welle {
    std::vector<double> tabelle;
    explicit Welle(const std::vector<double>& obertoene) : tabelle(2048, 0.0) {
        for (std::size_t i = 0; i < tabelle.size(); ++i) {
            double x = static_cast<double>(i) / static_cast<double>(tabelle.size());
            for (std::size_t k = 0; k < obertoene.size(); ++k)
                tabelle[i] += obertoene[k] * std::sin(2 * PI * static_cast<double>(k + 1) * x);
        }
    }
    double bei(double phase) const {  // phase in cycles, 0 .. 1
        double pos = phase * static_cast<double>(tabelle.size());
        std::size_t i = static_cast<std::size_t>(pos);
        double f = pos - static_cast<double>(i);
        i %= tabelle.size();
        return tabelle[i] * (1 - f) + tabelle[(i + 1) % tabelle.size()] * f;
    }
};

const Welle& blech_dunkel() {
    static const Welle w({1.0, 0.45, 0.2});
    return w;
}
const Welle& blech_hell() {
    static const Welle w = [] {
        std::vector<double> o;
        for (int k = 1; k <= 12; ++k) o.push_back(1.0 / std::pow(k, 1.1));
        return Welle(o);
    }();
    return w;
}
const Welle& streicherwelle() {
    static const Welle w = [] {
        std::vector<double> o;
        for (int k = 1; k <= 7; ++k) o.push_back(1.0 / (k * k * 0.7 + 0.3));
        return Welle(o);
    }();
    return w;
}

// A brass-like tone: the sound brightens with the swell of the note.
void blech(Puffer& p, double start, double dauer, int midi, double staerke) {
    const double f = frequenz(midi);
    const std::size_t s0 = probe(start), n = probe(dauer + 0.08);
    double phase = 0;
    for (std::size_t i = 0; i < n && s0 + i < p.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        double huelle = anstieg(t, 0.035) * (t < dauer ? 1.0 - 0.25 * std::min(1.0, t / 0.3) : 0.75 * std::exp(-(t - dauer) / 0.03));
        double vibrato = 1.0 + 0.004 * std::sin(2 * PI * 5.5 * t) * std::min(1.0, std::max(0.0, t - 0.15) / 0.2);
        phase += f * vibrato / SR;
        phase -= std::floor(phase);
        double hell = huelle * huelle;
        double s = blech_dunkel().bei(phase) * (1 - hell) + blech_hell().bei(phase) * hell;
        p[s0 + i] += static_cast<float>(staerke * huelle * s);
    }
}

// A string-like tone: three detuned voices of soft harmonics, slow to speak.
void streicher(Puffer& p, double start, double dauer, int midi, double staerke) {
    const double f = frequenz(midi);
    const std::size_t s0 = probe(start), n = probe(dauer + 0.35);
    static constexpr double verstimmung[3] = {-0.006, 0.0, 0.007};
    double phasen[3] = {0.0, 0.31, 0.67};
    for (std::size_t i = 0; i < n && s0 + i < p.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        double huelle = anstieg(t, 0.18) * (t < dauer ? 1.0 : std::exp(-(t - dauer) / 0.12));
        double s = 0;
        for (int v = 0; v < 3; ++v) {
            phasen[v] += f * (1 + verstimmung[v]) / SR;
            phasen[v] -= std::floor(phasen[v]);
            s += streicherwelle().bei(phasen[v]);
        }
        p[s0 + i] += static_cast<float>(staerke * huelle * s / 3.0);
    }
}

// A bell: two-operator frequency modulation with a fading index.
void glocke(Puffer& p, double start, double dauer, int midi, double staerke) {
    const double f = frequenz(midi);
    const std::size_t s0 = probe(start), n = probe(dauer);
    for (std::size_t i = 0; i < n && s0 + i < p.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        double huelle = anstieg(t, 0.002) * std::exp(-t / (dauer * 0.3));
        double index = 2.2 * std::exp(-t / 0.15);
        double s = std::sin(2 * PI * f * t + index * std::sin(2 * PI * f * 3.5 * t));
        p[s0 + i] += static_cast<float>(staerke * huelle * s);
    }
}

// A small room: two feedback combs mixed in.
void raum(Puffer& p, double anteil) {
    const std::size_t d1 = probe(0.043), d2 = probe(0.061);
    Puffer aus = p;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (i >= d1) aus[i] += static_cast<float>(0.55 * aus[i - d1] * anteil);
        if (i >= d2) aus[i] += static_cast<float>(0.45 * aus[i - d2] * anteil);
    }
    p = aus;
}

void klatschen(Puffer& p, Zufall& z, double dauer) {
    const int leute = 28;
    for (int k = 0; k < leute; ++k) {
        double mitte = 900 + z.bruch() * 1800;
        double takt = 0.17 + z.bruch() * 0.09;
        double t = z.bruch() * 0.35;
        double laut = 0.5 + z.bruch() * 0.5;
        while (t < dauer - 0.05) {
            // The crowd swells in and fades out.
            double menge = std::min(1.0, t / 0.35) * std::min(1.0, (dauer - t) / 1.1);
            Bandpass bp;
            const std::size_t s0 = probe(t), n = probe(0.04);
            for (std::size_t i = 0; i < n && s0 + i < p.size(); ++i) {
                double u = static_cast<double>(i) / SR;
                double h = anstieg(u, 0.0008) * std::exp(-u / 0.007);
                p[s0 + i] += static_cast<float>(menge * laut * h * bp.schritt(z.zweiseitig(), mitte, 0.8));
            }
            t += takt * (0.85 + z.bruch() * 0.3);
        }
    }
}

void normalisieren(Puffer& p, double spitze) {
    // Remove any offset, fade the last 15 ms, then scale to the peak.
    double mittel = 0;
    for (float x : p) mittel += x;
    mittel /= static_cast<double>(std::max<std::size_t>(1, p.size()));
    const std::size_t aus = std::min(p.size(), probe(0.015));
    for (std::size_t i = 0; i < p.size(); ++i) {
        double x = p[i] - mittel;
        std::size_t rest = p.size() - i;
        if (rest <= aus) x *= static_cast<double>(rest - 1) / static_cast<double>(aus);
        p[i] = static_cast<float>(x);
    }
    float hoechst = 0;
    for (float x : p) hoechst = std::max(hoechst, std::abs(x));
    if (hoechst <= 0) return;
    const float faktor = static_cast<float>(spitze / hoechst);
    for (float& x : p) x *= faktor;
}

Puffer explosion(int nr) {
    Zufall z = Zufall::abgeleitet(7100, static_cast<std::uint64_t>(nr));
    Knall k;
    Puffer p;
    switch (nr) {
        case 1:  // short and bright
            p = stille(0.7);
            k.dauer = 0.7; k.hell = 9000; k.dunkel = 600; k.abklingen = 0.12; k.wumms = 0.5; k.wumms_von = 160;
            knall(p, 0, k, z);
            break;
        case 2:  // deep boom
            p = stille(1.6);
            k.dauer = 1.6; k.hell = 3500; k.dunkel = 140; k.abklingen = 0.42; k.wumms = 1.1; k.wumms_von = 90;
            k.wumms_bis = 32;
            knall(p, 0, k, z);
            break;
        case 3:  // crackling
            p = stille(1.2);
            k.dauer = 1.2; k.hell = 6000; k.dunkel = 400; k.abklingen = 0.28; k.knistern = 90; k.wumms = 0.5;
            knall(p, 0, k, z);
            break;
        case 4:  // a double blast
            p = stille(1.1);
            k.dauer = 0.6; k.hell = 7000; k.dunkel = 500; k.abklingen = 0.1; k.wumms = 0.6;
            knall(p, 0, k, z);
            k.dauer = 0.85; k.hell = 4500; k.abklingen = 0.2; k.wumms = 0.9; k.wumms_von = 100;
            knall(p, 0.22, k, z);
            break;
        case 5:  // a long rumble
            p = stille(2.2);
            k.dauer = 2.2; k.hell = 2500; k.dunkel = 120; k.abklingen = 0.7; k.wumms = 0.8; k.wumms_von = 70;
            k.wumms_bis = 30; k.knistern = 12;
            knall(p, 0, k, z);
            break;
        default:  // a sizzling hit with a falling tone
            p = stille(0.9);
            k.dauer = 0.9; k.hell = 11000; k.dunkel = 2000; k.abklingen = 0.16; k.wumms = 0.3; k.knistern = 40;
            knall(p, 0, k, z);
            klirren(p, 0.0, 620, {1.0, 1.5}, 0.12, 0.25, z);
            break;
    }
    return p;
}

}  // namespace

std::vector<Klang> klaenge_bauen() {
    std::vector<Klang> k;
    for (int i = 1; i <= 6; ++i) {
        Puffer p = explosion(i);
        normalisieren(p, 0.88);
        k.push_back({"Explosion" + std::to_string(i) + ".WAV", std::move(p)});
    }
    {
        Zufall z(7201);
        Puffer p = stille(0.45);
        wisch(p, 0, 0.22, 900, 3800, 1.0, z);
        schlag(p, 0.2, 150, 70, 0.05, 0.7, z);
        normalisieren(p, 0.85);
        k.push_back({"Attack1.WAV", std::move(p)});
    }
    {
        Zufall z(7202);
        Puffer p = stille(0.75);
        wisch(p, 0, 0.34, 350, 1400, 1.0, z);
        schlag(p, 0.3, 110, 42, 0.11, 1.0, z);
        raum(p, 0.4);
        normalisieren(p, 0.85);
        k.push_back({"Attack2.WAV", std::move(p)});
    }
    {
        Zufall z(7203);
        Puffer p = stille(0.5);
        schlag(p, 0, 120, 48, 0.08, 1.0, z);
        normalisieren(p, 0.85);
        k.push_back({"Damage1.WAV", std::move(p)});
    }
    {
        Zufall z(7204);
        Puffer p = stille(0.7);
        schlag(p, 0, 95, 38, 0.1, 1.0, z);
        for (int g = 0; g < 9; ++g) {
            Bandpass bp;
            double start = 0.01 + g * 0.018 + z.bruch() * 0.01;
            double mitte = 1400 + z.bruch() * 1800;
            for (std::size_t i = 0; i < probe(0.02); ++i) {
                double u = static_cast<double>(i) / SR;
                p[probe(start) + i] += static_cast<float>(0.8 * std::exp(-u / 0.004) * bp.schritt(z.zweiseitig(), mitte, 0.5));
            }
        }
        normalisieren(p, 0.85);
        k.push_back({"Damage3.WAV", std::move(p)});
    }
    {
        Zufall z(7205);
        Puffer p = stille(1.3);
        wisch(p, 0, 0.12, 1500, 5000, 0.5, z);
        klirren(p, 0.1, 930, {1.0, 2.76, 5.40, 8.93, 13.34}, 0.35, 1.0, z);
        normalisieren(p, 0.8);
        k.push_back({"Sword1.WAV", std::move(p)});
    }
    {
        Zufall z(7206);
        Puffer p = stille(1.0);
        wisch(p, 0, 0.2, 2000, 6500, 0.8, z);
        klirren(p, 0.16, 2480, {1.0, 1.008, 1.49, 2.31, 2.33}, 0.22, 0.8, z);
        wisch(p, 0.16, 0.5, 6000, 4200, 0.25, z);
        normalisieren(p, 0.8);
        k.push_back({"Sword2.WAV", std::move(p)});
    }
    {
        // A call to arms: two short repeated notes, a rise, a turn and a held top note over its fifth.
        Puffer p = stille(2.5);
        struct Ton {
            double beginn, dauer;
            int midi;
        };
        static constexpr Ton ruf[] = {{0.00, 0.12, 65}, {0.15, 0.12, 65}, {0.30, 0.14, 70}, {0.47, 0.34, 72},
                                      {0.86, 0.12, 69}, {1.01, 0.12, 72}, {1.16, 0.95, 77}};
        for (const Ton& t : ruf) blech(p, t.beginn, t.dauer, t.midi, 0.5);
        blech(p, 1.16, 0.95, 70, 0.3);
        blech(p, 1.16, 0.95, 58, 0.25);
        raum(p, 0.5);
        normalisieren(p, 0.85);
        k.push_back({"Romans.WAV", std::move(p)});
    }
    {
        // A slow falling phrase over a low drone.
        Puffer p = stille(3.8);
        streicher(p, 0, 3.3, 38, 0.5);
        streicher(p, 0, 3.3, 45, 0.35);
        struct Ton {
            double beginn, dauer;
            int midi;
        };
        static constexpr Ton klage[] = {{0.1, 0.9, 65}, {1.0, 0.55, 64}, {1.55, 0.55, 62}, {2.1, 0.45, 61}, {2.55, 0.85, 62}};
        for (const Ton& t : klage) streicher(p, t.beginn, t.dauer, t.midi, 0.45);
        raum(p, 0.6);
        normalisieren(p, 0.8);
        k.push_back({"Drama.WAV", std::move(p)});
    }
    {
        // A quick rise of bells and a bright chord.
        Puffer p = stille(1.7);
        static constexpr int lauf[] = {74, 78, 81, 86, 90};
        for (int i = 0; i < 5; ++i) glocke(p, i * 0.085, 1.0, lauf[i], 0.45);
        glocke(p, 0.45, 1.2, 86, 0.3);
        glocke(p, 0.45, 1.2, 81, 0.3);
        raum(p, 0.35);
        normalisieren(p, 0.8);
        k.push_back({"Success2.WAV", std::move(p)});
    }
    {
        Zufall z(7207);
        Puffer p = stille(3.2);
        klatschen(p, z, 3.2);
        raum(p, 0.3);
        normalisieren(p, 0.7);
        k.push_back({"applause.WAV", std::move(p)});
    }
    return k;
}

std::vector<std::uint8_t> wav_bytes(const std::vector<float>& proben, int abtastrate) {
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(s[i]));
    };
    const std::uint32_t daten = static_cast<std::uint32_t>(proben.size() * 2);
    text("RIFF");
    u32(36 + daten);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(abtastrate));
    u32(static_cast<std::uint32_t>(abtastrate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(daten);
    for (float x : proben) {
        long v = std::lround(std::max(-1.0f, std::min(1.0f, x)) * 32767.0f);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return b;
}

}  // namespace welt::musik
