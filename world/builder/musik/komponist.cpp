#include "world/builder/musik/komponist.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

#include "world/builder/musik/zufall.h"

namespace welt::musik {

namespace {

int tonklasse(int n) { return ((n % 12) + 12) % 12; }

// The metre of a piece in ticks.
struct Metrum {
    int schlaege = 4;        // beats per bar
    int einheiten = 4;       // smallest melody units per beat (4 sixteenths, or 3 eighths)
    int einheit = 120;       // ticks of one unit
    int schlag = 480;        // ticks of one beat
    int takt = 1920;         // ticks of one bar
    bool zusammengesetzt = false;

    explicit Metrum(const Stueck& s) {
        zusammengesetzt = takt_zusammengesetzt(s.zaehler, s.nenner);
        schlaege = schlaege_je_takt(s.zaehler, s.nenner);
        schlag = ticks_je_schlag(s.zaehler, s.nenner, TEILUNG);
        takt = ticks_je_takt(s.zaehler, s.nenner, TEILUNG);
        einheiten = zusammengesetzt ? 3 : 4;
        einheit = schlag / einheiten;
    }
    // Beats that carry weight: the first, and the middle one of long bars.
    bool schwer(int schlag_im_takt) const {
        if (schlag_im_takt == 0) return true;
        if (schlaege == 4) return schlag_im_takt == 2;
        if (schlaege == 5) return schlag_im_takt == 3;
        return false;
    }
    int mitte() const { return schlaege == 5 ? 3 : (schlaege == 3 ? 2 : schlaege / 2); }
};

// One chord with its place in a section or in the whole piece.
struct Akkordstrecke {
    std::uint32_t beginn = 0, ende = 0;
    const Akkord* akkord = nullptr;
    int takt = 0;            // bar, counted from the start of the section or piece
    bool teilschluss = false; // in the last bar of its section
};

std::vector<Akkordstrecke> akkordstrecken(const std::vector<Takt>& takte, const Metrum& m, std::uint32_t versatz,
                                          int taktversatz) {
    std::vector<Akkordstrecke> v;
    for (std::size_t t = 0; t < takte.size(); ++t) {
        const auto& ak = takte[t].akkorde;
        int n = static_cast<int>(ak.size());
        int je = m.schlaege / n, rest = m.schlaege % n;
        int schlag = 0;
        for (int k = 0; k < n; ++k) {
            int laenge = je + (k == 0 ? rest : 0);
            Akkordstrecke a;
            a.beginn = versatz + static_cast<std::uint32_t>(t) * m.takt + static_cast<std::uint32_t>(schlag * m.schlag);
            a.ende = a.beginn + static_cast<std::uint32_t>(laenge * m.schlag);
            a.akkord = &ak[static_cast<std::size_t>(k)];
            a.takt = taktversatz + static_cast<int>(t);
            a.teilschluss = t + 1 == takte.size();
            v.push_back(a);
            schlag += laenge;
        }
    }
    return v;
}

const Akkordstrecke& strecke_bei(const std::vector<Akkordstrecke>& v, std::uint32_t tick) {
    for (const auto& a : v)
        if (tick < a.ende) return a;
    return v.back();
}

// The scale a melody uses over a chord: the scale of the key, with the chord's
// own tones replacing their neighbours a semitone away.
std::array<bool, 12> leiter_ueber(const Tonart& t, const Akkord& a) {
    std::array<bool, 12> in{};
    for (int s : t.leiter) in[static_cast<std::size_t>(tonklasse(t.grundton + s))] = true;
    for (int c : a.toene) {
        if (in[static_cast<std::size_t>(c)]) continue;
        in[static_cast<std::size_t>(tonklasse(c - 1))] = false;
        in[static_cast<std::size_t>(tonklasse(c + 1))] = false;
        in[static_cast<std::size_t>(c)] = true;
    }
    return in;
}

bool ist_akkordton(int ton, const Akkord& a) {
    return std::find(a.toene.begin(), a.toene.end(), tonklasse(ton)) != a.toene.end();
}

int leiterschritt(int ton, int k, const std::array<bool, 12>& in) {
    if (k == 0) {
        for (int d = 0; d < 12; ++d) {
            if (in[static_cast<std::size_t>(tonklasse(ton + d))]) return ton + d;
            if (in[static_cast<std::size_t>(tonklasse(ton - d))]) return ton - d;
        }
        return ton;
    }
    int r = k > 0 ? 1 : -1;
    for (int n = std::abs(k); n > 0;) {
        ton += r;
        if (in[static_cast<std::size_t>(tonklasse(ton))]) --n;
    }
    return ton;
}

int naechster_akkordton(int ton, const Akkord& a, int richtung) {
    for (int d = 0; d < 12; ++d) {
        int erst = richtung >= 0 ? ton + d : ton - d;
        int dann = richtung >= 0 ? ton - d : ton + d;
        if (ist_akkordton(erst, a)) return erst;
        if (ist_akkordton(dann, a)) return dann;
    }
    return ton;
}

// The octave of pitch class `pc` nearest to `ziel`.
int nahe_oktave(int pc, int ziel) {
    int t = ziel - tonklasse(ziel) + pc;
    if (t - ziel > 6) t -= 12;
    if (ziel - t > 6) t += 12;
    return t;
}

int begrenzt(int wert, int tief, int hoch) { return std::max(tief, std::min(hoch, wert)); }

// ---------------------------------------------------------------- melody

// One note or rest of a rhythm, in units from the start of the motif.
struct Schlagteil {
    int einheit = 0;
    int laenge = 0;
    bool pause = false;
};
using Rhythmus = std::vector<Schlagteil>;

Rhythmus rhythmus_bauen(Zufall& z, const Metrum& m, int takte, double dichte) {
    Rhythmus r;
    const int schlaege = takte * m.schlaege;
    for (int b = 0; b < schlaege; ++b) {
        int anfang = b * m.einheiten;
        std::vector<int> muster;  // lengths; 0 holds the note before; negative is a rest
        const double d = dichte;
        const bool erster = b == 0;
        const bool halten_erlaubt = !erster && !r.empty() && !r.back().pause;
        if (m.zusammengesetzt) {
            int w = z.gewichtet({(1 - d) * 3 + 0.5, 2.0, d * 2.2, 0.6, halten_erlaubt ? (1 - d) * 2 : 0.0,
                                 erster ? 0.0 : 0.3});
            static const std::vector<int> arten[] = {{3}, {2, 1}, {1, 1, 1}, {1, 2}, {0}, {-1, 1, 1}};
            muster = arten[w];
        } else {
            int w = z.gewichtet({(1 - d) * 3 + 0.5, 2 + d, d + 0.3, d, d, d * d * 1.5,
                                 halten_erlaubt ? (1 - d) * 2.2 : 0.0, erster ? 0.0 : 0.25, erster ? 0.0 : 0.35});
            static const std::vector<int> arten[] = {{4},       {2, 2}, {3, 1}, {1, 1, 2}, {2, 1, 1},
                                                     {1, 1, 1, 1}, {0},    {-4},   {-2, 2}};
            muster = arten[w];
        }
        int pos = anfang;
        for (int l : muster) {
            if (l == 0) {
                r.back().laenge += m.einheiten;
                pos += m.einheiten;
            } else if (l < 0) {
                if (!r.empty() && r.back().pause) r.back().laenge += -l;
                else r.push_back({pos, -l, true});
                pos += -l;
            } else {
                r.push_back({pos, l, false});
                pos += l;
            }
        }
    }
    return r;
}

std::vector<int> kontur_bauen(Zufall& z, int n) {
    std::vector<int> k;
    int vorher = 0;
    for (int i = 0; i < n; ++i) {
        // Rise in the first half, fall in the second; after a leap go back by step.
        double aufwaerts = i < n / 2 ? 0.62 : 0.4;
        int richtung = z.chance(aufwaerts) ? 1 : -1;
        int groesse;
        if (std::abs(vorher) >= 3) {
            richtung = vorher > 0 ? -1 : 1;
            groesse = 1;
        } else {
            groesse = std::array<int, 6>{0, 1, 2, 3, 4, 5}[static_cast<std::size_t>(
                z.gewichtet({0.07, 0.55, 0.24, 0.09, 0.05, 0.0}))];
        }
        vorher = richtung * groesse;
        k.push_back(vorher);
    }
    return k;
}

struct Motiv {
    Rhythmus rhythmus;
    std::vector<int> kontur;  // one step for each note of the rhythm
};

int noten_in(const Rhythmus& r) {
    int n = 0;
    for (const auto& s : r)
        if (!s.pause) ++n;
    return n;
}

Motiv motiv_bauen(Zufall& z, const Metrum& m, int takte, double dichte) {
    Motiv mo;
    mo.rhythmus = rhythmus_bauen(z, m, takte, dichte);
    mo.kontur = kontur_bauen(z, noten_in(mo.rhythmus));
    return mo;
}

// Keeps a motif's first bar and closes it with one long note in the next bar.
Motiv kadenz_aus(const Motiv& vorlage, const Metrum& m, int takte) {
    Motiv k;
    const int taktlaenge = m.schlaege * m.einheiten;
    const int vorne = (takte - 1) * taktlaenge;
    int note = 0;
    for (const auto& s : vorlage.rhythmus) {
        if (s.einheit >= vorne) break;
        Schlagteil t = s;
        t.laenge = std::min(t.laenge, vorne - t.einheit);
        k.rhythmus.push_back(t);
        if (!s.pause) k.kontur.push_back(vorlage.kontur[static_cast<std::size_t>(note++)]);
    }
    // The long closing note fills the bar but the last beat, a breath before the next phrase.
    int lang = m.schlaege >= 3 ? (m.schlaege - 1) * m.einheiten : taktlaenge - m.einheiten / 2;
    k.rhythmus.push_back({vorne, lang, false});
    k.kontur.push_back(0);
    return k;
}

struct Melodiekontext {
    const Stueck& stueck;
    const Metrum& m;
    const std::vector<Akkordstrecke>& akkorde;  // of the section, ticks from its start
    const Stimme& stimme;
    Zufall& z;
};

// Scale steps from `von` up (positive) or down (negative) to `bis`.
int leiterabstand(int von, int bis, const std::array<bool, 12>& in) {
    int n = 0;
    if (bis > von) {
        for (int t = von + 1; t <= bis; ++t) n += in[static_cast<std::size_t>(tonklasse(t))] ? 1 : 0;
    } else {
        for (int t = von - 1; t >= bis; --t) n -= in[static_cast<std::size_t>(tonklasse(t))] ? 1 : 0;
    }
    return n;
}

int vorzeichen(int x) { return (x > 0) - (x < 0); }

// Keeps a tone inside the range, on a chord tone when it had to move.
int in_lage(int ton, const Akkord& a, const Stimme& st) {
    if (ton > st.hoch) ton = naechster_akkordton(st.hoch - 1, a, -1);
    if (ton < st.tief) ton = naechster_akkordton(st.tief + 1, a, 1);
    while (ton > st.hoch) ton -= 12;
    while (ton < st.tief) ton += 12;
    return ton;
}

// Lays a motif onto the chords from `start` on, in two passes: first the
// supporting tones (first and last note, strong beats, notes of a beat or longer)
// follow the summed contour and land on chord tones; then the notes between
// two of them pass or turn by step from one to the next. `anker` is the pitch
// the motif starts near; `ziel` >= 0 asks the last note to land on that pitch
// class when it is a chord tone (otherwise on the chord's root).
int motiv_setzen(Melodiekontext& k, const Motiv& mo, std::uint32_t start, int anker, int ziel,
                 std::vector<Note>& noten, int betonung) {
    const Stimme& st = k.stimme;
    struct Platz {
        std::uint32_t beginn;
        int laenge;  // units
        bool schwer, auf_schlag;
        const Akkord* akkord;
        int schritt;
    };
    std::vector<Platz> p;
    std::size_t nr = 0;
    for (const Schlagteil& s : mo.rhythmus) {
        if (s.pause) continue;
        const std::uint32_t beginn = start + static_cast<std::uint32_t>(s.einheit * k.m.einheit);
        const int im_takt = static_cast<int>(beginn % static_cast<std::uint32_t>(k.m.takt));
        const bool auf_schlag = im_takt % k.m.schlag == 0;
        p.push_back({beginn, s.laenge, auf_schlag && k.m.schwer(im_takt / k.m.schlag), auf_schlag,
                     strecke_bei(k.akkorde, beginn).akkord, mo.kontur[nr++]});
    }
    const std::size_t n = p.size();
    if (n == 0) return anker;
    std::vector<int> ton(n, anker);
    std::vector<std::size_t> stuetzen;
    for (std::size_t i = 0; i < n; ++i)
        if (i == 0 || i + 1 == n || p[i].schwer || p[i].laenge >= k.m.einheiten)
            stuetzen.push_back(i);

    int vorher = anker, summe = 0;
    for (std::size_t i = 0, s = 0; i < n; ++i) {
        if (i > 0) summe += p[i].schritt;
        if (s >= stuetzen.size() || stuetzen[s] != i) continue;
        ++s;
        const Akkord& a = *p[i].akkord;
        int t;
        if (i == 0) {
            t = naechster_akkordton(anker, a, 1);
        } else {
            int weg = summe;
            if (vorher + 3 >= st.hoch && weg > 0) weg = -weg;  // near the edges the line turns back
            if (vorher - 3 <= st.tief && weg < 0) weg = -weg;
            t = naechster_akkordton(leiterschritt(vorher, weg, leiter_ueber(k.stueck.tonart, a)), a, weg);
        }
        if (i + 1 == n && ziel >= 0) t = nahe_oktave(ist_akkordton(ziel, a) ? ziel : a.grundton, t);
        ton[i] = vorher = in_lage(t, a, st);
        summe = 0;
    }
    for (std::size_t s = 0; s + 1 < stuetzen.size(); ++s) {
        const std::size_t von = stuetzen[s], bis = stuetzen[s + 1];
        int jetzt = ton[von];
        for (std::size_t i = von + 1; i < bis; ++i) {
            const Akkord& a = *p[i].akkord;
            const auto leiter = leiter_ueber(k.stueck.tonart, a);
            const int d = leiterabstand(jetzt, ton[bis], leiter);
            const int noch = static_cast<int>(bis - i);  // moves left after this note
            int r = vorzeichen(p[i].schritt) * (std::abs(p[i].schritt) >= 3 ? 2 : 1);
            if (p[i].schritt == 0 && d == 0) r = 0;
            // The target must stay within reach by steps (at most a third each).
            if (std::abs(d - r) > 2 * noch) r = vorzeichen(d) * std::max(1, std::abs(d) - 2 * noch);
            int t = leiterschritt(jetzt, r, leiter);
            if (!ist_akkordton(t, a) && p[i].laenge >= 2) {
                // A longer tone a semitone from a chord tone rubs against the harmony: take the chord tone.
                if (ist_akkordton(t - 1, a)) t -= 1;
                else if (ist_akkordton(t + 1, a)) t += 1;
            }
            ton[i] = jetzt = in_lage(t, a, st);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Short notes follow the articulation of the voice; long ones are held nearly full.
        const double anteil = p[i].laenge >= k.m.einheiten * 2 ? std::max(st.legato, 0.85) : st.legato;
        const std::uint32_t dauer =
            std::max<std::uint32_t>(30, static_cast<std::uint32_t>(p[i].laenge * k.m.einheit * anteil));
        const int staerke =
            st.staerke + (p[i].schwer ? 8 : (p[i].auf_schlag ? 0 : -6)) + betonung + k.z.zwischen(-4, 4);
        noten.push_back({p[i].beginn, dauer, ton[i], begrenzt(staerke, 20, 127)});
    }
    return ton[n - 1];
}

// The melody of one section, ticks from the section's start.
std::vector<Note> melodie_teil(const Stueck& s, const Metrum& m, const std::vector<Takt>& takte, Zufall& z,
                               const Stimme& st, bool piano) {
    std::vector<Note> noten;
    auto akk = akkordstrecken(takte, m, 0, 0);
    Melodiekontext k{s, m, akk, st, z};
    const int takte_n = static_cast<int>(takte.size());
    const double dichte = st.dichte;
    Motiv a = motiv_bauen(z, m, 2, dichte);
    Motiv b = motiv_bauen(z, m, 2, std::min(1.0, dichte + (z.chance(0.5) ? 0.15 : -0.1)));
    Motiv a2 = a;  // the answer: the same rhythm, its last turns changed
    for (std::size_t i = a2.kontur.size() / 2; i < a2.kontur.size(); ++i)
        if (z.chance(0.6)) a2.kontur[i] = -a2.kontur[i] + (z.chance(0.3) ? 1 : 0);
    const int mitte = (st.tief + st.hoch) / 2;
    int anker = mitte - 2 + z.zwischen(-2, 3);
    int ton = anker;
    const int einheiten = (takte_n + 1) / 2;
    for (int e = 0; e < einheiten; ++e) {
        std::uint32_t start = static_cast<std::uint32_t>(e * 2 * m.takt);
        int takte_hier = std::min(2, takte_n - 2 * e);
        bool schluss = e + 1 == einheiten;
        bool halbschluss = !schluss && e % 4 == 3;
        int rolle = e % 4;
        const Motiv* mo = &a;
        Motiv hilf;
        int neuer_anker = ton;
        int betonung = rolle == 2 ? 4 : 0;
        if (schluss || halbschluss) {
            hilf = kadenz_aus(rolle == 0 ? a : a2, m, takte_hier);
            mo = &hilf;
            neuer_anker = e == 0 ? anker : ton;
        } else if (rolle == 0) {
            mo = e >= 4 && z.chance(0.5) ? &a2 : &a;
            neuer_anker = anker + (e >= 4 ? z.zwischen(-2, 2) : 0);
        } else if (rolle == 1) {
            mo = &a2;
            neuer_anker = anker + z.zwischen(1, 4) * (z.chance(0.7) ? 1 : -1);
        } else {
            mo = &b;
            neuer_anker = ton + z.zwischen(0, 3);
        }
        if (takte_hier == 1 && !(schluss || halbschluss)) {
            hilf = kadenz_aus(*mo, m, 1);
            mo = &hilf;
        }
        int ziel = -1;
        if (schluss) ziel = strecke_bei(akk, start + static_cast<std::uint32_t>((takte_hier - 1) * m.takt))
                                 .akkord->grundton;
        if (halbschluss) {
            const Akkord& letzt =
                *strecke_bei(akk, start + static_cast<std::uint32_t>((takte_hier - 1) * m.takt)).akkord;
            ziel = letzt.toene.size() > 1 ? letzt.toene[1] : letzt.grundton;
        }
        ton = motiv_setzen(k, *mo, start, begrenzt(neuer_anker, st.tief, st.hoch), ziel, noten, betonung);
    }
    // A tone held into a new chord that it rubs against ends at the change.
    for (Note& n : noten) {
        for (const Akkordstrecke& a : akk) {
            if (a.beginn <= n.beginn || a.beginn >= n.beginn + n.dauer) continue;
            const Akkord& neu = *a.akkord;
            if (!ist_akkordton(n.ton, neu) && (ist_akkordton(n.ton - 1, neu) || ist_akkordton(n.ton + 1, neu)))
                n.dauer = a.beginn - n.beginn - std::min<std::uint32_t>(20, (a.beginn - n.beginn) / 4);
            break;
        }
    }
    // The right hand of a piano adds a second voice below the melody.
    if (piano && (st.art == "terz" || st.art == "sexte" || st.art == "oktave")) {
        std::vector<Note> zweite;
        for (const Note& n : noten) {
            if (n.dauer < static_cast<std::uint32_t>(m.schlag) - static_cast<std::uint32_t>(m.schlag) / 5) continue;
            const Akkord& a = *strecke_bei(akk, n.beginn).akkord;
            int unten;
            if (st.art == "oktave") {
                unten = n.ton - 12;
            } else {
                int weg = st.art == "terz" ? 2 : 5;
                unten = leiterschritt(n.ton, -weg, leiter_ueber(s.tonart, a));
            }
            zweite.push_back({n.beginn, n.dauer, unten, std::max(20, n.staerke - 14)});
        }
        noten.insert(noten.end(), zweite.begin(), zweite.end());
    }
    return noten;
}

// ---------------------------------------------------------------- chords

// Close voicing of the chord, near the voicing before (or the middle of the range).
std::vector<int> griff(const Akkord& a, const std::vector<int>& vorher, int tief, int hoch, int stimmen) {
    std::vector<int> toene = a.toene;
    while (static_cast<int>(toene.size()) > stimmen) toene.erase(toene.begin() + 2);  // drop the fifth first
    std::vector<int> bester;
    int beste_kosten = 1 << 30;
    const int n = static_cast<int>(toene.size());
    for (int umkehrung = 0; umkehrung < n; ++umkehrung) {
        for (int basis = tief; basis < tief + 12; ++basis) {
            if (tonklasse(basis) != toene[static_cast<std::size_t>(umkehrung)]) continue;
            std::vector<int> g{basis};
            for (int i = 1; i < n; ++i) {
                int pc = toene[static_cast<std::size_t>((umkehrung + i) % n)];
                int t = g.back() + 1;
                while (tonklasse(t) != pc) ++t;
                g.push_back(t);
            }
            for (int okt = 0; okt < 3; ++okt) {
                std::vector<int> h = g;
                for (int& t : h) t += 12 * okt;
                if (h.back() > hoch) break;
                int kosten = 0;
                if (vorher.size() == h.size()) {
                    for (std::size_t i = 0; i < h.size(); ++i) kosten += std::abs(h[i] - vorher[i]);
                } else {
                    kosten = std::abs(h.front() + h.back() - tief - hoch) * 2;
                }
                if (kosten < beste_kosten) {
                    beste_kosten = kosten;
                    bester = h;
                }
            }
        }
    }
    if (bester.empty()) bester = {tief + tonklasse(a.grundton - tief)};
    return bester;
}

void anschlagen(std::vector<Note>& n, std::uint32_t beginn, std::uint32_t dauer, const std::vector<int>& toene,
                int staerke) {
    for (int t : toene) n.push_back({beginn, dauer, t, begrenzt(staerke, 20, 127)});
}

std::uint32_t abgesetzt(std::uint32_t dauer, double anteil) {
    return std::max<std::uint32_t>(30, static_cast<std::uint32_t>(dauer * anteil));
}

// Chords of the harmony voice, or of a piano's left hand (`mit_bass`: the
// lowest notes of the range carry the root).
std::vector<Note> harmonie_bauen(const Metrum& m, const std::vector<Akkordstrecke>& akk,
                                 const Stimme& st, Zufall& z, bool mit_bass, std::uint32_t ende, bool schlussakkord) {
    std::vector<Note> n;
    std::vector<int> vorher;
    const std::string& art = st.art;
    const int basstief = st.tief, basshoch = st.tief + 11;
    const int akkordtief = mit_bass ? st.tief + 12 : st.tief;
    int bassvorher = -1;
    for (std::size_t i = 0; i < akk.size(); ++i) {
        const Akkordstrecke& a = akk[i];
        std::vector<int> g = griff(*a.akkord, vorher, akkordtief, st.hoch, art == "halte" ? 4 : 3);
        vorher = g;
        int bass = nahe_oktave(a.akkord->grundton, bassvorher < 0 ? basstief + 4 : bassvorher);
        while (bass < basstief) bass += 12;
        while (bass > basshoch) bass -= 12;
        int quinte = bass + 7 > basshoch + 5 ? bass - 5 : bass + 7;
        bassvorher = bass;
        const std::uint32_t lang = a.ende - a.beginn;
        const int schlaege = static_cast<int>(lang / static_cast<std::uint32_t>(m.schlag));
        const int v = st.staerke;
        const bool letzter = schlussakkord && a.ende >= ende;
        if (letzter) {
            anschlagen(n, a.beginn, lang, g, v + 4);
            if (mit_bass) anschlagen(n, a.beginn, lang, {bass, bass + 12 <= akkordtief + 2 ? bass + 12 : bass}, v + 6);
            continue;
        }
        for (int b = 0; b < schlaege; ++b) {
            const std::uint32_t t = a.beginn + static_cast<std::uint32_t>(b * m.schlag);
            const int im_takt = static_cast<int>((t % static_cast<std::uint32_t>(m.takt)) / static_cast<std::uint32_t>(m.schlag));
            const bool schwer = m.schwer(im_takt);
            const std::uint32_t sl = static_cast<std::uint32_t>(m.schlag);
            const std::uint32_t halb = sl / 2, drittel = sl / 3;
            int w = v + (schwer ? 6 : 0) + z.zwischen(-3, 3);
            if (art == "halte") {
                if (b == 0) anschlagen(n, t, lang - 10, g, w);
                if (mit_bass && b == 0) anschlagen(n, t, lang - 10, {bass}, w + 4);
            } else if (art == "puls") {
                anschlagen(n, t, abgesetzt(sl, 0.8), g, w);
                if (mit_bass && (b == 0 || schwer)) anschlagen(n, t, abgesetzt(sl, 0.9), {bass}, w + 4);
            } else if (art == "nachschlag") {
                if (m.zusammengesetzt) {
                    anschlagen(n, t + drittel, abgesetzt(drittel, 0.8), g, w - 4);
                    anschlagen(n, t + 2 * drittel, abgesetzt(drittel, 0.8), g, w - 8);
                } else if (m.schlaege == 3) {
                    if (im_takt > 0) anschlagen(n, t, abgesetzt(sl, 0.6), g, w - 4);
                } else {
                    anschlagen(n, t + halb, abgesetzt(halb, 0.8), g, w - 4);
                }
                if (mit_bass && (im_takt == 0 || (m.schlaege != 3 && schwer)))
                    anschlagen(n, t, abgesetzt(sl, 0.9), {schwer && im_takt != 0 ? quinte : bass}, w + 4);
            } else if (art == "walzer") {
                if (im_takt == 0) {
                    if (mit_bass) anschlagen(n, t, abgesetzt(sl, 0.95), {bass}, w + 6);
                    else anschlagen(n, t, abgesetzt(sl, 0.95), {g.front()}, w);
                } else {
                    anschlagen(n, t, abgesetzt(sl, 0.55), g, w - 8);
                }
            } else if (art == "stride") {
                if (im_takt % 2 == 0) {
                    int ton = (im_takt / 2) % 2 == 1 ? quinte : bass;
                    anschlagen(n, t, abgesetzt(sl, 0.8), mit_bass ? std::vector<int>{ton, ton + 12}
                                                                  : std::vector<int>{g.front()},
                               w + 4);
                } else {
                    anschlagen(n, t, abgesetzt(sl, 0.6), g, w - 6);
                }
            } else if (art == "akkorde") {
                if (im_takt == 0 || im_takt == m.mitte()) {
                    std::uint32_t d = static_cast<std::uint32_t>(m.mitte()) * sl;
                    anschlagen(n, t, abgesetzt(std::min(d, a.ende - t), 0.9), g, w);
                    if (mit_bass) anschlagen(n, t, abgesetzt(std::min(d, a.ende - t), 0.95), {bass}, w + 4);
                }
            } else if (art == "synkope") {
                // root on the beat, the chord pushed an eighth early into the next beat
                if (mit_bass && b == 0) anschlagen(n, t, abgesetzt(sl, 0.9), {bass}, w + 4);
                if (b % 2 == 0) anschlagen(n, t, abgesetzt(halb, 0.9), g, w);
                else anschlagen(n, t + halb, abgesetzt(sl, 0.9), g, w - 2);
            } else if (art == "oktaven") {
                int teile = m.zusammengesetzt ? 3 : 2;
                for (int k = 0; k < teile; ++k) {
                    std::uint32_t tk = t + static_cast<std::uint32_t>(k) * sl / static_cast<std::uint32_t>(teile);
                    int ton = (b == schlaege - 1 && k == teile - 1) ? quinte : bass;
                    anschlagen(n, tk, abgesetzt(sl / static_cast<std::uint32_t>(teile), 0.7), {ton, ton + 12},
                               w - (k ? 6 : 0));
                }
                if (b == 0 || schwer) anschlagen(n, t, abgesetzt(sl, 0.9), g, w - 10);
            } else {  // arpeggio, alberti, harfe: broken chords
                std::vector<int> folge;
                int teile = m.zusammengesetzt ? 3 : 2;
                if (art == "alberti") {
                    folge = {g.front(), g.back(), g[g.size() / 2], g.back()};
                    teile = m.zusammengesetzt ? 3 : 4;
                } else if (art == "harfe") {
                    folge = g;
                    for (int x : g) folge.push_back(x + 12);
                    teile = m.zusammengesetzt ? 3 : 4;
                } else {
                    folge = g;
                    folge.push_back(g.front() + 12);
                    for (std::size_t k = g.size() - 1; k > 0; --k) folge.push_back(g[k]);
                }
                if (mit_bass) {
                    if (im_takt == 0) anschlagen(n, t, abgesetzt(sl * static_cast<std::uint32_t>(std::min(2, schlaege - b)), 0.95), {bass}, w + 6);
                }
                const std::uint32_t schritt = sl / static_cast<std::uint32_t>(teile);
                for (int k = 0; k < teile; ++k) {
                    std::size_t idx = static_cast<std::size_t>((b * teile + k) % static_cast<int>(folge.size()));
                    anschlagen(n, t + static_cast<std::uint32_t>(k) * schritt, abgesetzt(schritt * 2, 0.95),
                               {folge[idx]}, w - (k ? 5 : 0));
                }
            }
        }
    }
    return n;
}

// ---------------------------------------------------------------- bass

std::vector<Note> bass_bauen(const Stueck& s, const Metrum& m, const std::vector<Akkordstrecke>& akk,
                             const Stimme& st, Zufall& z) {
    std::vector<Note> n;
    int vorher = -1;
    const std::string& art = st.art;
    const std::uint32_t sl = static_cast<std::uint32_t>(m.schlag);
    for (std::size_t i = 0; i < akk.size(); ++i) {
        const Akkordstrecke& a = akk[i];
        const Akkord& ak = *a.akkord;
        int grund = nahe_oktave(ak.grundton, vorher < 0 ? st.tief + 5 : vorher);
        while (grund < st.tief) grund += 12;
        while (grund > st.tief + 14) grund -= 12;
        vorher = grund;
        int quinte = grund + 7 <= st.hoch ? grund + 7 : grund - 5;
        const std::uint32_t lang = a.ende - a.beginn;
        const int schlaege = static_cast<int>(lang / sl);
        const Akkord& naechster = *akk[(i + 1) % akk.size()].akkord;
        int naechster_grund = nahe_oktave(naechster.grundton, grund);
        for (int b = 0; b < schlaege; ++b) {
            const std::uint32_t t = a.beginn + static_cast<std::uint32_t>(b) * sl;
            const int im_takt = static_cast<int>((t % static_cast<std::uint32_t>(m.takt)) / sl);
            int w = st.staerke + (m.schwer(im_takt) ? 6 : 0) + z.zwischen(-3, 3);
            if (art == "halte") {
                if (b == 0) n.push_back({t, lang - 20, grund, w});
            } else if (art == "schritt") {
                if (b == 0) {
                    std::uint32_t d = schlaege > 1 && m.mitte() < schlaege ? static_cast<std::uint32_t>(m.mitte()) * sl : lang;
                    n.push_back({t, abgesetzt(d, 0.9), grund, w});
                } else if (b == m.mitte()) {
                    n.push_back({t, abgesetzt(lang - t + a.beginn, 0.9), quinte, w - 4});
                }
            } else if (art == "walzer") {
                if (im_takt == 0 || b == 0) n.push_back({t, abgesetzt(sl, 0.9), im_takt == 0 && (a.takt % 2) ? quinte : grund, w});
            } else if (art == "puls") {
                n.push_back({t, abgesetzt(sl, 0.75), grund, w});
            } else if (art == "achtel" || art == "treibend") {
                int teile = m.zusammengesetzt ? 3 : 2;
                for (int k = 0; k < teile; ++k) {
                    std::uint32_t tk = t + static_cast<std::uint32_t>(k) * sl / static_cast<std::uint32_t>(teile);
                    int ton = grund;
                    if (art == "treibend" && k == teile - 1) ton = grund + 12 <= st.hoch ? grund + 12 : grund;
                    n.push_back({tk, abgesetzt(sl / static_cast<std::uint32_t>(teile), 0.65), ton, w - (k ? 8 : 0)});
                }
            } else {  // wandernd: a walking line that steps towards the next root
                int ton;
                if (b == 0) {
                    ton = grund;
                } else if (b == schlaege - 1) {
                    ton = naechster_grund + (naechster_grund > grund ? -1 : 1) * (z.chance(0.5) ? 1 : 2);
                    ton = leiterschritt(ton, 0, leiter_ueber(s.tonart, ak));
                } else {
                    const int wahl = z.zahl(static_cast<int>(ak.toene.size()));
                    ton = nahe_oktave(ak.toene[static_cast<std::size_t>(wahl)], grund + 5);
                }
                while (ton < st.tief) ton += 12;
                while (ton > st.hoch) ton -= 12;
                n.push_back({t, abgesetzt(sl, 0.85), ton, w});
            }
        }
    }
    return n;
}

// ---------------------------------------------------------------- drums

enum Trommel : int {
    KICK = 36, SEITENSCHLAG = 37, SNARE = 38, KLATSCHEN = 39, TOM_TIEF = 41, HIHAT = 42, TOM_MITTE = 45,
    HIHAT_OFFEN = 46, TOM_HOCH = 48, BECKEN = 49, TOM_HOECHST = 50, RIDE = 51, TAMBURIN = 54, BONGO_HOCH = 60,
    BONGO_TIEF = 61, KONGA = 63, SCHUETTLER = 70, HOLZBLOCK = 76, HOLZBLOCK_TIEF = 77, TRIANGEL = 81,
};

std::vector<Note> schlagzeug_bauen(const Metrum& m, const std::vector<Akkordstrecke>& akk, int takte,
                                   const Stimme& st, Zufall& z) {
    std::vector<Note> n;
    const std::string& art = st.art;
    const std::uint32_t sl = static_cast<std::uint32_t>(m.schlag);
    const int teile = m.zusammengesetzt ? 3 : 2;
    auto schlag = [&](std::uint32_t t, int ton, int staerke) {
        n.push_back({t, 60, ton, begrenzt(st.staerke + staerke + z.zwischen(-4, 4), 15, 127)});
    };
    std::vector<bool> teilanfang(static_cast<std::size_t>(takte), false), teilende(static_cast<std::size_t>(takte), false);
    for (const auto& a : akk) {
        if (a.teilschluss) teilende[static_cast<std::size_t>(a.takt)] = true;
    }
    teilanfang[0] = true;
    for (int t = 1; t < takte; ++t) teilanfang[static_cast<std::size_t>(t)] = teilende[static_cast<std::size_t>(t - 1)];
    for (int takt = 0; takt < takte; ++takt) {
        const std::uint32_t tb = static_cast<std::uint32_t>(takt) * static_cast<std::uint32_t>(m.takt);
        const bool fill = teilende[static_cast<std::size_t>(takt)] && art != "ruhig" && art != "hand";
        if (teilanfang[static_cast<std::size_t>(takt)] && (art == "marsch" || art == "jagd" || art == "fest" ||
                                                           art == "rock" || art == "schreiten"))
            schlag(tb, BECKEN, art == "schreiten" ? -20 : -4);
        for (int b = 0; b < m.schlaege; ++b) {
            const std::uint32_t t = tb + static_cast<std::uint32_t>(b) * sl;
            const bool schwer = m.schwer(b);
            const bool letzter = b == m.schlaege - 1;
            const bool gerade = b % 2 == 1 || (m.schlaege == 3 && b == 2);  // the backbeat
            if (fill && letzter) {
                static constexpr int toms[] = {TOM_HOECHST, TOM_HOCH, TOM_MITTE, TOM_TIEF};
                int viele = m.zusammengesetzt ? 3 : 4;
                for (int k = 0; k < viele; ++k) {
                    int ton = art == "marsch" ? SNARE : toms[k % 4];
                    schlag(t + static_cast<std::uint32_t>(k) * sl / static_cast<std::uint32_t>(viele), ton, -8 + 3 * k);
                }
                continue;
            }
            if (art == "ruhig") {
                for (int k = 0; k < teile; ++k)
                    schlag(t + static_cast<std::uint32_t>(k) * sl / static_cast<std::uint32_t>(teile), RIDE, k ? -30 : -20);
                if (b == 0) schlag(t, KICK, -16);
                if (gerade && m.schlaege >= 3 && letzter) schlag(t, SEITENSCHLAG, -20);
            } else if (art == "tanz") {
                schlag(t, KICK, schwer ? 0 : -6);
                if (gerade) schlag(t, KLATSCHEN, -8);
                for (int k = 1; k < teile; ++k)
                    schlag(t + static_cast<std::uint32_t>(k) * sl / static_cast<std::uint32_t>(teile),
                           k == teile - 1 && letzter ? HIHAT_OFFEN : HIHAT, -12);
            } else if (art == "rock") {
                if (schwer) schlag(t, KICK, 0);
                if (b == m.schlaege - 2 && m.schlaege == 4) schlag(t + sl / 2, KICK, -8);
                if (gerade) schlag(t, SNARE, -2);
                for (int k = 0; k < teile; ++k)
                    schlag(t + static_cast<std::uint32_t>(k) * sl / static_cast<std::uint32_t>(teile), HIHAT, k ? -20 : -12);
            } else if (art == "marsch") {
                if (schwer) schlag(t, KICK, -4);
                if (b == 0) {
                    for (int k = 0; k < 2 * teile; ++k)
                        schlag(t + static_cast<std::uint32_t>(k) * sl / static_cast<std::uint32_t>(2 * teile), SNARE, k ? -22 : -2);
                } else {
                    schlag(t, SNARE, gerade ? -6 : -14);
                    if (z.chance(0.5)) schlag(t + sl / static_cast<std::uint32_t>(teile) * static_cast<std::uint32_t>(teile - 1), SNARE, -22);
                }
            } else if (art == "jagd") {
                if (b == 0 || (schwer && m.schlaege == 4)) schlag(t, KICK, 0);
                if (b == 0 || b == m.mitte()) schlag(t + sl * 3 / 4, KICK, -10);
                if (gerade) schlag(t, SNARE, 0);
                int viele = m.zusammengesetzt ? 3 : 4;
                for (int k = 0; k < viele; ++k)
                    schlag(t + static_cast<std::uint32_t>(k) * sl / static_cast<std::uint32_t>(viele), HIHAT, k % 2 ? -26 : -14);
            } else if (art == "schreiten") {
                if (b == 0) schlag(t, KICK, -4);
                if (b == m.mitte()) schlag(t, TOM_TIEF, -10);
                if (letzter && m.schlaege > 2) schlag(t + sl / 2, TOM_TIEF, -22);
            } else if (art == "hand") {
                if (b == 0) schlag(t, BONGO_TIEF, -6);
                if (b == m.mitte() && b != 0) schlag(t, KONGA, -10);
                for (int k = 1; k < teile; ++k)
                    schlag(t + static_cast<std::uint32_t>(k) * sl / static_cast<std::uint32_t>(teile),
                           (b + k) % 2 ? TAMBURIN : BONGO_HOCH, -14);
                schlag(t, SCHUETTLER, -28);
            } else if (art == "holz") {
                schlag(t, b % 2 ? HOLZBLOCK : HOLZBLOCK_TIEF, schwer ? -6 : -14);
                if (b == 0) schlag(t, KICK, -18);
                if (letzter) schlag(t + sl / static_cast<std::uint32_t>(teile), HOLZBLOCK, -20);
            } else {  // fest
                if (schwer) schlag(t, KICK, -2);
                if (gerade) schlag(t, SNARE, -6);
                schlag(t, TAMBURIN, -14);
                schlag(t + sl / static_cast<std::uint32_t>(teile), TAMBURIN, -22);
                if (b == 0) schlag(t, TRIANGEL, -20);
            }
        }
    }
    return n;
}

// A slow second voice of long chord tones between harmony and melody.
std::vector<Note> gegenstimme_bauen(const Stueck& s, const Metrum& m, const std::vector<Akkordstrecke>& akk,
                                    const Stimme& st, Zufall& z) {
    std::vector<Note> n;
    int ton = (st.tief + st.hoch) / 2;
    for (const auto& a : akk) {
        const std::uint32_t lang = a.ende - a.beginn;
        // Prefer the third or the seventh, then the step nearest the tone before.
        const Akkord& ak = *a.akkord;
        int pc = ak.toene.size() > 3 && z.chance(0.5) ? ak.toene[3] : ak.toene[1];
        if (z.chance(0.25)) pc = ak.toene[0];
        int neu = nahe_oktave(pc, ton);
        while (neu > st.hoch) neu -= 12;
        while (neu < st.tief) neu += 12;
        if (lang >= static_cast<std::uint32_t>(m.takt) && z.chance(0.4)) {
            std::uint32_t halb = static_cast<std::uint32_t>(m.mitte() * m.schlag);
            n.push_back({a.beginn, halb - 20, neu, st.staerke});
            int zweiter = leiterschritt(neu, z.chance(0.5) ? 1 : -1, leiter_ueber(s.tonart, ak));
            if (!ist_akkordton(zweiter, ak)) zweiter = naechster_akkordton(zweiter, ak, 1);
            n.push_back({a.beginn + halb, lang - halb - 20, zweiter, st.staerke - 6});
            ton = zweiter;
        } else {
            n.push_back({a.beginn, lang - 20, neu, st.staerke});
            ton = neu;
        }
    }
    return n;
}

}  // namespace

Partitur komponieren(const Stueck& s) {
    Partitur p;
    p.titel = s.titel.empty() ? s.datei : s.titel;
    p.mikrosekunden_je_viertel = mikrosekunden_je_viertel(s);
    p.zaehler = s.zaehler;
    p.nenner = s.nenner;
    p.tonart = s.tonart;
    const Metrum m(s);
    const int takte = takte_gesamt(s);
    p.ende = static_cast<std::uint32_t>(takte * m.takt);

    // The chords of the whole piece, and where each section begins.
    std::vector<Akkordstrecke> akk;
    std::vector<std::pair<std::string, std::uint32_t>> teilanfaenge;
    int takt = 0;
    for (const std::string& name : s.form) {
        const auto& t = s.teile.at(name);
        teilanfaenge.emplace_back(name, static_cast<std::uint32_t>(takt * m.takt));
        auto v = akkordstrecken(t, m, static_cast<std::uint32_t>(takt * m.takt), takt);
        akk.insert(akk.end(), v.begin(), v.end());
        takt += static_cast<int>(t.size());
    }

    // One melody per section, the same each time the section comes back.
    Spur melodie{s.piano ? "Rechte Hand" : "Melodie", 0, s.piano ? s.programm : s.melodie.programm, s.piano ? 127 : 110,
                 s.melodie.pan, s.melodie.hall, {}};
    std::map<std::string, std::vector<Note>> teilmelodien;
    std::uint64_t teilnummer = 0;
    for (const auto& [name, beginn] : teilanfaenge) {
        auto it = teilmelodien.find(name);
        if (it == teilmelodien.end()) {
            Zufall z = Zufall::abgeleitet(s.samen, 100 + teilnummer++);
            it = teilmelodien.emplace(name, melodie_teil(s, m, s.teile.at(name), z, s.melodie, s.piano)).first;
        }
        for (Note n : it->second) {
            n.beginn += beginn;
            melodie.noten.push_back(n);
        }
    }
    p.spuren.push_back(std::move(melodie));

    Zufall zh = Zufall::abgeleitet(s.samen, 1);
    if (s.piano) {
        Spur links{"Linke Hand", 1, s.programm, 120, s.harmonie.pan, s.harmonie.hall, {}};
        links.noten = harmonie_bauen(m, akk, s.harmonie, zh, true, p.ende, true);
        p.spuren.push_back(std::move(links));
    } else {
        Spur h{"Harmonie", 1, s.harmonie.programm, 92, s.harmonie.pan, s.harmonie.hall, {}};
        h.noten = harmonie_bauen(m, akk, s.harmonie, zh, false, p.ende, false);
        p.spuren.push_back(std::move(h));
        Zufall zb = Zufall::abgeleitet(s.samen, 2);
        Spur b{"Bass", 2, s.bass.programm, 104, s.bass.pan, s.bass.hall, {}};
        b.noten = bass_bauen(s, m, akk, s.bass, zb);
        p.spuren.push_back(std::move(b));
        if (s.gegenstimme.da) {
            Zufall zg = Zufall::abgeleitet(s.samen, 3);
            Spur g{"Gegenstimme", 3, s.gegenstimme.programm, 88, s.gegenstimme.pan, s.gegenstimme.hall, {}};
            g.noten = gegenstimme_bauen(s, m, akk, s.gegenstimme, zg);
            p.spuren.push_back(std::move(g));
        }
        if (s.schlagzeug.da) {
            Zufall zs = Zufall::abgeleitet(s.samen, 4);
            Spur d{"Schlagzeug", SCHLAGZEUGKANAL, 0, 100, s.schlagzeug.pan, s.schlagzeug.hall, {}};
            d.noten = schlagzeug_bauen(m, akk, takte, s.schlagzeug, zs);
            p.spuren.push_back(std::move(d));
        }
    }

    // Every note ends a little before the end, so that a repeat starts clean.
    const std::uint32_t grenze = p.ende - 10;
    for (Spur& sp : p.spuren) {
        std::vector<Note> gut;
        for (Note n : sp.noten) {
            if (n.beginn >= grenze || n.dauer == 0) continue;
            if (n.beginn + n.dauer > grenze) n.dauer = grenze - n.beginn;
            n.ton = begrenzt(n.ton, 0, 127);
            gut.push_back(n);
        }
        std::stable_sort(gut.begin(), gut.end(), [](const Note& a, const Note& b) { return a.beginn < b.beginn; });
        sp.noten = std::move(gut);
    }
    return p;
}

}  // namespace welt::musik
