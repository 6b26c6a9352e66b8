#include "world/builder/pruefer.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "formats/intro.h"
#include "formats/monster.h"
#include "formats/musikdb.h"
#include "formats/smf.h"
#include "formats/text.h"
#include "formats/welt.h"
#include "formats/weltregeln.h"
#include "oberflaeche/elemente.h"
#include "basis/dateien.h"
#include "basis/pfade.h"

namespace welt {

namespace {

namespace fs = std::filesystem;

// What a reader gives for a file that `finde` may not have found: nothing
// found reads as a missing file (53).
template <typename Leser>
auto gefunden_lesen(const std::optional<fs::path>& p, Leser lesen) -> decltype(lesen(*p)) {
    if (!p) return {{}, plattform::FEHLER_DATEI_FEHLT};
    return lesen(*p);
}

plattform::Ergebnis<std::vector<std::uint8_t>> bytes_lesen(const fs::path& p) { return plattform::datei_lesen(p); }

class Pruefer {
public:
    Pruefer(const fs::path& ordner, bool pflicht)
        : ordner_(ordner), pflicht_(pflicht), schrift_(oberflaeche::fensterschrift()) {}

    Pruefbericht lauf() {
        std::vector<formate::Befund> ordner;
        welt_ = formate::welt_lesen(ordner_, &ordner);
        for (const formate::Befund& b : ordner) verstoss(formate::befund_text(b));
        // Without the media duty a missing tune is a hint of medien_pruefen, not a problem of its field.
        if (!pflicht_)
            for (auto& [n, f] : welt_) f.musik_gesucht = false;
        intro_pruefen();
        monster_pruefen();
        musikdb_pruefen();
        medien_pruefen();
        bilder_pruefen();
        const formate::Weltbefunde w = formate::welt_befunde(welt_, [this](const std::string& text) {
            return oberflaeche::textbreite(QString::fromStdString(text), schrift_);
        });
        for (const formate::Befund& b : w.befunde) verstoss(formate::befund_text(b));
        staerken_pruefen();
        b_.felder = static_cast<int>(welt_.size());
        b_.erreichbare_felder = w.erreichbare_felder;
        return b_;
    }

private:
    void verstoss(const std::string& s) { b_.verstoesse.push_back(s); }

    std::optional<fs::path> finde(const std::string& pfad) { return plattform::pfad_finden(ordner_, pfad); }

    // Every field's picture: a JPEG of 800 x 600.
    void bilder_pruefen() {
        for (const auto& [n, f] : welt_) {
            const auto jpg = finde(formate::felddatei(n, ".jpg"));
            QImage bild;
            if (!jpg) {
                verstoss("Feld " + std::to_string(n) + ": feld" + std::to_string(n) + ".jpg fehlt");
            } else if (!bild.load(QString::fromStdString(jpg->string()), "JPG") || bild.width() != 800 ||
                       bild.height() != 600) {
                verstoss("Feld " + std::to_string(n) + ": feld" + std::to_string(n) + ".jpg ist kein JPEG von 800 x 600");
            }
        }
    }

    void intro_pruefen() {
        const auto [z, fehler] = gefunden_lesen(finde(std::string(formate::INTRODATEI)), formate::intro_lesen);
        if (fehler) {
            verstoss(std::string(formate::INTRODATEI) + " fehlt");
            return;
        }
        if (z.size() != 19) verstoss("Introtext.dat hat " + std::to_string(z.size()) + " Zeilen statt 19");
        if (z.size() >= 5 && (z[4].empty() || z[4].back() != ' '))
            verstoss("Introtext.dat: Zeile 5 endet nicht mit einem Leerzeichen");
    }

    void monster_pruefen() {
        for (std::string_view name : formate::MONSTERARTEN) {
            const std::string pfad = formate::monsterwerte_pfad(name);
            const auto p = finde(pfad);
            if (!p) {
                verstoss(pfad + " fehlt");
                continue;
            }
            const auto [l, fehler] = formate::monsterwerte_lesen(*p);
            if (fehler || l.fehlerhaft) verstoss(pfad + " ist fehlerhaft");
            if (l.werte.Name.empty()) verstoss(pfad + ": Name fehlt");
            if (l.werte.HP <= 0) verstoss(pfad + ": HP muss größer als 0 sein");
            if (l.werte.Waffe < 0 || l.werte.Waffe > 4) verstoss(pfad + ": Waffe außerhalb 0-4");
            staerken_[std::string(name)] = l.werte.Staerke + l.werte.Schild + l.werte.HP;
        }
    }

    void musikdb_pruefen() {
        const auto [bytes, fehler] = gefunden_lesen(finde(std::string(formate::MUSIKDATENBANK)), bytes_lesen);
        if (fehler) {
            verstoss(std::string(formate::MUSIKDATENBANK) + " fehlt");
            return;
        }
        constexpr int eintraege = static_cast<int>(formate::MUSIKDATEIEN.size());
        if (bytes.size() != static_cast<std::size_t>(eintraege * formate::MUSIKEINTRAG_BYTES))
            verstoss("musikdaten.dtb hat " + std::to_string(bytes.size()) + " Bytes statt 988");
        for (int nr = 1; nr <= eintraege; ++nr) {
            const formate::Musikeintrag e = formate::musikeintrag_aus_datei(bytes, nr).wert;  // fails only for nr below 1
            if (e.Titel.empty() || e.Aus.empty())
                verstoss("musikdaten.dtb: Eintrag " + std::to_string(nr) + " ohne Titel oder Werk");
            if (e.Laenge <= 0) verstoss("musikdaten.dtb: Eintrag " + std::to_string(nr) + " ohne Länge");
            if (pflicht_) laenge_pruefen(nr, e.Laenge);
        }
    }

    // The jukebox shows the length of record nr; it must be that of tune nr, in whole seconds.
    void laenge_pruefen(int nr, int laenge) {
        const std::string pfad = formate::musik_pfad(formate::musikdatei(nr));
        const auto [b, lesefehler] = gefunden_lesen(finde(pfad), bytes_lesen);
        if (lesefehler) return;  // reported as missing by medien_pruefen
        const auto [m, fehler] = formate::smf_lesen(b);
        if (fehler) {
            verstoss(pfad + " ist kein lesbares MIDI");
            return;
        }
        const long long sekunden = formate::runden_gerade(formate::laenge_sekunden(m));
        if (sekunden != laenge)
            verstoss("musikdaten.dtb: Eintrag " + std::to_string(nr) + " hat die Länge " + std::to_string(laenge) +
                     ", " + pfad + " dauert " + std::to_string(sekunden) + " s");
    }

    void medium(const std::string& pfad, bool bild) {
        const auto p = finde(pfad);
        if (!p) {
            if (pflicht_) verstoss(pfad + " fehlt");
            else b_.hinweise.push_back(pfad + " fehlt (noch nicht Pflicht)");
            return;
        }
        if (bild) {
            QImage i;
            if (!i.load(QString::fromStdString(p->string()))) verstoss(pfad + " ist kein lesbares Bild");
        } else {
            const auto b = plattform::datei_lesen(*p).wert;  // an unreadable file is empty and is reported below
            const bool midi = b.size() >= 4 && b[0] == 'M' && b[1] == 'T' && b[2] == 'h' && b[3] == 'd';
            const bool wav = b.size() >= 12 && b[0] == 'R' && b[1] == 'I' && b[2] == 'F' && b[3] == 'F';
            if (!midi && !wav) verstoss(pfad + " ist weder MIDI noch WAV");
        }
    }

    void medien_pruefen() {
        for (std::string_view t : formate::MUSIKDATEIEN) medium(formate::musik_pfad(t), false);
        for (std::string_view t : formate::PIANOSTUECKE) medium(formate::piano_pfad(t), false);
        for (std::string_view b : formate::SCHILDBILDER) medium(std::string(b), true);
        for (std::string_view b : formate::BILDSCHIRMBILDER) medium(std::string(b), true);
        for (std::string_view w : formate::WAFFENBILDER) medium(std::string(w), true);
        for (std::string_view m : formate::MONSTERARTEN) medium(formate::monsterbild_pfad(m), true);
        for (std::string_view k : formate::KLANGDATEIEN) medium(formate::klang_pfad(k), false);
        for (int code = 1; code <= formate::LETZTE_PERSON; ++code) {
            medium(formate::personengesicht_pfad(code), true);
            if (code >= formate::PERSON_OHNE_BILD) continue;
            for (std::string_view bild : formate::STEHBILDER) medium(formate::personenbild_pfad(code, bild), true);
        }
        for (const char* s : {"M", "W"}) {
            medium(formate::heldgesicht_pfad(s), true);
            for (std::string_view wort : formate::RICHTUNGSWOERTER)
                for (int k = 1; k <= 3; ++k) medium(formate::heldbild_pfad(s, wort, k), true);
        }
    }

    // The first monster kind ("Bee") is the first monster of every field: the
    // weakest of all, in a world with all nine main fields.
    void staerken_pruefen() {
        for (int n : {11, 12, 13, 21, 22, 23, 31, 32, 33})
            if (!welt_.count(n)) return;
        const std::string erste(formate::MONSTERARTEN[0]);
        if (staerken_.size() == formate::MONSTERARTEN.size())
            for (const auto& [name, s] : staerken_)
                if (name != erste && s <= staerken_.at(erste))
                    verstoss("Welt: " + erste + " (Stärke+Schild+HP " + std::to_string(staerken_.at(erste)) +
                             ") ist nicht schwächer als " + name + " (" + std::to_string(s) + ")");
    }

    fs::path ordner_;
    bool pflicht_;
    QFont schrift_;  // the font the game draws signs and dialogs in
    Pruefbericht b_;
    formate::Welt welt_;
    std::map<std::string, int> staerken_;  // Staerke + Schild + HP of each monster
};

}  // namespace

Pruefbericht welt_pruefen(const fs::path& spielordner, bool pflicht_medien) {
    return Pruefer(spielordner, pflicht_medien).lauf();
}

}  // namespace welt
