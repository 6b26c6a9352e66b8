#include "platform/eingabe/gamepad.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/medien/sdl_laden.h"

namespace plattform {

namespace {

enum Richtung { HOCH, RUNTER, LINKS, RECHTS, KEINE = -1 };

constexpr int RICHTUNGSCODE[4] = {PAD_TASTE_HOCH, PAD_TASTE_RUNTER, PAD_TASTE_LINKS, PAD_TASTE_RECHTS};
constexpr int RICHTUNGSZEICHEN[4] = {'8', '2', '4', '6'};

// The source of a held direction on one pad: a D-pad button or the stick.
enum Quelle { DPAD_HOCH, DPAD_RUNTER, DPAD_LINKS, DPAD_RECHTS, STICK };

// The buttons that are keys without repeat.
struct Knopf {
    int sdl;
    int code;
    int zeichen;
};
constexpr Knopf KNOEPFE[] = {{SDL_CONTROLLER_BUTTON_A, PAD_TASTE_A, '5'},
                             {SDL_CONTROLLER_BUTTON_B, PAD_TASTE_B, '0'},
                             {SDL_CONTROLLER_BUTTON_START, PAD_TASTE_START, 27}};
constexpr int KNOPFZAHL = static_cast<int>(std::size(KNOEPFE));

// One stick axis with its hysteresis: -1, 0 or 1.
int achsenstand(int alt, int wert) {
    if (wert >= PAD_STICK_AN) return 1;
    if (wert <= -PAD_STICK_AN) return -1;
    if (std::abs(wert) < PAD_STICK_AUS) return 0;
    return alt;
}

}  // namespace

struct Gamepad::Intern {
    Uhr& uhr;
    Padziele ziele;
    const medien_intern::Sdl* sdl = nullptr;  // SDL2, opened when the pads are first wanted
    bool sdl_an = false;

    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        int x = 0, y = 0;            // the stick's axes
        int stand_x = 0, stand_y = 0;  // their hysteresis state
        int stick = KEINE;           // the stick's direction
        bool knopf[KNOPFZAHL] = {};
    };
    std::vector<Pad> pads;

    struct Halt {
        SDL_JoystickID pad;
        int quelle;
        int richtung;
        std::uint64_t folge;
    };
    std::vector<Halt> gehalten;  // every held direction source
    std::uint64_t folge = 0;
    int aktiv = KEINE;  // the direction given as held key

    std::unique_ptr<Zeitgeber> abfrage;
    std::unique_ptr<Zeitgeber> wiederholung;

    Intern(Uhr& u, Padziele z) : uhr(u), ziele(std::move(z)) {}

    void runter(int code, int zeichen) {
        if (ziele.runter) ziele.runter(code, false);
        if (ziele.zeichen) ziele.zeichen(zeichen);
    }
    void hoch(int code) {
        if (ziele.hoch) ziele.hoch(code);
    }

    // Gives the key events of a change of the newest held direction.
    void richtung_bestimmen() {
        int neu = KEINE;
        std::uint64_t neueste = 0;
        for (const Halt& h : gehalten)
            if (h.folge >= neueste) {
                neueste = h.folge;
                neu = h.richtung;
            }
        if (neu == aktiv) return;
        const int alt = aktiv;
        aktiv = neu;
        if (alt != KEINE) hoch(RICHTUNGSCODE[alt]);
        if (neu != KEINE) {
            wiederholung->setze_intervall(PAD_WIEDERHOLUNG_ERSTE_MS);
            wiederholung->starten();
            runter(RICHTUNGSCODE[neu], RICHTUNGSZEICHEN[neu]);
        } else {
            wiederholung->stoppen();
        }
    }

    void wiederholen() {
        if (aktiv == KEINE) return wiederholung->stoppen();
        if (wiederholung->intervall() != PAD_WIEDERHOLUNG_MS) wiederholung->setze_intervall(PAD_WIEDERHOLUNG_MS);
        runter(RICHTUNGSCODE[aktiv], RICHTUNGSZEICHEN[aktiv]);
    }

    void halten(SDL_JoystickID pad, int quelle, int richtung) {
        loslassen(pad, quelle);
        if (richtung != KEINE) gehalten.push_back({pad, quelle, richtung, ++folge});
    }
    void loslassen(SDL_JoystickID pad, int quelle) {
        std::erase_if(gehalten, [&](const Halt& h) { return h.pad == pad && h.quelle == quelle; });
    }

    Pad* pad(SDL_JoystickID id) {
        for (Pad& p : pads)
            if (p.id == id) return &p;
        return nullptr;
    }

    void oeffnen(int index) {
        if (!sdl->SDL_IsGameController(index)) return;
        const SDL_JoystickID id = sdl->SDL_JoystickGetDeviceInstanceID(index);
        if (id < 0 || pad(id)) return;
        SDL_GameController* c = sdl->SDL_GameControllerOpen(index);
        if (!c) return;
        pads.push_back({c, sdl->SDL_JoystickInstanceID(sdl->SDL_GameControllerGetJoystick(c))});
    }

    void schliessen(SDL_JoystickID id) {
        auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; });
        if (it == pads.end()) return;
        Pad p = *it;
        pads.erase(it);
        std::erase_if(gehalten, [id](const Halt& h) { return h.pad == id; });
        richtung_bestimmen();
        for (int k = 0; k < KNOPFZAHL; ++k)
            if (p.knopf[k]) hoch(KNOEPFE[k].code);
        sdl->SDL_GameControllerClose(p.controller);
    }

    void knopf(SDL_JoystickID id, int sdl, bool gedrueckt) {
        Pad* p = pad(id);
        if (!p) return;
        switch (sdl) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return dpad(*p, DPAD_HOCH, HOCH, gedrueckt);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return dpad(*p, DPAD_RUNTER, RUNTER, gedrueckt);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return dpad(*p, DPAD_LINKS, LINKS, gedrueckt);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return dpad(*p, DPAD_RECHTS, RECHTS, gedrueckt);
        default: break;
        }
        for (int k = 0; k < KNOPFZAHL; ++k) {
            if (KNOEPFE[k].sdl != sdl || p->knopf[k] == gedrueckt) continue;
            p->knopf[k] = gedrueckt;
            if (gedrueckt) {
                runter(KNOEPFE[k].code, KNOEPFE[k].zeichen);
            } else {
                hoch(KNOEPFE[k].code);
            }
        }
    }

    void dpad(Pad& p, int quelle, int richtung, bool gedrueckt) {
        const bool war = std::any_of(gehalten.begin(), gehalten.end(),
                                     [&](const Halt& h) { return h.pad == p.id && h.quelle == quelle; });
        if (war == gedrueckt) return;
        halten(p.id, quelle, gedrueckt ? richtung : KEINE);
        richtung_bestimmen();
    }

    void achse(SDL_JoystickID id, int sdl, int wert) {
        Pad* p = pad(id);
        if (!p) return;
        if (sdl == SDL_CONTROLLER_AXIS_LEFTX) {
            p->x = wert;
            p->stand_x = achsenstand(p->stand_x, wert);
        } else if (sdl == SDL_CONTROLLER_AXIS_LEFTY) {
            p->y = wert;
            p->stand_y = achsenstand(p->stand_y, wert);
        } else {
            return;
        }
        const int rx = p->stand_x > 0 ? RECHTS : p->stand_x < 0 ? LINKS : KEINE;
        const int ry = p->stand_y > 0 ? RUNTER : p->stand_y < 0 ? HOCH : KEINE;
        int neu = KEINE;
        if (rx != KEINE && ry != KEINE) {
            // Diagonal: the direction held so far stays, else the farther axis.
            if (p->stick == rx || p->stick == ry) {
                neu = p->stick;
            } else {
                neu = std::abs(p->x) >= std::abs(p->y) ? rx : ry;
            }
        } else {
            neu = rx != KEINE ? rx : ry;
        }
        if (neu == p->stick) return;
        p->stick = neu;
        halten(p->id, STICK, neu);
        richtung_bestimmen();
    }

    void abfragen() {
        SDL_Event e;
        while (sdl->SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_CONTROLLERDEVICEADDED: oeffnen(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: schliessen(e.cdevice.which); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                knopf(e.cbutton.which, e.cbutton.button, e.cbutton.state == SDL_PRESSED);
                break;
            case SDL_CONTROLLERAXISMOTION: achse(e.caxis.which, e.caxis.axis, e.caxis.value); break;
            default: break;
            }
        }
    }
};

Gamepad::Gamepad(Uhr& uhr, Padziele ziele) : d_(std::make_unique<Intern>(uhr, std::move(ziele))) {
    const medien_intern::Sdl* sdl = d_->sdl = medien_intern::sdl_laden();
    if (!sdl) return;  // no SDL2: no pads, as without a joystick subsystem
    // SDL must not take SIGINT and SIGTERM from the program.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The pads are read without a window of SDL's own.
    sdl->SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (sdl->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    d_->sdl_an = true;
    for (int i = 0; i < sdl->SDL_NumJoysticks(); ++i) d_->oeffnen(i);
    d_->wiederholung = std::make_unique<Zeitgeber>(uhr, PAD_WIEDERHOLUNG_ERSTE_MS, [this] { d_->wiederholen(); });
    d_->abfrage = std::make_unique<Zeitgeber>(uhr, BILDTAKT_MS, [this] { d_->abfragen(); });
    d_->abfrage->starten();
}

Gamepad::~Gamepad() {
    d_->abfrage.reset();
    d_->wiederholung.reset();
    if (!d_->sdl_an) return;
    for (const Intern::Pad& p : d_->pads) d_->sdl->SDL_GameControllerClose(p.controller);
    d_->sdl->SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepad::bereit() const { return d_->sdl_an; }

int Gamepad::pads() const { return static_cast<int>(d_->pads.size()); }

}  // namespace plattform
