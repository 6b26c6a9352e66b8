#include "platform/zeit/zufall.h"

#include <cmath>

#include "platform/zeit/zeitgeber.h"

namespace plattform {

double Zufall::zahl() {
    // 53 random bits give every double in [0, 1) on an even grid.
    return static_cast<double>(generator_() >> 11) * (1.0 / 9007199254740992.0);
}

void Zufall::saeen(std::uint64_t saat) { generator_.seed(saat); }

void Zufall::aus_uhr(const Uhr& uhr) { saeen(uhr.saat()); }

int wuerfeln(Zufall& zufall) { return static_cast<int>(std::floor(zufall.zahl() * 6.0 + 1.0)); }

void SkriptZufall::wuerfe(std::initializer_list<int> augen) {
    for (int a : augen) zahlen_.push_back((a - 0.5) / 6.0);
}

double SkriptZufall::zahl() {
    if (zahlen_.empty()) {
        ++zu_viele;
        return 0.0;
    }
    const double z = zahlen_.front();
    zahlen_.pop_front();
    return z;
}

}  // namespace plattform
