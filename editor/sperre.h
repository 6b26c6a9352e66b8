#pragma once
// One editor per game folder. The lock is a QLockFile in the user's runtime
// folder ($XDG_RUNTIME_DIR, else the temporary folder), named after the game
// folder's canonical path: the world folder is data that is copied, shipped
// and kept under version control, and may be on a medium the editor cannot
// write, so nothing of the editor's own bookkeeping goes into it. A lock whose
// process no longer runs is taken over. Beside the lock the first editor
// listens on a local socket of the same name; a second one asks it there to
// bring its window forward.
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

class QLockFile;
class QLocalServer;
class QWidget;

namespace editor {

// The name of the lock and of the socket for a game folder: "morvandel-editor-"
// and a hash of its canonical path (any characters, any length).
QString sperrname(const std::filesystem::path& spielordner);
// The lock file's path.
QString sperrdatei(const std::filesystem::path& spielordner);

// The lock of a game folder held by this process, and the socket that
// answers the request to bring the window forward.
struct Sperre {
    std::unique_ptr<QLockFile> datei;
    std::unique_ptr<QLocalServer> dienst;
    // The window the request brings forward (raise, activateWindow).
    QWidget* fenster = nullptr;
    ~Sperre();
};

// Takes the lock of the game folder (also a stale one). Null when another
// running editor holds it.
std::unique_ptr<Sperre> sperre_nehmen(const std::filesystem::path& spielordner);

// Asks the editor holding the lock to bring its window forward; false when it
// could not be reached.
bool nach_vorn_bitten(const std::filesystem::path& spielordner);

// What the second editor does, chosen by the question.
enum class Zweitwahl { NachVorn, NurLesen, Abbrechen };
using Zweitfrage = std::function<Zweitwahl(const QString& frage)>;
// The question "Der Editor ist für diesen Spielordner schon offen." with the
// buttons "Nach vorn holen", "Nur lesen öffnen" and "Abbrechen".
Zweitwahl zweitfrage_stellen(const QString& frage);
inline const QString ZWEITFRAGE = QStringLiteral("Der Editor ist für diesen Spielordner schon offen.");

// The start of an editor on a game folder: the lock when it is free; else the
// question, and on "Nach vorn holen" the request to the first editor.
struct Startwahl {
    std::unique_ptr<Sperre> sperre;  // held: open for editing
    bool nur_lesen = false;          // open without the lock, every save refused
    bool beenden = false;            // nothing to open (brought forward, or cancelled)
};
Startwahl start_waehlen(const std::filesystem::path& spielordner, const Zweitfrage& frage = zweitfrage_stellen);

}  // namespace editor
