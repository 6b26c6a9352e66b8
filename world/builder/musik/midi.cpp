#include "world/builder/musik/midi.h"

#include <algorithm>
#include <map>

namespace welt::musik {

namespace {

formate::MidiEreignis meta(std::uint32_t tick, std::uint8_t art, std::vector<std::uint8_t> daten) {
    formate::MidiEreignis e;
    e.tick = tick;
    e.status = 0xFF;
    e.daten1 = art;
    e.daten = std::move(daten);
    return e;
}

formate::MidiEreignis kanal(std::uint32_t tick, std::uint8_t status, int d1, int d2) {
    formate::MidiEreignis e;
    e.tick = tick;
    e.status = status;
    e.daten1 = static_cast<std::uint8_t>(d1);
    e.daten2 = static_cast<std::uint8_t>(d2);
    return e;
}

formate::MidiEreignis name(const std::string& text) {
    return meta(0, 0x03, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Notes of one pitch never overlap on a channel: a note that begins while the
// same pitch still sounds ends the older one there; equal starts keep the longer.
std::vector<Note> entflochten(std::vector<Note> noten) {
    std::stable_sort(noten.begin(), noten.end(), [](const Note& a, const Note& b) {
        if (a.beginn != b.beginn) return a.beginn < b.beginn;
        if (a.ton != b.ton) return a.ton < b.ton;
        return a.dauer > b.dauer;
    });
    std::vector<Note> aus;
    std::map<int, std::size_t> letzte;  // pitch -> index in aus
    for (const Note& n : noten) {
        auto it = letzte.find(n.ton);
        if (it != letzte.end()) {
            Note& alt = aus[it->second];
            if (alt.beginn == n.beginn) continue;
            if (alt.beginn + alt.dauer > n.beginn) alt.dauer = n.beginn - alt.beginn;
        }
        letzte[n.ton] = aus.size();
        aus.push_back(n);
    }
    return aus;
}

}  // namespace

formate::Midistueck partitur_zu_midi(const Partitur& p) {
    formate::Midistueck st;
    st.format = 1;
    st.teilung = TEILUNG;

    formate::Midispur dirigent;
    dirigent.ereignisse.push_back(name(p.titel));
    std::uint8_t nenner_log = 0;
    for (int n = p.nenner; n > 1; n /= 2) ++nenner_log;
    const bool zusammengesetzt = takt_zusammengesetzt(p.zaehler, p.nenner);
    dirigent.ereignisse.push_back(meta(0, 0x58,
                                       {static_cast<std::uint8_t>(p.zaehler), nenner_log,
                                        static_cast<std::uint8_t>(zusammengesetzt ? 36 : 96 / p.nenner), 8}));
    dirigent.ereignisse.push_back(meta(0, 0x59, {static_cast<std::uint8_t>(static_cast<std::int8_t>(p.tonart.vorzeichen)),
                                                 static_cast<std::uint8_t>(p.tonart.moll ? 1 : 0)}));
    const std::uint32_t us = p.mikrosekunden_je_viertel;
    dirigent.ereignisse.push_back(meta(0, 0x51,
                                       {static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8),
                                        static_cast<std::uint8_t>(us)}));
    dirigent.ereignisse.push_back(meta(p.ende, 0x2F, {}));
    st.spuren.push_back(std::move(dirigent));

    for (const Spur& sp : p.spuren) {
        formate::Midispur spur;
        const std::uint8_t k = static_cast<std::uint8_t>(sp.kanal & 0x0F);
        spur.ereignisse.push_back(name(sp.name));
        spur.ereignisse.push_back(kanal(0, static_cast<std::uint8_t>(0xB0 | k), 0, 0));   // bank select
        spur.ereignisse.push_back(kanal(0, static_cast<std::uint8_t>(0xB0 | k), 32, 0));
        spur.ereignisse.push_back(kanal(0, static_cast<std::uint8_t>(0xC0 | k), sp.programm, 0));
        spur.ereignisse.push_back(kanal(0, static_cast<std::uint8_t>(0xB0 | k), 7, sp.lautstaerke));
        spur.ereignisse.push_back(kanal(0, static_cast<std::uint8_t>(0xB0 | k), 10, sp.pan));
        spur.ereignisse.push_back(kanal(0, static_cast<std::uint8_t>(0xB0 | k), 91, sp.hall));
        spur.ereignisse.push_back(kanal(0, static_cast<std::uint8_t>(0xB0 | k), 93, 0));

        // Note-offs before note-ons at the same tick, so a repeated pitch sounds anew.
        struct Roh {
            std::uint32_t tick;
            bool an;
            int ton, staerke;
        };
        std::vector<Roh> roh;
        for (const Note& n : entflochten(sp.noten)) {
            if (n.dauer == 0) continue;
            roh.push_back({n.beginn, true, n.ton, n.staerke});
            roh.push_back({n.beginn + n.dauer, false, n.ton, 0});
        }
        std::stable_sort(roh.begin(), roh.end(), [](const Roh& a, const Roh& b) {
            if (a.tick != b.tick) return a.tick < b.tick;
            return !a.an && b.an;
        });
        for (const Roh& r : roh)
            spur.ereignisse.push_back(r.an ? kanal(r.tick, static_cast<std::uint8_t>(0x90 | k), r.ton, r.staerke)
                                           : kanal(r.tick, static_cast<std::uint8_t>(0x80 | k), r.ton, 64));
        spur.ereignisse.push_back(meta(p.ende, 0x2F, {}));
        st.spuren.push_back(std::move(spur));
    }
    return st;
}

}  // namespace welt::musik
