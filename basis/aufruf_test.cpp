#include "basis/aufruf.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const plattform::Aufrufbeschreibung SPIEL{
    "spiel", "Ein Spiel.", {{"--gross", "N", "macht alles N-mal so groß"}, {"--leise", "", "ohne Ton"}}};

std::vector<std::string> eigene(std::vector<std::string> argumente) {
    argumente.insert(argumente.begin(), "spiel");
    std::vector<char*> argv;
    for (std::string& a : argumente) argv.push_back(a.data());
    return plattform::eigene_argumente(static_cast<int>(argv.size()), argv.data());
}

// The toolkit's options and their values are left to the toolkit, in either
// spelling; everything else stays, a lookalike too.
TEST(Aufruf, DieOptionenDesWerkzeugsBleibenDraussen) {
    struct Fall {
        std::vector<std::string> argumente;
        std::vector<std::string> eigene;
    };
    const std::vector<Fall> faelle{
        {{}, {}},
        {{"--leise", "-platform", "offscreen", "--gross", "2"}, {"--leise", "--gross", "2"}},
        {{"--platform=xcb", "-style", "fusion", "-reverse", "--help"}, {"--help"}},
        {{"-stylesheet=a.qss", "-display", ":1", "datei"}, {"datei"}},
        // Without a value -reverse takes nothing; with one it is no toolkit option.
        {{"-reverse", "x", "-reverse=1", "-platformx", "-p"}, {"x", "-reverse=1", "-platformx", "-p"}},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(eigene(fall.argumente), fall.eigene) << testing::PrintToString(fall.argumente);
}

TEST(Aufruf, HilfeVersionUndFalscherAufruf) {
    const std::string hilfe =
        "Aufruf: spiel [--gross N] [--leise] [--help] [--version]\n"
        "Ein Spiel.\n"
        "\n"
        "Optionen:\n"
        "  --gross N  macht alles N-mal so groß\n"
        "  --leise    ohne Ton\n"
        "  --help     zeigt diese Hilfe und endet\n"
        "  --version  zeigt Programmname und Version und endet\n";
    EXPECT_EQ(plattform::aufruf_hilfe(SPIEL), hilfe);
    struct Fall {
        std::vector<std::string> eigene;
        std::vector<std::string> unbekannt;  // what the program did not understand
        bool beendet;
        int status;
        std::string ausgabe, fehler;
    };
    const std::vector<Fall> faelle{
        {{}, {}, false, 0, "", ""},
        {{"--leise"}, {}, false, 0, "", ""},
        {{"--help"}, {"--help"}, true, 0, hilfe, ""},
        {{"--leise", "--version"}, {"--version"}, true, 0, "spiel 0.1.0\n", ""},
        // Help wins over the unknown arguments around it.
        {{"--x", "--help", "--version"}, {"--x", "--help", "--version"}, true, 0, hilfe, ""},
        {{"--x", "--gross 0"}, {"--x", "--gross 0"}, true, 2, "", "spiel: nicht verstanden: --x --gross 0\n" + hilfe},
        // A value of another option is no request for help.
        {{"--gross", "--help"}, {"--gross"}, true, 0, hilfe, ""},
        {{"-h"}, {"-h"}, true, 2, "", "spiel: nicht verstanden: -h\n" + hilfe},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::PrintToString(fall.eigene));
        const auto antwort = plattform::aufruf_antwort(SPIEL, fall.eigene, fall.unbekannt);
        ASSERT_EQ(antwort.has_value(), fall.beendet);
        if (!antwort) continue;
        EXPECT_EQ(antwort->status, fall.status);
        EXPECT_EQ(antwort->ausgabe, fall.ausgabe);
        EXPECT_EQ(antwort->fehler, fall.fehler);
    }
    // Without options of its own every argument but --help and --version is unknown.
    const plattform::Aufrufbeschreibung werkzeug{"werkzeug", "Ein Werkzeug.", {}};
    EXPECT_FALSE(plattform::aufruf_antwort(werkzeug, {}));
    EXPECT_EQ(plattform::aufruf_antwort(werkzeug, {"--version"})->ausgabe, "werkzeug 0.1.0\n");
    EXPECT_EQ(plattform::aufruf_antwort(werkzeug, {"feld1.fd"})->fehler.rfind("werkzeug: nicht verstanden: feld1.fd\n"
                                                                            "Aufruf: werkzeug [--help] [--version]\n",
                                                                            0),
              0u);
}

}  // namespace
