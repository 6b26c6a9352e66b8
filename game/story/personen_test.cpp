// Persons on the field: where their images stand.
#include <gtest/gtest.h>

#include "game/shell/spiel.h"
#include "game/tests/testwelt.h"

using testwelt::Feldbau;
using testwelt::Spielfenster;
using testwelt::SpielTest;

namespace {

// ---------------------------------------------------------------- persons

TEST_F(SpielTest, PersonenStehenAufIhrerLetztenZelle) {
    // Scan order: rows 1 to 24, columns 1 to 33; the last cell of a code counts.
    Feldbau f7(1);
    f7.start(15, 15)
        .zelle(2, 5, 10, 2).zelle(2, 20, 12, 2)   // person 2: the later row
        .zelle(2, 3, 4, 1).zelle(2, 10, 4, 1)     // person 1: the later column
        .zelle(2, 1, 2, 3)                        // person 3: feet on (1, 2), image at 0, 0: hidden
        .zelle(2, 12, 0, 4);                      // row 0 is not searched: person 4 is nowhere
    ordner.feld(7, f7);
    Spielfenster& f = starten();
    f.betreten(7);
    spiel::Spiel& s = f.s();
    struct Fall {
        int code;
        double links, oben;
        bool sichtbar;
    };
    const Fall faelle[] = {{1, 9 * 400, 2 * 400, true},
                           {2, 19 * 400, 10 * 400, true},
                           {3, 0, 0, false},
                           {4, 0, 0, false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.code);
        EXPECT_EQ(s.personen.Person[fall.code]->Left(), fall.links);
        EXPECT_EQ(s.personen.Person[fall.code]->Top(), fall.oben);
        EXPECT_EQ(!s.personen.Person[fall.code]->isHidden(), fall.sichtbar);
    }
}

}  // namespace
