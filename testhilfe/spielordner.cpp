#include "testhilfe/spielordner.h"

#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testhilfe {

TempOrdner::TempOrdner() {
    std::random_device zufall;
    for (int versuch = 0; versuch < 100; ++versuch) {
        fs::path p = fs::temp_directory_path() /
                     ("morvandel-test-" + std::to_string(::getpid()) + "-" + std::to_string(zufall()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            pfad_ = p;
            return;
        }
    }
    std::abort();
}

TempOrdner::~TempOrdner() {
    std::error_code ec;
    fs::remove_all(pfad_, ec);
}

fs::path TempOrdner::schreiben(const fs::path& relativ, std::string_view inhalt) {
    fs::path ziel = pfad_ / relativ;
    fs::create_directories(ziel.parent_path());
    std::ofstream aus(ziel, std::ios::binary | std::ios::trunc);
    aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
    return ziel;
}

fs::path TempOrdner::schreiben(const fs::path& relativ, const std::vector<std::uint8_t>& inhalt) {
    return schreiben(relativ, std::string_view(reinterpret_cast<const char*>(inhalt.data()), inhalt.size()));
}

std::vector<std::uint8_t> TempOrdner::lesen(const fs::path& relativ) const {
    std::ifstream ein(pfad_ / relativ, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(ein), {});
}

}  // namespace testhilfe
