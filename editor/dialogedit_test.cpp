// The dialog editor "DialogEdit" opened from the field editor's "Dialoge" on
// a game folder, driven by real mouse and key events: the person list from
// the person layer as edited, the faces, the notice when nobody can be
// edited, the dialog types and their groups, the bytes written into the
// dialog file, and the question about unsaved edits; and once over a plain
// owner with nothing but the tool access.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gif_lib.h>
#include <optional>
#include <stdexcept>
#include <cerrno>
#include <gtest/gtest.h>

#include "editor/dialogedit.h"
#include "editor/editor.h"
#include "editor/testfenster.h"
#include "testhilfe/ausfall.h"
#include "formats/dialog.h"
#include "oberflaeche/elemente.h"

namespace {

namespace fs = std::filesystem;
using editor::Antwort;
using editor::Dialogedit;

constexpr int FELD = 3;
const char* const DIALOGDATEI = "Spielfeld/3/feld3.txtd";
const QRgb ROT = qRgb(255, 0, 0), BLAU = qRgb(0, 0, 255);

// A GIF of 8 × 8 pixels in one colour (the toolkit reads GIF but does not write it).
void gif_schreiben(const fs::path& datei, QRgb farbe) {
    fs::create_directories(datei.parent_path());
    int fehler = 0;
    GifFileType* gif = EGifOpenFileName(datei.c_str(), false, &fehler);
    if (!gif) throw std::runtime_error("GIF");
    // 256 entries (the first is the colour) of 8 bits, as the world's pictures have.
    ColorMapObject* palette = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) palette->Colors[i] = {0, 0, 0};
    palette->Colors[0] = {static_cast<GifByteType>(qRed(farbe)), static_cast<GifByteType>(qGreen(farbe)),
                          static_cast<GifByteType>(qBlue(farbe))};
    bool gut = EGifPutScreenDesc(gif, 8, 8, 8, 0, palette) == GIF_OK &&
               EGifPutImageDesc(gif, 0, 0, 8, 8, false, nullptr) == GIF_OK;
    GifByteType zeile[8] = {};
    for (int y = 0; gut && y < 8; ++y) gut = EGifPutLine(gif, zeile, 8) == GIF_OK;
    GifFreeMapObject(palette);
    if (EGifCloseFile(gif, &fehler) != GIF_OK || !gut) throw std::runtime_error("GIF");
}

// A real click on w as the window system delivers it; an option button is hit on its circle.
void klicken(QWidget* w) {
    QWidget* fenster = w->window();
    const auto* k = qobject_cast<QRadioButton*>(w);
    const QPoint punkt = k ? QPoint(6, w->height() / 2) : w->rect().center();
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(fenster, punkt));
}

// Replaces the text of a box by typing, as a user does (a character beyond
// ASCII comes as the key event of a keyboard layout that has it).
void tippen(QLineEdit* b, const QString& text) {
    klicken(b);
    QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(b, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 128) QTest::keyClick(b, static_cast<char>(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A record as the file holds it: line k of group g, the type byte and the two end bytes.
struct Satz {
    std::vector<std::tuple<int, int, std::string>> zeilen;  // group, line, bytes (not padded)
    char typ = 0;
    char ende[2] = {0, 0};
};

std::vector<std::uint8_t> dialogdatei(const std::vector<std::pair<int, Satz>>& saetze) {
    std::vector<std::uint8_t> b(formate::DIALOG_BYTES * formate::DIALOG_ANZAHL, 0);
    for (const auto& [nummer, s] : saetze) {
        const std::size_t anfang = static_cast<std::size_t>(nummer - 1) * formate::DIALOG_BYTES;
        for (const auto& [g, k, text] : s.zeilen)
            std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(anfang) + formate::dialog_offset(g, k));
        b[anfang + 720] = static_cast<std::uint8_t>(s.typ);
        b[anfang + 721] = static_cast<std::uint8_t>(s.ende[0]);
        b[anfang + 722] = static_cast<std::uint8_t>(s.ende[1]);
    }
    return b;
}

// Line k of group g of record r in the file's bytes, all 45 of them.
std::string zeile(const std::vector<std::uint8_t>& b, int r, int g, int k) {
    const std::size_t anfang = static_cast<std::size_t>(r - 1) * formate::DIALOG_BYTES + formate::dialog_offset(g, k);
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(anfang), b.begin() + static_cast<std::ptrdiff_t>(anfang + 45));
}
std::string auf45(std::string s, char f = ' ') { return s.append(45 - s.size(), f); }
std::uint8_t byte(const std::vector<std::uint8_t>& b, int r, int offset) {
    return b[static_cast<std::size_t>(r - 1) * formate::DIALOG_BYTES + static_cast<std::size_t>(offset)];
}

// Field 3 with the persons given (code, column, row) in its file, faces for
// "AlterMann" (red) and "Mann" (blue) in folders of another letter case, and
// the editor on it.
class Spiel {
public:
    explicit Spiel(const std::vector<std::tuple<int, int, int>>& personen,
                   const std::vector<std::uint8_t>* dialoge = nullptr) {
        formate::Felddatei f;
        for (const auto& [code, c, r] : personen)
            f.layer[2][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(code);
        ordner.feld(FELD, f);
        if (dialoge) ordner.schreiben(DIALOGDATEI, *dialoge);
        gif_schreiben(ordner.pfad() / "Grafiken" / "Personen" / "altermann" / "Gesicht.GIF", ROT);
        gif_schreiben(ordner.pfad() / "Grafiken" / "Personen" / "Mann" / "gesicht.gif", BLAU);
        fenster = std::make_unique<editortest::Fenster>(ordner);
        e().fenster->show();
        if (e().dok.level != FELD) throw std::runtime_error("Feld");
    }
    editor::Editor& e() { return fenster->e(); }
    // "Dialoge" clicked in the editor window.
    Dialogedit& oeffnen() {
        klicken(e().Cm_Dialoge);
        Dialogedit* d = editor::dialogedit(e().werkzeuge);
        if (!d) throw std::runtime_error("kein Fenster");
        return *d;
    }
    std::vector<std::uint8_t> datei() const { return ordner.lesen(DIALOGDATEI); }
    bool datei_da() const { return fs::exists(ordner.pfad() / DIALOGDATEI); }

    editortest::Ordner ordner;
    std::unique_ptr<editortest::Fenster> fenster;
};

QStringList liste(const Dialogedit& d) {
    QStringList l;
    for (int i = 0; i < d.CB_auswahl->count(); ++i) l << d.CB_auswahl->itemText(i);
    return l;
}

// The person entry `n` chosen in the list by the keyboard.
void person_waehlen(Dialogedit& d, int n) {
    klicken(d.fenster);
    d.CB_auswahl->setFocus();
    while (d.CB_auswahl->currentIndex() < n) QTest::keyClick(d.CB_auswahl, Qt::Key_Down);
    while (d.CB_auswahl->currentIndex() > n) QTest::keyClick(d.CB_auswahl, Qt::Key_Up);
}

TEST(DialogeditTest, LeerzeichenEntfernenNurBlanks) {
    const struct {
        std::string_view ein, aus;
    } faelle[] = {{"ab  ", "ab"}, {"  ab", "  ab"}, {"   ", ""}, {"", ""},
                  {std::string_view("ab\0", 3), std::string_view("ab\0", 3)},
                  {std::string_view("a \0 ", 4), std::string_view("a \0", 3)}};
    for (const auto& f : faelle) EXPECT_EQ(editor::leerzeichen_entfernen(f.ein), f.aus);
}

TEST(DialogeditTest, PersonenDesFeldesInDerListe) {
    const struct {
        std::vector<std::tuple<int, int, int>> personen;
        QStringList liste;
        QRgb gesicht;  // 0: no face shown
    } faelle[] = {
        {{{5, 3, 4}, {1, 20, 10}, {5, 31, 24}}, {"AlterMann", "Mann"}, ROT},
        {{{7, 0, 0}, {3, 2, 2}}, {"KleierJ", "AlteFrau"}, 0},  // no face file of "kleinerJ"
        {{{8, 1, 1}}, {"Person 8"}, 0},                        // code 8 has no face
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.liste.join(' ').toStdString());
        Spiel s(fall.personen);
        Dialogedit& d = s.oeffnen();
        EXPECT_TRUE(d.fenster->isVisible());
        EXPECT_EQ(d.fenster->windowTitle(), QStringLiteral("DialogEdit – Feld 3"));
        EXPECT_EQ(d.fenster->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(liste(d), fall.liste);
        EXPECT_EQ(d.CB_auswahl->currentIndex(), 0);
        EXPECT_EQ(d.ItemDataOld, d.CB_auswahl->itemData(0).toInt());
        EXPECT_TRUE(d.Gesicht->isVisible());
        if (fall.gesicht) {
            ASSERT_FALSE(d.Gesicht->bild().isNull());
            EXPECT_EQ(d.Gesicht->bild().pixel(4, 4), fall.gesicht);
        } else {
            EXPECT_TRUE(d.Gesicht->bild().isNull());
        }
        // A missing file: nine empty "Infodialog" records, nothing written by opening.
        EXPECT_TRUE(d.OB_Dialogart[0]->isChecked());
        for (int g = 1; g <= 4; ++g)
            for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.feld[g][k]->text(), QString());
        EXPECT_FALSE(s.datei_da());
    }
    // The second person of the first field with its face.
    Spiel s({{5, 3, 4}, {1, 20, 10}});
    Dialogedit& d = s.oeffnen();
    person_waehlen(d, 1);
    EXPECT_EQ(d.ItemDataOld, 5);
    EXPECT_EQ(d.Gesicht->bild().pixel(4, 4), BLAU);
}

TEST(DialogeditTest, OhnePersonenOderMitBossMonsterNurDerHinweis) {
    const std::vector<std::tuple<int, int, int>> faelle[] = {{}, {{9, 5, 5}}, {{9, 5, 5}, {2, 6, 6}, {1, 0, 0}}};
    for (const auto& personen : faelle) {
        SCOPED_TRACE(personen.size());
        Spiel s(personen);
        Dialogedit& d = s.oeffnen();
        EXPECT_EQ(liste(d).value(0), QStringLiteral("keine Personen"));
        EXPECT_EQ(d.ItemDataOld, 0);
        // Only the notice and "Beenden" are shown.
        std::vector<QWidget*> sichtbar;
        for (QWidget* w : d.fenster->findChildren<QWidget*>())
            if (w->isVisibleTo(d.fenster)) sichtbar.push_back(w);
        EXPECT_EQ(sichtbar, (std::vector<QWidget*>{d.feld[1][4], d.Cm_Ende}) ) << sichtbar.size();
        QLineEdit* hinweis = d.feld[1][4];
        EXPECT_EQ(hinweis->text(), QStringLiteral("Es sind keine Personen auf dem Spielfeld!"));
        EXPECT_FALSE(hinweis->isEnabled());
        EXPECT_NEAR(hinweis->x() + hinweis->width() / 2, d.fenster->width() / 2, 1);
        // Nothing to edit; closing asks nothing and writes nothing.
        QTest::keyClicks(hinweis, "abc");
        EXPECT_EQ(hinweis->text(), QStringLiteral("Es sind keine Personen auf dem Spielfeld!"));
        klicken(d.Cm_Ende);
        EXPECT_FALSE(d.fenster->isVisible());
        EXPECT_TRUE(s.fenster->fragen.empty());
        EXPECT_FALSE(s.datei_da());
    }
}

TEST(DialogeditTest, PersonImEditorGesetztAberNichtGespeichert) {
    Spiel s({});
    klicken(s.e().OB_Feld[3]);                        // "Personentyp"
    for (int i = 0; i < 6; ++i) s.fenster->klicken(editortest::Fenster::zelle(10, 10));  // code 6
    s.fenster->klicken(editortest::Fenster::zelle(0, 24));                                // code 1
    ASSERT_TRUE(editor::geaendert(s.e().dok));
    Dialogedit& d = s.oeffnen();
    EXPECT_EQ(liste(d), (QStringList{"AlterMann", "Frau"}));
    EXPECT_EQ(d.Gesicht->bild().pixel(4, 4), ROT);
    // The field file still holds nobody.
    const auto [f, fehler] = formate::feld_lesen(s.ordner.pfad() / "Spielfeld" / "3" / "feld3.fd");
    ASSERT_FALSE(fehler);
    EXPECT_EQ(f.layer[2], formate::Layer{});
}

TEST(DialogeditTest, EditsMehrererPersonenZusammenGespeichert) {
    Spiel s({{5, 3, 4}, {1, 20, 10}});
    Dialogedit& d = s.oeffnen();
    tippen(d.feld[1][1], QStringLiteral("Guten Tag, Wanderer."));
    tippen(d.feld[2][4], QStringLiteral("Größe: 5 €"));
    person_waehlen(d, 1);  // "Mann"
    EXPECT_EQ(d.feld[1][1]->text(), QString());
    tippen(d.feld[1][1], QStringLiteral("Hallo"));
    klicken(d.OB_Dialogart[3]);  // "Monolog_3"
    klicken(d.Cm_Speichern);
    EXPECT_TRUE(d.fenster->isVisible());
    EXPECT_TRUE(s.fenster->meldungen.empty());

    const auto b = s.datei();
    ASSERT_EQ(b.size(), 6507u);
    EXPECT_EQ(zeile(b, 1, 1, 1), auf45("Guten Tag, Wanderer."));
    EXPECT_EQ(zeile(b, 1, 2, 4), auf45("Gr\xF6\xDF" "e: 5 \x80"));  // Windows-1252
    EXPECT_EQ(zeile(b, 1, 3, 1), auf45(""));                        // shown, so padded
    EXPECT_EQ(byte(b, 1, 720), '0');
    EXPECT_EQ(zeile(b, 5, 1, 1), "Hallo" + std::string(40, ' '));
    EXPECT_EQ(byte(b, 5, 720), '3');
    EXPECT_EQ(zeile(b, 2, 1, 1), std::string(45, '\0'));  // never shown: as it was

    // Back to "AlterMann": the lines again, without their blanks.
    person_waehlen(d, 0);
    EXPECT_EQ(d.feld[1][1]->text(), QStringLiteral("Guten Tag, Wanderer."));
    EXPECT_EQ(d.feld[2][4]->text(), QStringLiteral("Größe: 5 €"));
    EXPECT_TRUE(d.OB_Dialogart[0]->isChecked());
    // Saved: closing asks nothing.
    klicken(d.Cm_Ende);
    EXPECT_FALSE(d.fenster->isVisible());
    EXPECT_TRUE(s.fenster->fragen.empty());
}

TEST(DialogeditTest, BoxenNehmenHoechstens45ZeichenAusWindows1252) {
    Spiel s({{1, 0, 0}});
    Dialogedit& d = s.oeffnen();
    QLineEdit* b = d.feld[4][2];
    tippen(b, QString(44, QLatin1Char('x')) + QStringLiteral("€yz"));
    EXPECT_EQ(b->text(), QString(44, QLatin1Char('x')) + QStringLiteral("€"));
    tippen(b, QStringLiteral("a✓b—c"));  // the check mark is no Windows-1252 character, the dash is
    EXPECT_EQ(b->text(), QStringLiteral("ab—c"));
}

TEST(DialogeditTest, DialogtypenMitIhrenGruppen) {
    const struct {
        int typ;
        std::vector<QString> tipps;  // the group buttons shown
    } faelle[] = {
        {1, {}},
        {0, {"Antwort 1", "Antwort 2", "Antwort 3"}},
        {2, {"Seite 2"}},
        {3, {"Seite 2", "Seite 3"}},
        {4, {"Seite 2", "Seite 3", "Seite 4"}},
    };
    Spiel s({{1, 0, 0}});
    Dialogedit& d = s.oeffnen();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        klicken(d.OB_Dialogart[static_cast<std::size_t>(fall.typ)]);
        ASSERT_TRUE(d.OB_Dialogart[static_cast<std::size_t>(fall.typ)]->isChecked());
        for (std::size_t g = 1; g <= 3; ++g) {
            const bool da = g <= fall.tipps.size();
            EXPECT_EQ(d.OB_Antw[g]->isVisible(), da) << g;
            if (da) {
                EXPECT_EQ(d.OB_Antw[g]->toolTip(), fall.tipps[g - 1]) << g;
            }
            // Panel 1 (group 2) alone, none for "Monolog_1".
            EXPECT_EQ(d.Fr_Antw[g]->isVisible(), g == 1 && !fall.tipps.empty()) << g;
        }
        for (std::size_t g = 2; g <= fall.tipps.size(); ++g) {
            klicken(d.OB_Antw[g]);
            for (std::size_t k = 1; k <= 3; ++k) EXPECT_EQ(d.Fr_Antw[k]->isVisible(), k == g) << g << k;
        }
    }
    // The texts of hidden groups are saved with the record.
    klicken(d.OB_Dialogart[0]);
    klicken(d.OB_Antw[3]);
    tippen(d.feld[4][3], QStringLiteral("Antwort drei"));
    klicken(d.OB_Dialogart[1]);
    EXPECT_FALSE(d.feld[4][3]->isVisible());
    klicken(d.Cm_Speichern);
    const auto b = s.datei();
    ASSERT_EQ(b.size(), 6507u);
    EXPECT_EQ(zeile(b, 1, 4, 3), auf45("Antwort drei"));
    EXPECT_EQ(byte(b, 1, 720), '1');
}

TEST(DialogeditTest, DateiBytesBeimSpeichern) {
    // Record 1: a blank type, no line end; 2: NUL type, a line with blanks
    // before a NUL; 5: type "7"; 8 and 9 with their own end bytes.
    Satz r1{{{1, 1, "Erste Zeile"}, {3, 2, "  eingerueckt   "}}, ' ', {'x', 'y'}};
    Satz r2{{{1, 2, std::string("Hallo  \0", 8)}}, '\0', {'\r', '\n'}};
    Satz r5{{{2, 1, "Seite zwei"}}, '7', {'\0', '\0'}};
    Satz r8{{}, '2', {'A', 'B'}};
    Satz r9{{}, ' ', {'\r', 'Z'}};
    const auto vorher = dialogdatei({{1, r1}, {2, r2}, {5, r5}, {8, r8}, {9, r9}});
    Spiel s({{1, 0, 0}, {2, 1, 0}, {5, 2, 0}}, &vorher);
    Dialogedit& d = s.oeffnen();
    EXPECT_EQ(d.feld[1][1]->text(), QStringLiteral("Erste Zeile"));
    EXPECT_EQ(d.feld[3][2]->text(), QStringLiteral("  eingerueckt"));
    EXPECT_TRUE(d.OB_Dialogart[0]->isChecked());
    person_waehlen(d, 1);
    EXPECT_EQ(d.feld[1][2]->text(), QStringLiteral("Hallo  "));  // the NUL kept the blanks before it
    EXPECT_TRUE(d.OB_Dialogart[0]->isChecked());
    person_waehlen(d, 2);
    EXPECT_TRUE(d.OB_Dialogart[4]->isChecked());  // "7": the monolog of the most pages
    EXPECT_EQ(d.feld[2][1]->text(), QStringLiteral("Seite zwei"));
    klicken(d.Cm_Speichern);

    const auto b = s.datei();
    ASSERT_EQ(b.size(), 6507u);
    for (int r = 1; r <= 7; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(byte(b, r, 721), '\r');
        EXPECT_EQ(byte(b, r, 722), '\n');
    }
    EXPECT_EQ(byte(b, 8, 721), 'A');
    EXPECT_EQ(byte(b, 8, 722), 'B');
    EXPECT_EQ(byte(b, 9, 721), '\r');
    EXPECT_EQ(byte(b, 9, 722), 'Z');
    // Type digits: "0" to "4" for every record, the shown ones as their option.
    const char typen[10] = {0, '0', '0', '0', '0', '4', '0', '0', '2', '0'};
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(byte(b, r, 720), typen[r]) << r;
    EXPECT_EQ(zeile(b, 1, 1, 1), auf45("Erste Zeile"));
    EXPECT_EQ(zeile(b, 1, 3, 2), auf45("  eingerueckt"));
    EXPECT_EQ(zeile(b, 2, 1, 2), auf45("Hallo  "));
    EXPECT_EQ(zeile(b, 5, 2, 1), auf45("Seite zwei"));
    // Records nobody showed keep their lines.
    EXPECT_EQ(zeile(b, 3, 1, 1), std::string(45, '\0'));
    // Record 8 was never shown: its lines stay NUL.
    for (int i = 0; i < 720; ++i) EXPECT_EQ(byte(b, 8, i), 0) << i;
}

TEST(DialogeditTest, AenderungenVorDemSchliessenGefragt) {
    enum Weg { Beenden, Escape, Schliessfeld };
    const struct {
        Weg weg;
        Antwort antwort;
        bool offen, geschrieben;
    } faelle[] = {
        {Beenden, Antwort::Ja, false, true},      {Beenden, Antwort::Nein, false, false},
        {Beenden, Antwort::Abbrechen, true, false}, {Escape, Antwort::Ja, false, true},
        {Escape, Antwort::Abbrechen, true, false},  {Schliessfeld, Antwort::Nein, false, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.weg << " " << static_cast<int>(fall.antwort));
        Spiel s({{1, 0, 0}});
        Dialogedit& d = s.oeffnen();
        // Choosing a type is an edit, as typing is.
        if (fall.weg == Schliessfeld) klicken(d.OB_Dialogart[2]);
        else tippen(d.feld[1][3], QStringLiteral("Neu"));
        s.fenster->antworten.push_back(fall.antwort);
        if (fall.weg == Beenden) klicken(d.Cm_Ende);
        if (fall.weg == Escape) QTest::keyClick(d.feld[1][3], Qt::Key_Escape);
        if (fall.weg == Schliessfeld) d.fenster->close();
        ASSERT_EQ(s.fenster->fragen.size(), 1u);
        EXPECT_EQ(s.fenster->fragen[0], QStringLiteral("Änderungen an den Dialogen von Feld 3 speichern?"));
        EXPECT_EQ(d.fenster->isVisible(), fall.offen);
        EXPECT_EQ(s.datei_da(), fall.geschrieben);
        if (fall.geschrieben) {
            EXPECT_EQ(zeile(s.datei(), 1, 1, 3), auf45("Neu"));
        }
        if (fall.offen) {
            EXPECT_EQ(d.feld[1][3]->text(), QStringLiteral("Neu"));
        }
    }
    // No edit: no question.
    Spiel s({{1, 0, 0}});
    Dialogedit& d = s.oeffnen();
    person_waehlen(d, 0);
    QTest::keyClick(d.feld[1][1], Qt::Key_Escape);
    EXPECT_FALSE(d.fenster->isVisible());
    EXPECT_TRUE(s.fenster->fragen.empty());
    EXPECT_FALSE(s.datei_da());
}

// A file that cannot be read is reported with its cause and never written
// over on opening; saving asks first: "Nein" leaves it as it was (and keeps
// the window with its edits), "Ja" replaces it or says why it cannot be.
TEST(DialogeditTest, UnlesbareDateiBleibtBisZurZustimmung) {
    enum Art { Zugriff, EA, Ordner };
    struct Fall {
        Art art;
        const char* nummer;
    };
    const std::vector<std::uint8_t> alt(6507, 'x');
    for (const Fall f : {Fall{Zugriff, "Fehlernummer 70"}, Fall{EA, "Fehlernummer 57"}, Fall{Ordner, "Fehlernummer 75"}}) {
        SCOPED_TRACE(f.nummer);
        Spiel s({{1, 0, 0}}, f.art == Ordner ? nullptr : &alt);
        if (f.art == Ordner) fs::create_directory(s.ordner.pfad() / DIALOGDATEI);
        std::optional<testhilfe::Dateiausfall> ausfall;
        if (f.art == Zugriff) ausfall.emplace("feld3.txtd", EACCES);
        if (f.art == EA) ausfall.emplace("feld3.txtd", EIO, std::vector{plattform::Dateischritt::lesen});
        auto unveraendert = [&] {
            return f.art == Ordner ? fs::is_directory(s.ordner.pfad() / DIALOGDATEI) : s.datei() == alt;
        };
        Dialogedit& d = s.oeffnen();
        auto& meldungen = s.fenster->meldungen;
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_TRUE(meldungen[0].first.contains(QStringLiteral("feld3.txtd"))) << meldungen[0].first.toStdString();
        EXPECT_TRUE(meldungen[0].first.contains(QString::fromLatin1(f.nummer))) << meldungen[0].first.toStdString();
        EXPECT_TRUE(unveraendert());

        tippen(d.feld[1][1], QStringLiteral("Text"));
        s.fenster->antworten = {Antwort::Nein};
        klicken(d.Cm_Speichern);
        ASSERT_EQ(s.fenster->fragen.size(), 1u);
        EXPECT_TRUE(s.fenster->fragen[0].contains(QStringLiteral("Trotzdem speichern?")));
        EXPECT_EQ(meldungen.size(), 1u);
        EXPECT_TRUE(unveraendert());
        EXPECT_TRUE(d.fenster->isVisible());

        s.fenster->antworten = {Antwort::Ja};
        klicken(d.Cm_Speichern);
        if (f.art == Ordner) {
            ASSERT_EQ(meldungen.size(), 2u);
            const QString& m = meldungen[1].first;
            EXPECT_TRUE(m.contains(QStringLiteral("Spielfeld/3/feld3.txtd"))) << m.toStdString();
            EXPECT_TRUE(m.contains(QString::fromLatin1(f.nummer))) << m.toStdString();
            EXPECT_EQ(meldungen[1].second, QStringLiteral("DialogEdit"));
            EXPECT_TRUE(unveraendert());
            // Still unsaved: "Ja" to the question on closing asks again, fails again and keeps the window.
            s.fenster->antworten = {Antwort::Ja, Antwort::Ja};
            klicken(d.Cm_Ende);
            EXPECT_EQ(meldungen.size(), 3u);
            EXPECT_TRUE(d.fenster->isVisible());
        } else {
            EXPECT_EQ(meldungen.size(), 1u);
            ausfall.reset();
            ASSERT_EQ(s.datei().size(), 6507u);
            EXPECT_NE(s.datei(), alt);
            EXPECT_FALSE(d.geaendert);
        }
    }
}

// ---------------------------------------------------------------- without the editor window

// The dialog editor needs only what werkzeugzugang.h names: over a plain owner
// it lists the persons of the document's person layer as edited, reports an
// unreadable file through the access's message, asks through its question
// and writes into its game folder.
TEST(DialogeditOhneEditorfenster, ArbeitetMitDokumentUndZugang) {
    editortest::Ordner ordner;
    const std::vector<std::uint8_t> alt(6507, 'x');
    ordner.schreiben(DIALOGDATEI, alt);
    editor::Felddokument dok;
    editor::feld_uebernehmen(dok, formate::Felddatei{}, {});
    dok.level = FELD;
    editor::zellen_aendern(dok, {{3, 0, 0, 0, 1}});  // AlterMann, not saved

    plattform::VirtuelleUhr uhr;
    QWidget besitzer;
    besitzer.resize(600, 400);
    besitzer.show();
    std::vector<QString> fragen, meldungen;
    editor::Werkzeugzugang z(dok, uhr);
    z.spielordner = ordner.pfad();
    z.besitzer = &besitzer;
    z.fragen = [&fragen](const QString& f) {
        fragen.push_back(f);
        return Antwort::Ja;
    };
    z.meldung = [&meldungen](const QString& text, const QString&) { meldungen.push_back(text); };

    std::optional<testhilfe::Dateiausfall> ausfall(std::in_place, "feld3.txtd", EIO,
                                                   std::vector{plattform::Dateischritt::lesen});
    editor::dialogedit_oeffnen(z);
    Dialogedit* d = editor::dialogedit(z);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->fenster->parentWidget(), &besitzer);
    EXPECT_EQ(liste(*d), QStringList{QStringLiteral("AlterMann")});
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Fehlernummer 57"))) << meldungen[0].toStdString();
    EXPECT_EQ(ordner.lesen(DIALOGDATEI), alt);

    tippen(d->feld[1][1], QStringLiteral("Text"));
    klicken(d->Cm_Speichern);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_TRUE(fragen[0].contains(QStringLiteral("Trotzdem speichern?")));
    ausfall.reset();
    const auto neu = ordner.lesen(DIALOGDATEI);
    ASSERT_EQ(neu.size(), 6507u);
    EXPECT_EQ(zeile(neu, 1, 1, 1), auf45("Text"));
}

}  // namespace
