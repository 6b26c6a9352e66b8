#include "world/builder/musik/musik.h"

namespace welt {

int musik_schreiben(const std::filesystem::path&, const std::filesystem::path&, Musikergebnis&, std::string&) {
    return 0;
}

}  // namespace welt
