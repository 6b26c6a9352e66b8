#pragma once
// The watch of a game started with --feld: the folder of the field the hero
// stands on is watched (the folder, not its files: a save replaces a file by
// renaming, which would end a watch on the file), and a change reads the field
// again a moment later, the hero keeping his place. Signs and dialogs are read
// when they open, so an open one keeps its text and shows the new one next time.
#include <QFileSystemWatcher>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/zeit/zeitgeber.h"

namespace spiel {

struct Spiel;

// The field is read this long after the last change in its folder: a save
// writes a temporary file and renames it, each a change.
constexpr int NACHLADEN_MS = 100;
// A field that cannot be read is tried again this often (a file being made
// by hand may be short for a moment) before the notice says why.
constexpr int NACHLADEN_VERSUCHE = 5;

class Feldwache {
public:
    explicit Feldwache(Spiel& s);
    QFileSystemWatcher waechter;
    plattform::Zeitgeber verzoegerung;      // single shot, NACHLADEN_MS
    std::optional<std::int16_t> feld;       // the field whose folder is watched
    std::filesystem::path ordner;
    int fehlversuche = 0;
    int nachgeladen = 0;                    // fields read again so far
};

// Makes the watch of a game started with --feld (s.testort), on the field in memory.
void feldwache_anlegen(Spiel& s);
// The watch moves to the folder of the field in memory (after a change of field).
void feldwache_folgen(Spiel& s);
// Reads the watched field again and shows it: layers, picture, persons, the
// hidden monsters when their layer or level changed, the tune. A failure keeps
// the field shown and is tried again; after NACHLADEN_VERSUCHE the notice shows it.
void feld_nachladen(Spiel& s);

}  // namespace spiel
