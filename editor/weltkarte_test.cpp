// The world map of the field editor, with real widgets offscreen and real
// clicks: the shipped world without a broken exit or door; a small world with
// faults made on purpose, drawn red where the world rules say; a click that
// opens a field; the map as PNG, and a write that fails; the map following a
// save that breaks a door and a field folder that goes.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

#include "editor/editor.h"
#include "editor/testfenster.h"
#include "editor/weltkarte.h"
#include "formats/welt.h"
#include "oberflaeche/elemente.h"
#include "testhilfe/anzeige.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

namespace {

namespace fs = std::filesystem;
using editor::Antwort;
using editortest::Fenster;
using editortest::Ordner;
namespace Feldtyp = formate::Feldtyp;

// A field with a frame of obstacles; the cells given set on the ground layer (and the event layer).
struct Zelle {
    int c, r, typ, event = 0;
};
formate::Felddatei feld(const std::vector<Zelle>& zellen) {
    formate::Felddatei f;
    for (int r = 0; r < formate::FELD_ZEILEN; ++r)
        for (int c = 0; c < formate::FELD_SPALTEN; ++c)
            if (r == 0 || c == 0 || r == formate::FELD_ZEILEN - 1 || c == formate::FELD_SPALTEN - 1)
                f.layer[0][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = Feldtyp::Hindernis;
    for (const Zelle& z : zellen) {
        f.layer[0][static_cast<std::size_t>(z.r)][static_cast<std::size_t>(z.c)] = static_cast<std::uint8_t>(z.typ);
        f.layer[1][static_cast<std::size_t>(z.r)][static_cast<std::size_t>(z.c)] = static_cast<std::uint8_t>(z.event);
    }
    f.Musiknummer = 1;
    return f;
}
// An exit strip three cells deep and three wide at the edge named by its code.
std::vector<Zelle> streifen(int code) {
    std::vector<Zelle> z;
    for (int i = 0; i < 3; ++i)
        for (int j = 11; j <= 13; ++j) {
            if (code == Feldtyp::WechselRechts) z.push_back({29 + i, j, code});
            if (code == Feldtyp::WechselLinks) z.push_back({i, j, code});
            if (code == Feldtyp::WechselRunter) z.push_back({j + 3, 22 + i, code});
        }
    return z;
}
std::vector<Zelle> und(std::vector<Zelle> a, const std::vector<Zelle>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The small world: 11 (start) and 12 joined both ways; 11's door 7 to 117 and back; faults on purpose:
// 11's exit down to 21, which does not exist; 128's door out to 12, which has no door 8; 13, which
// nothing leads to (nor to 128).
void kleine_welt(Ordner& o) {
    o.feld(11, feld(und(und(streifen(Feldtyp::WechselRechts), streifen(Feldtyp::WechselRunter)),
                        {{15, 12, Feldtyp::Start}, {10, 6, Feldtyp::TuerRein, 7}})));
    o.feld(12, feld(streifen(Feldtyp::WechselLinks)));
    o.feld(13, feld({}));
    o.feld(117, feld({{15, 20, Feldtyp::TuerRaus}}));
    o.feld(128, feld({{15, 20, Feldtyp::TuerRaus}}));
}

// The red pixels of an image (the colour of what is broken, antialiased edges too).
bool rot(QRgb p) { return qRed(p) > 200 && qGreen(p) < 70 && qBlue(p) < 70; }
bool gelb(QRgb p) { return qRed(p) > 200 && qGreen(p) > 160 && qBlue(p) < 70; }
// Whether a pixel within `abstand` of `ort` passes `farbe`.
bool nahe(const QImage& b, QPointF ort, bool (*farbe)(QRgb), int abstand = 2) {
    const QPoint m = ort.toPoint();
    for (int y = m.y() - abstand; y <= m.y() + abstand; ++y)
        for (int x = m.x() - abstand; x <= m.x() + abstand; ++x)
            if (b.rect().contains(x, y) && farbe(b.pixel(x, y))) return true;
    return false;
}
int zaehlen(const QImage& b, QRect bereich, bool (*farbe)(QRgb)) {
    int n = 0;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            if (b.rect().contains(x, y) && farbe(b.pixel(x, y))) ++n;
    return n;
}

// The map opened by a real click on "Weltkarte".
editor::Weltkarte& karte_oeffnen(Fenster& f) {
    f.druecken(f.e().Cm_Weltkarte);
    EXPECT_TRUE(f.e().weltkarte);
    editor::Weltkarte& w = *f.e().weltkarte;
    EXPECT_TRUE(w.fenster->isVisible());
    return w;
}

// The broken arrows of the map: field and cell.
std::set<std::tuple<int, int, int>> kaputte(const editor::Karte& k) {
    std::set<std::tuple<int, int, int>> s;
    for (const editor::Kartenpfeil& p : k.pfeile)
        if (p.verbindung.kaputt) s.insert({p.verbindung.feld, p.verbindung.c, p.verbindung.r});
    return s;
}
std::set<int> ohne_zugang(const editor::Karte& k) {
    std::set<int> s;
    for (const editor::Kartenfeld& f : k.felder)
        if (f.ohne_zugang) s.insert(f.nummer);
    return s;
}

bool wird(const std::function<bool()>& bedingung) {
    return testhilfe::warten_bis(
        [&] {
            QCoreApplication::processEvents();
            return bedingung();
        },
        std::chrono::seconds(10));
}

}  // namespace

// The shipped world: every field on the map with its picture, the main fields on their grid, each
// sub-field beside its main field, every exit and door an arrow to a field on the map, none red.
TEST(Weltkarte, GelieferteWeltOhneKaputtes) {
    Ordner o;  // the remembered field stays in the test's configuration
    testhilfe::ordner_kopieren(fs::path(MORVANDEL_SPIELORDNER) / "Spielfeld", o.pfad() / "Spielfeld");
    Fenster f(o);
    editor::Weltkarte& w = karte_oeffnen(f);
    const editor::Karte& k = w.karte;
    const auto welt = editor::kartenregeln::welt_lesen(o.pfad());
    ASSERT_GE(welt.size(), 10u);
    EXPECT_EQ(k.felder.size(), welt.size());
    EXPECT_EQ(k.pfeile.size(), editor::kartenregeln::verbindungen(welt).size());
    EXPECT_GT(k.pfeile.size(), 20u);
    EXPECT_EQ(kaputte(k), (std::set<std::tuple<int, int, int>>{}));
    EXPECT_EQ(ohne_zugang(k), std::set<int>{});
    for (const auto& [n, wf] : welt) {
        SCOPED_TRACE(n);
        const editor::Kartenfeld* kf = editor::kartenfeld(k, n);
        ASSERT_TRUE(kf);
        EXPECT_FALSE(w.bilder[n].isNull()) << "no picture";
        EXPECT_EQ(w.bilder[n].size(), kf->bild.size());
        if (n >= 11 && n <= 33) {
            // Right of the field with the next lower unit, below the one with the next lower ten.
            if (const auto* links = editor::kartenfeld(k, n - 1); links && n % 10 > 1) {
                EXPECT_GT(kf->bild.left(), links->bild.right());
            }
            if (const auto* oben = editor::kartenfeld(k, n - 10); oben && n > 20) {
                EXPECT_GT(kf->bild.top(), oben->bild.bottom());
                EXPECT_EQ(kf->bild.left(), oben->bild.left());
            }
        } else if (n >= 100) {
            const auto* haupt = editor::kartenfeld(k, formate::hauptfeld(static_cast<std::int16_t>(n)));
            ASSERT_TRUE(haupt);
            EXPECT_TRUE(kf->unterfeld);
            EXPECT_GT(kf->bild.left(), haupt->bild.right());
            EXPECT_LT(kf->bild.right(), haupt->bild.right() + 200);
            EXPECT_GE(kf->bild.top(), haupt->beschriftung.top());
            EXPECT_LE(kf->bild.bottom(), haupt->bild.bottom() + 20);
        }
    }
    for (const editor::Kartenpfeil& p : k.pfeile) {
        SCOPED_TRACE(p.verbindung.feld);
        const editor::Kartenfeld* von = editor::kartenfeld(k, p.verbindung.feld);
        const editor::Kartenfeld* nach = editor::kartenfeld(k, p.verbindung.ziel);
        ASSERT_TRUE(von && nach);
        EXPECT_TRUE(QRectF(von->bild).contains(p.von));
        EXPECT_TRUE(QRectF(nach->bild).contains(p.nach));
    }
    // Nothing red on the grabbed map above its legend, and the arrows in their colour.
    w.fenster->resize(w.fenster->size());
    editor::zoom_setzen(w, 1.0);
    const QImage b = w.bild->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(b.size(), k.groesse);
    EXPECT_EQ(zaehlen(b, QRect(0, 0, b.width(), k.legende_y), rot), 0);
    int gelbe = 0;
    for (const editor::Kartenpfeil& p : k.pfeile) gelbe += nahe(b, (p.von + p.nach) / 2, gelb) ? 1 : 0;
    EXPECT_GT(gelbe, static_cast<int>(k.pfeile.size()) * 9 / 10);
}

// The faults of the small world drawn red: the arrows of the exit to a missing field and of the
// door without counterpart, the frames of the fields nothing leads to; the rest in the arrows' colour.
TEST(Weltkarte, KaputtesRot) {
    Ordner o;
    kleine_welt(o);
    Fenster f(o);
    editor::Weltkarte& w = karte_oeffnen(f);
    const editor::Karte& k = w.karte;
    // Field and cell of each broken arrow as the rules find them.
    struct Fall {
        const char* was;
        int feld, c, r;
    };
    const Fall faelle[] = {
        {"the exit down to field 21, which does not exist", 11, 15, 23},
        {"the door out of 128 to field 12, which has no door 8", 128, 15, 20},
    };
    std::set<std::tuple<int, int, int>> soll;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        bool da = false;
        for (const editor::Kartenpfeil& p : k.pfeile)
            if (p.verbindung.feld == fall.feld && p.verbindung.kaputt && std::abs(p.verbindung.c - fall.c) <= 1 &&
                std::abs(p.verbindung.r - fall.r) <= 1)
                da = true, soll.insert({p.verbindung.feld, p.verbindung.c, p.verbindung.r});
        EXPECT_TRUE(da);
    }
    EXPECT_EQ(kaputte(k), soll);
    EXPECT_EQ(ohne_zugang(k), (std::set<int>{13, 128}));
    EXPECT_TRUE(w.L_Stand->text().contains(QStringLiteral("kaputt"))) << w.L_Stand->text().toStdString();
    // On the picture: red along each broken arrow, a red frame round 13 and 128, the rest not red.
    const QImage b = editor::weltkarte_bild(w).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(b.size(), k.groesse);
    for (const editor::Kartenpfeil& p : k.pfeile) {
        SCOPED_TRACE(p.verbindung.feld);
        const QPointF mitte = (p.von + p.nach) / 2;
        EXPECT_EQ(nahe(b, mitte, rot), p.verbindung.kaputt);
        if (!p.verbindung.kaputt) {
            EXPECT_TRUE(nahe(b, mitte, gelb));
        }
    }
    for (const editor::Kartenfeld& kf : k.felder) {
        SCOPED_TRACE(kf.nummer);
        const QPoint oben(kf.bild.center().x(), kf.bild.top() - 1);
        EXPECT_EQ(rot(b.pixel(oben)), kf.ohne_zugang);
    }
    int im_rahmen_von_13 = zaehlen(b, editor::kartenfeld(k, 13)->bild.adjusted(-3, -3, 3, 3), rot);
    EXPECT_GT(im_rahmen_von_13, 2 * (editor::KARTENBILD_B + editor::KARTENBILD_H));
}

// A real click on a field opens it in the editor; with unsaved edits the question comes first, and
// "Abbrechen" keeps the field.
TEST(Weltkarte, KlickOeffnetFeld) {
    Ordner o;
    kleine_welt(o);
    Fenster f(o);
    editor::Editor& e = f.e();
    ASSERT_EQ(e.dok.level, 11);
    editor::Weltkarte& w = karte_oeffnen(f);
    QTest::mouseClick(w.bild, Qt::LeftButton, Qt::NoModifier, editor::kartenort(w, 12));
    EXPECT_EQ(e.dok.level, 12);
    EXPECT_EQ(e.ComboLevel->currentText(), QStringLiteral("Level 12"));
    f.klicken(Fenster::zelle(5, 5));
    f.antworten = {Antwort::Abbrechen};
    QTest::mouseClick(w.bild, Qt::LeftButton, Qt::NoModifier, editor::kartenort(w, 117));
    ASSERT_EQ(f.fragen.size(), 1u);
    EXPECT_EQ(f.fragen[0], QStringLiteral("Änderungen an Feld 12 speichern?"));
    EXPECT_EQ(e.dok.level, 12);
    f.antworten = {Antwort::Nein};
    QTest::mouseClick(w.bild, Qt::LeftButton, Qt::NoModifier, editor::kartenort(w, 117));
    EXPECT_EQ(e.dok.level, 117);
    // Between the fields nothing opens.
    QTest::mouseClick(w.bild, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(e.dok.level, 117);
    // Smaller: the map and its places shrink, a click still finds its field.
    const QSize vorher = w.bild->size();
    const double zoom = w.zoom;
    f.druecken(w.Cm_Kleiner);
    EXPECT_LT(w.zoom, zoom);
    EXPECT_LT(w.bild->width(), vorher.width());
    QTest::mouseClick(w.bild, Qt::LeftButton, Qt::NoModifier, editor::kartenort(w, 13));
    EXPECT_EQ(e.dok.level, 13);
    f.druecken(w.Cm_Groesser);
    f.druecken(w.Cm_Groesser);
    EXPECT_GT(w.zoom, zoom);
    QTest::mouseClick(w.bild, Qt::LeftButton, Qt::NoModifier, editor::kartenort(w, 11));
    EXPECT_EQ(e.dok.level, 11);
}

// "Als PNG speichern": the whole map at 100 % in the file chosen; a write that fails is reported
// with its words and leaves no file.
TEST(Weltkarte, AlsPngSpeichern) {
    Ordner o;
    kleine_welt(o);
    Fenster f(o);
    editor::Weltkarte& w = karte_oeffnen(f);
    testhilfe::TempOrdner ziel;
    QString wahl = QString::fromStdString((ziel.pfad() / "karte").string());
    w.dateiwahl = [&wahl] { return wahl; };
    f.druecken(w.Cm_Png);
    const fs::path datei = ziel.pfad() / "karte.png";
    ASSERT_TRUE(fs::exists(datei));
    const QImage b(QString::fromStdString(datei.string()), "PNG");
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b.size(), w.karte.groesse);
    EXPECT_EQ(b.convertToFormat(QImage::Format_RGB32), editor::weltkarte_bild(w).convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(f.meldungen.empty());
    EXPECT_EQ(w.L_Stand->text(), QStringLiteral("Weltkarte gespeichert: ") + QString::fromStdString(datei.string()));
    // No answer: nothing written.
    wahl.clear();
    fs::remove(datei);
    f.druecken(w.Cm_Png);
    EXPECT_FALSE(fs::exists(datei));

    wahl = QString::fromStdString((ziel.pfad() / "kaputt.png").string());
    testhilfe::Dateiausfall ausfall("kaputt.png", EACCES, {plattform::Dateischritt::anlegen});
    f.druecken(w.Cm_Png);
    EXPECT_GT(ausfall.getroffen(), 0);
    ASSERT_EQ(f.meldungen.size(), 1u);
    EXPECT_TRUE(f.meldungen[0].first.startsWith(QStringLiteral("Die Weltkarte konnte nicht als ")))
        << f.meldungen[0].first.toStdString();
    EXPECT_TRUE(f.meldungen[0].first.contains(QStringLiteral("Fehlernummer 70")) &&
                f.meldungen[0].first.contains(QString::fromUtf8(plattform::fehler_beschreibung(plattform::Fehler::aus_nummer(70)))))
        << f.meldungen[0].first.toStdString();
    EXPECT_EQ(f.meldungen[0].second, QStringLiteral("Weltkarte"));
    EXPECT_FALSE(fs::exists(ziel.pfad() / "kaputt.png"));
}

// The map follows the editor: a save that turns 11's door 7 into door 9 makes that door red (there is
// no field 119) and 117 a field nothing leads to; a field folder that goes leaves the map, and the
// exit into it turns red.
TEST(Weltkarte, FolgtSpeichernUndOrdner) {
    Ordner o;
    kleine_welt(o);
    Fenster f(o);
    editor::Editor& e = f.e();
    editor::Weltkarte& w = karte_oeffnen(f);
    const auto tuer = std::tuple{11, 10, 6};
    ASSERT_FALSE(kaputte(w.karte).count(tuer));
    ASSERT_FALSE(ohne_zugang(w.karte).count(117));
    f.druecken(e.OB_Feld[2]);
    f.klicken(Fenster::zelle(10, 6));
    f.klicken(Fenster::zelle(10, 6));
    ASSERT_EQ(editor::ziffer(e, Fenster::zelle(10, 6)), 9);
    // Not saved yet: the map shows the files.
    EXPECT_FALSE(kaputte(w.karte).count(tuer));
    f.druecken(e.Cm_Alles);
    EXPECT_TRUE(kaputte(w.karte).count(tuer));
    EXPECT_TRUE(ohne_zugang(w.karte).count(117));
    // Field 12 goes: its arrows leave the map, and 11's exit right turns red.
    fs::remove_all(o.pfad() / "Spielfeld" / "12");
    ASSERT_TRUE(wird([&] { return editor::kartenfeld(w.karte, 12) == nullptr; }));
    bool rechts_rot = false;
    for (const editor::Kartenpfeil& p : w.karte.pfeile) {
        EXPECT_NE(p.verbindung.feld, 12);
        if (p.verbindung.feld == 11 && p.verbindung.c >= 29 && p.verbindung.kaputt) rechts_rot = true;
    }
    EXPECT_TRUE(rechts_rot);
    // A new field comes with its picture (its folder made whole beside and moved in at once).
    o.feld(99922, feld({}));
    fs::rename(o.pfad() / "Spielfeld" / "99922" / "feld99922.fd", o.pfad() / "Spielfeld" / "99922" / "feld22.fd");
    fs::rename(o.pfad() / "Spielfeld" / "99922" / "feld99922.jpg", o.pfad() / "Spielfeld" / "99922" / "feld22.jpg");
    fs::rename(o.pfad() / "Spielfeld" / "99922", o.pfad() / "Spielfeld" / "22");
    ASSERT_TRUE(wird([&] { return editor::kartenfeld(w.karte, 22) != nullptr; }));
    EXPECT_FALSE(w.bilder[22].isNull());
}

// The real editor on a copy of the shipped world on a display of its own: "Weltkarte" shows every
// exit and door as an arrow in the arrows' colour to a field on the map, nothing red; after the
// folder of sub-field 338 is taken away on purpose, the door into it is drawn red.
TEST(WeltkarteProgramm, JedeVerbindungFuehrtWohinUndKaputtesWirdRot) {
    const fs::path programm = fs::path(MORVANDEL_SPIELORDNER) / "Spielfeld/editor/editor";
    if (!fs::exists(programm)) TESTHILFE_FEHLT("the editor is not built");
    if (!testhilfe::programm_vorhanden("Xvfb") || !testhilfe::programm_vorhanden("xdotool"))
        TESTHILFE_FEHLT("Xvfb or xdotool is missing");
    Ordner o;
    testhilfe::ordner_kopieren(fs::path(MORVANDEL_SPIELORDNER) / "Spielfeld", o.pfad() / "Spielfeld");
    const testhilfe::TempOrdner laufzeit;  // the editor's lock, away from every other editor's
    testhilfe::XAnzeige x(1280, 1024);
    ASSERT_TRUE(x.bereit()) << x.fehler();
    std::vector<std::string> umgebung = x.umgebung();
    umgebung.push_back("XDG_RUNTIME_DIR=" + laufzeit.pfad().string());
#ifdef MORVANDEL_ASAN_PROGRAMME
    umgebung.push_back(MORVANDEL_ASAN_PROGRAMME);
#endif
    const auto frist = std::chrono::seconds(30);
    testhilfe::Prozess ed({(o.programmordner() / "editor").string()}, o.programmordner(), umgebung);
    ASSERT_TRUE(ed.gestartet());
    // The editor's window: the box of the lit pixels once it has the window's size and stands still.
    const QSize groesse(oberflaeche::twips_zu_pixel(15030), oberflaeche::twips_zu_pixel(10410));
    QRect fenster;
    ASSERT_TRUE(x.fenster_finden(groesse, fenster, frist, std::chrono::milliseconds(100)))
        << "the editor's window: " << fenster.width() << "x" << fenster.height();
    // "Weltkarte" beside "Dialoge".
    const QPoint knopf = fenster.topLeft() + QPoint(qRound((13920 + 1095 / 2.0) / 15), qRound((7320 + 375 / 2.0) / 15));
    ASSERT_TRUE(x.xdotool({"mousemove", std::to_string(knopf.x()), std::to_string(knopf.y())}));
    ASSERT_TRUE(x.xdotool({"click", "1"}));

    // The map the rules give for the folder as it is, and where the program shows it: the box of
    // the map's background colour, at 100 % on this screen.
    const auto erwartet = [&] {
        const auto welt = editor::kartenregeln::welt_lesen(o.pfad());
        return editor::karte_legen(welt, editor::kartenregeln::verbindungen(welt),
                                   editor::kartenregeln::ohne_zugang(welt));
    };
    std::string warum;
    const auto karte_auf_dem_schirm = [&](const editor::Karte& k, QImage& bild) {
        const QImage s = x.bild().convertToFormat(QImage::Format_RGB32);
        int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
        for (int y = 0; y < s.height(); ++y)
            for (int xx = 0; xx < s.width(); ++xx)
                if (s.pixel(xx, y) == editor::kartengrund().rgb())
                    x0 = std::min(x0, xx), x1 = std::max(x1, xx), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 < 0 || QSize(x1 - x0 + 1, y1 - y0 + 1) != k.groesse) {
            warum = "the map's box on the screen: " + std::to_string(x1 - x0 + 1) + "x" + std::to_string(y1 - y0 + 1) +
                    ", not " + std::to_string(k.groesse.width()) + "x" + std::to_string(k.groesse.height());
            return false;
        }
        bild = s.copy(QRect(QPoint(x0, y0), k.groesse));
        return true;
    };
    // Whether the screen shows each arrow of `k` in its colour, and nothing red above the legend but
    // the broken arrows' way.
    const auto zeigt = [&](const editor::Karte& k, const QImage& b, std::string& warum) {
        for (const editor::Kartenpfeil& p : k.pfeile) {
            const QPointF mitte = (p.von + p.nach) / 2;
            if (!nahe(b, mitte, p.verbindung.kaputt ? rot : gelb)) {
                warum = "the arrow from field " + std::to_string(p.verbindung.feld) + " (" + std::to_string(p.verbindung.c) +
                        ", " + std::to_string(p.verbindung.r) + ") is not " + (p.verbindung.kaputt ? "red" : "yellow");
                return false;
            }
        }
        if (k.kaputt == 0 && zaehlen(b, QRect(0, 0, b.width(), k.legende_y), rot) != 0) {
            warum = "red on the map of a world without faults";
            return false;
        }
        return true;
    };
    editor::Karte k = erwartet();
    ASSERT_EQ(k.kaputt, 0);
    ASSERT_GT(k.pfeile.size(), 20u);
    QImage b;
    ASSERT_TRUE(testhilfe::warten_bis([&] { return karte_auf_dem_schirm(k, b) && zeigt(k, b, warum); }, frist,
                                      std::chrono::milliseconds(100)))
        << "the map of the shipped world: " << warum;

    fs::remove_all(o.pfad() / "Spielfeld" / "338");
    k = erwartet();
    ASSERT_GT(k.kaputt, 0);
    bool tuer_in_33 = false;
    for (const editor::Kartenpfeil& p : k.pfeile)
        tuer_in_33 = tuer_in_33 || (p.verbindung.kaputt && p.verbindung.feld == 33 && p.verbindung.ziel == 338);
    EXPECT_TRUE(tuer_in_33);
    EXPECT_TRUE(testhilfe::warten_bis([&] { return karte_auf_dem_schirm(k, b) && zeigt(k, b, warum); }, frist,
                                      std::chrono::milliseconds(100)))
        << "the map after 338 went: " << warum;
    EXPECT_GT(zaehlen(b, QRect(0, 0, b.width(), k.legende_y), rot), 20);
    if (HasFailure()) b.save(QString::fromStdString((fs::path(MORVANDEL_SPIELORDNER).parent_path() / "weltkarte-xvfb.png").string()));
    ed.beenden();
}
