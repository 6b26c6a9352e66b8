// The real programs in processes of their own on an X server of their own:
// a playthrough of the game from its start to a loaded save game, an edit
// in the field editor that the game then shows, and a new field made in the
// editor that the hero then walks into. Keys and clicks come
// from xdotool; every step is judged by grabs of known regions of the screen
// and by the bytes of the files, and every wait is a poll with a deadline.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/schild.h"
#include "formats/spielstand.h"
#include "formats/welt.h"
#include "game/hero/held.h"
#include "game/menues/inventar.h"
#include "game/tests/testwelt.h"
#include "basis/pfade.h"
#include "oberflaeche/bild.h"
#include "oberflaeche/elemente.h"
#include "testhilfe/anzeige.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;
using testhilfe::Millisekunden;
using testhilfe::warten_bis;

namespace {

constexpr int BREITE = 1024, HOEHE = 768;
// The game area of 800 × 600 pixels, centred on the screen.
const QPoint SPIEL((BREITE - 800) / 2, (HOEHE - 600) / 2);
// Generous deadlines: the sanitizer build starts and draws several times slower.
const Millisekunden START(90000), SCHIRM(20000), LAUF(20000);

QRect twips(double links, double oben, double breite, double hoehe) {
    return QRect(qRound(links / 15.0), qRound(oben / 15.0), qRound(breite / 15.0), qRound(hoehe / 15.0));
}

std::vector<std::uint8_t> datei_lesen(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(ein), {});
}

std::string hex(const std::vector<std::uint8_t>& b) {
    std::string s;
    char t[4];
    for (std::uint8_t x : b) std::snprintf(t, sizeof t, "%02x ", x), s += t;
    return s;
}

// The fixture: a copy of the built game folder on a display of its own.
class Durchspiel : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testhilfe::programm_vorhanden("Xvfb") || !testhilfe::programm_vorhanden("xdotool"))
            TESTHILFE_FEHLT("Xvfb or xdotool missing (scripts/install-deps installs them)");
        if (!fs::exists(fs::path(MORVANDEL_SPIELORDNER) / "morvandel") ||
            !fs::exists(fs::path(MORVANDEL_SPIELORDNER) / "Spielfeld/editor/editor"))
            TESTHILFE_FEHLT("the built world " << MORVANDEL_SPIELORDNER << " lacks its programs (build them first)");
        x.emplace(BREITE, HOEHE);
        ASSERT_TRUE(x->bereit()) << x->fehler();
        // The umlaut of the heroine's name on a key before the programs start.
        ASSERT_TRUE(x->zeichen_belegen("adiaeresis"));
        spielordner = temp.pfad() / "Morvandel";
        testhilfe::ordner_kopieren(MORVANDEL_SPIELORDNER, spielordner);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        protokoll = fs::path(MORVANDEL_TESTPROTOKOLL) / (std::string("durchspiel-") + info->name());
        fs::create_directories(protokoll.parent_path());
        for (const char* log : {"-spiel.log", "-editor.log"}) fs::remove(protokoll.string() + log);
    }
    void TearDown() override {
        if (HasFailure() && x && x->bereit()) {
            x->bild().save(QString::fromStdString(protokoll.string() + ".png"));
            std::printf("last screen: %s.png, program output: %s-*.log\n", protokoll.c_str(), protokoll.c_str());
            // The programs' output in the test's own log too: a rerun of the test replaces the files.
            for (const char* log : {"-spiel.log", "-editor.log"}) {
                std::ifstream ein(protokoll.string() + log);
                const std::string text((std::istreambuf_iterator<char>(ein)), {});
                if (!text.empty())
                    std::printf("--- %s%s (last 4000 bytes):\n%s\n", protokoll.filename().c_str(), log,
                                text.substr(text.size() > 4000 ? text.size() - 4000 : 0).c_str());
            }
        }
        spiel.reset();
        editor.reset();
    }

    // The game in its own process, with its output in the test log folder.
    void spiel_starten(const std::vector<std::string>& argumente = {"--skalierung", "1"}) {
        std::vector<std::string> aufruf{(spielordner / "morvandel").string()};
        aufruf.insert(aufruf.end(), argumente.begin(), argumente.end());
        spiel.emplace(aufruf, spielordner, x->umgebung(), protokoll.string() + "-spiel.log");
        ASSERT_TRUE(spiel->gestartet());
        gestartet_um = std::chrono::steady_clock::now();
    }

    QImage flaeche() { return x->bild(QRect(SPIEL, QSize(800, 600))); }
    QImage bild(const std::string& relativ) {
        const auto p = plattform::pfad_finden(spielordner, relativ);
        return p ? QImage(QString::fromStdString(p->string())).convertToFormat(QImage::Format_RGB32) : QImage();
    }
    // The field's picture, read once a field.
    const QImage& feldbild(int n) {
        auto [it, neu] = feldbilder.try_emplace(n);
        const std::string zahl = std::to_string(n);
        if (neu) it->second = bild("Spielfeld\\" + zahl + "\\feld" + zahl + ".jpg").copy(0, 0, 800, 600);
        return it->second;
    }
    // The share of the game area (or of `bereich` in it) that shows `vorlage` (same region).
    double zeigt(const QImage& vorlage, QRect bereich = QRect(0, 0, 800, 600)) {
        return testhilfe::gleichheit(flaeche().copy(bereich), vorlage.copy(bereich), 16);
    }
    bool warten_auf_bild(const QImage& vorlage, QRect bereich = QRect(0, 0, 800, 600), double anteil = 0.9,
                         Millisekunden frist = SCHIRM) {
        return warten_bis([&] { return zeigt(vorlage, bereich) >= anteil; }, frist);
    }

    bool taste(const std::string& name) { return x->xdotool({"key", name}); }
    bool tippen(const std::string& text) { return x->xdotool({"type", "--delay", "60", text}); }

    // The images of the persons of field n with a margin, in pixels of the
    // game area; read once a field (after the fixture's changes to the files).
    const std::vector<QRect>& personen(int n) {
        auto [it, neu] = personenbereiche.try_emplace(n);
        if (!neu) return it->second;
        const std::string zahl = std::to_string(n);
        const auto [fd, fehler] = formate::feld_lesen(spielordner / "Spielfeld" / zahl / ("feld" + zahl + ".fd"));
        if (fehler == 0) {
            for (int code = 1; code <= 4; ++code) {
                int pc = 0, pr = 0;
                for (int r = 1; r <= 24; ++r)
                    for (int c = 1; c < formate::FELD_SPALTEN; ++c)
                        if (fd.layer[2][r][c] == code) pc = c, pr = r;
                if (pc || pr)
                    it->second.push_back(twips((pc - 1) * 400, (pr - 2) * 400, 400, 800).adjusted(-2, -2, 2, 2));
            }
        }
        return it->second;
    }
    // The hero's image on field n in the grab `s`: its left and top in twips
    // inside the field panel, found as the pixels that differ from the field's
    // picture outside the persons' images; none when nothing differs.
    std::optional<QPoint> held(int n, const QImage& s) {
        const QImage& f = feldbild(n);
        if (f.isNull() || s.isNull()) return std::nullopt;
        const std::vector<QRect>& andere = personen(n);
        int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1, zahl = 0;
        for (int y = 0; y < 600; ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(s.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            for (int xx = 0; xx < 800; ++xx) {
                if (std::abs(qRed(a[xx]) - qRed(b[xx])) <= 24 && std::abs(qGreen(a[xx]) - qGreen(b[xx])) <= 24 &&
                    std::abs(qBlue(a[xx]) - qBlue(b[xx])) <= 24)
                    continue;
                bool person = false;
                for (const QRect& p : andere) person = person || p.contains(xx, y);
                if (person) continue;
                ++zahl;
                x0 = std::min(x0, xx), x1 = std::max(x1, xx), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        if (zahl < 40 || x1 - x0 > 40 || y1 - y0 > 60) return std::nullopt;
        // The figure's opaque pixels begin 15 rows below the image's top and are
        // centred 13 columns right of its left; places are multiples of 100 twips.
        auto hundert = [](double t) { return static_cast<int>(std::lround(t / 100.0)) * 100; };
        return QPoint(hundert(((x0 + x1) / 2.0 - 13.0) * 15.0), hundert((y0 - 15.0) * 15.0));
    }
    std::optional<QPoint> held(int n) { return held(n, flaeche()); }
    static int spalte(QPoint p) { return static_cast<int>(std::floor((p.x() + 200) / 400.0)) + 1; }
    static int zeile(QPoint p) { return static_cast<int>(std::floor((p.y() + 200) / 400.0)) + 2; }

    // The hero's twelve pictures of both sexes as the game shows them at
    // scale 1: decoded by the game's loader and drawn smoothly into his image
    // of 400 × 800 twips. Index (sex × 4 + direction) × 3 + frame − 1,
    // directions in the order of RICHTUNGEN; frame 1 is the one he stands
    // in, 2 and 3 alternate while he walks.
    static constexpr std::array<const char*, 4> RICHTUNGEN = {"links", "rechts", "hoch", "runter"};
    const std::vector<QImage>& heldbilder() {
        if (heldbilder_.empty())
            for (const char* g : {"M", "W"})
                for (const char* wort : RICHTUNGEN)
                    for (int frame = 1; frame <= 3; ++frame) {
                        const auto [b, fehler] = oberflaeche::bild_laden(spielordner, formate::heldbild_pfad(g, wort, frame));
                        if (fehler)
                            ADD_FAILURE() << "no picture " << formate::heldbild_pfad(g, wort, frame);
                        QImage gezeigt(oberflaeche::twips_zu_pixel(400), oberflaeche::twips_zu_pixel(800),
                                       QImage::Format_ARGB32_Premultiplied);
                        gezeigt.fill(Qt::transparent);
                        if (!b.isNull()) {
                            QPainter p(&gezeigt);
                            p.setRenderHint(QPainter::SmoothPixmapTransform);
                            p.drawImage(gezeigt.rect(), b);
                        }
                        heldbilder_.push_back(b.isNull() ? QImage() : gezeigt);
                    }
        return heldbilder_;
    }
    static bool stehbild(int bild) { return bild >= 0 && bild % 3 == 0; }
    static std::string bildname(int bild) {
        if (bild < 0) return "keins";
        return std::string(bild < 12 ? "M/" : "W/") + RICHTUNGEN[static_cast<size_t>(bild / 3 % 4)] +
               std::to_string(bild % 3 + 1);
    }

    static QPoint pixel(QPoint twips) {
        return QPoint(oberflaeche::twips_zu_pixel(twips.x()), oberflaeche::twips_zu_pixel(twips.y()));
    }
    // Whether the grab `s` of the game area from pixel `o` on shows picture
    // `b` with its corner on pixel `ecke` over the field's picture `f`: the
    // picture (premultiplied) over the field, compared where it lies in the
    // game area and is not a person's image; at most 1 % of those pixels may
    // differ.
    static bool zeigt_bild(const QImage& s, QPoint o, const QImage& f, const QImage& b, QPoint ecke,
                           const std::vector<QRect>& andere) {
        const QRect bereich = QRect(ecke, b.size()).intersected(QRect(0, 0, 800, 600));
        if (!QRect(o, s.size()).contains(bereich)) return false;
        std::vector<QRect> frei;
        for (const QRect& p : andere) frei.push_back(p.intersected(bereich));
        const long alle = static_cast<long>(bereich.width()) * bereich.height();
        long verglichen = 0, anders = 0;
        for (int y = bereich.top(); y <= bereich.bottom(); ++y) {
            const QRgb* gz = reinterpret_cast<const QRgb*>(s.constScanLine(y - o.y()));
            const QRgb* fz = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            const QRgb* bz = reinterpret_cast<const QRgb*>(b.constScanLine(y - ecke.y()));
            for (int xx = bereich.left(); xx <= bereich.right(); ++xx) {
                const QRgb q = bz[xx - ecke.x()];
                const int a = qAlpha(q);
                // He is drawn above the persons: they show only through his transparent pixels.
                bool person = false;
                for (const QRect& p : frei) person = person || (a < 255 && p.contains(xx, y));
                if (person) continue;
                ++verglichen;
                auto kanal = [&](int bildwert, int feldwert) { return bildwert + (feldwert * (255 - a) + 127) / 255; };
                const QRgb g = gz[xx - o.x()], h = fz[xx];
                if (std::abs(qRed(g) - kanal(qRed(q), qRed(h))) > 24 ||
                    std::abs(qGreen(g) - kanal(qGreen(q), qGreen(h))) > 24 ||
                    std::abs(qBlue(g) - kanal(qBlue(q), qBlue(h))) > 24)
                    if (++anders * 100 > alle) return false;
            }
        }
        return verglichen * 2 >= alle;
    }

    // What one grab shows of the hero on field n: his place (twips) and which
    // of his pictures stands there exactly (bild ≥ 0, the place then exact),
    // or only his place as the difference to the field shows it (bild −1: a
    // grab while he was being drawn anew, or no picture of his).
    struct Anblick {
        QPoint platz;
        int bild = -1;
        bool operator==(const Anblick&) const = default;
    };
    // The picture of his on `mitte` or a step (100 twips) around it in the grab `s` from pixel `o` on.
    std::optional<Anblick> erkennen(int n, const QImage& s, QPoint o, QPoint mitte) {
        const QImage& f = feldbild(n);
        const std::vector<QImage>& bilder = heldbilder();
        const std::vector<QRect>& andere = personen(n);
        for (const QPoint d : {QPoint(0, 0), QPoint(-100, 0), QPoint(100, 0), QPoint(0, -100), QPoint(0, 100),
                               QPoint(-100, -100), QPoint(100, -100), QPoint(-100, 100), QPoint(100, 100)})
            for (size_t i = 0; i < bilder.size(); ++i)
                if (!bilder[i].isNull() && zeigt_bild(s, o, f, bilder[i], pixel(mitte + d), andere))
                    return Anblick{mitte + d, static_cast<int>(i)};
        return std::nullopt;
    }
    // `nahe`: where he was seen last; a small grab around it (quick, so that
    // no tick of the walk passes unseen) shows him when he is still there or a
    // step away. Otherwise the whole game area: the difference to the field
    // finds his place to 100 twips, and his picture is looked for around it.
    std::optional<Anblick> sehen(int n, const std::optional<Anblick>& nahe = std::nullopt) {
        if (nahe && nahe->bild >= 0) {
            const QRect teil =
                QRect(pixel(nahe->platz) - QPoint(16, 16), QSize(27 + 32, 53 + 32)).intersected(QRect(0, 0, 800, 600));
            if (auto a = erkennen(n, x->bild(teil.translated(SPIEL)), teil.topLeft(), nahe->platz)) return a;
        }
        const QImage s = flaeche();
        const std::optional<QPoint> grob = held(n, s);
        if (!grob) return std::nullopt;
        if (auto a = erkennen(n, s, QPoint(0, 0), *grob)) return a;
        return Anblick{*grob, -1};
    }

    // Waits until the hero stands on field n and gives his place: two grabs
    // one after the other show him in a standing picture (frame 1 of a
    // direction, which the game shows when the walk ends) on the same place.
    // `jedes_bild`: any of his pictures will do, for a walk that a fight
    // ended (the fight stops it without the standing picture).
    std::optional<QPoint> stand(int n, bool jedes_bild = false) {
        std::optional<Anblick> vorher, zuletzt;
        const bool steht = warten_bis(
            [&] {
                const std::optional<Anblick> a = sehen(n, zuletzt);
                zuletzt = a;
                if (!a || a->bild < 0 || (!jedes_bild && !stehbild(a->bild))) {
                    vorher.reset();
                    return false;
                }
                const bool gleich = vorher == a;
                vorher = a;
                return gleich;
            },
            SCHIRM);
        if (steht) return vorher->platz;
        ADD_FAILURE() << "the hero does not stand on field " << n << "; last seen: "
                      << (zuletzt ? "top " + std::to_string(zuletzt->platz.y()) + ", left " +
                                        std::to_string(zuletzt->platz.x()) + ", picture " + bildname(zuletzt->bild)
                                  : std::string("nowhere"));
        return std::nullopt;
    }

    // Holds movement key k on field n until the hero's feet cell satisfies
    // `ziel` (true), or, without `ziel`, until he is seen to stop at an
    // obstacle: every tick of the walk shows the next walking frame and moves
    // him unless the way is shut, so two changes of his picture on one place
    // are two ticks that did not move him. `abbruch` ends the walk early (a
    // fight). A key that shows no reaction at all is pressed again.
    bool laufen(int n, const std::string& k, const std::function<bool(int c, int r)>& ziel = {},
                const std::function<bool()>& abbruch = {}) {
        const auto ende = std::chrono::steady_clock::now() + LAUF;
        while (std::chrono::steady_clock::now() < ende) {
            std::optional<Anblick> vorher = sehen(n);
            int halte = 0;
            bool fertig = false, erreicht = false;
            auto gesehen = std::chrono::steady_clock::now();
            x->xdotool({"keydown", k});
            warten_bis(
                [&] {
                    if (abbruch && abbruch()) return fertig = erreicht = true;
                    const std::optional<Anblick> a = sehen(n, vorher);
                    if (!a) return false;
                    if (ziel && ziel(spalte(a->platz), zeile(a->platz))) return fertig = erreicht = true;
                    if (a->bild < 0) return false;
                    if (vorher && vorher->bild >= 0 && *a != *vorher) {
                        halte = a->platz == vorher->platz ? halte + 1 : 0;
                        gesehen = std::chrono::steady_clock::now();
                    }
                    vorher = a;
                    // Stopped: the end of a walk without a goal, short of the goal otherwise.
                    if (halte >= 2) return fertig = true, erreicht = !ziel;
                    // The game did nothing with the key: released, and pressed again.
                    return std::chrono::steady_clock::now() - gesehen > SCHIRM / 4;
                },
                std::chrono::duration_cast<Millisekunden>(ende - std::chrono::steady_clock::now()), Millisekunden(5));
            x->xdotool({"keyup", k});
            if (fertig) return erreicht;
        }
        return false;
    }
    // A short step: presses k and releases it as soon as the hero is seen to
    // have moved (or, `drehen`, to show another picture), then waits until he
    // stands; his place then. A key that shows no reaction is pressed again.
    std::optional<QPoint> antippen(int n, const std::string& k, bool drehen = false) {
        std::optional<Anblick> vorher;
        if (!warten_bis([&] { return (vorher = sehen(n)) && vorher->bild >= 0; }, SCHIRM)) {
            ADD_FAILURE() << "the hero is not seen on field " << n << " before the key " << k;
            return std::nullopt;
        }
        for (int versuch = 0; versuch < 4; ++versuch) {
            x->xdotool({"keydown", k});
            const bool reagiert = warten_bis(
                [&] {
                    const std::optional<Anblick> a = sehen(n, vorher);
                    return a && a->bild >= 0 && (a->platz != vorher->platz || (drehen && a->bild != vorher->bild));
                },
                SCHIRM / 4, Millisekunden(5));
            x->xdotool({"keyup", k});
            if (reagiert) break;
        }
        return stand(n);
    }
    // Walks with `k` until the hero's feet stand in column (keys 4 and 6) or
    // row (8 and 2) `ziel`: held until he gets there or beyond (the key's
    // release may come late on a busy machine), then short steps back or on
    // until he stands on it.
    bool zur_zelle(int n, const std::string& k, int ziel) {
        const bool spaltenweise = k == "4" || k == "6";
        const int richtung = k == "6" || k == "2" ? 1 : -1;
        const std::string gegen = k == "4" ? "6" : k == "6" ? "4" : k == "8" ? "2" : "8";
        auto abstand = [&](int c, int r) { return ((spaltenweise ? c : r) - ziel) * richtung; };
        if (!laufen(n, k, [&](int c, int r) { return abstand(c, r) >= 0; })) return false;
        std::optional<QPoint> p = stand(n);
        for (int i = 0; i < 20 && p; ++i) {
            const int d = abstand(spalte(*p), zeile(*p));
            if (d == 0) return true;
            p = antippen(n, d > 0 ? gegen : k);
        }
        return false;
    }
    // The share of the pixels of `bereich` (in the game area) near `farbe`.
    double anteil(QRect bereich, QColor farbe, int abstand = 40) { return farbanteil(flaeche().copy(bereich), farbe, abstand); }
    static double farbanteil(const QImage& b, QColor farbe, int abstand) {
        long n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int xx = 0; xx < b.width(); ++xx) {
                const QRgb p = b.pixel(xx, y);
                if (std::abs(qRed(p) - farbe.red()) <= abstand && std::abs(qGreen(p) - farbe.green()) <= abstand &&
                    std::abs(qBlue(p) - farbe.blue()) <= abstand)
                    ++n;
            }
        return b.isNull() ? 0.0 : static_cast<double>(n) / (static_cast<double>(b.width()) * b.height());
    }
    // Presses `k` until `bedingung` holds: a key that arrives while the game's
    // key guard runs is dropped, so it is pressed again when a while has
    // shown no reaction.
    bool druecken_bis(const std::string& k, const std::function<bool()>& bedingung, int versuche = 8) {
        for (int i = 0; i < versuche; ++i) {
            taste(k);
            if (warten_bis(bedingung, SCHIRM / 6)) return true;
        }
        return false;
    }
    // Pictures of the steps, for a look at what the test saw.
    void merken(const char* name) {
        if (std::getenv("DURCHSPIEL_BILDER")) flaeche().save(QString::fromStdString(protokoll.string() + "-" + name + ".png"));
    }

    // The inventory page as the game's own code draws it for a new heroine
    // named Käthe after `sekunden` of play: the window made in this process
    // (offscreen) on the same game folder.
    QImage inventar_vorlage(int sekunden) {
        testwelt::Spielfenster f(spielordner, QSize(BREITE, HOEHE));
        spiel::Spiel& s = f.s();
        s.held.Name = "Käthe";
        s.held.Geschlecht = "W";
        spiel::heldbilder_laden(s.held, s.dienste);
        spiel::Startwerte(s.held);
        f.uhr.weiter(std::max(0LL, sekunden * 1000LL - 100));
        f.tippen(Qt::Key_0);
        f.uhr.weiter(100);
        return s.inventar.Fr_Inventar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The field editor in its own process on this display, and where its window
    // stands: centred on the black screen at its fixed size of 15030 × 10410
    // twips, the box of the lit pixels once it has that size and two grabs agree.
    void editor_starten(QRect& fenster) {
        const fs::path programm = spielordner / "Spielfeld/editor/editor";
        editor.emplace(std::vector<std::string>{programm.string()}, programm.parent_path(), x->umgebung(),
                       protokoll.string() + "-editor.log");
        ASSERT_TRUE(editor->gestartet());
        const QSize groesse(oberflaeche::twips_zu_pixel(15030), oberflaeche::twips_zu_pixel(10410));
        ASSERT_TRUE(x->fenster_finden(groesse, fenster, START))
            << "the editor's window: lit pixels in " << fenster.width() << "x" << fenster.height() << "+"
            << fenster.x() << "+" << fenster.y() << ", not " << groesse.width() << "x" << groesse.height();
    }

    testhilfe::TempOrdner temp;
    fs::path spielordner;
    fs::path protokoll;
    std::optional<testhilfe::XAnzeige> x;
    std::optional<testhilfe::Prozess> spiel, editor;
    std::map<int, QImage> feldbilder;
    std::map<int, std::vector<QRect>> personenbereiche;
    std::vector<QImage> heldbilder_;
    std::chrono::steady_clock::time_point gestartet_um, feld1_gesehen;
};

// Places on the screens, in pixels of the game area.
const QRect SCHILD = twips(3720, 2760, 5535, 2175);      // the sign window
const QRect DIALOG = twips(0, 6000, 12000, 3000);        // the dialog window
const QRect PFEIL = twips(4680 - 60, 6000 + 2640 - 60, 255 + 120, 150 + 120);  // its arrow, with a margin
const QRect NAMENSFELD = twips(7080 + 150, 3720 + 150, 3615 - 300, 690 - 300);
const QRect OBEN = QRect(0, 0, 800, 60);                 // a band of the screen pictures without text
const QRect EIGENSCHAFTEN = twips(360, 360, 7695, 600 * 11);
const QRect SPIELZEIT = twips(7920, 8040, 3735, 615);
const QRect BEFEHLE = QRect(0, 470, 380, 130);           // the fight's commands
const QRect PIANOANZEIGE = twips(3600, 120, 4800, 720);  // the caption while the piano plays

// The playthrough: field 1, a new game of a heroine with an umlaut in her
// name, a sign, a monolog, the piano, a fight that the monster cannot win,
// the inventory, a save in slot 2, the end from the menu, and the save
// loaded again in a new run of the program.
TEST_F(Durchspiel, VomStartZumGeladenenSpielstand) {
    // The fixture in the copy: monsters in the inn (field 119) away from the
    // way to its piano, and a Bee that cannot hit (Staerke 0) with 3 HP.
    const fs::path gasthaus = spielordner / "Spielfeld/119/feld119.fd";
    auto [fd, fehler] = formate::feld_lesen(gasthaus);
    ASSERT_EQ(fehler, 0);
    for (int r : {9, 10, 11, 13, 14, 16})
        for (int c = 6; c <= 25; ++c)
            if (c != 22 && fd.layer[0][r][c] == 0) fd.layer[3][r][c] = 1;
    fd.Monsterlevel = 1;
    ASSERT_EQ(formate::feld_schreiben(gasthaus, fd), 0);
    {
        std::ofstream biene(spielordner / "grafiken/Monster/Bee.stats", std::ios::binary | std::ios::trunc);
        biene << "Wilde Biene\r\n 0\r\n 0\r\n 3\r\n 0\r\n 0\r\n 0\r\n 0\r\n";
    }
    const QImage feld1 = feldbild(1), feld11 = feldbild(11), feld119 = feldbild(119);
    const QImage start = bild("grafiken\\start.jpg"), intro = bild("grafiken\\Intro.jpg"),
                 inventar = bild("grafiken\\inventar.gif"), spielstand = bild("grafiken\\spielstand.gif");
    const QColor holz = testhilfe::mittelfarbe(bild("grafiken\\holz.jpg"));

    spiel_starten();
    ASSERT_TRUE(warten_auf_bild(feld1, QRect(0, 0, 800, 600), 0.95, START)) << "field 1 after the start";
    feld1_gesehen = std::chrono::steady_clock::now();
    ASSERT_EQ(stand(1), QPoint(14 * 400, 10 * 400)) << "the hero on the start cell (15, 12) of field 1";

    // Title menu, new game, a heroine named Käthe, the intro ended with '5'.
    taste("Escape");
    ASSERT_TRUE(warten_auf_bild(start, OBEN)) << "title menu";
    merken("titel");
    taste("5");
    ASSERT_TRUE(warten_bis([&] { return anteil(NAMENSFELD, Qt::white, 10) > 0.5; }, SCHIRM)) << "name screen";
    tippen("Käthe");
    taste("Return");
    taste("6");
    merken("name");
    taste("Return");
    ASSERT_TRUE(warten_auf_bild(intro, OBEN)) << "intro";
    merken("intro");
    taste("5");
    ASSERT_TRUE(warten_auf_bild(feld11, QRect(0, 0, 800, 600), 0.95)) << "field 11 after the intro";
    ASSERT_EQ(stand(11), QPoint(14 * 400, 6 * 400)) << "the heroine on the start cell (15, 8) of field 11";

    // The sign at (13, 4), below its post: '5' opens it on wood, '5' closes it.
    ASSERT_TRUE(zur_zelle(11, "4", 13));
    ASSERT_TRUE(laufen(11, "8"));
    auto p = stand(11);
    ASSERT_TRUE(p);
    ASSERT_EQ(spalte(*p), 13);
    ASSERT_EQ(zeile(*p), 4);
    const QRect schildband(SCHILD.x(), SCHILD.bottom() - 14, SCHILD.width(), 12);
    auto schild_offen = [&] {
        const QColor m = testhilfe::mittelfarbe(flaeche().copy(schildband));
        return std::abs(m.red() - holz.red()) < 30 && std::abs(m.green() - holz.green()) < 30 &&
               std::abs(m.blue() - holz.blue()) < 30;
    };
    ASSERT_TRUE(druecken_bis("5", schild_offen)) << "the sign window on wood";
    merken("schild");
    ASSERT_TRUE(druecken_bis("5", [&] { return zeigt(feld11, SCHILD) > 0.95; })) << "the sign closed";

    // Tim at (5, 13), a monolog of three pages: walk down and left into him.
    ASSERT_TRUE(zur_zelle(11, "2", 13));
    ASSERT_TRUE(laufen(11, "4"));
    p = stand(11);
    ASSERT_TRUE(p);
    ASSERT_EQ(spalte(*p), 6);
    ASSERT_EQ(zeile(*p), 13);
    const QImage rahmen = bild("Grafiken\\textrahmen.gif").scaled(800, 200);
    auto pfeil = [&] { return anteil(PFEIL, Qt::black, 40) > 0.05; };
    auto dialog_offen = [&] { return testhilfe::gleichheit(flaeche().copy(DIALOG), rahmen, 24) > 0.4; };
    ASSERT_TRUE(druecken_bis("5", dialog_offen)) << "the dialog window";
    ASSERT_TRUE(pfeil()) << "page 1 of 3 shows the arrow";
    merken("seite1");
    QImage seite = flaeche().copy(DIALOG);
    for (int s = 2; s <= 3; ++s) {
        ASSERT_TRUE(druecken_bis("5", [&] { return testhilfe::gleichheit(flaeche().copy(DIALOG), seite, 8) < 0.98; }))
            << "page " << s;
        seite = flaeche().copy(DIALOG);
        EXPECT_EQ(pfeil(), s < 3) << "the arrow on page " << s;
    }
    merken("seite3");
    ASSERT_TRUE(druecken_bis("5", [&] { return zeigt(feld11, DIALOG) > 0.9; })) << "the monolog closed";

    // Into the inn by door 9 at (21, 18), to its piano at (22, 7) and away again.
    ASSERT_TRUE(zur_zelle(11, "6", 12));
    ASSERT_TRUE(laufen(11, "2"));
    p = stand(11);
    ASSERT_TRUE(p);
    ASSERT_EQ(zeile(*p), 20);
    ASSERT_TRUE(zur_zelle(11, "6", 21));
    x->xdotool({"keydown", "8"});
    const bool drinnen = warten_auf_bild(feld119, QRect(0, 0, 800, 600), 0.9);
    x->xdotool({"keyup", "8"});
    ASSERT_TRUE(drinnen) << "field 119 behind door 9";
    // Arrival on (14, 18), above the door out; the ticks until the key is
    // released (more of them in a slow build) walk her on up a little.
    p = stand(119);
    ASSERT_TRUE(p);
    ASSERT_EQ(spalte(*p), 14);
    ASSERT_GE(zeile(*p), 16);
    ASSERT_LE(zeile(*p), 18);
    ASSERT_TRUE(zur_zelle(119, "6", 22));
    ASSERT_TRUE(laufen(119, "8"));
    p = stand(119);
    ASSERT_TRUE(p);
    ASSERT_EQ(spalte(*p), 22);
    ASSERT_EQ(zeile(*p), 7);
    taste("5");
    // While the piano plays for the heroine facing it, its caption shows at
    // the top of the field; '0' opens the inventory as elsewhere and ends the
    // piece, '0' closes it again, and the turn to the left shows on the field.
    EXPECT_TRUE(warten_bis([&] { return anteil(PIANOANZEIGE, QColor(192, 192, 192), 24) > 0.4; }, SCHIRM))
        << "the piano's caption";
    ASSERT_TRUE(druecken_bis("0", [&] { return zeigt(inventar, OBEN) > 0.9; })) << "the inventory at the piano";
    ASSERT_TRUE(druecken_bis("0", [&] { return zeigt(feld119) > 0.9; })) << "back from the inventory";
    ASSERT_TRUE(antippen(119, "4", true)) << "no turn away from the piano";
    ASSERT_GT(zeigt(feld119), 0.9);

    // Away from the piano into the monster rows until a fight begins.
    // The fight's box covers the bottom of the field, where its commands are.
    auto kampf = [&] { return zeigt(feld119, BEFEHLE) < 0.5; };
    auto gehen = [&](const std::string& k, const std::function<bool(int, int)>& ziel) {
        laufen(119, k, ziel, kampf);
        return kampf();
    };
    bool gekaempft = gehen("2", [](int, int r) { return r == 9; });
    const int reihen[] = {9, 10, 11, 13, 14, 16};
    for (int i = 0; i < 6 && !gekaempft; ++i) {
        gekaempft = gehen(i % 2 == 0 ? "4" : "6", {});
        if (!gekaempft && i < 5) gekaempft = gehen("2", [&](int, int r) { return r == reihen[i + 1]; });
    }
    ASSERT_TRUE(gekaempft) << "no fight in six rows of monster cells";
    merken("kampf");
    // Escape in the fight and "Zurück" in the title menu ("Neues Spiel" is
    // still marked there): the fight as it stood, with its box, the values
    // and her turn's marked command.
    auto am_zug = [&] { return anteil(BEFEHLE, oberflaeche::MARKIERT, 30) > 0.002; };
    // Her command is marked while the box still grows, and a loaded machine can
    // hold a step of the growing for some hundred milliseconds: the box
    // counts as standing when four looks over 1.2 s find the same picture.
    QImage gestanden;
    int gleich = 0;
    ASSERT_TRUE(warten_bis(
        [&] {
            const QImage jetzt = flaeche();
            const bool ruhig = !gestanden.isNull() && testhilfe::gleichheit(jetzt, gestanden, 8) > 0.999;
            gestanden = jetzt;
            gleich = ruhig ? gleich + 1 : 0;
            return gleich >= 3 && am_zug();
        },
        SCHIRM, Millisekunden(400)))
        << "her turn in the fight, the box standing still";
    taste("Escape");
    ASSERT_TRUE(warten_auf_bild(start, OBEN)) << "title menu from the fight";
    taste("2");
    taste("2");
    taste("5");
    EXPECT_TRUE(warten_bis([&] { return testhilfe::gleichheit(flaeche(), gestanden, 16) > 0.99; }, SCHIRM))
        << "the fight after \"Zurück\" is not the one left by Escape";
    merken("kampf-zurueck");
    // '5' on "Kampf" whenever a command is marked (the heroine's turn) until the
    // box has closed. The walking key's repeats may have moved the choice
    // before it was released: '4' and '8' lead back to "Kampf" from every command.
    auto vorbei = [&] { return zeigt(feld119) > 0.9 && held(119).has_value(); };
    const bool gewonnen = warten_bis(
        [&] {
            if (vorbei()) return true;
            if (am_zug()) {
                taste("4");
                taste("8");
                taste("5");
                warten_bis([&] { return !am_zug() || vorbei(); }, SCHIRM / 6);
            }
            return false;
        },
        Millisekunden(90000), Millisekunden(50));
    ASSERT_TRUE(gewonnen) << "the fight did not end";
    // The fight stopped the walk in a walking frame.
    const auto platz = stand(119, true);
    ASSERT_TRUE(platz);

    // The inventory: the properties page and the running play time.
    ASSERT_TRUE(druecken_bis("0", [&] { return zeigt(inventar, OBEN) > 0.9; })) << "inventory";
    // Name, sex, face and values as the game's own code draws them for a new
    // heroine: the monster took no HP.
    const QImage vorlage = inventar_vorlage(0);
    QImage eigenschaften;
    EXPECT_TRUE(warten_bis(
        [&] {
            eigenschaften = flaeche().copy(EIGENSCHAFTEN);
            return testhilfe::gleichheit(eigenschaften, vorlage.copy(EIGENSCHAFTEN), 8) > 0.999;
        },
        SCHIRM))
        << "the properties page is not that of Käthe, Weiblich, HP 5/10, MP 0/1, Stärke 4, Schild 1";
    merken("inventar");
    // The play time replaces its first text at the first tick, and then goes on.
    QImage zeit = flaeche().copy(SPIELZEIT);
    auto zeit_laeuft = [&] {
        const bool weiter = warten_bis(
            [&] { return testhilfe::gleichheit(flaeche().copy(SPIELZEIT), zeit, 8) < 0.999; }, SCHIRM);
        zeit = flaeche().copy(SPIELZEIT);
        return weiter;
    };
    EXPECT_TRUE(zeit_laeuft() && zeit_laeuft()) << "the play time stands still";
    // The play time: one of the values between the start of the process and
    // the first picture of field 1, as the game's code draws it.
    {
        const QImage gezeigt = flaeche().copy(SPIELZEIT);
        const auto jetzt = std::chrono::steady_clock::now();
        const auto sekunden = [&](std::chrono::steady_clock::time_point seit) {
            return std::chrono::duration<double>(jetzt - seit).count();
        };
        const int von = std::max(0, static_cast<int>(std::floor(sekunden(feld1_gesehen))) - 1);
        const int bis = static_cast<int>(std::ceil(sekunden(gestartet_um))) + 1;
        int gefunden = -1;
        for (int d = von; d <= bis && gefunden < 0; ++d)
            if (testhilfe::gleichheit(gezeigt, inventar_vorlage(d).copy(SPIELZEIT), 8) > 0.999) gefunden = d;
        EXPECT_GE(gefunden, 0) << "the play time shown is none of " << von << " to " << bis << " seconds";
    }

    // Save in slot 2: "Speichern", the slot to the right, '5', "Ja".
    for (int i = 0; i < 5; ++i) taste("2");
    taste("5");
    ASSERT_TRUE(warten_auf_bild(spielstand, QRect(0, 0, 800, 80), 0.5)) << "the slot screen";
    taste("6");
    taste("5");
    taste("5");
    ASSERT_TRUE(warten_auf_bild(feld119, QRect(0, 0, 800, 600), 0.9)) << "back on the field after saving";
    // The record byte for byte up to the field number; the place is the hero
    // image's top and left, which the grab of the screen finds to 100 twips
    // (the first opaque row of the figure may match the ground behind it).
    const std::vector<std::uint8_t> erwartet = {5, 0, 'K', 0xE4, 't', 'h', 'e', 'W', 4, 1, 5, 0,
                                                0, 0, 10, 0, 1, 0, 0, 0, 0, 0, 119, 0};
    auto nahe = [](QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 100 && std::abs(a.y() - b.y()) <= 100; };
    const fs::path slot2 = spielordner / "save02.sav";
    std::vector<std::uint8_t> gelesen;
    QPoint gespeichert;
    EXPECT_TRUE(warten_bis(
        [&] {
            gelesen = datei_lesen(slot2);
            if (gelesen.size() < erwartet.size() + 4 || !std::equal(erwartet.begin(), erwartet.end(), gelesen.begin()))
                return false;
            const std::size_t o = erwartet.size();
            gespeichert = QPoint(gelesen[o + 2] | gelesen[o + 3] << 8, gelesen[o] | gelesen[o + 1] << 8);
            return nahe(gespeichert, *platz);
        },
        SCHIRM))
        << "save02.sav: " << hex(gelesen) << "\nexpected:   " << hex(erwartet) << "and near top " << platz->y()
        << ", left " << platz->x();

    // The end from the title menu: "Ende" is three items below "Neues Spiel".
    taste("Escape");
    ASSERT_TRUE(warten_auf_bild(start, OBEN)) << "title menu";
    for (int i = 0; i < 3; ++i) taste("2");
    taste("5");
    ASSERT_TRUE(spiel->warten_auf_ende(SCHIRM)) << "the game did not end on \"Ende\"";
    EXPECT_EQ(spiel->status(), 0);

    // A new run: a new game of the hero with the name as it stands, the intro
    // left by Escape and "Zurück": the game begins on field 11 as after the
    // intro's end.
    spiel_starten();
    ASSERT_TRUE(warten_auf_bild(feld1, QRect(0, 0, 800, 600), 0.95, START)) << "field 1 after the second start";
    taste("Escape");
    ASSERT_TRUE(warten_auf_bild(start, OBEN)) << "title menu";
    taste("5");
    ASSERT_TRUE(warten_bis([&] { return anteil(NAMENSFELD, Qt::white, 10) > 0.5; }, SCHIRM)) << "name screen";
    taste("Return");
    taste("Return");
    ASSERT_TRUE(warten_auf_bild(intro, OBEN)) << "intro";
    taste("Escape");
    ASSERT_TRUE(warten_auf_bild(start, OBEN)) << "title menu from the intro";
    taste("2");
    taste("2");
    taste("5");
    ASSERT_TRUE(warten_auf_bild(feld11, QRect(0, 0, 800, 600), 0.95)) << "field 11 after \"Zurück\" from the intro";
    ASSERT_EQ(stand(11), QPoint(14 * 400, 6 * 400)) << "the hero on the start cell (15, 8) of field 11";
    merken("intro-zurueck");

    // Slot 2 loaded from the title menu ("Zurück" marked, "Laden" above it)
    // puts her on the same place with the same values.
    taste("Escape");
    ASSERT_TRUE(warten_auf_bild(start, OBEN)) << "title menu";
    taste("8");
    taste("5");
    ASSERT_TRUE(warten_auf_bild(spielstand, QRect(0, 0, 800, 80), 0.5)) << "the slot screen for loading";
    taste("6");
    taste("5");
    taste("5");
    ASSERT_TRUE(warten_auf_bild(feld119, QRect(0, 0, 800, 600), 0.9)) << "field 119 loaded";
    const auto geladen = stand(119);
    ASSERT_TRUE(geladen);
    EXPECT_TRUE(nahe(*geladen, gespeichert) && spalte(*geladen) == spalte(*platz) && zeile(*geladen) == zeile(*platz))
        << "the place after loading: top " << geladen->y() << ", left " << geladen->x() << "; saved top "
        << gespeichert.y() << ", left " << gespeichert.x();
    ASSERT_TRUE(druecken_bis("0", [&] { return zeigt(inventar, OBEN) > 0.9; })) << "inventory";
    EXPECT_TRUE(warten_bis(
        [&] { return testhilfe::gleichheit(flaeche().copy(EIGENSCHAFTEN), eigenschaften, 8) > 0.999; }, SCHIRM))
        << "the properties page differs from the one before saving";
    merken("geladen");
    taste("Escape");
    ASSERT_TRUE(warten_auf_bild(start, OBEN));
    for (int i = 0; i < 3; ++i) taste("2");
    taste("5");
    ASSERT_TRUE(spiel->warten_auf_ende(SCHIRM));
    EXPECT_EQ(spiel->status(), 0);
}

// The field editor in its own process: field 1 opened first (the lowest number,
// nothing remembered in the test's own configuration folder); on
// the ground layer a right click makes the cell (15, 13) below the start cell
// an obstacle (0 counts down to 9), on the event layer a left click makes the
// start cell (15, 12) sign 1; "Alles Speichern" writes the file. The game then
// opens that sign on the start cell with '5', and the heroine cannot walk down.
TEST_F(Durchspiel, EditorAenderungImSpiel) {
    const fs::path datei = spielordner / "Spielfeld/1/feld1.fd";
    const std::vector<std::uint8_t> vorher = datei_lesen(datei);
    ASSERT_GE(vorher.size(), 1602u);
    const fs::path dorf = spielordner / "Spielfeld/11/feld11.fd";  // a field the editor does not touch
    const std::vector<std::uint8_t> dorf_vorher = datei_lesen(dorf);
    QRect fenster;
    ASSERT_NO_FATAL_FAILURE(editor_starten(fenster));
    const QPoint o = fenster.topLeft();
    // Cell (c, r) of the grid, 400 twips a cell from the window's corner.
    auto zelle = [&](int c, int r) { return o + QPoint(qRound(13.6 + c * 400 / 15.0), qRound(10 + r * 400 / 15.0)); };
    auto klicken = [&](QPoint p, const char* knopf = "1") {
        return x->xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())}) &&
               x->xdotool({"click", knopf});
    };
    auto raster = [&] { return x->bild(QRect(o, QSize(850, 660))); };
    auto aendert_sich = [&](const QImage& alt, QRect bereich = {}) {
        return warten_bis(
            [&] {
                const QImage jetzt = bereich.isNull() ? raster() : x->bild(bereich);
                return testhilfe::gleichheit(jetzt, alt, 8) < 0.99;
            },
            SCHIRM);
    };
    QImage alt;
    // A click changes one cell's digit in the grid.
    auto zelle_klicken = [&](int c, int r, const char* knopf) {
        const QRect zellbild(zelle(c, r) - QPoint(12, 12), QSize(24, 24));
        const QImage vorher_bild = x->bild(zellbild);
        return klicken(zelle(c, r), knopf) && aendert_sich(vorher_bild, zellbild);
    };
    ASSERT_TRUE(zelle_klicken(15, 13, "3")) << "right click on (15, 13), ground layer";
    // The event layer.
    alt = raster();
    ASSERT_TRUE(klicken(o + QPoint(871, 319)));
    ASSERT_TRUE(aendert_sich(alt)) << "the event layer";
    ASSERT_TRUE(zelle_klicken(15, 12, "1")) << "left click on (15, 12), event layer";
    ASSERT_TRUE(klicken(o + QPoint(928, 556))) << "Alles Speichern";
    // Byte r × 16 + c / 2 of a layer holds the cells (c, r) and (c + 1, r),
    // the even column in its high half; layer 2 begins at byte 400.
    std::vector<std::uint8_t> erwartet = vorher;
    erwartet[13 * 16 + 7] = 0x09;
    erwartet[400 + 12 * 16 + 7] = 0x01;
    std::vector<std::uint8_t> gelesen;
    EXPECT_TRUE(warten_bis([&] { return (gelesen = datei_lesen(datei)) == erwartet; }, SCHIRM))
        << "feld1.fd: the bytes that differ from the expected ones are at "
        << [&] {
               std::string s;
               for (size_t i = 0; i < std::max(gelesen.size(), erwartet.size()); ++i)
                   if (i >= gelesen.size() || i >= erwartet.size() || gelesen[i] != erwartet[i]) s += std::to_string(i) + " ";
               return s;
           }();
    EXPECT_EQ(datei_lesen(dorf), dorf_vorher) << "field 11 was written";
    ASSERT_TRUE(klicken(o + QPoint(928, 644))) << "Beenden";
    ASSERT_TRUE(editor->warten_auf_ende(SCHIRM)) << "the editor did not end";
    EXPECT_EQ(editor->status(), 0);

    // The game: '5' on the start cell of field 1 opens sign 1 of field 1, on light stone.
    spiel_starten();
    ASSERT_TRUE(warten_auf_bild(feldbild(1), QRect(0, 0, 800, 600), 0.95, START)) << "field 1 after the start";
    ASSERT_EQ(stand(1), QPoint(14 * 400, 10 * 400));
    const QColor stein = testhilfe::mittelfarbe(bild("grafiken\\hellesgestein.jpg"));
    const QRect band(SCHILD.x(), SCHILD.bottom() - 14, SCHILD.width(), 12);
    EXPECT_TRUE(druecken_bis("5", [&] {
        const QColor m = testhilfe::mittelfarbe(flaeche().copy(band));
        return std::abs(m.red() - stein.red()) < 30 && std::abs(m.green() - stein.green()) < 30 &&
               std::abs(m.blue() - stein.blue()) < 30;
    })) << "no sign on the start cell";
    merken("editorschild");
    ASSERT_TRUE(druecken_bis("5", [&] { return zeigt(feldbild(1), SCHILD) > 0.95; })) << "the sign closed";
    // Down from the start cell: one step toward the obstacle, then she stands.
    ASSERT_TRUE(laufen(1, "2"));
    EXPECT_EQ(stand(1), QPoint(14 * 400, 10 * 400 + 100)) << "the obstacle on (15, 13) does not stop her";
}

// A new field through the real editor: field 13 gets an exit strip on its
// right border (row 22, columns 29 to 31) and no monsters; its navigation
// button "rechts" then offers field 14, made in the dialog "Neues Feld" from
// a PNG (Alt+W, the path typed into the file dialog, Return for OK); on field
// 14 a sign (event layer, text from the sign editor) and a person (person
// layer, a line from the dialog editor). The game, loaded on field 13, walks
// east into field 14, which shows without a notice; the sign and the
// person's dialog open there.
TEST_F(Durchspiel, NeuesFeldImEditorUndImSpiel) {
    // The designer's picture: 640 × 400, so the field gets black bands above and below.
    QImage vorlage(640, 400, QImage::Format_RGB32);
    for (int y = 0; y < vorlage.height(); ++y)
        for (int xx = 0; xx < vorlage.width(); ++xx)
            vorlage.setPixelColor(xx, y, QColor(60 + xx / 8, 120 + (y / 20 % 2) * 40, 50));
    const fs::path png = temp.pfad() / "wiese.png";
    ASSERT_TRUE(vorlage.save(QString::fromStdString(png.string()), "PNG"));
    // Slot 2 with a hero on field 13, feet on (26, 22), below the trees on the way east.
    formate::Spielstand stand13;
    stand13.Name = "Test";
    stand13.Geschlecht = 'M';
    stand13.Staerke = 4;
    stand13.Schild = 1;
    stand13.HP = stand13.HPmax = 10;
    stand13.MP = stand13.MPmax = 1;
    stand13.Feld = 13;
    stand13.Oben = (22 - 2) * 400;
    stand13.Links = (26 - 1) * 400;
    ASSERT_FALSE(formate::spielstand_schreiben(spielordner / "save02.sav", stand13));

    QRect fenster;
    ASSERT_NO_FATAL_FAILURE(editor_starten(fenster));
    const QPoint o = fenster.topLeft();
    auto zelle = [&](int c, int r) { return o + QPoint(qRound(13.6 + c * 400 / 15.0), qRound(10 + r * 400 / 15.0)); };
    auto klicken = [&](QPoint p, const char* knopf = "1") {
        return x->xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())}) && x->xdotool({"click", knopf});
    };
    auto aendert_sich = [&](const QImage& alt, QRect bereich) {
        return warten_bis([&] { return testhilfe::gleichheit(x->bild(bereich), alt, 8) < 0.99; }, SCHIRM);
    };
    // n left clicks on cell (c, r), each seen to change its digit.
    auto zelle_zaehlen = [&](int c, int r, int n) {
        for (int i = 0; i < n; ++i) {
            const QRect zellbild(zelle(c, r) - QPoint(12, 12), QSize(24, 24));
            const QImage vorher_bild = x->bild(zellbild);
            if (!klicken(zelle(c, r)) || !aendert_sich(vorher_bild, zellbild)) return false;
        }
        return true;
    };
    // A window of the editor's by its title: there (or gone) within the deadline.
    auto fenster_da = [&](const std::string& titel, bool da = true) {
        return warten_bis([&] { return x->xdotool({"search", "--onlyvisible", "--name", titel}) == da; }, SCHIRM);
    };
    // A click at (px, py) inside the window of that title.
    auto im_fenster_klicken = [&](const std::string& titel, int px, int py) {
        return x->xdotool({"search", "--onlyvisible", "--name", titel, "mousemove", "--window", "%1", std::to_string(px),
                           std::to_string(py), "click", "1"});
    };
    auto feld_von = [&](int n) {
        const std::string z = std::to_string(n);
        return formate::feld_lesen(spielordner / "Spielfeld" / z / ("feld" + z + ".fd"));
    };
    auto zelle_von = [](const formate::Felddatei& f, int ebene, int c, int r) {
        return f.layer[static_cast<std::size_t>(ebene)][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };

    // Field 13 from the level list (field 1 is opened first): the fourth entry.
    const QRect raster(o, QSize(850, 660));
    QImage alt = x->bild(raster);
    ASSERT_TRUE(klicken(o + QPoint(856 + 40, 10))) << "the level list";
    for (int i = 0; i < 3; ++i) taste("Down");
    taste("Return");
    ASSERT_TRUE(aendert_sich(alt, raster)) << "field 13 in the grid";
    // The exit strip on the ground layer: 0 counts up to 3 on (29, 22) and (30, 22), the tree 9 on (31, 22) too.
    ASSERT_TRUE(zelle_zaehlen(29, 22, 3) && zelle_zaehlen(30, 22, 3) && zelle_zaehlen(31, 22, 4)) << "the exit strip";
    // Monster level 2 down to 0 on the scroll bar's left arrow.
    const QRect monsterlabel(o + QPoint(864, 392), QSize(130, 17));
    for (int i = 0; i < 2; ++i) {
        alt = x->bild(monsterlabel);
        ASSERT_TRUE(klicken(o + QPoint(863, 416)) && aendert_sich(alt, monsterlabel)) << "the monster level";
    }
    ASSERT_TRUE(klicken(o + QPoint(928, 556))) << "Alles Speichern";
    ASSERT_TRUE(warten_bis(
        [&] {
            const auto [f, fehler] = feld_von(13);
            return !fehler && f.Monsterlevel == 0 && zelle_von(f, 0, 29, 22) == 3 && zelle_von(f, 0, 30, 22) == 3 &&
                   zelle_von(f, 0, 31, 22) == 3;
        },
        SCHIRM))
        << "feld13.fd without the strip or with monsters";

    // "rechts" towards field 14: the question (Tab to "Ja", Return), the dialog with 14.
    ASSERT_TRUE(klicken(o + QPoint(964, 64))) << "rechts";
    ASSERT_TRUE(fenster_da("^FeldDatenEditor$")) << "the question about field 14";
    x->xdotool({"search", "--onlyvisible", "--name", "^FeldDatenEditor$", "mousemove", "--window", "%1", "5", "5"});
    taste("Tab");
    taste("Return");
    ASSERT_TRUE(fenster_da("^Neues Feld$")) << "the dialog";
    x->xdotool({"search", "--onlyvisible", "--name", "^Neues Feld$", "mousemove", "--window", "%1", "5", "5"});
    taste("alt+w");
    ASSERT_TRUE(fenster_da("^Bild für das neue Feld$")) << "the file dialog";
    x->xdotool({"search", "--onlyvisible", "--name", "^Bild für das neue Feld$", "mousemove", "--window", "%1", "5", "5"});
    tippen(png.string());
    taste("Return");
    ASSERT_TRUE(fenster_da("^Bild für das neue Feld$", false)) << "the file dialog stays";
    // A click on the dialog's margin gives it the keys again; Return is OK there.
    ASSERT_TRUE(im_fenster_klicken("^Neues Feld$", 3, 3));
    taste("Return");
    const fs::path vierzehn = spielordner / "Spielfeld/14";
    ASSERT_TRUE(warten_bis([&] { return fs::exists(vierzehn / "feld14.txtd"); }, SCHIRM)) << "field 14 not made";
    ASSERT_TRUE(fenster_da("^Neues Feld$", false)) << "the dialog stays";
    {
        const QImage b(QString::fromStdString((vierzehn / "feld14.jpg").string()), "JPEG");
        ASSERT_EQ(b.size(), QSize(800, 600));
        EXPECT_LT(testhilfe::mittelfarbe(b.copy(0, 0, 800, 40)).value(), 8) << "the black band above";
        EXPECT_GT(testhilfe::mittelfarbe(b.copy(0, 100, 800, 400)).value(), 60) << "the picture";
    }
    // On field 14 (the editor opened it): a sign on (5, 22), a person (code 1) on (8, 22).
    alt = x->bild(raster);
    ASSERT_TRUE(klicken(o + QPoint(871, 319)));
    ASSERT_TRUE(aendert_sich(alt, raster)) << "the event layer";
    ASSERT_TRUE(zelle_zaehlen(5, 22, 1)) << "the sign";
    // The person layer: its 0 replaces the sign's 1 on (5, 22).
    const QRect schildzelle(zelle(5, 22) - QPoint(12, 12), QSize(24, 24));
    alt = x->bild(schildzelle);
    ASSERT_TRUE(klicken(o + QPoint(871, 335)));
    ASSERT_TRUE(aendert_sich(alt, schildzelle)) << "the person layer";
    ASSERT_TRUE(zelle_zaehlen(8, 22, 1)) << "the person";
    ASSERT_TRUE(klicken(o + QPoint(928, 556))) << "Alles Speichern";
    ASSERT_TRUE(warten_bis(
        [&] {
            const auto [f, fehler] = feld_von(14);
            return !fehler && zelle_von(f, 1, 5, 22) == 1 && zelle_von(f, 2, 8, 22) == 1 && zelle_von(f, 0, 0, 22) == 5 &&
                   zelle_von(f, 0, 2, 22) == 5 && zelle_von(f, 0, 3, 22) == 0;
        },
        SCHIRM))
        << "feld14.fd: no sign, person or way back";
    // The sign's text in the sign editor: its first line has the focus.
    ASSERT_TRUE(klicken(o + QPoint(892, 476))) << "Schildeditor (the left half of its row, \"Prüfen\" beside it)";
    ASSERT_TRUE(fenster_da("^Schild- und Objekt-Text Editor")) << "the sign editor";
    x->xdotool({"search", "--onlyvisible", "--name", "^Schild- und Objekt-Text Editor", "mousemove", "--window", "%1",
                "5", "5"});
    tippen("Willkommen");
    ASSERT_TRUE(im_fenster_klicken("^Schild- und Objekt-Text Editor", 556, 412)) << "Speichern";
    ASSERT_TRUE(warten_bis(
        [&] {
            const auto [s, fehler] = formate::schilder_lesen(vierzehn / "feld14.txts");
            return !fehler && s[0].zeilen[0] == "Willkommen";
        },
        SCHIRM))
        << "feld14.txts";
    taste("Escape");
    ASSERT_TRUE(fenster_da("^Schild- und Objekt-Text Editor", false)) << "the sign editor stays";
    // The person's first line in the dialog editor (the person is chosen already).
    ASSERT_TRUE(klicken(o + QPoint(892, 500))) << "Dialoge";  // the left half of its row
    ASSERT_TRUE(fenster_da("^DialogEdit")) << "the dialog editor";
    ASSERT_TRUE(im_fenster_klicken("^DialogEdit", 175, 20)) << "the first line";
    tippen("Guten Tag");
    ASSERT_TRUE(im_fenster_klicken("^DialogEdit", 757, 21)) << "Speichern";
    ASSERT_TRUE(warten_bis(
        [&] {
            const auto [d, fehler] = formate::dialoge_lesen(vierzehn / "feld14.txtd");
            return !fehler && formate::dialog_zeile(d[0], 1, 1) == "Guten Tag";
        },
        SCHIRM))
        << "feld14.txtd";
    ASSERT_TRUE(im_fenster_klicken("^DialogEdit", 865, 21)) << "Ende";
    ASSERT_TRUE(fenster_da("^DialogEdit", false)) << "the dialog editor stays";
    ASSERT_TRUE(klicken(o + QPoint(928, 644))) << "Beenden";
    ASSERT_TRUE(editor->warten_auf_ende(SCHIRM)) << "the editor did not end";
    EXPECT_EQ(editor->status(), 0);

    // The game: slot 2 loaded from the title menu ("Neues Spiel" marked, "Laden" below it).
    spiel_starten();
    ASSERT_TRUE(warten_auf_bild(feldbild(1), QRect(0, 0, 800, 600), 0.95, START)) << "field 1 after the start";
    taste("Escape");
    ASSERT_TRUE(warten_auf_bild(bild(std::string(formate::TITELBILD)), OBEN)) << "title menu";
    taste("2");
    taste("5");
    ASSERT_TRUE(warten_auf_bild(bild(std::string(formate::SPIELSTANDBILD)), QRect(0, 0, 800, 80), 0.5)) << "the slot screen";
    taste("6");
    taste("5");
    taste("5");
    ASSERT_TRUE(warten_auf_bild(feldbild(13), QRect(0, 0, 800, 600), 0.9)) << "field 13 loaded";
    ASSERT_EQ(stand(13), QPoint(25 * 400, 20 * 400));
    // East until field 14 shows: the hero on its strip back, and no notice over it.
    x->xdotool({"keydown", "6"});
    const bool angekommen = warten_auf_bild(feldbild(14), QRect(0, 0, 800, 600), 0.9, LAUF);
    x->xdotool({"keyup", "6"});
    ASSERT_TRUE(angekommen) << "field 14 not shown";
    merken("feld14");
    ASSERT_TRUE(zur_zelle(14, "6", 5)) << "to the sign";
    EXPECT_GT(zeigt(feldbild(14)), 0.95) << "something over field 14 (a notice?)";
    const QRect band(SCHILD.x(), SCHILD.bottom() - 14, SCHILD.width(), 12);
    const QColor holz = testhilfe::mittelfarbe(bild(std::string(formate::SCHILDBILDER[0])));
    EXPECT_TRUE(druecken_bis("5", [&] {
        const QColor m = testhilfe::mittelfarbe(flaeche().copy(band));
        return std::abs(m.red() - holz.red()) < 30 && std::abs(m.green() - holz.green()) < 30 &&
               std::abs(m.blue() - holz.blue()) < 30;
    })) << "no sign on (5, 22)";
    merken("feld14-schild");
    ASSERT_TRUE(druecken_bis("5", [&] { return zeigt(feldbild(14), SCHILD) > 0.95; })) << "the sign closed";
    ASSERT_TRUE(zur_zelle(14, "6", 7)) << "to the person";
    EXPECT_TRUE(druecken_bis("5", [&] { return zeigt(feldbild(14), DIALOG) < 0.5; })) << "no dialog with the person";
    merken("feld14-dialog");
    EXPECT_TRUE(spiel->laeuft());
}

// "Im Spiel testen" through the real programs: the editor (moved to the left
// of a wide screen) starts the game in a window on field 1 with the heroine
// on the cell last clicked, (15, 12); the game's window opens right beside the
// editor's, at 800 × 600 pixels (factor 1, the largest that fits there), not over it (no window manager here:
// the game puts itself where the editor's --ort says). Then the editor makes
// that cell sign 1 on the event layer and saves:
// '5' in the running game opens the sign there, without a restart.
TEST_F(Durchspiel, ImSpielTestenZeigtDasGespeicherteFeldSofort) {
    constexpr int SCHIRM_BREITE = 1900;
    x.emplace(SCHIRM_BREITE, HOEHE);
    ASSERT_TRUE(x->bereit()) << x->fehler();
    // A fresh user: the game keeps no factor (and the test start keeps none, see below).
    const fs::path spieleinstellungen = x->einstellungsordner() / "morvandel" / "morvandel.conf";
    const fs::path programm = spielordner / "Spielfeld/editor/editor";
    editor.emplace(std::vector<std::string>{programm.string()}, programm.parent_path(), x->umgebung(),
                   protokoll.string() + "-editor.log");
    ASSERT_TRUE(editor->gestartet());
    // The editor's window at the screen's left edge, at its fixed size.
    const QSize groesse(oberflaeche::twips_zu_pixel(15030), oberflaeche::twips_zu_pixel(10410));
    const auto leuchtet = [&](QRect bereich) {
        const QImage s = x->bild(bereich);
        return testhilfe::mittelfarbe(s).value() > 20;
    };
    ASSERT_TRUE(warten_bis(
        [&] {
            return x->xdotool({"search", "--name", "^FeldDatenEditor", "windowmove", "0", "0"}) &&
                   leuchtet(QRect(QPoint(0, 0), groesse)) && !leuchtet(QRect(groesse.width() + 2, 0, 40, 40));
        },
        START))
        << "the editor's window";
    QImage vorige;
    ASSERT_TRUE(warten_bis(
        [&] {
            const QImage jetzt = x->bild(QRect(QPoint(0, 0), groesse));
            return std::exchange(vorige, jetzt) == jetzt;
        },
        SCHIRM));
    auto klicken = [&](QPoint p, const char* knopf = "1") {
        return x->xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())}) && x->xdotool({"click", knopf});
    };
    auto zelle = [&](int c, int r) { return QPoint(qRound(13.6 + c * 400 / 15.0), qRound(10 + r * 400 / 15.0)); };
    // A middle click stores nothing but makes (15, 12) the cell the dialog proposes.
    ASSERT_TRUE(klicken(zelle(15, 12), "2"));
    ASSERT_TRUE(klicken(QPoint(928, 676))) << "Im Spiel testen";
    // "Starten" is the dialog's default button: Return, while the dialog is there.
    ASSERT_TRUE(warten_bis(
        [&] {
            if (x->xdotool({"search", "--name", "^Morvandel$"})) return true;
            if (x->xdotool({"search", "--name", "^Im Spiel testen$", "windowfocus"})) x->xdotool({"key", "Return"});
            return false;
        },
        START))
        << "no game window after the dialog \"Im Spiel testen\"";
    // The game's window as the X server has it: right of the editor's, its top at the screen's.
    const auto spielfenster = [&]() -> std::optional<QRect> {
        const fs::path aus = temp.pfad() / "geometrie.txt";
        fs::remove(aus);
        testhilfe::Prozess p({"xdotool", "search", "--name", "^Morvandel$", "getwindowgeometry", "--shell"}, temp.pfad(),
                             x->umgebung(), aus);
        if (!p.gestartet() || !p.warten_auf_ende(Millisekunden(10000))) return std::nullopt;
        std::ifstream ein(aus);
        std::map<std::string, int> werte;
        for (std::string zeile; std::getline(ein, zeile);)
            if (const auto gleich = zeile.find('='); gleich != std::string::npos && !werte.count(zeile.substr(0, gleich)))
                werte[zeile.substr(0, gleich)] = std::atoi(zeile.c_str() + gleich + 1);
        if (!werte.count("X") || !werte.count("WIDTH")) return std::nullopt;
        return QRect(werte["X"], werte["Y"], werte["WIDTH"], werte["HEIGHT"]);
    };
    const QPoint ort(groesse.width(), 0);
    std::optional<QRect> neben;
    EXPECT_TRUE(warten_bis([&] { return (neben = spielfenster()) && *neben == QRect(ort, QSize(800, 600)); }, SCHIRM))
        << "the game's window at " << (neben ? neben->x() : -1) << "," << (neben ? neben->y() : -1) << " "
        << (neben ? neben->width() : -1) << "x" << (neben ? neben->height() : -1) << ", not right of the editor ("
        << groesse.width() << " wide)";
    ASSERT_TRUE(neben);
    EXPECT_FALSE(neben->intersects(QRect(QPoint(0, 0), groesse))) << "the game's window over the editor";
    const QRect oben(0, 0, 800, 160);  // away from the heroine and the persons
    ASSERT_TRUE(warten_bis(
        [&] { return testhilfe::gleichheit(x->bild(oben.translated(ort)), feldbild(1).copy(oben), 16) > 0.9; }, START))
        << "field 1 in the game's window";
    if (std::getenv("DURCHSPIEL_BILDER")) x->bild().save(QString::fromStdString(protokoll.string() + "-gestartet.png"));
    EXPECT_FALSE(fs::exists(spieleinstellungen)) << "the test start kept its --skalierung";

    // The editor: the event layer, sign 1 on (15, 12), "Alles Speichern".
    ASSERT_TRUE(klicken(QPoint(871, 319)));
    const QRect zellbild(zelle(15, 12) - QPoint(12, 12), QSize(24, 24));
    const QImage vorher_bild = x->bild(zellbild);
    ASSERT_TRUE(klicken(zelle(15, 12)));
    ASSERT_TRUE(warten_bis([&] { return x->bild(zellbild) != vorher_bild; }, SCHIRM)) << "left click on (15, 12), event layer";
    ASSERT_TRUE(klicken(QPoint(928, 556))) << "Alles Speichern";
    const fs::path datei = spielordner / "Spielfeld/1/feld1.fd";
    ASSERT_TRUE(warten_bis([&] { return datei_lesen(datei).at(400 + 12 * 16 + 7) == 0x01; }, SCHIRM)) << "not saved";

    // The running game: '5' opens sign 1 on the heroine's cell, on light stone.
    const QColor stein = testhilfe::mittelfarbe(bild("grafiken\\hellesgestein.jpg"));
    const QRect band(SCHILD.x(), SCHILD.bottom() - 14, SCHILD.width(), 12);
    bool offen = false;
    for (int i = 0; i < 8 && !offen; ++i) {
        x->xdotool({"search", "--name", "^Morvandel$", "windowfocus"});
        x->xdotool({"key", "5"});
        offen = warten_bis(
            [&] {
                const QColor m = testhilfe::mittelfarbe(x->bild(band.translated(ort)));
                return std::abs(m.red() - stein.red()) < 30 && std::abs(m.green() - stein.green()) < 30 &&
                       std::abs(m.blue() - stein.blue()) < 30;
            },
            SCHIRM / 6);
    }
    if (std::getenv("DURCHSPIEL_BILDER")) x->bild().save(QString::fromStdString(protokoll.string() + "-schild.png"));
    EXPECT_TRUE(offen) << "the sign saved in the editor does not open in the running game";
    // The game was started by the editor, not by the test: its window ends it.
    EXPECT_TRUE(x->xdotool({"search", "--name", "^Morvandel$", "windowkill"}));
}

// The command line of the real program: without arguments field 1 fills the
// 1024 × 768 screen at 1.28 with smoothed pictures; `--skalierung 1` shows it
// at its own 800 × 600 pixels in the middle. (An unknown argument ends the
// program before its start: paket/programmaufruf_test.cpp.)
TEST_F(Durchspiel, DieSpielflaecheNachDenArgumenten) {
    struct Fall {
        std::vector<std::string> argumente;
        QRect flaeche;  // where field 1 is shown on the screen
    };
    const std::vector<Fall> faelle{
        {{}, QRect(0, 0, BREITE, HOEHE)},
        {{"--skalierung", "1"}, QRect(SPIEL, QSize(800, 600))},
    };
    // Away from the hero and the sign in the middle of the field.
    const QRectF oben(0.0, 0.0, 1.0, 0.3);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::PrintToString(fall.argumente));
        spiel_starten(fall.argumente);
        const QImage vorlage = feldbild(1).scaled(fall.flaeche.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QRect teil(qRound(oben.x() * vorlage.width()), qRound(oben.y() * vorlage.height()),
                         qRound(oben.width() * vorlage.width()), qRound(oben.height() * vorlage.height()));
        EXPECT_TRUE(warten_bis(
            [&] {
                return testhilfe::gleichheit(x->bild(teil.translated(fall.flaeche.topLeft())), vorlage.copy(teil), 20) >
                       0.9;
            },
            START))
            << "field 1 not shown on " << fall.flaeche.x() << "," << fall.flaeche.y() << " "
            << fall.flaeche.width() << "x" << fall.flaeche.height();
        EXPECT_TRUE(spiel->laeuft());
        spiel->beenden();
        std::ifstream log(protokoll.string() + "-spiel.log");
        const std::string ausgabe((std::istreambuf_iterator<char>(log)), {});
        EXPECT_EQ(ausgabe.find("Aufruf: morvandel"), std::string::npos) << ausgabe;
        // The next start begins on a black screen.
        EXPECT_TRUE(warten_bis([&] { return testhilfe::mittelfarbe(x->bild()).value() < 8; }, SCHIRM))
            << "the game's window is still shown";
    }
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The test's own toolkit only reads and compares pictures.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
