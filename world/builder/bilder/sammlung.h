#pragma once
// The list of every picture of the game folder: its file, its picture, its
// format and the size at which the game shows it. The files and the contact
// sheet are both made from this one list.
#include <QImage>
#include <QSize>
#include <string>
#include <string_view>
#include <vector>

namespace welt::bilder {

enum class Format { Ico, Gif, GifTransparent, Jpeg };

struct Bildeintrag {
    std::string datei;  // relative to the game folder, with '/'
    QImage bild;
    Format format;
    QSize gezeigt;       // the size in pixels at which the game shows it
    std::string gruppe;  // the row of the contact sheet
};

// Every picture, in a fixed order.
std::vector<Bildeintrag> alle_bilder();

// A path as the game names it (formats/welt.h, with '\') in the list's spelling, with '/'.
std::string listenpfad(std::string_view spielpfad);

// Monsters, weapons and screens, painted by their own modules.
void monster_hinzufuegen(std::vector<Bildeintrag>& liste);
void waffen_hinzufuegen(std::vector<Bildeintrag>& liste);
void bildschirme_hinzufuegen(std::vector<Bildeintrag>& liste);
void schilder_hinzufuegen(std::vector<Bildeintrag>& liste);

// The contact sheet of the list: every picture at its shown size and
// enlarged, the screens with the game's texts laid over them.
QImage kontaktbogen_malen(const std::vector<Bildeintrag>& liste);

}  // namespace welt::bilder
