#pragma once
// One resolver for every path of every program. The programs and the world's
// files write paths with backslashes (sometimes forward slashes) and in mixed
// letter case; each folder and file name is matched without regard to case,
// inside the game folder only.
#include <filesystem>
#include <optional>
#include <string_view>

namespace plattform {

// Resolves `pfad` to an existing entry inside `wurzel` (the game folder).
// `pfad` may use '\' and '/', "." and ".."; it is taken relative to `von` (a
// folder inside `wurzel`, relative to it or absolute; empty means `wurzel`).
// A leading separator is ignored (a path may be written as folder + "\x"). An
// absolute `pfad` must lie inside `wurzel`. Each name is matched exactly
// first, then without regard to case. Returns nothing when an entry is
// missing or the path climbs out of `wurzel`.
std::optional<std::filesystem::path> pfad_finden(const std::filesystem::path& wurzel, std::string_view pfad,
                                                 const std::filesystem::path& von = {});

// For a file to be written: every folder of the path must exist and is
// matched as above; the last name is matched when it exists and otherwise
// kept as given. Nothing when a folder is missing or the path escapes.
std::optional<std::filesystem::path> pfad_zum_schreiben(const std::filesystem::path& wurzel,
                                                        std::string_view pfad,
                                                        const std::filesystem::path& von = {});

// True when the path names a file that can be opened for reading. An empty
// file exists; a folder does not.
bool FileExist(const std::filesystem::path& wurzel, std::string_view pfad,
               const std::filesystem::path& von = {});
bool FileExist(const std::filesystem::path& datei);

}  // namespace plattform
