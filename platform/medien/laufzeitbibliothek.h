#pragma once
// A system library opened at run time (fluid_laden.h, sdl_laden.h): by its
// soname only, so the dynamic loader looks in the system's folders and never
// in the program's or the game folder; opened once per process and never
// closed, with its functions in a table.
#include <dlfcn.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace plattform::medien_intern {

// Looks up one function of the table; false when the library lacks it.
template <typename F>
bool funktion_holen(void* griff, const char* name, F& ziel) {
    ziel = reinterpret_cast<F>(dlsym(griff, name));
    return ziel != nullptr;
}

// `fuellen(griff, tabelle)` looks up every function and gives the name of
// the first one missing, or nullptr.
template <typename Tabelle, const char* (*fuellen)(void*, Tabelle&)>
class Laufzeitbibliothek {
public:
    explicit Laufzeitbibliothek(const char* soname) : soname_(soname) {}

    const Tabelle* laden(std::string* warum) {
        const char* vorgabe = vorgabe_.load(std::memory_order_acquire);
        const char* name = vorgabe ? vorgabe : soname_;
        const std::lock_guard<std::mutex> sperre(sperre_);
        auto [it, neu] = geladen_.try_emplace(name);
        Ladung& l = it->second;
        if (neu) oeffnen(name, l);
        if (!l.da) {
            if (warum) *warum = l.warum;
            return nullptr;
        }
        if (!vorgabe) echt_.store(&l.tabelle, std::memory_order_release);
        return &l.tabelle;
    }
    // The real library's table, once laden has given it.
    const Tabelle& tabelle() const { return *echt_.load(std::memory_order_acquire); }
    void vortaeuschen(const char* soname) { vorgabe_.store(soname, std::memory_order_release); }

private:
    struct Ladung {
        Tabelle tabelle;
        bool da = false;
        std::string warum;
    };
    static void oeffnen(const char* name, Ladung& l) {
        // Every function now: none is bound later on the audio thread.
        void* griff = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!griff) {
            const char* fehler = dlerror();
            l.warum = fehler ? fehler : name;
            return;
        }
        if (const char* fehlt = fuellen(griff, l.tabelle)) {
            l.warum = std::string(name) + ": " + fehlt + " fehlt";
            l.tabelle = Tabelle{};
            dlclose(griff);
            return;
        }
        l.da = true;
    }

    const char* soname_;
    std::mutex sperre_;
    std::map<std::string, Ladung> geladen_;  // by soname; entries stay for the process
    std::atomic<const char*> vorgabe_{nullptr};
    std::atomic<const Tabelle*> echt_{nullptr};
};

}  // namespace plattform::medien_intern
