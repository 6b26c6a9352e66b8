#pragma once
// An installed game keeps its programs apart from its game folder, since
// programs may not lie among the shared data: the four programs lie in a tree
// of their own (<prefix>/lib/morvandel, laid out like the game folder), the
// game folder is <prefix>/share/morvandel. The root of the programs' tree
// holds the file INSTALLATIONSMARKE; its first line names the game folder,
// relative to that root.
#include <filesystem>
#include <string_view>

namespace plattform {

inline constexpr std::string_view INSTALLATIONSMARKE = "morvandel-spielordner";

struct Programmort {
    // The folder the program takes as its own: every path it uses starts there.
    std::filesystem::path ordner;
    bool installiert = false;  // the game folder was found through the mark
};

// `eigener_ordner` is the folder of the program file, `tiefe` how many folders
// it lies below the root of its tree: 0 for morvandel and link, 2 for
// Spielfeld/editor/editor and Musik/tonarchiv/tonarchiv. With the mark at that
// root the same place in the game folder it names; without one, or when that
// game folder is missing, the program's own folder.
Programmort programmort(const std::filesystem::path& eigener_ordner, int tiefe);

}  // namespace plattform
