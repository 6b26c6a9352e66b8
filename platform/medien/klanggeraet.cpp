// The sound device: WAV files decoded by SDL2 (PCM and the ADPCM kinds;
// SDL2 is opened at the first sound, see sdl_laden.h), converted to the
// output's format, and mixed in on the audio thread. Without SDL2 no sound
// opens (62), and its "Play" finishes at once.
//
// Completion: "Open" and "Close" finish at once, "Play" when the sound has
// played to its end. Each finished command raises bei_fertig once, later on
// the window's thread. A command given while "Play" still runs supersedes it:
// that "Play" then never finishes and raises nothing. A "Play" whose sound
// has played out is reported even when the next command comes before the
// report does.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "basis/dateien.h"
#include "platform/medien/medien_intern.h"
#include "platform/medien/sdl_laden.h"

namespace plattform {

using namespace medien_intern;

namespace medien_intern {

Ergebnis<Klangpuffer*> klang_laden(const std::filesystem::path& datei, int abtastrate) {
    std::error_code f;
    if (datei.empty() || !std::filesystem::is_regular_file(datei, f)) return {nullptr, FEHLER_DATEI_FEHLT};
    // Read as every file is read (a pipe that takes the file's place is
    // refused, never waited on), then decoded from memory.
    auto [datei_bytes, e] = datei_lesen(datei, HOECHSTE_KLANG_BYTES);
    if (e) {
        // datei_lesen gives 62 only for a file above the limit.
        return {nullptr, e == FEHLER_HINTER_DATEIENDE ? Fehler(FEHLER_UEBERLAUF) : e};
    }
    const Sdl* sdl = sdl_laden();
    if (!sdl) return {nullptr, FEHLER_HINTER_DATEIENDE};
    SDL_RWops* rw = sdl->SDL_RWFromConstMem(datei_bytes.data(), static_cast<int>(datei_bytes.size()));
    if (!rw) return {nullptr, FEHLER_HINTER_DATEIENDE};
    SDL_AudioSpec art{};
    Uint8* daten = nullptr;
    Uint32 laenge = 0;
    const bool gelesen = sdl->SDL_LoadWAV_RW(rw, 1, &art, &daten, &laenge) != nullptr;
    std::vector<std::uint8_t>().swap(datei_bytes);  // SDL holds its own copy of the samples
    if (!gelesen) return {nullptr, FEHLER_HINTER_DATEIENDE};
    SDL_AudioCVT cvt{};
    if (sdl->SDL_BuildAudioCVT(&cvt, art.format, art.channels, art.freq, AUDIO_F32SYS, 2, abtastrate) < 0) {
        sdl->SDL_FreeWAV(daten);
        return {nullptr, FEHLER_HINTER_DATEIENDE};
    }
    // Whole frames only; the conversion needs len_mult times the bytes as room.
    const std::uint64_t rahmen = SDL_AUDIO_BITSIZE(art.format) / 8u * art.channels;
    const std::uint64_t bytes = rahmen > 0 ? laenge / rahmen * rahmen : 0;
    const std::uint64_t raum = bytes * static_cast<std::uint64_t>(std::max(cvt.len_mult, 1));
    if (bytes > HOECHSTE_KLANG_BYTES || raum > HOECHSTE_KLANG_BYTES) {
        sdl->SDL_FreeWAV(daten);
        return {nullptr, FEHLER_UEBERLAUF};
    }
    // Converted in place in the buffer that the sound then keeps: no second copy.
    std::vector<float> puffer(static_cast<std::size_t>((raum + sizeof(float) - 1) / sizeof(float)));
    if (bytes > 0) std::memcpy(puffer.data(), daten, static_cast<std::size_t>(bytes));
    sdl->SDL_FreeWAV(daten);
    cvt.buf = reinterpret_cast<Uint8*>(puffer.data());
    cvt.len = static_cast<int>(bytes);  // within the limit, far below INT_MAX
    if (cvt.needed && bytes > 0 && sdl->SDL_ConvertAudio(&cvt) < 0) return {nullptr, FEHLER_HINTER_DATEIENDE};
    const std::size_t erhalten = cvt.needed ? static_cast<std::size_t>(std::max(cvt.len_cvt, 0)) : bytes;
    auto* k = new Klangpuffer;
    puffer.resize(std::min(erhalten, puffer.size() * sizeof(float)) / (2 * sizeof(float)) * 2);
    k->lr = std::move(puffer);
    return {k, {}};
}

}  // namespace medien_intern

struct Klanggeraet::Intern : Quelle {
    enum Art : std::uint8_t { OEFFNEN, SPIELEN, SCHLIESSEN };
    struct Befehl {
        Art art = SCHLIESSEN;
        std::uint32_t nummer = 0;
        Klangpuffer* puffer = nullptr;
    };
    static constexpr int HOECHSTENS_AUSSTEHEND = 200;

    Intern(Klanggeraet& a, Medien::Intern& medien) : aussen(a), m(&medien) { m->anmelden(this); }
    ~Intern() override {
        if (m) m->abmelden(this);
        aufraeumen();
    }

    Klanggeraet& aussen;
    Medien::Intern* m;

    // Window side.
    std::uint32_t nummer = 0;
    bool offen = false;
    Fehler fehler;
    int ausstehend = 0;

    Ring<Befehl, 64> befehle;
    Ring<Klangpuffer*, 256> frei;
    Ring<std::uint32_t, 64> fertig;

    // Audio side.
    Klangpuffer* a_puffer = nullptr;
    std::int64_t a_pos = 0;
    bool a_spielt = false;
    std::uint32_t a_nummer = 0;

    // ---- audio side ----
    void befehle_abarbeiten() override {
        Befehl b;
        while (befehle.holen(b)) {
            switch (b.art) {
            case OEFFNEN:
            case SCHLIESSEN:
                if (a_puffer) frei.schieben(a_puffer);
                a_puffer = b.puffer;
                a_pos = 0;
                a_spielt = false;
                break;
            case SPIELEN:
                if (!a_puffer) break;
                if (a_pos >= a_puffer->frames()) a_pos = 0;
                a_spielt = true;
                a_nummer = b.nummer;
                break;
            }
        }
    }
    void ueberspringen(std::int64_t frames) override {
        if (!a_spielt || !a_puffer) return;
        a_pos = std::min(a_pos + frames, a_puffer->frames());
        if (a_pos >= a_puffer->frames()) {
            a_spielt = false;
            a_pos = 0;
            fertig.schieben(a_nummer);
        }
    }
    void mischen(float* lr, int frames) override {
        if (!a_spielt || !a_puffer) return;
        const std::int64_t n = std::min<std::int64_t>(frames, a_puffer->frames() - a_pos);
        const float* q = a_puffer->lr.data() + 2 * a_pos;
        for (std::int64_t i = 0; i < 2 * n; ++i) lr[i] += q[i];
        a_pos += n;
        if (a_pos >= a_puffer->frames()) {
            a_spielt = false;
            a_pos = 0;
            fertig.schieben(a_nummer);
        }
    }

    // ---- window side ----
    void frei_abholen() {
        Klangpuffer* k = nullptr;
        while (frei.holen(k)) {
            delete k;
            --ausstehend;
        }
    }
    void senden(Art art, Klangpuffer* k = nullptr) {
        if (!m) {
            delete k;
            return;
        }
        m->vor_befehl();
        frei_abholen();
        if (befehle.belegt() >= befehle.groesse || (k && ausstehend >= HOECHSTENS_AUSSTEHEND)) {
            m->sperren();
            befehle_abarbeiten();
            m->entsperren();
            frei_abholen();
        }
        befehle.schieben(Befehl{art, nummer & NUMMER_MASKE, k});
        if (k) ++ausstehend;
    }
    // Completion of a command that finishes at once: after the command has
    // returned, through the clock.
    void gleich_fertig() {
        if (!m) return;
        const std::weak_ptr<int> lebendig = lebt;
        m->uhr.spaeter([this, lebendig] {
            if (lebendig.expired()) return;
            if (aussen.bei_fertig) {
                const auto handler = aussen.bei_fertig;
                handler();
            }
        });
    }
    void meldungen_abholen() override {
        frei_abholen();
        std::uint32_t n = 0;
        const std::weak_ptr<int> lebendig = lebt;
        // Every "Play" reported here has played out: one superseded by a
        // later command stops on the audio side and is never reported.
        while (fertig.holen(n)) {
            if (aussen.bei_fertig) {
                const auto handler = aussen.bei_fertig;
                handler();
                if (lebendig.expired()) return;
            }
        }
    }
    void aufraeumen() {
        Befehl b;
        while (befehle.holen(b)) delete b.puffer;
        frei_abholen();
        delete a_puffer;
        a_puffer = nullptr;
    }
    void trennen() override {
        aufraeumen();
        m = nullptr;
    }
};

namespace {

std::string klein(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    std::string k(s);
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

}  // namespace

Klanggeraet::Klanggeraet(Medien& medien) : d_(std::make_unique<Intern>(*this, medien.intern())) {}

Klanggeraet::~Klanggeraet() = default;

void Klanggeraet::befehl(std::string_view befehl) {
    Intern& d = *d_;
    const std::string b = klein(befehl);
    if (b == "open") {
        ++d.nummer;
        const auto [k, fehler] = klang_laden(Dateiname, d.m ? d.m->abtastrate : 44100);
        d.fehler = fehler;
        d.offen = k != nullptr;
        d.senden(Intern::OEFFNEN, k);
        d.gleich_fertig();
    } else if (b == "play") {
        ++d.nummer;
        if (!d.offen) {
            d.fehler = FEHLER_DATEI_FEHLT;
            d.gleich_fertig();
            return;
        }
        d.fehler = {};
        d.senden(Intern::SPIELEN);
    } else if (b == "close") {
        ++d.nummer;
        d.offen = false;
        d.fehler = {};
        d.senden(Intern::SCHLIESSEN);
        d.gleich_fertig();
    } else {
        d.fehler = FEHLER_KEIN_ELEMENT;
    }
}

Fehler Klanggeraet::fehler() const { return d_->fehler; }

}  // namespace plattform
