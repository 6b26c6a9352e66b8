#include "testhilfe/ausfall.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <sys/stat.h>
#include <utility>

namespace testhilfe {

namespace {

std::string klein(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

struct Dateiausfall::Zustand {
    std::string name;
    int fehlernummer;
    std::vector<plattform::Dateischritt> schritte;
    std::atomic<int> getroffen{0};
};

Dateiausfall::Dateiausfall(std::string name, int fehlernummer, std::vector<plattform::Dateischritt> schritte)
    : z_(new Zustand{klein(std::move(name)), fehlernummer, std::move(schritte)}) {
    Zustand* z = z_;
    plattform::dateiausfall_setzen([z](plattform::Dateischritt schritt, const std::filesystem::path& datei) {
        if (klein(datei.filename().string()) != z->name) return 0;
        if (std::find(z->schritte.begin(), z->schritte.end(), schritt) == z->schritte.end()) return 0;
        ++z->getroffen;
        return z->fehlernummer;
    });
}

Dateiausfall::~Dateiausfall() {
    plattform::dateiausfall_setzen({});
    delete z_;
}

int Dateiausfall::getroffen() const { return z_->getroffen.load(); }

const Lesefehler LESEFEHLER[4] = {
    {"keine Berechtigung", EACCES, plattform::Dateischritt::oeffnen, false, 70},
    {"Ein-/Ausgabefehler", EIO, plattform::Dateischritt::lesen, false, 57},
    {"Ordner", 0, plattform::Dateischritt::oeffnen, true, 75},
    {"Pipe", 0, plattform::Dateischritt::oeffnen, false, 54},
};

bool unlesbar_machen(const std::filesystem::path& datei, const Lesefehler& l, std::optional<Dateiausfall>& ausfall) {
    if (l.fehlernummer) {
        ausfall.emplace(datei.filename().string(), l.fehlernummer, std::vector<plattform::Dateischritt>{l.schritt});
        return true;
    }
    std::error_code ec;
    if (l.ordner) return std::filesystem::create_directory(datei, ec);
    return ::mkfifo(datei.c_str(), 0644) == 0;
}

bool nichts_ueberspringen() {
    const char* wert = std::getenv("MORVANDEL_NICHTS_UEBERSPRINGEN");
    return wert && *wert && std::string(wert) != "0";
}

}  // namespace testhilfe
