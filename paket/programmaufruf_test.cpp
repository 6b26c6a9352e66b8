// The command line of the four real programs, started as child processes
// without a display: --help and --version answer and end with 0, an unknown
// option prints the usage and ends with 2; none of them starts its window.
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Ergebnis {
    int status = -1;  // the exit status; -1 when the program did not end normally
    std::string ausgabe, fehler;
};

// Runs `programm` with `argumente` in an environment with neither DISPLAY nor
// QT_QPA_PLATFORM (nor WAYLAND_DISPLAY), as from a text console.
Ergebnis ausfuehren(const std::string& programm, const std::vector<std::string>& argumente) {
    int aus[2], fehl[2];
    EXPECT_EQ(::pipe(aus), 0);
    EXPECT_EQ(::pipe(fehl), 0);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
    posix_spawn_file_actions_adddup2(&aktionen, fehl[1], 2);
    for (int fd : {aus[0], aus[1], fehl[0], fehl[1]}) posix_spawn_file_actions_addclose(&aktionen, fd);
    std::vector<std::string> args{programm};
    args.insert(args.end(), argumente.begin(), argumente.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string pfad = "PATH=/usr/bin:/bin", heim = "HOME=/tmp";
    char* umgebung[] = {pfad.data(), heim.data(), nullptr};
    pid_t kind = 0;
    Ergebnis e;
    const int fehler = posix_spawn(&kind, programm.c_str(), &aktionen, nullptr, argv.data(), umgebung);
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(aus[1]);
    ::close(fehl[1]);
    EXPECT_EQ(fehler, 0) << programm;
    // Both pipes are read as the output comes, so that a long text never blocks the child.
    pollfd offen[2] = {{aus[0], POLLIN, 0}, {fehl[0], POLLIN, 0}};
    std::string* ziel[2] = {&e.ausgabe, &e.fehler};
    for (int noch = 2; noch > 0;) {
        if (::poll(offen, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (offen[i].fd < 0 || !(offen[i].revents & (POLLIN | POLLHUP))) continue;
            char puffer[4096];
            const ssize_t n = ::read(offen[i].fd, puffer, sizeof puffer);
            if (n > 0) {
                ziel[i]->append(puffer, static_cast<size_t>(n));
            } else {
                ::close(offen[i].fd);
                offen[i].fd = -1;
                --noch;
            }
        }
    }
    int status = 0;
    if (fehler == 0 && ::waitpid(kind, &status, 0) == kind && WIFEXITED(status)) e.status = WEXITSTATUS(status);
    return e;
}

struct Programm {
    const char* name;  // as it names itself
    const char* pfad;
    const char* option;     // one of its own options, named in its help
    const char* handbuch;   // its man page in the source tree; nullptr: it has none
};

// The options a help text lists: the first word of each line "  --…".
std::vector<std::string> optionen(const std::string& hilfe) {
    std::vector<std::string> namen;
    for (std::size_t i = hilfe.find("\n  --"); i != std::string::npos; i = hilfe.find("\n  --", i + 1))
        namen.push_back(hilfe.substr(i + 3, hilfe.find(' ', i + 3) - (i + 3)));
    return namen;
}

class Programmaufruf : public testing::TestWithParam<Programm> {};

TEST_P(Programmaufruf, HilfeVersionUndUnbekannteOptionOhneAnzeige) {
    const Programm p = GetParam();
    const std::string aufruf = std::string("Aufruf: ") + p.name + " ";

    // The toolkit's own option before it does not hide the request for help.
    for (const std::vector<std::string>& argumente :
         std::vector<std::vector<std::string>>{{"--help"}, {"-platform", "xcb", "--help"}}) {
        SCOPED_TRACE(testing::PrintToString(argumente));
        const Ergebnis e = ausfuehren(p.pfad, argumente);
        EXPECT_EQ(e.status, 0) << e.fehler;
        EXPECT_EQ(e.ausgabe.rfind(aufruf, 0), 0u) << e.ausgabe;
        for (const char* option : {"--help", "--version", p.option})
            EXPECT_NE(e.ausgabe.find(std::string("\n  ") + option), std::string::npos) << option << "\n" << e.ausgabe;
        EXPECT_EQ(e.fehler, "");
        // The man page lists the same options.
        if (!p.handbuch) continue;
        std::ifstream ein(p.handbuch);
        const std::string seite((std::istreambuf_iterator<char>(ein)), {});
        const std::size_t abschnitt = seite.find(".SH OPTIONEN\n");
        ASSERT_NE(abschnitt, std::string::npos) << p.handbuch;
        for (std::string option : optionen(e.ausgabe)) {
            for (std::size_t i = 0; (i = option.find('-', i)) != std::string::npos; i += 2) option.insert(i, "\\");
            EXPECT_NE(seite.find(option, abschnitt), std::string::npos) << option << " fehlt in " << p.handbuch;
        }
    }

    const Ergebnis version = ausfuehren(p.pfad, {"--version"});
    EXPECT_EQ(version.status, 0) << version.fehler;
    EXPECT_EQ(version.ausgabe, std::string(p.name) + " 0.1.0\n");
    EXPECT_EQ(version.fehler, "");

    struct Falsch {
        std::vector<std::string> argumente;
        std::string genannt;
    };
    for (const Falsch& f : std::vector<Falsch>{{{"--gibtsnicht"}, "--gibtsnicht"},
                                               {{"-platform", "offscreen", "feld1.fd"}, "feld1.fd"}}) {
        SCOPED_TRACE(testing::PrintToString(f.argumente));
        const Ergebnis e = ausfuehren(p.pfad, f.argumente);
        EXPECT_EQ(e.status, 2) << e.fehler;
        EXPECT_EQ(e.ausgabe, "");
        EXPECT_EQ(e.fehler.rfind(std::string(p.name) + ": nicht verstanden: " + f.genannt + "\n" + aufruf, 0), 0u)
            << e.fehler;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AlleProgramme, Programmaufruf,
    testing::Values(Programm{"morvandel", PROGRAMM_MORVANDEL, "--skalierung N", HANDBUCH "/morvandel.6"},
                    Programm{"editor", PROGRAMM_EDITOR, "--version", HANDBUCH "/morvandel-editor.6"},
                    Programm{"tonarchiv", PROGRAMM_TONARCHIV, "--version", nullptr},
                    Programm{"link", PROGRAMM_LINK, "--version", nullptr}),
    [](const testing::TestParamInfo<Programm>& i) { return std::string(i.param.name); });

// The game's own values are checked before the start too.
TEST(Programmaufruf, EinFalscherWertDesSpielsEndetMit2) {
    for (const char* wert : {"0", "zwei"}) {
        const Ergebnis e = ausfuehren(PROGRAMM_MORVANDEL, {"--fenster", "--skalierung", wert});
        EXPECT_EQ(e.status, 2) << wert << "\n" << e.fehler;
        EXPECT_EQ(e.fehler.rfind(std::string("morvandel: nicht verstanden: --skalierung ") + wert + "\n", 0), 0u)
            << e.fehler;
    }
    // --ort takes two whole numbers from 0 (whether the corner lies on a screen: game/tests/fenster_test.cpp).
    for (const char* wert : {"-5,3", "12", "1,x"}) {
        const Ergebnis e = ausfuehren(PROGRAMM_MORVANDEL, {"--fenster", "--ort", wert});
        EXPECT_EQ(e.status, 2) << wert << "\n" << e.fehler;
        EXPECT_EQ(e.fehler.rfind(std::string("morvandel: nicht verstanden: --ort ") + wert + "\n", 0), 0u) << e.fehler;
    }
}

// The field and the slot of a test start are checked against the game folder before the start:
// a field without a folder, an empty slot, a cell outside the layers, a cell or slot without --feld.
TEST(Programmaufruf, EinFalscherTestortEndetMit2) {
    struct Fall {
        std::vector<std::string> argumente;
        std::string genannt;
    };
    const Fall faelle[] = {{{"--feld", "9999"}, "--feld 9999"},
                           {{"--feld", "11", "--spielstand", "4"}, "--spielstand 4"},
                           {{"--feld", "11", "--zelle", "32,3"}, "--zelle 32,3"},
                           {{"--zelle", "3,4"}, "--zelle 3,4"},
                           {{"--spielstand", "1"}, "--spielstand 1"}};
    for (const Fall& f : faelle) {
        const Ergebnis e = ausfuehren(PROGRAMM_MORVANDEL, f.argumente);
        EXPECT_EQ(e.status, 2) << f.genannt << "\n" << e.fehler;
        EXPECT_EQ(e.fehler.rfind("morvandel: nicht verstanden: " + f.genannt + "\nAufruf: morvandel ", 0), 0u) << e.fehler;
        EXPECT_EQ(e.ausgabe, "");
    }
}

}  // namespace
