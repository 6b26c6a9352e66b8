// The field editor driven by real mouse and key events on small game folders:
// reading, clicks and colours, the layers, saving, the level list,
// navigation, the question about unsaved edits and undo.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

#include "testhilfe/ausfall.h"
#include "editor/editor.h"
#include "editor/raster.h"
#include "editor/testfenster.h"
#include "formats/welt.h"
#include "oberflaeche/elemente.h"
#include "basis/dateien.h"
#include "testhilfe/prozess.h"

using editortest::Fenster;
using editortest::Ordner;
namespace fs = std::filesystem;

namespace {

const QColor WEISS(255, 255, 255), GELB(255, 255, 0), ROT(255, 0, 0);

formate::Felddatei feld(std::initializer_list<std::tuple<int, int, int, int>> zellen, int musik = 5, int monster = 3) {
    formate::Felddatei f;
    for (const auto& [schicht, c, r, wert] : zellen)
        f.layer[static_cast<std::size_t>(schicht)][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(wert);
    f.Musiknummer = static_cast<std::uint8_t>(musik);
    f.Monsterlevel = static_cast<std::uint8_t>(monster);
    return f;
}

std::vector<std::uint8_t> bytes(const Ordner& o, int n) {
    const std::string z = std::to_string(n);
    return o.lesen("Spielfeld/" + z + "/feld" + z + ".fd");
}

class EditorTest : public ::testing::Test {
protected:
    Ordner ordner;
};

TEST_F(EditorTest, LesenNachDerLeseregelUndZurueckGeschrieben) {
    // Field 11 only: the one entry of the list is opened.
    std::vector<std::uint8_t> b(1700, 0);
    b[0] = 0x59;        // position 1: layer 1, row 0, columns 0 and 1
    b[416] = 0x37;      // position 417: layer 2, row 1, columns 0 and 1
    b[1600] = 4;        // tune
    b[1601] = 2;        // monster level
    b[1650] = 0xAB;     // behind the record: kept
    std::filesystem::create_directories(ordner.pfad() / "Spielfeld" / "11");
    ordner.schreiben("Spielfeld/11/feld11.fd", b);
    Fenster f(ordner);
    editor::Editor& e = f.e();
    EXPECT_EQ(e.dok.level, 11);
    EXPECT_EQ(e.ComboLevel->currentText(), QStringLiteral("Level 11"));
    EXPECT_EQ(e.raster->ziffer(Fenster::zelle(0, 0)), 5);
    EXPECT_EQ(e.raster->ziffer(Fenster::zelle(1, 0)), 9);
    EXPECT_EQ(e.dok.felddaten[1][1][0], 3);
    EXPECT_EQ(e.dok.felddaten[1][1][1], 7);
    EXPECT_EQ(e.Scroll_Monster->value(), 2);
    EXPECT_EQ(e.L_Monsterlevel->text(), QStringLiteral("Monsterlevel: 2"));
    EXPECT_TRUE(e.raster->bild().isNull());  // no picture: the grid on black
    ASSERT_FALSE(editor::alles_speichern(e));
    const auto neu = bytes(ordner, 11);
    ASSERT_EQ(neu.size(), 1700u);
    EXPECT_EQ(neu, b);  // everything read is written back as it was
}

TEST_F(EditorTest, KlicksFarbenUndVerborgeneNullen) {
    ordner.feld(12, feld({{0, 0, 0, 9}, {0, 1, 0, 0}, {0, 2, 0, 4}}));
    Fenster f(ordner);
    editor::Editor& e = f.e();
    editor::Raster& r = *e.raster;
    const int a = Fenster::zelle(0, 0), b = Fenster::zelle(1, 0), c = Fenster::zelle(2, 0);
    EXPECT_EQ(r.farbe(a), ROT);
    EXPECT_EQ(r.farbe(b), WEISS);
    EXPECT_EQ(r.farbe(c), GELB);
    f.klicken(a, Qt::LeftButton);  // 9 → 0
    EXPECT_EQ(r.ziffer(a), 0);
    EXPECT_EQ(r.farbe(a), WEISS);
    EXPECT_EQ(e.dok.felddaten[0][0][0], 0);
    f.klicken(b, Qt::RightButton);  // 0 → 9
    EXPECT_EQ(r.ziffer(b), 9);
    EXPECT_EQ(r.farbe(b), ROT);
    f.klicken(c, Qt::MiddleButton);  // unchanged, coloured and stored again
    EXPECT_EQ(r.ziffer(c), 4);
    EXPECT_TRUE(editor::geaendert(e.dok));
    EXPECT_EQ(editor::Raster::tooltip(Fenster::zelle(0, 3)), QStringLiteral("1 , 3"));
    EXPECT_EQ(editor::Raster::tooltip(800), QStringLiteral("32 , 24"));
    // "Alle Zahlen ausbl.": every digit hidden, no clicks taken; a layer again shows and enables all.
    f.druecken(e.OB_Feld[5]);
    EXPECT_TRUE(r.verborgen(c));
    EXPECT_TRUE(r.verborgen(a));
    EXPECT_EQ(e.L_Legende[1]->text(), QStringLiteral("1 = "));
    f.klicken(c);
    EXPECT_EQ(e.dok.felddaten[0][0][2], 4);
    f.druecken(e.OB_Feld[1]);
    EXPECT_FALSE(r.verborgen(a));
    EXPECT_FALSE(r.verborgen(c));
    EXPECT_EQ(e.L_Legende[9]->text(), QStringLiteral("9 = Hinderniss"));
    f.druecken(e.OB_Feld[3]);
    EXPECT_EQ(e.L_Legende[3]->text(), QStringLiteral("3 = KleierJ"));
    EXPECT_EQ(r.ziffer(c), 0);  // layer 3 of the cell
}

TEST_F(EditorTest, JetzigesFeldSchreibtNurDieGezeigteEbeneUndByte1602) {
    ordner.feld(12, feld({{0, 5, 5, 1}, {2, 6, 6, 2}}, 7, 3));
    auto alt = bytes(ordner, 12);
    alt.push_back(0xEE);  // a byte behind 1602
    ordner.schreiben("Spielfeld/12/feld12.fd", alt);
    Fenster f(ordner);
    editor::Editor& e = f.e();
    f.klicken(Fenster::zelle(5, 5));  // layer 1: 1 → 2
    f.druecken(e.OB_Feld[3]);
    f.klicken(Fenster::zelle(6, 6));  // layer 3: 2 → 3
    e.Scroll_Monster->setValue(6);
    f.druecken(e.Cm_Feld);
    const auto neu = bytes(ordner, 12);
    ASSERT_EQ(neu.size(), alt.size());
    for (std::size_t k = 0; k < neu.size(); ++k) {
        if (k >= 800 && k < 1200) continue;  // layer 3
        if (k == 1601) continue;
        EXPECT_EQ(neu[k], alt[k]) << "byte " << k + 1;
    }
    EXPECT_EQ(neu[800 + 6 * 16 + 3], 0x30);  // row 6, columns 6 and 7: the 3 is the left digit
    EXPECT_EQ(neu[1601], 6);
    EXPECT_EQ(neu[1600], 7);  // the tune stays
    EXPECT_EQ(neu[5 * 16 + 2], 0x01);  // layer 1 in the file unchanged
    EXPECT_TRUE(editor::geaendert(e.dok));  // layer 1 still holds an edit
    // "Alles Speichern" under "Alle Zahlen ausbl." writes all four and ends hidden again.
    f.druecken(e.OB_Feld[5]);
    f.druecken(e.Cm_Alles);
    EXPECT_EQ(bytes(ordner, 12)[5 * 16 + 2], 0x02);
    EXPECT_EQ(e.ebene, 5);
    EXPECT_TRUE(e.raster->verborgen(Fenster::zelle(5, 5)));
    EXPECT_FALSE(editor::geaendert(e.dok));
    EXPECT_TRUE(f.meldungen.empty());
}

TEST_F(EditorTest, LevellisteAlsTextUndDasZweiteFeld) {
    for (int n : {2, 11, 12}) ordner.feld(n, feld({}));
    Fenster f(ordner);
    editor::Editor& e = f.e();
    ASSERT_EQ(e.ComboLevel->count(), 3);
    EXPECT_EQ(e.ComboLevel->itemText(0), QStringLiteral("Level 11"));
    EXPECT_EQ(e.ComboLevel->itemText(1), QStringLiteral("Level 12"));
    EXPECT_EQ(e.ComboLevel->itemText(2), QStringLiteral("Level 2"));
    EXPECT_EQ(e.dok.level, 12);
    EXPECT_FALSE(e.raster->bild().isNull());
}

TEST_F(EditorTest, LeereListeOeffnetNichtsUndSperrtDasSpeichern) {
    Fenster f(ordner);
    EXPECT_FALSE(f.e().dok.feld_da);
    EXPECT_FALSE(f.e().Cm_Alles->isEnabled());
    EXPECT_FALSE(f.e().Cm_Feld->isEnabled());
}

// A save killed before its rename: opening removes its temporary files from
// the folder of every field, not only of the one shown, and keeps one whose
// writer runs (the game or another editor may be saving there).
TEST_F(EditorTest, OeffnenEntferntWasEinGetoetetesSpeichernLiess) {
    for (int n : {2, 11, 12}) ordner.feld(n, feld({}));
    const pid_t tot = testhilfe::beendeter_prozess();
    using testhilfe::tempname;
    const std::vector<std::string> liegengeblieben = {"Spielfeld/2/" + tempname("feld2.fd", tot),
                                                      "Spielfeld/11/" + tempname("feld11.txts", tot),
                                                      "Spielfeld/11/" + tempname("feld11.txtd", tot)};
    const std::string im_schreiben = "Spielfeld/11/" + tempname("feld11.fd", ::getpid());
    for (const std::string& name : liegengeblieben) ordner.schreiben(name, {});
    ordner.schreiben(im_schreiben, {});
    Fenster f(ordner);
    EXPECT_EQ(f.e().dok.level, 12);
    for (const std::string& name : liegengeblieben) EXPECT_FALSE(fs::exists(ordner.pfad() / name)) << name;
    EXPECT_TRUE(fs::exists(ordner.pfad() / im_schreiben));
}

TEST(Navigation, ZielNummern) {
    struct Fall {
        int level, knopf, ziel;
    };
    const Fall faelle[] = {{23, 2, 13},   {23, 3, 24},   {23, 4, 33},   {23, 5, 22},  {23, 7, 237},
                           {237, 2, 137}, {237, 3, 247}, {237, 4, 337}, {237, 5, 227}, {237, 0, 23},
                           {117, 2, 17},  {11, 9, 119},  {5, 5, 4}};
    for (const Fall& f : faelle) {
        int ziel = 0;
        ASSERT_TRUE(editor::nav_ziel(f.level, f.knopf, ziel)) << f.level << " " << f.knopf;
        EXPECT_EQ(ziel, f.ziel) << f.level << " " << f.knopf;
    }
    int ziel = 0;
    EXPECT_FALSE(editor::nav_ziel(3277, 7, ziel));  // beyond 16 bits
}

TEST_F(EditorTest, NavInitUndKnoepfe) {
    // An exit up, a door in with door number 8, a door out.
    ordner.feld(12, feld({{0, 15, 0, 2}, {0, 10, 10, 6}, {1, 10, 10, 8}, {0, 20, 10, 7}}));
    ordner.feld(2, feld({}));
    ordner.feld(128, feld({{0, 3, 3, 9}}));
    Fenster f(ordner);
    editor::Editor& e = f.e();
    EXPECT_EQ(e.dok.level, 128);  // "Level 12", "Level 128", "Level 2": the second entry
    ASSERT_TRUE(editor::level_waehlen(e, 12));
    for (int k : {0, 2, 3, 4, 5, 7, 8, 9})
        EXPECT_EQ(e.CM_nav[static_cast<std::size_t>(k)]->isEnabled(), k == 2 || k == 8 || k == 0) << k;
    f.druecken(e.CM_nav[2]);  // field 2 exists: "hoch" from 12
    EXPECT_EQ(e.dok.level, 2);
    EXPECT_EQ(e.ComboLevel->currentText(), QStringLiteral("Level 2"));
    editor::level_waehlen(e, 12);
    f.druecken(e.CM_nav[8]);
    EXPECT_EQ(e.dok.level, 128);
    EXPECT_EQ(e.dok.felddaten[0][3][3], 9);
    // "Z" leads back to 12; a target without a folder changes nothing.
    e.CM_nav[0]->setEnabled(true);
    f.druecken(e.CM_nav[0]);
    EXPECT_EQ(e.dok.level, 12);
    e.CM_nav[3]->setEnabled(true);
    f.druecken(e.CM_nav[3]);  // 13 has no folder
    EXPECT_EQ(e.dok.level, 12);
}

TEST_F(EditorTest, FehlendeFelddateiWirdNichtAngelegtSondernBeimSpeichern) {
    std::filesystem::create_directories(ordner.pfad() / "Spielfeld" / "11");
    Fenster f(ordner);
    editor::Editor& e = f.e();
    ASSERT_EQ(e.dok.level, 11);
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad() / "Spielfeld/11/feld11.fd"));
    EXPECT_EQ(e.raster->ziffer(1), 0);
    f.klicken(1);
    f.druecken(e.Cm_Feld);
    const auto b = bytes(ordner, 11);
    ASSERT_EQ(b.size(), 1602u);
    EXPECT_EQ(b[0], 0x10);
}

TEST_F(EditorTest, MonsterlevelUeber15BleibtBisDerRegierBewegtWird) {
    ordner.feld(11, feld({}, 5, 200));
    Fenster f(ordner);
    editor::Editor& e = f.e();
    EXPECT_EQ(e.L_Monsterlevel->text(), QStringLiteral("Monsterlevel: 200"));
    EXPECT_EQ(e.Scroll_Monster->value(), 15);
    f.druecken(e.Cm_Alles);
    EXPECT_EQ(bytes(ordner, 11)[1601], 200);
    e.Scroll_Monster->setValue(4);
    EXPECT_EQ(e.L_Monsterlevel->text(), QStringLiteral("Monsterlevel: 4"));
    f.druecken(e.Cm_Alles);
    EXPECT_EQ(bytes(ordner, 11)[1601], 4);
}

TEST_F(EditorTest, NichtSchreibbaresFeldMeldetDenFehlerUndLaesstDieDatei) {
    ordner.feld(11, feld({{0, 0, 0, 1}}));
    const auto alt = bytes(ordner, 11);
    Fenster f(ordner);
    editor::Editor& e = f.e();
    // The folder replaced by a file of the same name: the field file cannot be written.
    std::filesystem::rename(ordner.pfad() / "Spielfeld/11", ordner.pfad() / "Spielfeld/11weg");
    ordner.schreiben("Spielfeld/11", {1, 2, 3});
    f.klicken(1);
    f.druecken(e.Cm_Feld);
    ASSERT_EQ(f.meldungen.size(), 1u);
    EXPECT_TRUE(f.meldungen[0].first.contains(QStringLiteral("Feld 11 konnte nicht gespeichert werden")));
    EXPECT_TRUE(editor::geaendert(e.dok));  // not reported as done
    EXPECT_EQ(ordner.lesen("Spielfeld/11weg/feld11.fd"), alt);
}

// A field file that cannot be read is reported, shows zeros and is never
// written over: not on opening, not by either save while the designer says
// "Nein"; "Ja" replaces the whole file with what the grid shows.
TEST_F(EditorTest, UnlesbaresFeldBleibtBisZurZustimmung) {
    struct Fall {
        int fehlernummer;
        plattform::Dateischritt schritt;
        const char* nummer;
    };
    for (const Fall fall : {Fall{EACCES, plattform::Dateischritt::oeffnen, "Fehlernummer 70"},
                            Fall{EIO, plattform::Dateischritt::lesen, "Fehlernummer 57"}}) {
        SCOPED_TRACE(fall.nummer);
        Ordner o;
        o.feld(11, feld({{0, 0, 0, 1}, {1, 3, 3, 2}, {2, 5, 5, 4}, {3, 7, 7, 9}}, 12, 6));
        std::vector<std::uint8_t> alt = bytes(o, 11);
        alt.insert(alt.end(), {7, 7, 7});  // bytes behind the record
        o.schreiben("Spielfeld/11/feld11.fd", alt);
        std::optional<testhilfe::Dateiausfall> ausfall;
        ausfall.emplace("feld11.fd", fall.fehlernummer, std::vector{fall.schritt});
        Fenster f(o);
        editor::Editor& e = f.e();
        ASSERT_EQ(e.dok.level, 11);
        ASSERT_EQ(f.meldungen.size(), 1u);
        EXPECT_TRUE(f.meldungen[0].first.contains(QStringLiteral("Feld 11 konnte nicht gelesen werden")));
        EXPECT_TRUE(f.meldungen[0].first.contains(QString::fromLatin1(fall.nummer))) << f.meldungen[0].first.toStdString();
        EXPECT_EQ(editor::ziffer(e, 1), 0);
        EXPECT_EQ(bytes(o, 11), alt);

        f.klicken(Fenster::zelle(2, 0));
        for (QPushButton* k : {e.Cm_Feld, e.Cm_Alles}) {
            f.druecken(k);
            EXPECT_EQ(bytes(o, 11), alt);
            EXPECT_TRUE(editor::geaendert(e.dok));
        }
        ASSERT_EQ(f.fragen.size(), 2u);
        EXPECT_TRUE(f.fragen[1].contains(QStringLiteral("Trotzdem speichern?"))) << f.fragen[1].toStdString();
        EXPECT_EQ(f.meldungen.size(), 1u);

        f.antworten = {editor::Antwort::Ja};
        f.druecken(e.Cm_Alles);
        EXPECT_FALSE(editor::geaendert(e.dok));
        formate::Felddatei gezeigt;  // what the grid shows: zeros, the click and monster level 0
        gezeigt.layer[0][0][2] = 1;
        EXPECT_EQ(bytes(o, 11), formate::feld_zu_bytes(gezeigt));
        // From now on the file is the field's own again: once it can be read, the next save asks nothing.
        ausfall.reset();
        f.klicken(Fenster::zelle(4, 0));
        f.druecken(e.Cm_Alles);
        EXPECT_EQ(f.fragen.size(), 3u);
        EXPECT_FALSE(editor::geaendert(e.dok));
    }
}

// "Alles Speichern" is all or nothing: whichever replacement of the file
// fails, the file afterwards is the old one (reported as unchanged, the
// edits still unsaved) or holds every edit, never a part of them.
TEST_F(EditorTest, AllesSpeichernGanzOderGarNicht) {
    for (int scheitert = 1; scheitert <= 4; ++scheitert) {
        SCOPED_TRACE(scheitert);
        Ordner o;
        o.feld(11, feld({{0, 0, 0, 1}}));
        const auto alt = bytes(o, 11);
        Fenster f(o);
        editor::Editor& e = f.e();
        for (int ebene = 1; ebene <= 4; ++ebene) {
            f.druecken(e.OB_Feld[static_cast<std::size_t>(ebene)]);
            f.klicken(Fenster::zelle(ebene, 1));
        }
        // The replacement number `scheitert` of the file fails while writing.
        int ersetzungen = 0;
        plattform::dateiausfall_setzen([&](plattform::Dateischritt schritt, const fs::path& datei) {
            if (datei.filename() != "feld11.fd" || schritt != plattform::Dateischritt::anlegen) return 0;
            return ++ersetzungen == scheitert ? EIO : 0;
        });
        f.druecken(e.Cm_Alles);
        plattform::dateiausfall_setzen({});
        const auto jetzt = bytes(o, 11);
        if (jetzt == alt) {
            ASSERT_EQ(f.meldungen.size(), 1u);
            EXPECT_TRUE(f.meldungen[0].first.contains(QStringLiteral("Fehlernummer 57"))) << f.meldungen[0].first.toStdString();
            EXPECT_TRUE(f.meldungen[0].first.contains(QStringLiteral("Die Datei ist unverändert.")));
            EXPECT_TRUE(editor::geaendert(e.dok));
            f.druecken(e.Cm_Alles);
        } else {
            EXPECT_TRUE(f.meldungen.empty());
        }
        EXPECT_FALSE(editor::geaendert(e.dok));
        const auto neu = formate::feld_aus_bytes(bytes(o, 11));
        for (std::size_t l = 0; l < 4; ++l) EXPECT_EQ(neu.layer[l][1][l + 1], 1) << "layer " << l + 1;
    }
}

TEST_F(EditorTest, FrageNachUngespeichertenAenderungen) {
    ordner.feld(11, feld({}));
    ordner.feld(12, feld({}));
    Fenster f(ordner);
    editor::Editor& e = f.e();
    ASSERT_EQ(e.dok.level, 12);
    // No edits: no question.
    editor::level_waehlen(e, 11);
    EXPECT_TRUE(f.fragen.empty());
    f.klicken(1);
    f.antworten = {editor::Antwort::Abbrechen};
    EXPECT_FALSE(editor::level_waehlen(e, 12));
    ASSERT_EQ(f.fragen.size(), 1u);
    EXPECT_EQ(f.fragen[0], QStringLiteral("Änderungen an Feld 11 speichern?"));
    EXPECT_EQ(e.dok.level, 11);
    EXPECT_EQ(e.raster->ziffer(1), 1);
    f.antworten = {editor::Antwort::Ja};
    EXPECT_TRUE(editor::level_waehlen(e, 12));
    EXPECT_EQ(bytes(ordner, 11)[0], 0x10);
    // "Nein" drops the edit; "Beenden" and closing the window ask the same.
    f.klicken(1);
    f.antworten = {editor::Antwort::Nein};
    f.druecken(e.Cm_ende);
    EXPECT_EQ(f.beendet, 1);
    EXPECT_EQ(bytes(ordner, 12)[0], 0x00);
    f.antworten = {editor::Antwort::Abbrechen};
    EXPECT_FALSE(e.fenster->close());
    f.antworten = {editor::Antwort::Nein};
    EXPECT_TRUE(e.fenster->close());
}

TEST_F(EditorTest, RueckgaengigUndWiederholenMitDenTasten) {
    ordner.feld(11, feld({{0, 0, 0, 3}}));
    Fenster f(ordner);
    editor::Editor& e = f.e();
    e.fenster->show();
    f.klicken(1);
    f.klicken(1);
    EXPECT_EQ(e.raster->ziffer(1), 5);
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.raster->ziffer(1), 4);
    EXPECT_EQ(e.dok.felddaten[0][0][0], 4);
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);  // nothing more to undo
    EXPECT_EQ(e.raster->ziffer(1), 3);
    QTest::keyClick(e.fenster, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.raster->ziffer(1), 4);
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(e.raster->ziffer(1), 5);
    // An undo or redo of an edit on a layer not shown shows that layer first.
    f.druecken(e.OB_Feld[2]);
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.dok.felddaten[0][0][0], 4);
    EXPECT_EQ(e.ebene, 1);
    EXPECT_TRUE(e.OB_Feld[1]->isChecked());
    EXPECT_EQ(e.raster->ziffer(1), 4);
    EXPECT_EQ(e.L_Legende[9]->text(), QStringLiteral("9 = Hinderniss"));
    f.druecken(e.OB_Feld[5]);
    QTest::keyClick(e.fenster, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.ebene, 1);
    EXPECT_FALSE(e.raster->verborgen(1));
    EXPECT_EQ(e.raster->ziffer(1), 5);
}

// A move of the monster level is a step of its own: Ctrl+Z after it undoes
// the monster level, not the cell clicked before. Moves one after another are
// one step, but never across a save.
TEST_F(EditorTest, MonsterlevelIstEinSchritt) {
    ordner.feld(11, feld({{0, 0, 0, 3}}, 5, 3));
    Fenster f(ordner);
    editor::Editor& e = f.e();
    e.fenster->show();
    QScrollBar* s = e.Scroll_Monster;
    const QPoint rechts(s->width() - 4, s->height() / 2);  // the arrow that counts up
    f.klicken(1);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, rechts);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, rechts);
    ASSERT_EQ(s->value(), 5);
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s->value(), 3);
    EXPECT_EQ(e.L_Monsterlevel->text(), QStringLiteral("Monsterlevel: 3"));
    EXPECT_EQ(e.raster->ziffer(1), 4);  // the cell keeps its edit
    EXPECT_TRUE(editor::geaendert(e.dok));
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.raster->ziffer(1), 3);
    EXPECT_FALSE(editor::geaendert(e.dok));
    QTest::keyClick(e.fenster, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(e.fenster, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(s->value(), 5);
    f.druecken(e.Cm_Alles);
    EXPECT_EQ(bytes(ordner, 11)[1601], 5);
    EXPECT_FALSE(editor::geaendert(e.dok));
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, rechts);
    EXPECT_TRUE(editor::geaendert(e.dok));
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s->value(), 5);  // back to what was saved, not to 3
    EXPECT_FALSE(editor::geaendert(e.dok));
    EXPECT_EQ(e.raster->ziffer(1), 4);
}

// What is unsaved is what differs from the file: an edit undone asks
// nothing, and "Jetziges Feld Speichern" saves only its layer.
TEST_F(EditorTest, RueckgaengigBisZumGespeichertenFragtNichts) {
    ordner.feld(11, feld({}));
    ordner.feld(12, feld({}));
    Fenster f(ordner);
    editor::Editor& e = f.e();
    e.fenster->show();
    ASSERT_EQ(e.dok.level, 12);
    f.klicken(1);
    f.klicken(1);
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(editor::geaendert(e.dok));
    ASSERT_TRUE(editor::level_waehlen(e, 11));
    EXPECT_TRUE(f.fragen.empty());
    // Reading a field clears the stack: nothing of field 12 is undone on 11.
    QTest::keyClick(e.fenster, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.raster->ziffer(1), 0);
    EXPECT_FALSE(editor::geaendert(e.dok));

    // Layer 1 saved, then an edit on layer 3 undone: saved again.
    f.klicken(1);
    f.druecken(e.Cm_Feld);
    EXPECT_FALSE(editor::geaendert(e.dok));
    f.druecken(e.OB_Feld[3]);
    f.klicken(2);
    EXPECT_TRUE(editor::geaendert(e.dok));
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(editor::geaendert(e.dok));
    // Layer 3 saved alone, then both edits undone: layer 3 differs from the file now.
    QTest::keyClick(e.fenster, Qt::Key_Y, Qt::ControlModifier);
    f.druecken(e.OB_Feld[1]);
    f.klicken(3);
    f.druecken(e.OB_Feld[3]);
    f.druecken(e.Cm_Feld);
    EXPECT_TRUE(editor::geaendert(e.dok));  // layer 1 still holds an edit
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.ebene, 3);
    EXPECT_EQ(e.raster->ziffer(2), 0);
    EXPECT_TRUE(editor::geaendert(e.dok));
    f.druecken(e.Cm_ende);
    ASSERT_EQ(f.fragen.size(), 1u);
    EXPECT_EQ(f.fragen[0], QStringLiteral("Änderungen an Feld 11 speichern?"));
}

// Byte 1601 is written only when the tune was edited: a tune the file got
// after the field was opened survives "Alles Speichern".
TEST_F(EditorTest, AllesSpeichernLaesstDieMusikOhneMusikaenderung) {
    ordner.feld(11, feld({}, 5, 3));
    Fenster f(ordner);
    editor::Editor& e = f.e();
    auto b = bytes(ordner, 11);
    b[1600] = 12;
    ordner.schreiben("Spielfeld/11/feld11.fd", b);
    f.klicken(1);
    f.druecken(e.Cm_Alles);
    const auto neu = bytes(ordner, 11);
    EXPECT_EQ(neu[1600], 12);
    EXPECT_EQ(neu[0], 0x10);
    EXPECT_FALSE(editor::geaendert(e.dok));
}

TEST_F(EditorTest, InfoUndFenster) {
    ordner.feld(11, feld({}));
    Fenster f(ordner);
    editor::Editor& e = f.e();
    EXPECT_EQ(e.fenster->windowTitle(), QStringLiteral("FeldDatenEditor – Feld 11"));
    EXPECT_EQ(e.fenster->width(), oberflaeche::twips_zu_pixel(15030));
    f.druecken(e.Cm_Info);
    ASSERT_EQ(f.meldungen.size(), 1u);
    EXPECT_EQ(f.meldungen[0].first, QStringLiteral("Dies ist ein Editor für die Felddaten dieses Morvandels!"));
    EXPECT_EQ(f.meldungen[0].second, QStringLiteral("I n f o !"));
    EXPECT_TRUE(e.Cm_Schild->isEnabled());
    EXPECT_TRUE(e.Cm_Dialoge->isEnabled());
}

// The shipped world: every field opens; an edit saved with "Alles Speichern"
// is what the game's reader then finds, and nothing else of the file changed.
TEST(EditorWelt, JedesFeldOeffnetUndDasSpielLiestDieAenderung) {
    const fs::path welt = fs::path(MORVANDEL_SPIELORDNER) / "Spielfeld";
    if (!fs::exists(welt / "11" / "feld11.fd")) TESTHILFE_FEHLT("the shipped world is not built");
    Ordner ordner;
    fs::copy(welt, ordner.pfad() / "Spielfeld", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Fenster f(ordner);
    editor::Editor& e = f.e();
    ASSERT_GE(e.ComboLevel->count(), 17);
    for (int i = 0; i < e.ComboLevel->count(); ++i) {
        const int n = static_cast<int>(e.ComboLevel->itemText(i).mid(6).toInt());
        ASSERT_TRUE(editor::level_waehlen(e, n)) << n;
        editor::bild_abwarten(e);  // the picture, decoded beside the window's thread
        EXPECT_FALSE(e.raster->bild().isNull()) << n;
    }
    ASSERT_TRUE(editor::level_waehlen(e, 11));
    const auto vorher = ordner.lesen("Spielfeld/11/feld11.fd");
    // A free cell of the village becomes a wall.
    int n = 0;
    for (int k = 1; k <= editor::ZELLEN && n == 0; ++k)
        if (e.raster->ziffer(k) == 0 && k > 40) n = k;
    ASSERT_NE(n, 0);
    f.klicken(n, Qt::RightButton);  // 0 → 9
    f.druecken(e.Cm_Alles);
    EXPECT_TRUE(f.meldungen.empty());
    const auto [datei, fehler] = formate::feld_lesen(ordner.pfad() / "Spielfeld/11/feld11.fd");
    ASSERT_FALSE(fehler);
    const formate::Spielfeld feld = formate::spielfeld_aus_datei(datei);
    EXPECT_EQ(feld.Feldtyp[(n - 1) % 32][(n - 1) / 32], 9);
    const auto nachher = ordner.lesen("Spielfeld/11/feld11.fd");
    ASSERT_EQ(nachher.size(), vorher.size());
    int anders = 0;
    for (std::size_t k = 0; k < vorher.size(); ++k) anders += vorher[k] != nachher[k];
    EXPECT_EQ(anders, 1);
}

}  // namespace
