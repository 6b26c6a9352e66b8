// The MIDI player: reads a file into a list of channel messages at their
// frames (through the file's tempo map), and plays it on its own 16 channels
// of the shared synthesizer, block by block on the audio thread.
#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <system_error>

#include "formats/smf.h"
#include "basis/dateien.h"
#include "platform/medien/medien_intern.h"

namespace plattform {

using namespace medien_intern;

namespace medien_intern {

Ergebnis<Stueck*> stueck_laden(const std::filesystem::path& datei, int abtastrate) {
    std::error_code f;
    if (datei.empty() || !std::filesystem::is_regular_file(datei, f)) return {nullptr, FEHLER_DATEI_FEHLT};
    auto [bytes, e] = datei_lesen(datei, HOECHSTE_MIDI_BYTES);
    if (e) {
        // datei_lesen gives 62 only for a file above the limit.
        return {nullptr, e == FEHLER_HINTER_DATEIENDE ? Fehler(FEHLER_UEBERLAUF) : e};
    }
    const auto [midi, smf_fehler] = formate::smf_lesen(bytes);
    if (smf_fehler) return {nullptr, smf_fehler};
    std::vector<std::uint8_t>().swap(bytes);  // decoded: the file's bytes are no longer needed
    const formate::Tempokarte karte = formate::tempokarte(midi);
    auto* s = new Stueck;
    std::size_t anzahl = 0;
    for (const auto& spur : midi.spuren) anzahl += spur.ereignisse.size();
    s->ereignisse.reserve(anzahl);  // at once: no copy of a half-grown list beside the tune
    for (const auto& spur : midi.spuren) {
        for (const auto& e : spur.ereignisse) {
            if (e.status < 0x80 || e.status >= 0xF0) continue;
            const auto frame = static_cast<std::int64_t>(std::llround(karte.sekunden(e.tick) * abtastrate));
            s->ereignisse.push_back({frame, e.status, e.daten1, e.daten2});
        }
    }
    std::stable_sort(s->ereignisse.begin(), s->ereignisse.end(),
                     [](const Stueck::Ereignis& a, const Stueck::Ereignis& b) { return a.frame < b.frame; });
    s->laenge = static_cast<std::int64_t>(std::llround(formate::laenge_sekunden(midi) * abtastrate));
    s->programme = programme_suchen(s->ereignisse);
    s->standard = standard_suchen(s->ereignisse);
    return {s, {}};
}

std::vector<std::pair<int, int>> programme_suchen(const std::vector<Stueck::Ereignis>& ereignisse) {
    // As the synthesizer takes a bank select: CC 0 sets the bank of a melodic
    // channel, the fine part (CC 32) is not used; channel 10 plays the drum
    // kits of bank 128 whatever its bank. Every channel starts in bank 0.
    std::array<int, 16> bank{};
    std::vector<std::pair<int, int>> programme;
    for (const Stueck::Ereignis& e : ereignisse) {
        const int k = e.status & 0x0F;
        if ((e.status & 0xF0) == 0xB0 && e.daten1 == 0) bank[k] = e.daten2 & 0x7F;
        if ((e.status & 0xF0) != 0xC0) continue;
        const std::pair<int, int> p{k == 9 ? 128 : bank[k], e.daten1 & 0x7F};
        if (std::find(programme.begin(), programme.end(), p) == programme.end()) programme.push_back(p);
    }
    return programme;
}

std::vector<std::pair<int, int>> standard_suchen(const std::vector<Stueck::Ereignis>& ereignisse) {
    // A channel's first program change comes before its every note, or the
    // note sounds on the preset of a fresh channel (a jump to any place or a
    // new pass gives fresh channels, then the programs set before the place).
    std::array<bool, 16> gewechselt{};
    bool klavier = false, schlagzeug = false;
    for (const Stueck::Ereignis& e : ereignisse) {
        const int k = e.status & 0x0F;
        if ((e.status & 0xF0) == 0xC0) gewechselt[k] = true;
        if ((e.status & 0xF0) != 0x90 || e.daten2 == 0 || gewechselt[k]) continue;
        (k == 9 ? schlagzeug : klavier) = true;
    }
    std::vector<std::pair<int, int>> standard;
    if (klavier) standard.push_back({0, 0});
    if (schlagzeug) standard.push_back({128, 0});
    return standard;
}

}  // namespace medien_intern

struct Midispieler::Intern : Quelle {
    enum Art : std::uint8_t { SETZEN, SPIELEN, PAUSE, STOPP, SPRINGEN };
    struct Befehl {
        Art art = STOPP;
        std::uint32_t nummer = 0;
        std::int64_t frame = 0;
        Stueck* stueck = nullptr;
        std::uint32_t presets = 0;  // SETZEN: the wish for the tune's presets
    };
    // More tunes than this handed over and not yet given back: the window's
    // thread hands them over under the lock instead.
    static constexpr int HOECHSTENS_AUSSTEHEND = 200;

    Intern(Midispieler& a, Medien::Intern& medien, bool w) : aussen(a), m(&medien), wiederholen(w) {
        satz = m->kanalsatz_nehmen();
        m->anmelden(this);
    }
    ~Intern() override {
        if (m) {
            m->abmelden(this);
            // Nothing of this channel set selects a preset any more: what its
            // tunes gave up may be let go.
            if (satz >= 0) m->presets_genommen[satz].store(m->presetnummer[satz], std::memory_order_release);
            m->kanalsatz_geben(satz);
        }
        aufraeumen();
    }

    Midispieler& aussen;
    Medien::Intern* m;
    const bool wiederholen;
    int satz = -1;

    // Window side.
    std::filesystem::path datei;
    Fehler fehler;
    double laenge_s = 0;
    bool hat_stueck = false;
    int zustand = 0;
    std::uint32_t nummer = 0;
    // The last command that ends a pass for good (a new file, stop) and the
    // last "play": an end reported before the one is void, an end reported
    // before the other is followed by a new pass.
    std::uint32_t abgeloest = 0;
    std::uint32_t gespielt = 0;
    std::int64_t laenge_frames = 0;
    double anker = 0;  // the position the last command leads to
    int ausstehend = 0;

    // Hand-over.
    Ring<Befehl, 64> befehle;
    Ring<Stueck*, 256> frei;
    Ring<std::uint32_t, 64> enden;
    std::atomic<std::uint64_t> stand{0};

    // Audio side.
    Stueck* a_stueck = nullptr;
    int a_zustand = 0;
    std::int64_t a_pos = 0;
    std::size_t a_index = 0;
    std::uint32_t a_nummer = 0;
    // The tune waits for its presets (see medien_intern.h): it stands still
    // until they are in, then goes to where it stands with its programs.
    std::uint32_t a_presets = 0;
    bool a_presets_da = true;
    // The keys of each channel whose note was sent and not yet ended: the end
    // of a note never sent (dropped, or silenced since) does nothing and is
    // not sent either.
    std::array<std::bitset<128>, 16> a_klingt{};
    // The bank each channel selects from, as the synthesizer takes a bank
    // select (see programme_suchen); channel 10 plays the drum kits of bank 128.
    std::array<int, 16> a_bank{};

    int rate() const { return m ? m->abtastrate : 44100; }

    // ---- audio side ----
    static bool ist_notenanfang(const Stueck::Ereignis& e) { return (e.status & 0xF0) == 0x90 && e.daten2 != 0; }
    static bool ist_notenende(const Stueck::Ereignis& e) {
        return (e.status & 0xF0) == 0x80 || ((e.status & 0xF0) == 0x90 && e.daten2 == 0);
    }
    void ereignis_senden(const Stueck::Ereignis& e) {
        // Without a SoundFont the synthesizer has nothing to play (and would
        // complain about every program change).
        if (satz < 0 || m->soundfont_nummer < 0) return;
        fluid_synth_t* s = m->synth;
        const Fluidsynth& fl = fluid();
        ++m->nachrichten;
        const int c = 16 * satz + (e.status & 0x0F);
        auto& klingt = a_klingt[e.status & 0x0F];
        switch (e.status & 0xF0) {
        case 0x80:
            fl.fluid_synth_noteoff(s, c, e.daten1);
            klingt.reset(e.daten1 & 0x7F);
            break;
        case 0x90:
            if (e.daten2 != 0) {
                fl.fluid_synth_noteon(s, c, e.daten1, e.daten2);
                klingt.set(e.daten1 & 0x7F);
            } else {
                fl.fluid_synth_noteoff(s, c, e.daten1);
                klingt.reset(e.daten1 & 0x7F);
            }
            break;
        case 0xA0: fl.fluid_synth_key_pressure(s, c, e.daten1, e.daten2); break;
        case 0xB0:
            if (e.daten1 == 0) a_bank[e.status & 0x0F] = e.daten2 & 0x7F;
            fl.fluid_synth_cc(s, c, e.daten1, e.daten2);
            break;
        case 0xC0: {
            // Only a preset held for the tune: any other would be read here,
            // on the audio thread. The channel keeps its preset then.
            const int bank = (e.status & 0x0F) == 9 ? 128 : a_bank[e.status & 0x0F];
            if (!a_stueck || !a_stueck->plan || a_stueck->plan->erlaubt(bank, e.daten1 & 0x7F))
                fl.fluid_synth_program_change(s, c, e.daten1);
            break;
        }
        case 0xD0: fl.fluid_synth_channel_pressure(s, c, e.daten1); break;
        case 0xE0: fl.fluid_synth_pitch_bend(s, c, e.daten1 | (e.daten2 << 7)); break;
        default: break;
        }
    }
    // Releases the sounding notes (pedals up, all notes off).
    void noten_aus() {
        a_klingt = {};
        if (satz < 0 || !m->synth) return;
        const Fluidsynth& fl = fluid();
        for (int k = 0; k < 16; ++k) {
            const int c = 16 * satz + k;
            fl.fluid_synth_cc(m->synth, c, 64, 0);
            fl.fluid_synth_cc(m->synth, c, 66, 0);
            fl.fluid_synth_all_notes_off(m->synth, c);
        }
    }
    // Silences the channels and gives them fresh controllers: no note sounds then.
    void kanaele_frisch() {
        a_klingt = {};
        a_bank = {};
        // Before the tune's presets are in, its fresh channels select none.
        if (satz < 0) return;
        const bool frei = a_stueck && a_presets_da;
        auto erlaubt = [&](int bank) { return frei && (!a_stueck->plan || a_stueck->plan->erlaubt(bank, 0)); };
        m->kanaele_zuruecksetzen(satz, erlaubt(0), erlaubt(128));
    }
    // Goes to frame f: silences the channels, gives them fresh controllers and
    // then the programs and controllers that the tune has set before f.
    // Before the tune's presets are in, only the place is taken.
    void springen(std::int64_t f) {
        kanaele_frisch();
        a_pos = 0;
        a_index = 0;
        if (!a_stueck) return;
        const auto& ev = a_stueck->ereignisse;
        f = std::clamp<std::int64_t>(f, 0, a_stueck->laenge);
        const auto bis = std::lower_bound(ev.begin(), ev.end(), f,
                                          [](const Stueck::Ereignis& e, std::int64_t x) { return e.frame < x; });
        for (auto it = ev.begin(); it != bis && a_presets_da; ++it) {
            const int art = it->status & 0xF0;
            const bool regler = art == 0xB0 && (it->daten1 < 120 || it->daten1 == 121);
            if (regler || art == 0xC0 || art == 0xE0) ereignis_senden(*it);
        }
        a_index = static_cast<std::size_t>(bis - ev.begin());
        a_pos = f;
    }
    void befehle_abarbeiten() override {
        Befehl b;
        while (befehle.holen(b)) {
            a_nummer = b.nummer;
            switch (b.art) {
            case SETZEN:
                if (a_stueck) frei.schieben(a_stueck);
                a_stueck = b.stueck;
                a_zustand = 0;
                a_presets = b.presets;
                a_presets_da = m->presets_bereit(satz, a_presets);
                // The tune before selects nothing from here on (springen gives fresh channels).
                if (b.presets != 0 && satz >= 0) m->presets_genommen[satz].store(b.presets, std::memory_order_release);
                springen(0);
                break;
            case SPIELEN:
                if (!a_stueck) break;
                if (a_zustand == 0) springen(a_pos);
                a_zustand = 2;
                break;
            case PAUSE:
                if (a_zustand == 2) {
                    noten_aus();
                    a_zustand = 1;
                }
                break;
            case STOPP:
                kanaele_frisch();
                a_zustand = 0;
                a_pos = 0;
                a_index = 0;
                break;
            case SPRINGEN:
                if (!a_stueck) break;
                if (a_zustand == 0) {
                    a_pos = std::clamp<std::int64_t>(b.frame, 0, a_stueck->laenge);  // taken up by SPIELEN
                } else {
                    springen(b.frame);
                }
                break;
            }
        }
    }
    // Whether the tune's presets are in; when they have just come, the tune
    // gets the programs and controllers of its place.
    bool presets_da() {
        if (a_presets_da) return true;
        if (!m->presets_bereit(satz, a_presets)) return false;
        a_presets_da = true;
        if (a_stueck && a_zustand != 0) springen(a_pos);
        return true;
    }
    // Sends the messages due in this block within the bounds of a block (see
    // NACHRICHTEN_JE_ABSCHNITT): what is left waits for the next block, a
    // note that waited too long is dropped.
    void vor_abschnitt(int frames) override {
        if (!a_stueck || !presets_da() || a_zustand != 2) return;
        const auto& ev = a_stueck->ereignisse;
        const std::int64_t bis = a_pos + frames;
        const std::int64_t zu_spaet = a_pos - std::int64_t{HOECHSTE_VERSPAETUNG_MS} * rate() / 1000;
        int gesendet = 0;
        for (int geprueft = 0; geprueft < PRUEFUNGEN_JE_ABSCHNITT && a_index < ev.size() && ev[a_index].frame < bis;
             ++geprueft) {
            const Stueck::Ereignis& e = ev[a_index];
            const bool wirkungslos = ist_notenende(e) && !a_klingt[e.status & 0x0F].test(e.daten1 & 0x7F);
            const bool verspaetet = ist_notenanfang(e) && e.frame < zu_spaet;
            if (!wirkungslos && !verspaetet) {
                if (gesendet == NACHRICHTEN_JE_ABSCHNITT) break;
                ereignis_senden(e);
                ++gesendet;
            }
            ++a_index;
        }
        a_pos = bis;
        if (a_pos <= a_stueck->laenge) return;
        // One pass is over (every pass lasts at least one block).
        noten_aus();
        pass_zu_ende();
    }
    // A tune of length 0 has no pass to repeat: it ends once and stops, as
    // if it played once.
    bool wiederholt() const { return wiederholen && a_stueck && a_stueck->laenge > 0; }
    void pass_zu_ende() {
        enden.schieben(a_nummer);  // dropped when 64 are waiting
        if (wiederholt()) {
            springen(0);
        } else {
            kanaele_frisch();
            a_zustand = 0;
            a_pos = 0;
            a_index = 0;
        }
    }
    // The output skips `frames` unheard: the tune moves on as if it had
    // played them, with an end for every pass that ended on the way.
    void ueberspringen(std::int64_t frames) override {
        if (a_zustand != 2 || !a_stueck || frames <= 0 || !presets_da()) return;
        const std::int64_t laenge = a_stueck->laenge;
        std::int64_t ziel = a_pos + frames;
        if (ziel <= laenge) {
            springen(ziel);
            return;
        }
        if (!wiederholt()) {
            pass_zu_ende();
            return;
        }
        // Passes that end on the way: ziel in (k * laenge, (k + 1) * laenge] ends k of them.
        const std::int64_t passe = (ziel - 1) / laenge;
        for (std::int64_t i = 0; i < std::min<std::int64_t>(passe, static_cast<std::int64_t>(enden.groesse)); ++i)
            enden.schieben(a_nummer);
        springen(ziel - passe * laenge);
    }
    void nach_block() override { stand.store(stand_packen(a_nummer, a_pos), std::memory_order_release); }
    void verstummen() override { kanaele_frisch(); }
    bool braucht_synth() const override { return true; }
    // The new synthesizer gets the programs and controllers of the place the
    // tune stands at (its channels are fresh).
    void synth_da() override {
        if (a_stueck && a_zustand != 0) springen(a_pos);
    }

    // ---- window side ----
    void frei_abholen() {
        Stueck* s = nullptr;
        while (frei.holen(s)) {
            delete s;
            --ausstehend;
        }
    }
    void senden(Art art, std::int64_t frame = 0, Stueck* s = nullptr, std::uint32_t presets = 0) {
        ++nummer;
        if (art == SETZEN || art == STOPP) abgeloest = nummer;
        if (art == SPIELEN) gespielt = nummer;
        if (!m) {
            delete s;
            return;
        }
        m->vor_befehl();
        frei_abholen();
        if (befehle.belegt() >= befehle.groesse || (s && ausstehend >= HOECHSTENS_AUSSTEHEND)) {
            // The audio side has not taken its commands for a long time: do its
            // part here, with the output locked.
            m->synth_sperren();
            befehle_abarbeiten();
            nach_block();
            m->synth_entsperren();
            frei_abholen();
        }
        befehle.schieben(Befehl{art, nummer & NUMMER_MASKE, frame, s, presets});
        if (s) ++ausstehend;
    }
    double position_lesen() const {
        if (!m) return anker;
        m->vor_befehl();
        const std::uint64_t s = stand.load(std::memory_order_acquire);
        if (stand_nummer(s) != (nummer & NUMMER_MASKE)) return anker;
        return static_cast<double>(stand_frames(s)) / rate();
    }
    void meldungen_abholen() override {
        frei_abholen();
        std::uint32_t n = 0;
        const std::weak_ptr<int> lebendig = lebt;
        while (enden.holen(n)) {
            // A new file or a stop given after the pass ended: the end is void.
            if (nach(abgeloest, n)) continue;
            // The pass has ended even when a jump or a pause came after it; a
            // "play" after it has started the next pass.
            if ((!wiederholen || laenge_frames == 0) && !nach(gespielt, n)) {
                zustand = 0;
                if (n == (nummer & NUMMER_MASKE)) anker = 0;  // else a jump after the end set it
            }
            if (aussen.beim_ende) {
                const auto handler = aussen.beim_ende;
                handler();
                if (lebendig.expired()) return;
            }
        }
    }
    // Whether command `a` was given after command `n` (numbers of 24 bits).
    static bool nach(std::uint32_t a, std::uint32_t n) {
        const std::uint32_t abstand = (a - n) & NUMMER_MASKE;
        return abstand != 0 && abstand < (NUMMER_MASKE + 1) / 2;
    }
    void aufraeumen() {
        Befehl b;
        while (befehle.holen(b)) delete b.stueck;
        frei_abholen();
        delete a_stueck;
        a_stueck = nullptr;
    }
    void trennen() override {
        aufraeumen();
        m = nullptr;
    }
};

Midispieler::Midispieler(Medien& medien, bool wiederholen)
    : d_(std::make_unique<Intern>(*this, medien.intern(), wiederholen)) {}

Midispieler::~Midispieler() = default;

void Midispieler::setze_datei(const std::filesystem::path& datei) {
    Intern& d = *d_;
    d.datei = datei;
    const auto [s, fehler] = stueck_laden(datei, d.rate());
    d.fehler = fehler;
    d.hat_stueck = s != nullptr;
    d.laenge_frames = s ? s->laenge : 0;
    d.laenge_s = static_cast<double>(d.laenge_frames) / d.rate();
    d.zustand = 0;
    d.anker = 0;
    // Asked for before the tune is handed over: the preset thread reads them
    // while the tune travels to the audio thread.
    std::uint32_t presets = 0;
    if (d.m && s) {
        s->plan = std::make_shared<Presetplan>(s->programme, s->standard);
        presets = d.m->presets_wuenschen(d.satz, s->plan);
    }
    d.senden(Intern::SETZEN, 0, s, presets);
}

const std::filesystem::path& Midispieler::datei() const { return d_->datei; }

void Midispieler::spielen() {
    Intern& d = *d_;
    if (!d.hat_stueck || d.zustand == 2) return;
    d.anker = d.position_lesen();
    d.zustand = 2;
    d.senden(Intern::SPIELEN);
}

void Midispieler::pausieren() {
    Intern& d = *d_;
    if (d.zustand != 2) return;
    d.anker = d.position_lesen();
    d.zustand = 1;
    d.senden(Intern::PAUSE);
}

void Midispieler::stoppen() {
    Intern& d = *d_;
    d.zustand = 0;
    d.anker = 0;
    d.senden(Intern::STOPP);
}

int Midispieler::zustand() const { return d_->zustand; }

double Midispieler::position() const { return d_->position_lesen(); }

void Midispieler::setze_position(double sekunden) {
    Intern& d = *d_;
    if (!d.hat_stueck) return;
    if (!std::isfinite(sekunden)) sekunden = 0;
    sekunden = std::clamp(sekunden, 0.0, d.laenge_s);
    d.anker = sekunden;
    d.senden(Intern::SPRINGEN, static_cast<std::int64_t>(std::llround(sekunden * d.rate())));
}

double Midispieler::laenge() const { return d_->laenge_s; }

Fehler Midispieler::fehler() const { return d_->fehler; }

}  // namespace plattform
