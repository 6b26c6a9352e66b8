#include "world/builder/bilder/bilder.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>

#include "formats/welt.h"

#include "world/builder/bilder/besetzung.h"
#include "world/builder/bilder/kodierer.h"
#include "world/builder/bilder/sammlung.h"

namespace welt {

namespace bilder {

std::string listenpfad(std::string_view spielpfad) {
    std::string pfad(spielpfad);
    std::replace(pfad.begin(), pfad.end(), '\\', '/');
    return pfad;
}

std::vector<Bildeintrag> alle_bilder() {
    std::vector<Bildeintrag> liste;
    const QSize figur_gezeigt(27, 53);  // 400 × 800 twips
    const QSize gesicht_gezeigt(160, 160);
    // The directions in the order of formate::RICHTUNGSWOERTER.
    const Richtung richtungen[] = {Richtung::Rechts, Richtung::Links, Richtung::Hoch, Richtung::Runter};
    for (const Rolle& rolle : besetzung()) {
        const bool held = !rolle.held.empty();
        const std::string gruppe = held ? "Held " + rolle.held : "Personen";
        for (std::size_t i = 0; i < formate::RICHTUNGSWOERTER.size(); ++i) {
            const std::string_view wort = formate::RICHTUNGSWOERTER[i];
            for (int bild = 1; bild <= (held ? 3 : 1); ++bild) {
                const std::string pfad = held ? formate::heldbild_pfad(rolle.held, wort, bild)
                                              : formate::personenbild_pfad(rolle.person,
                                                                           std::string(wort) + std::to_string(bild));
                liste.push_back({listenpfad(pfad), figur_malen(rolle.figur, richtungen[i], bild), Format::Ico,
                                 figur_gezeigt, gruppe});
            }
        }
    }
    for (const Rolle& rolle : besetzung()) {
        const std::string pfad =
            rolle.held.empty() ? formate::personengesicht_pfad(rolle.person) : formate::heldgesicht_pfad(rolle.held);
        liste.push_back({listenpfad(pfad), gesicht_malen(rolle.gesicht), Format::Gif, gesicht_gezeigt, "Gesichter"});
    }
    liste.push_back({"grafiken/personen/BossMonster/gesicht.gif", boss_gesicht_malen(), Format::Gif, gesicht_gezeigt,
                     "Gesichter"});
    monster_hinzufuegen(liste);
    waffen_hinzufuegen(liste);
    schilder_hinzufuegen(liste);
    bildschirme_hinzufuegen(liste);
    return liste;
}

}  // namespace bilder

plattform::Fehler figuren_und_bildschirme_schreiben(const std::filesystem::path& spielordner,
                                                     const std::filesystem::path& kontaktbogen, std::string& meldung) {
    using namespace bilder;
    std::vector<Bildeintrag> liste = alle_bilder();
    for (Bildeintrag& e : liste) {
        std::vector<std::uint8_t> bytes;
        switch (e.format) {
        case Format::Ico: bytes = ico_kodieren(e.bild); break;
        case Format::Gif: bytes = gif_kodieren(e.bild, false); break;
        case Format::GifTransparent: bytes = gif_kodieren(e.bild, true); break;
        case Format::Jpeg: bytes = jpeg_kodieren(e.bild); break;
        }
        if (auto f = bild_ablegen(spielordner, e.datei, bytes, meldung)) return f;
        // The contact sheet shows the file as the game will read it back.
        static const char* const lesarten[] = {"ico", "gif", "gif", "jpeg"};
        QImage gelesen;
        if (!gelesen.loadFromData(bytes.data(), static_cast<int>(bytes.size()), lesarten[static_cast<int>(e.format)])) {
            meldung = "Bild nicht lesbar: " + e.datei;
            return plattform::FEHLER_BILD_UNLESBAR;
        }
        e.bild = gelesen;
    }
    if (!kontaktbogen.empty()) {
        const QImage bogen = kontaktbogen_malen(liste);
        QByteArray daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        QImageWriter schreiber(&puffer, "png");
        schreiber.setQuality(80);  // light compression: the sheet is large and only for looking at
        if (!schreiber.write(bogen)) {
            meldung = "Kontaktbogen nicht gemalt";
            return plattform::FEHLER_PFAD_FEHLT;
        }
        const std::vector<std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(daten.constData()),
                                              reinterpret_cast<const std::uint8_t*>(daten.constData()) + daten.size());
        if (auto f = bild_ablegen(kontaktbogen.parent_path(), kontaktbogen.filename().string(), bytes, meldung))
            return f;
    }
    return {};
}

}  // namespace welt
