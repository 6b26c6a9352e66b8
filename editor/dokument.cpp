#include "editor/dokument.h"

#include <QUndoStack>
#include <utility>

namespace editor {

namespace {

int nummer_von(int zeile, int spalte) { return zeile * formate::FELD_SPALTEN + spalte + 1; }
int zeile_von(int n) { return (n - 1) / formate::FELD_SPALTEN; }
int spalte_von(int n) { return (n - 1) % formate::FELD_SPALTEN; }

std::uint8_t& zelle_im_speicher(Felddokument& d, int ebene, int n) {
    return d.felddaten[static_cast<std::size_t>(ebene - 1)][static_cast<std::size_t>(zeile_von(n))]
                      [static_cast<std::size_t>(spalte_von(n))];
}

void zellen_anwenden(Felddokument& d, const std::vector<Aenderung>& schritt, bool zurueck) {
    if (schritt.empty()) return;
    std::vector<int> zellen;
    zellen.reserve(schritt.size());
    for (const Aenderung& a : schritt) {
        const int n = nummer_von(a.zeile, a.spalte);
        zelle_im_speicher(d, a.ebene, n) = zurueck ? a.vorher : a.nachher;
        zellen.push_back(n);
    }
    if (d.bei_zellen) d.bei_zellen(schritt.front().ebene, zellen);
}

void monster_anwenden(Felddokument& d, std::uint8_t w) {
    d.monsterwert = w;
    if (d.bei_monsterlevel) d.bei_monsterlevel();
}

class Zellschritt : public QUndoCommand {
public:
    Zellschritt(Felddokument& d, std::vector<Aenderung> schritt) : d_(d), schritt_(std::move(schritt)) {}
    void redo() override { zellen_anwenden(d_, schritt_, false); }
    void undo() override { zellen_anwenden(d_, schritt_, true); }

private:
    Felddokument& d_;
    std::vector<Aenderung> schritt_;
};

class Monsterschritt : public QUndoCommand {
public:
    Monsterschritt(Felddokument& d, std::uint8_t vorher, std::uint8_t nachher)
        : d_(d), vorher_(vorher), nachher_(nachher), speicherung_(d.speicherungen) {}
    void redo() override { monster_anwenden(d_, nachher_); }
    void undo() override { monster_anwenden(d_, vorher_); }
    int id() const override { return 1; }
    // Moves of the bar one after another are one step; one that ends where it began is none.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* n = static_cast<const Monsterschritt*>(other);
        if (n->speicherung_ != speicherung_) return false;
        nachher_ = n->nachher_;
        setObsolete(vorher_ == nachher_);
        return true;
    }

private:
    Felddokument& d_;
    std::uint8_t vorher_, nachher_;
    int speicherung_;
};

class Musikschritt : public QUndoCommand {
public:
    Musikschritt(Felddokument& d, std::uint8_t vorher, std::uint8_t nachher) : d_(d), vorher_(vorher), nachher_(nachher) {}
    void redo() override { d_.musiknummer = nachher_; }
    void undo() override { d_.musiknummer = vorher_; }

private:
    Felddokument& d_;
    std::uint8_t vorher_, nachher_;
};

}  // namespace

Felddokument::Felddokument() : stapel(std::make_unique<QUndoStack>()) {}

Felddokument::~Felddokument() = default;

void feld_uebernehmen(Felddokument& d, const formate::Felddatei& datei, plattform::Fehler lesefehler) {
    d.stapel->clear();
    d.lesefehler = lesefehler;
    d.felddaten = datei.layer;
    d.musiknummer = datei.Musiknummer;
    d.gespeichert = datei;
    d.speicherungen = 0;
    d.feld_da = true;
    monster_anwenden(d, datei.Monsterlevel);
}

int zelle(const Felddokument& d, int ebene, int n) {
    return d.felddaten[static_cast<std::size_t>(ebene - 1)][static_cast<std::size_t>(zeile_von(n))]
                      [static_cast<std::size_t>(spalte_von(n))];
}

void zellen_aendern(Felddokument& d, std::vector<Aenderung> schritt) {
    if (schritt.empty()) return;
    d.stapel->push(new Zellschritt(d, std::move(schritt)));
}

void ziffern_umwandeln(Felddokument& d, int ebene, int von, int nach) {
    std::vector<Aenderung> schritt;
    if (von != nach)
        for (int n = 1; n <= ZELLEN; ++n)
            if (zelle(d, ebene, n) == von)
                schritt.push_back({ebene, zeile_von(n), spalte_von(n), static_cast<std::uint8_t>(von),
                                   static_cast<std::uint8_t>(nach)});
    zellen_aendern(d, std::move(schritt));
}

void musik_aendern(Felddokument& d, int musik) {
    const auto neu = static_cast<std::uint8_t>(musik);
    if (neu != d.musiknummer) d.stapel->push(new Musikschritt(d, d.musiknummer, neu));
}

void monster_aendern(Felddokument& d, int wert) {
    const auto neu = static_cast<std::uint8_t>(wert);
    if (neu != d.monsterwert) d.stapel->push(new Monsterschritt(d, d.monsterwert, neu));
}

std::uint8_t monsterlevel(const Felddokument& d) { return d.monsterwert; }

bool geaendert(const Felddokument& d) {
    return d.feld_da && (d.felddaten != d.gespeichert.layer || d.monsterwert != d.gespeichert.Monsterlevel ||
                         d.musiknummer != d.gespeichert.Musiknummer);
}

plattform::Fehler teile_schreiben(Felddokument& d, const std::filesystem::path& datei,
                                  const std::array<bool, 4>& ebenen, bool musik) {
    formate::Felddatei feld;
    feld.layer = d.felddaten;
    feld.Musiknummer = d.musiknummer;
    feld.Monsterlevel = monsterlevel(d);
    if (d.lesefehler) {
        if (auto f = formate::feld_schreiben(datei, feld)) return f;
        d.lesefehler = {};
        d.gespeichert = feld;  // the whole file is what the layers hold now
    } else {
        formate::Feldteile teile;
        teile.layer = ebenen;
        teile.musiknummer = musik;
        if (auto f = formate::feld_aendern(datei, feld, teile)) return f;
        for (std::size_t l = 0; l < 4; ++l)
            if (ebenen[l]) d.gespeichert.layer[l] = feld.layer[l];
        if (musik) d.gespeichert.Musiknummer = feld.Musiknummer;
        d.gespeichert.Monsterlevel = feld.Monsterlevel;
    }
    // Steps before a save are never merged with those after it.
    ++d.speicherungen;
    if (!geaendert(d)) d.stapel->setClean();
    return {};
}

void rueckgaengig_machen(Felddokument& d) { d.stapel->undo(); }

void wiederholen_machen(Felddokument& d) { d.stapel->redo(); }

}  // namespace editor
