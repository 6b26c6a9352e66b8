#pragma once
// The launcher link: starts the field editor Spielfeld/editor/editor that lies
// below the launcher's own folder (the game folder) and ends at once.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace starter {

// The editor program, relative to the game folder; each name is matched
// without regard to case.
inline constexpr std::string_view EDITOR_PROGRAMM = "Spielfeld/editor/editor";

// Starts `programm` detached with `arbeitsordner` as its working folder and no
// arguments, without waiting for it. On failure false, `grund` says why.
using Starten = std::function<bool(const std::filesystem::path& programm,
                                   const std::filesystem::path& arbeitsordner, std::string& grund)>;

// The system's start service (QProcess::startDetached).
bool detached_starten(const std::filesystem::path& programm, const std::filesystem::path& arbeitsordner,
                      std::string& grund);

// Finds the editor inside `spielordner` and starts it in its own folder.
// When it is missing, not an executable file, or the start fails: false, and
// `fehler` names the path and the reason (German, for the message box).
bool editor_starten(const std::filesystem::path& spielordner, std::string& fehler,
                    const Starten& starten = detached_starten);

// What the program does: start the editor; on failure show one message.
// Returns the exit code: 0 when the editor was started, 1 otherwise.
struct Dienste {
    Starten starten = detached_starten;
    std::function<void(const std::string& text)> melden;
};
int link_ausfuehren(const std::filesystem::path& spielordner, const Dienste& dienste);

}  // namespace starter
