// weltbauer <quelle> <spielordner> <kontaktbogen-felder.png> <kontaktbogen-figuren.png>
// Turns the world source into the game folder: field files, field pictures,
// sign texts, dialogs, the intro, the monster stats and the music database,
// and calls the painters of figures and the composer of tunes.
#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <future>
#include <span>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/intro.h"
#include "formats/monster.h"
#include "formats/musikdb.h"
#include "formats/schild.h"
#include "formats/welt.h"
#include "basis/dateien.h"
#include "basis/fehler.h"
#include "oberflaeche/bild.h"
#include "world/builder/bilder/bilder.h"
#include "world/builder/feldmaler.h"
#include "world/builder/musik/musik.h"
#include "world/builder/quelle.h"

namespace fs = std::filesystem;

namespace {

int fehler(const std::string& text, plattform::Fehler f) {
    std::fprintf(stderr, "weltbauer: %s (Fehler %d)\n", text.c_str(), f.nummer());
    return 1;
}

// A path as the game names it (formats/welt.h, with '\\') below the game folder.
fs::path im_spielordner(const fs::path& spiel, std::string_view pfad) {
    std::string p(pfad);
    std::replace(p.begin(), p.end(), '\\', '/');
    return spiel / p;
}

bool ordner(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    return fs::is_directory(p);
}

// The field pictures as the game and the editor write them; a picture that
// cannot be encoded is reported as before, as a path that cannot be written.
plattform::Fehler feldbild_schreiben(const fs::path& datei, const QImage& bild) {
    const plattform::Fehler f = oberflaeche::jpeg_schreiben(datei, bild);
    return f == plattform::FEHLER_BILD_UNLESBAR ? plattform::Fehler(plattform::FEHLER_PFAD_FEHLT) : f;
}

plattform::Fehler png_schreiben(const fs::path& datei, const QImage& bild) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG")) return plattform::FEHLER_PFAD_FEHLT;
    const auto* b = reinterpret_cast<const std::uint8_t*>(daten.constData());
    return plattform::datei_ersetzen(datei, std::span<const std::uint8_t>(b, static_cast<std::size_t>(daten.size())));
}

// Every text must fit its window in the game's font (Comic Neue 20.25 pt
// bold, 27 pixels): sign lines 5295 twips (353 px), dialog lines the width
// of the choice mark, 8895 twips (593 px). Without the font the characters
// are counted (25 and 45).
plattform::Fehler texte_pruefen(const welt::Weltquelle& w, std::string& meldung) {
    QFont schrift("Comic Neue");
    schrift.setPixelSize(27);
    schrift.setBold(true);
    const bool gemessen = QFontInfo(schrift).family() == "Comic Neue";
    const QFontMetricsF m(schrift);
    auto passt = [&](const std::string& z, double pixel, int zeichen) {
        if (welt::zeichen_zaehlen(z) > zeichen) return false;
        return !gemessen || m.horizontalAdvance(QString::fromStdString(z)) <= pixel;
    };
    for (const welt::Feldquelle& f : w.felder) {
        for (int e = 0; e < 5; ++e)
            if (f.schilder[e])
                for (const std::string& z : f.schilder[e]->zeilen)
                    if (!passt(z, 5295.0 / 15.0, 25)) {
                        meldung = f.datei.filename().string() + ": Schildzeile zu breit: \"" + z + "\"";
                        return plattform::FEHLER_INDEX;
                    }
        for (int p = 0; p < 9; ++p)
            if (f.personen[p])
                for (const auto& g : f.personen[p]->gruppen)
                    for (const std::string& z : g)
                        if (!passt(z, 8895.0 / 15.0, 45)) {
                            meldung = f.datei.filename().string() + ": Dialogzeile zu breit: \"" + z + "\"";
                            return plattform::FEHLER_INDEX;
                        }
    }
    // The intro in 36 pt bold (48 pixels) on a label of 11775 twips (785 px);
    // line 5 is shown with the longer of the two phrases.
    QFont gross = schrift;
    gross.setPixelSize(48);
    const QFontMetricsF mg(gross);
    for (std::size_t i = 0; i < w.intro.size(); ++i) {
        const std::string z = i == 4 ? w.intro[i] + "eine junge Heldin" : w.intro[i];
        if (gemessen && mg.horizontalAdvance(QString::fromStdString(z)) > 11775.0 / 15.0) {
            meldung = "intro.txt: Zeile " + std::to_string(i + 1) + " zu breit: \"" + z + "\"";
            return plattform::FEHLER_INDEX;
        }
    }
    for (const welt::Musikquelle& q : w.musik)
        if (welt::zeichen_zaehlen(q.titel) > 25 || welt::zeichen_zaehlen(q.aus) > 25) {
            meldung = "musik.txt: Titel oder Werk laenger als 25 Zeichen: " + q.titel;
            return plattform::FEHLER_INDEX;
        }
    return {};
}

// A field folder Spielfeld/<n> whose field is no longer in the source (left
// by an earlier build) is removed: the game and the checks would take it for
// part of the world.
plattform::Fehler alte_felder_entfernen(const fs::path& spielfeld, const welt::Weltquelle& w, std::string& meldung) {
    std::vector<fs::path> alt;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(spielfeld, ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_directory() || name.empty() || name.size() > 9 ||
            !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int n = std::stoi(name);
        const bool in_quelle = std::any_of(w.felder.begin(), w.felder.end(), [&](const welt::Feldquelle& f) {
            return f.nummer == n && std::to_string(n) == name;
        });
        if (!in_quelle) alt.push_back(e.path());
    }
    if (ec) {
        meldung = "Ordner " + spielfeld.string() + " nicht lesbar";
        return plattform::FEHLER_PFAD_FEHLT;
    }
    for (const fs::path& p : alt) {
        fs::remove_all(p, ec);
        if (ec) {
            meldung = "alter Feldordner " + p.string() + " nicht entfernbar";
            return plattform::FEHLER_PFAD_FEHLT;
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "Aufruf: weltbauer <quelle> <spielordner> <kontaktbogen-felder.png> <kontaktbogen-figuren.png>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const fs::path welt_ordner = argv[1];  // world/: the source below quelle/, the music below musik/
    const fs::path spiel = argv[2];
    const fs::path bogen_felder = argv[3];
    const fs::path bogen_figuren = argv[4];

    auto [gelesen, lesefehler] = welt::welt_lesen(welt_ordner / "quelle");
    if (lesefehler) return fehler(gelesen.meldung, lesefehler);
    const welt::Weltquelle& w = gelesen.welt;
    std::string meldung;
    if (auto f = texte_pruefen(w, meldung)) return fehler(meldung, f);

    for (const fs::path& o : {spiel / "Spielfeld", spiel / "grafiken" / "Monster", spiel / "Musik"})
        if (!ordner(o)) return fehler("Ordner " + o.string() + " nicht anlegbar", plattform::FEHLER_PFAD_FEHLT);
    if (auto e = alte_felder_entfernen(spiel / "Spielfeld", w, meldung)) return fehler(meldung, e);

    // Fields. The pictures are painted side by side; each depends on its own source only.
    std::vector<std::future<QImage>> gemalt;
    for (const welt::Feldquelle& f : w.felder)
        gemalt.push_back(std::async(std::launch::async, [&f] { return welt::feld_malen(f); }));
    std::vector<std::pair<int, QImage>> bilder;
    std::size_t index = 0;
    for (const welt::Feldquelle& f : w.felder) {
        const std::string n = std::to_string(f.nummer);
        const fs::path o = im_spielordner(spiel, formate::feldordner(f.nummer));
        if (!ordner(o)) return fehler("Ordner " + o.string() + " nicht anlegbar", plattform::FEHLER_PFAD_FEHLT);
        auto datei = [&](std::string_view endung) {
            return im_spielordner(spiel, formate::felddatei(f.nummer, endung));
        };
        if (auto e = formate::feld_schreiben(datei(".fd"), welt::feld_ableiten(f)))
            return fehler("feld" + n + ".fd", e);
        if (auto e = formate::schilder_schreiben(datei(".txts"), welt::schilder_ableiten(f)))
            return fehler("feld" + n + ".txts", e);
        if (auto e = formate::dialoge_schreiben(datei(".txtd"), welt::dialoge_ableiten(f)))
            return fehler("feld" + n + ".txtd", e);
        QImage bild = gemalt[index++].get();
        if (auto e = feldbild_schreiben(datei(".jpg"), bild)) return fehler("feld" + n + ".jpg", e);
        bilder.emplace_back(f.nummer, std::move(bild));
    }
    if (auto e = png_schreiben(bogen_felder, welt::kontaktbogen_malen(bilder, w.felder)))
        return fehler(bogen_felder.string(), e);

    // Intro.
    if (auto e = formate::intro_schreiben(im_spielordner(spiel, formate::INTRODATEI), w.intro))
        return fehler("Introtext.dat", e);

    // Monsters.
    for (const welt::Monsterquelle& m : w.monster)
        if (auto e = formate::monsterwerte_schreiben(spiel / "grafiken" / "Monster" / (m.datei + ".stats"), m.werte))
            return fehler(m.datei + ".stats", e);

    // Pictures of figures and screens, and the tunes.
    if (auto e = welt::figuren_und_bildschirme_schreiben(spiel, bogen_figuren, meldung))
        return fehler("Figuren: " + meldung, e);
    welt::Musikergebnis musik;
    if (auto e = welt::musik_schreiben(welt_ordner, spiel, musik, meldung)) return fehler("Musik: " + meldung, e);

    // Music database: the lengths of the composed tunes. A tune of no length
    // would show 0:00 in the jukebox and is an error of its source.
    std::vector<std::uint8_t> db;
    for (std::size_t i = 0; i < formate::MUSIKDATEIEN.size(); ++i) {
        formate::Musikeintrag e;
        e.Titel = w.musik[i].titel;
        e.Aus = w.musik[i].aus;
        const int laenge = musik.laengen[i];
        if (laenge <= 0)
            return fehler("Musik: " + std::string(formate::MUSIKDATEIEN[i]) + " hat die Laenge 0",
                          plattform::FEHLER_INDEX);
        e.Laenge = static_cast<std::int16_t>(std::clamp(laenge, 0, 32767));
        const auto bytes = formate::musikeintrag_zu_bytes(e);
        db.insert(db.end(), bytes.begin(), bytes.end());
    }
    if (auto e = plattform::datei_ersetzen(im_spielordner(spiel, formate::MUSIKDATENBANK), db))
        return fehler("musikdaten.dtb", e);
    return 0;
}
