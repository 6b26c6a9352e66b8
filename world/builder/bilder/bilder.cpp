#include "world/builder/bilder/bilder.h"

namespace welt {

int figuren_und_bildschirme_schreiben(const std::filesystem::path&, const std::filesystem::path&, std::string&) {
    return 0;
}

}  // namespace welt
