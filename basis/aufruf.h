#pragma once
// The command line every program of the game shares: `--help` and
// `--version` answer on stdout and end with 0, an argument the program does
// not know prints the usage on stderr and ends with 2. All of it is decided
// before the toolkit starts, so that it works without a display.
#include <optional>
#include <string>
#include <vector>

namespace plattform {

// Status of a program that ended because of its command line (as usual for a wrong call).
inline constexpr int AUFRUF_FALSCH = 2;

struct Aufrufoption {
    std::string name;          // "--fenster"
    std::string wert;          // the value's placeholder ("N"); empty for an option without one
    std::string beschreibung;  // German, one line
};

struct Aufrufbeschreibung {
    std::string programm;  // the command's name in the usage line
    std::string zweck;     // one German sentence
    std::vector<Aufrufoption> optionen;  // the program's own; --help and --version come with every program
};

// The usage: the line "Aufruf: …", the purpose and every option, each line ending in '\n'.
std::string aufruf_hilfe(const Aufrufbeschreibung& b);

// "<programm> <package version>\n".
std::string aufruf_version(const std::string& programm);

// The arguments after the program name without the toolkit's own (-platform
// NAME, -style=NAME and the like), which the toolkit takes out itself.
std::vector<std::string> eigene_argumente(int argc, char** argv);

struct Aufrufantwort {
    int status = 0;
    std::string ausgabe;  // for stdout
    std::string fehler;   // for stderr
};

// What a command line answers before the program starts: --help or --version
// (wherever they stand), or, with `unbekannt` not empty, the arguments not
// understood and the usage. Nothing when the program is to start.
std::optional<Aufrufantwort> aufruf_antwort(const Aufrufbeschreibung& b, const std::vector<std::string>& eigene,
                                            const std::vector<std::string>& unbekannt);

// For a program without options of its own: every argument but --help and --version is unknown.
std::optional<Aufrufantwort> aufruf_antwort(const Aufrufbeschreibung& b, const std::vector<std::string>& eigene);

// Prints the answer and gives its status.
int aufruf_beenden(const Aufrufantwort& a);

}  // namespace plattform
