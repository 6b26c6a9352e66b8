#include "world/builder/bilder/bilder.h"

#include <QBuffer>
#include <QImageWriter>

#include "world/builder/bilder/besetzung.h"
#include "world/builder/bilder/kodierer.h"
#include "world/builder/bilder/sammlung.h"

namespace welt {

namespace bilder {

std::vector<Bildeintrag> alle_bilder() {
    std::vector<Bildeintrag> liste;
    const QSize figur_gezeigt(27, 53);  // 400 × 800 twips
    const QSize gesicht_gezeigt(160, 160);
    struct Blick {
        Richtung r;
        const char* name;
    };
    const Blick blicke[] = {{Richtung::Rechts, "rechts"}, {Richtung::Links, "links"}, {Richtung::Hoch, "hoch"},
                            {Richtung::Runter, "runter"}};
    for (const Rolle& rolle : besetzung()) {
        const bool held = rolle.ordner.rfind("held/", 0) == 0;
        const std::string ordner = "grafiken/personen/" + rolle.ordner + "/";
        const std::string gruppe = held ? "Held " + rolle.ordner.substr(5) : "Personen";
        for (const Blick& b : blicke)
            for (int bild = 1; bild <= (held ? 3 : 1); ++bild)
                liste.push_back({ordner + b.name + std::to_string(bild) + ".ico", figur_malen(rolle.figur, b.r, bild),
                                 Format::Ico, figur_gezeigt, gruppe});
    }
    for (const Rolle& rolle : besetzung())
        liste.push_back({"grafiken/personen/" + rolle.ordner + "/gesicht.gif", gesicht_malen(rolle.gesicht), Format::Gif,
                         gesicht_gezeigt, "Gesichter"});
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
