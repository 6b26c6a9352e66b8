// "Neues Feld…": the number rules as the dialog shows them, the four files a
// new field gets (byte for byte where their format is fixed, the picture
// 800 × 600 with its aspect kept), all or nothing when a step fails, the
// offer of a navigation button towards a missing field, and the level list
// that shows the new field at once.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "editor/neufeld.h"
#include "editor/testfenster.h"
#include "formats/dialog.h"
#include "formats/schild.h"
#include "formats/welt.h"
#include "testhilfe/ausfall.h"

using editortest::Fenster;
using editortest::Ordner;
namespace fs = std::filesystem;

namespace {

QStringList liste(const editor::Editor& e) { return editortest::levelliste(e); }

// The entries of the Spielfeld folder but the editor's own.
std::vector<std::string> eintraege(const Ordner& o) {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(o.pfad() / "Spielfeld"))
        if (e.path().filename() != "editor") namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// A picture file of w × h pixels in one colour.
fs::path png(const Ordner& o, int w, int h, QColor farbe) {
    QImage b(w, h, QImage::Format_RGB32);
    b.fill(farbe);
    const fs::path p = o.pfad() / "bild.png";
    b.save(QString::fromStdString(p.string()), "PNG");
    return p;
}

editor::Neufelddialog* oeffnen(Fenster& f) {
    f.druecken(f.e().Cm_Neu);
    return editor::neufelddialog(f.e());
}

void nummer_tippen(editor::Neufelddialog& d, const QString& text) {
    d.nummer->selectAll();
    QTest::keyClick(d.nummer, Qt::Key_Backspace);
    QTest::keyClicks(d.nummer, text);
}

formate::Felddatei mit_ausgang_rechts() {
    formate::Felddatei f;
    for (int c = 29; c <= 31; ++c) f.layer[0][10][static_cast<std::size_t>(c)] = formate::Feldtyp::WechselRechts;
    return f;
}

}  // namespace

// The number as typed: what the dialog says of it, and whether OK may write.
TEST(NeuesFeld, FeldnummernNachDenRegelnDerWelt) {
    struct Fall {
        const char* text;
        const char* gesagt;
        bool ok;
    };
    const Fall faelle[] = {
        {"14", "Hauptfeld: Zeile 1, Spalte 4", true},
        {"2", "Hauptfeld: Zeile 0, Spalte 2", true},
        {"99", "Hauptfeld: Zeile 9, Spalte 9", true},
        {"137", "Unterfeld hinter Tür 7 von Feld 13", true},
        {"32769", "Feldnummern gehen höchstens bis 32767.", false},
        {"32767", "Unterfeld hinter Tür 7 von Feld 3276", true},
        {"13", "Feld 13 gibt es schon.", false},
        {"1", "Feld 1 gibt es schon.", false},
        {"118", "Feld 118 gibt es schon.", false},
        {"", "Bitte eine Feldnummer eingeben.", false},
        {"1a", "„1a“ ist keine Feldnummer: sie besteht nur aus Ziffern.", false},
        {"-3", "„-3“ ist keine Feldnummer: sie besteht nur aus Ziffern.", false},
        {"0", "Feldnummern beginnen bei 1.", false},
        {"99999999999999999999", "Feldnummern gehen höchstens bis 32767.", false},
        {"140", "140 ist keine gültige Feldnummer: ab 100 ist die letzte Ziffer die Tür eines Unterfelds (7, 8 oder 9).",
         false},
    };
    Ordner o;
    for (const int n : {1, 13, 118}) o.feld(n, formate::Felddatei{}, false);
    Fenster f(o);
    editor::Neufelddialog* d = oeffnen(f);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Neues Feld"));
    // The lowest free number is proposed.
    EXPECT_EQ(d->nummer->text(), QStringLiteral("2"));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        nummer_tippen(*d, QString::fromUtf8(fall.text));
        EXPECT_EQ(d->L_Art->text(), QString::fromUtf8(fall.gesagt));
        EXPECT_EQ(d->Cm_OK->isEnabled(), fall.ok);
    }
    // OK with a refused number writes nothing.
    nummer_tippen(*d, QStringLiteral("13"));
    d->Cm_OK->click();
    EXPECT_EQ(eintraege(o), (std::vector<std::string>{"1", "118", "13"}));
    EXPECT_EQ(editor::freie_feldnummer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 11);
    // The level list's context menu (and Ctrl+N) opens the same dialog.
    d->close();
    ASSERT_EQ(editor::neufelddialog(f.e()), nullptr);
    const QList<QAction*> menue = f.e().ComboLevel->actions();
    ASSERT_EQ(menue.size(), 1);
    EXPECT_EQ(menue[0]->text(), QStringLiteral("Neues Feld…"));
    EXPECT_EQ(menue[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    menue[0]->trigger();
    EXPECT_NE(editor::neufelddialog(f.e()), nullptr);
    EXPECT_EQ(editor::freie_feldnummer({}), 1);
}

// From a PNG of 400 × 100, tune 5 and monster level 3: field 14 in its
// folder with the four files the game reads, opened in the editor and shown
// in the level list at once.
TEST(NeuesFeld, DieVierDateienAusEinemPng) {
    Ordner o;
    o.feld(13, formate::Felddatei{});
    Fenster f(o);
    const fs::path bild = png(o, 400, 100, QColor(220, 30, 30));
    int gefragt = 0;
    f.e().neufeldwahl.bilddatei = [&](QWidget*) {
        ++gefragt;
        return QString::fromStdString(bild.string());
    };
    editor::Neufelddialog* d = oeffnen(f);
    ASSERT_NE(d, nullptr);
    nummer_tippen(*d, QStringLiteral("14"));
    // The first tune is preselected, with its number and file.
    EXPECT_EQ(d->ComboMusik->currentIndex(), 0);
    EXPECT_TRUE(d->ComboMusik->currentText().startsWith(QStringLiteral("1 – "))) << d->ComboMusik->currentText().toStdString();
    EXPECT_TRUE(d->ComboMusik->currentText().contains(QStringLiteral("top-fld.mid")));
    EXPECT_EQ(d->ComboMusik->count(), 19);
    // A picture file is required once chosen as the source.
    f.druecken(d->OB_Datei);
    EXPECT_FALSE(d->Cm_OK->isEnabled());
    f.druecken(d->Cm_Datei);
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(d->L_Datei->text(), QStringLiteral("bild.png (400 × 100)"));
    EXPECT_EQ(d->Cm_Datei->text(), QStringLiteral("Bild &wählen…"));  // Alt+W
    EXPECT_TRUE(d->Cm_OK->isEnabled());
    d->ComboMusik->setCurrentIndex(4);
    d->Spin_Monster->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(d->Spin_Monster, Qt::Key_Up);
    // Return on the chooser button is OK.
    d->Cm_Datei->setFocus();
    QTest::keyClick(d->Cm_Datei, Qt::Key_Return);
    EXPECT_EQ(gefragt, 1);

    EXPECT_EQ(editor::neufelddialog(f.e()), nullptr) << "the dialog stays open";
    EXPECT_TRUE(f.meldungen.empty()) << f.meldungen.front().first.toStdString();
    EXPECT_EQ(eintraege(o), (std::vector<std::string>{"13", "14"})) << "a folder beside them";
    EXPECT_EQ(liste(f.e()), (QStringList{"Level 13", "Level 14"}));
    EXPECT_EQ(f.e().dok.level, 14);
    EXPECT_EQ(f.e().fenster->windowTitle(), QStringLiteral("FeldDatenEditor – Feld 14"));
    EXPECT_EQ(f.e().L_Status->text(), QStringLiteral("Feld 14 angelegt: feld14.fd, feld14.jpg, feld14.txts, feld14.txtd"));

    // The field file: 1602 bytes, the border an obstacle, free ground inside, the other layers empty.
    const fs::path ordner = o.pfad() / "Spielfeld" / "14";
    const std::vector<std::uint8_t> fd = o.lesen("Spielfeld/14/feld14.fd");
    ASSERT_EQ(fd.size(), 1602u);
    formate::Felddatei erwartet;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 32; ++c)
            erwartet.layer[0][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                r == 0 || r == 24 || c == 0 || c == 31 ? 9 : 0;
    erwartet.Musiknummer = 5;
    erwartet.Monsterlevel = 3;
    EXPECT_EQ(fd, formate::feld_zu_bytes(erwartet));
    // The picture: a JPEG of 800 × 600, the red band of 800 × 200 in the middle, black above and below.
    const std::vector<std::uint8_t> jpg = o.lesen("Spielfeld/14/feld14.jpg");
    ASSERT_GE(jpg.size(), 2u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    const QImage b = QImage::fromData(jpg.data(), static_cast<int>(jpg.size()), "JPEG");
    ASSERT_EQ(b.size(), QSize(800, 600));
    for (const auto& [y, rot] : std::vector<std::pair<int, bool>>{{5, false}, {190, false}, {210, true}, {300, true},
                                                                  {390, true}, {410, false}, {595, false}}) {
        const QColor c = b.pixelColor(400, y);
        EXPECT_EQ(c.red() > 180 && c.green() < 70, rot) << "row " << y << ": " << c.name().toStdString();
        if (!rot) {
            EXPECT_LT(c.red() + c.green() + c.blue(), 30) << "row " << y;
        }
    }
    // The sign file: five entries of three empty lines and background 1, CR LF.
    std::string schild;
    for (int i = 0; i < 5; ++i) schild += "\r\n\r\n\r\n 1\r\n";
    EXPECT_EQ(o.lesen("Spielfeld/14/feld14.txts"), std::vector<std::uint8_t>(schild.begin(), schild.end()));
    formate::Schilderbefund sb;
    EXPECT_FALSE(formate::schilder_lesen(ordner / "feld14.txts", sb).fehler);
    EXPECT_TRUE(sb.vollstaendig());
    // The dialog file: nine records of blank lines and type 0, records 1 to 7 ending in CR LF.
    std::string dialoge;
    for (int s = 1; s <= 9; ++s)
        dialoge += std::string(720, ' ') + "0" + (s <= 7 ? std::string("\r\n") : std::string(2, '\0'));
    EXPECT_EQ(o.lesen("Spielfeld/14/feld14.txtd"), std::vector<std::uint8_t>(dialoge.begin(), dialoge.end()));
    formate::Dialogbefund db;
    EXPECT_FALSE(formate::dialoge_lesen(ordner / "feld14.txtd", db).fehler);
    EXPECT_TRUE(db.vollstaendig());
    // The editor reads all of it as undamaged: no message on opening.
    EXPECT_FALSE(editor::neufelddialog(f.e()));
}

// One colour: the whole picture in it; the colour chooser is asked once.
TEST(NeuesFeld, EinfarbigesBild) {
    Ordner o;
    o.feld(1, formate::Felddatei{}, false);
    Fenster f(o);
    f.e().neufeldwahl.farbe = [](QWidget*, const QColor&) { return QColor(0, 0, 200); };
    editor::Neufelddialog* d = oeffnen(f);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->OB_Farbe->isChecked()) << "one colour is the default";
    f.druecken(d->Cm_Farbe);
    f.druecken(d->Cm_OK);
    const std::vector<std::uint8_t> jpg = o.lesen("Spielfeld/2/feld2.jpg");
    const QImage b = QImage::fromData(jpg.data(), static_cast<int>(jpg.size()), "JPEG");
    ASSERT_EQ(b.size(), QSize(800, 600));
    for (const QPoint p : {QPoint(0, 0), QPoint(400, 300), QPoint(799, 599)}) {
        const QColor c = b.pixelColor(p);
        EXPECT_TRUE(c.blue() > 180 && c.red() < 30 && c.green() < 30) << c.name().toStdString();
    }
    EXPECT_EQ(f.e().dok.level, 2);
}

// A picture that cannot be used is named and not taken.
TEST(NeuesFeld, UnbrauchbaresBild) {
    Ordner o;
    o.feld(1, formate::Felddatei{}, false);
    struct Fall {
        const char* name;
        std::string inhalt;
        int ausfall;  // errno on opening, 0: none
        const char* meldung;
    };
    const Fall faelle[] = {
        {"bild.gif", "GIF89a", 0, "bild.gif ist kein JPEG- oder PNG-Bild (Endung .jpg, .jpeg oder .png)."},
        {"kaputt.png", "kein Bild", 0, "Das Bild kaputt.png konnte nicht gelesen werden: es ist kein gültiges PNG-Bild."},
        {"gesperrt.jpg", "x", EACCES, "Das Bild gesperrt.jpg konnte nicht gelesen werden (Fehlernummer 70"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Fenster f(o);
        o.schreiben(fall.name, std::vector<std::uint8_t>(fall.inhalt.begin(), fall.inhalt.end()));
        f.e().neufeldwahl.bilddatei = [&](QWidget*) { return QString::fromStdString((o.pfad() / fall.name).string()); };
        editor::Neufelddialog* d = oeffnen(f);
        ASSERT_NE(d, nullptr);
        std::optional<testhilfe::Dateiausfall> a;
        if (fall.ausfall) a.emplace(fall.name, fall.ausfall);
        f.druecken(d->Cm_Datei);
        ASSERT_EQ(f.meldungen.size(), 1u);
        EXPECT_TRUE(f.meldungen[0].first.startsWith(QString::fromUtf8(fall.meldung))) << f.meldungen[0].first.toStdString();
        EXPECT_EQ(f.meldungen[0].second, QStringLiteral("Neues Feld"));
        EXPECT_TRUE(d->gewaehltes_bild.isNull());
        EXPECT_EQ(d->L_Datei->text(), QStringLiteral("Kein Bild gewählt"));
        d->close();
    }
}

// A failure at any step of the writing leaves no field folder (and no
// hidden one) behind, names the file and the cause, and keeps the dialog
// open; the level list stays as it was.
TEST(NeuesFeld, AllesOderNichts) {
    using plattform::Dateischritt;
    struct Fall {
        std::string name;  // the file or folder that fails
        int fehlernummer;
        Dateischritt schritt;
        const char* gemeldet;
    };
    const std::string versteckt = editor::anlegeordner_name(14);
    const std::vector<Fall> faelle{
        {versteckt, EACCES, Dateischritt::anlegen, "Feld 14 wurde nicht angelegt: 14 konnte nicht geschrieben werden "
                                                   "(Fehlernummer 70, schreibgeschützt"},
        {"feld14.fd", EIO, Dateischritt::anlegen, "feld14.fd konnte nicht geschrieben werden (Fehlernummer 57, Ein-/Ausgabefehler"},
        {"feld14.jpg", ENOSPC, Dateischritt::schreiben,
         "feld14.jpg konnte nicht geschrieben werden (Fehlernummer 57, kein Platz mehr auf dem Datenträger"},
        {"feld14.txts", EIO, Dateischritt::umbenennen, "feld14.txts konnte nicht geschrieben werden (Fehlernummer 57"},
        {"feld14.txtd", EACCES, Dateischritt::schreiben, "feld14.txtd konnte nicht geschrieben werden (Fehlernummer 70"},
        {"14", EIO, Dateischritt::umbenennen, "14 konnte nicht geschrieben werden (Fehlernummer 57, Ein-/Ausgabefehler"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Ordner o;
        o.feld(13, formate::Felddatei{}, false);
        Fenster f(o);
        editor::Neufelddialog* d = oeffnen(f);
        ASSERT_NE(d, nullptr);
        nummer_tippen(*d, QStringLiteral("14"));
        {
            testhilfe::Dateiausfall a(fall.name, fall.fehlernummer, {fall.schritt});
            f.druecken(d->Cm_OK);
            EXPECT_GE(a.getroffen(), 1);
        }
        EXPECT_EQ(eintraege(o), (std::vector<std::string>{"13"}));
        ASSERT_EQ(f.meldungen.size(), 1u);
        EXPECT_TRUE(f.meldungen[0].first.contains(QString::fromUtf8(fall.gemeldet))) << f.meldungen[0].first.toStdString();
        EXPECT_TRUE(f.meldungen[0].first.endsWith(QStringLiteral("Es wurde nichts angelegt.")));
        EXPECT_EQ(editor::neufelddialog(f.e()), d);
        EXPECT_EQ(liste(f.e()), (QStringList{"Level 13"}));
        EXPECT_EQ(f.e().dok.level, 13);
        // The same dialog then makes it.
        f.druecken(d->Cm_OK);
        EXPECT_EQ(eintraege(o), (std::vector<std::string>{"13", "14"}));
        EXPECT_EQ(f.e().dok.level, 14);
    }
}

// A folder of the number made meanwhile is never replaced.
TEST(NeuesFeld, InzwischenAngelegtesFeldBleibt) {
    Ordner o;
    o.feld(13, formate::Felddatei{}, false);
    Fenster f(o);
    editor::Neufelddialog* d = oeffnen(f);
    ASSERT_NE(d, nullptr);
    nummer_tippen(*d, QStringLiteral("14"));
    fs::create_directory(o.pfad() / "Spielfeld" / "14");
    // The dialog learns it only at OK (the folder watch has not run).
    ASSERT_TRUE(d->Cm_OK->isEnabled());
    f.druecken(d->Cm_OK);
    EXPECT_EQ(d->L_Art->text(), QStringLiteral("Feld 14 gibt es schon."));
    EXPECT_TRUE(fs::is_empty(o.pfad() / "Spielfeld" / "14"));
    EXPECT_EQ(eintraege(o), (std::vector<std::string>{"13", "14"}));
    // Made before the writing begins: feld_anlegen itself refuses.
    const editor::Neufeld n{14, editor::feldbild_einpassen(QImage()), 1, 0, editor::neuer_feldtyp()};
    const editor::Anlegefehler a = editor::feld_anlegen(o.pfad() / "Spielfeld", n);
    EXPECT_EQ(a.fehler, plattform::FEHLER_ORDNER_STATT_DATEI);
    EXPECT_EQ(a.datei, "14");
}

// The navigation buttons towards a field that is not there: the question,
// then the dialog with that number; the new field holds the way back (the
// exit strips mirrored, a door out), on which the game's rules let the hero
// arrive and walk back.
TEST(NeuesFeld, NavigationZuEinemFehlendenFeld) {
    struct Fall {
        const char* name;
        int knopf;
        int ziel;
        editor::Antwort antwort;
    };
    const Fall faelle[] = {
        {"rechts, Ja", 3, 14, editor::Antwort::Ja},
        {"rechts, Nein", 3, 14, editor::Antwort::Nein},
        {"Tür 7, Ja", 7, 137, editor::Antwort::Ja},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Ordner o;
        formate::Felddatei dreizehn = mit_ausgang_rechts();
        dreizehn.layer[0][5][13] = formate::Feldtyp::TuerRein;
        dreizehn.layer[1][5][13] = formate::Eventtyp::Tuer1;
        o.feld(13, dreizehn, false);
        Fenster f(o);
        ASSERT_EQ(f.e().dok.level, 13);
        QPushButton* k = f.e().CM_nav[static_cast<std::size_t>(fall.knopf)];
        ASSERT_TRUE(k->isEnabled());
        f.antworten.push_back(fall.antwort);
        f.druecken(k);
        ASSERT_EQ(f.fragen.size(), 1u);
        EXPECT_EQ(f.fragen[0], QStringLiteral("Feld %1 gibt es noch nicht. Jetzt anlegen?").arg(fall.ziel));
        editor::Neufelddialog* d = editor::neufelddialog(f.e());
        if (fall.antwort == editor::Antwort::Nein) {
            EXPECT_EQ(d, nullptr);
            continue;
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->nummer->text(), QString::number(fall.ziel));
        EXPECT_TRUE(d->Cm_OK->isEnabled()) << d->L_Art->text().toStdString();
        f.druecken(d->Cm_OK);
        EXPECT_EQ(f.e().dok.level, fall.ziel);
        const auto [neu, fehler] =
            formate::feld_lesen(o.pfad() / "Spielfeld" / std::to_string(fall.ziel) / ("feld" + std::to_string(fall.ziel) + ".fd"));
        ASSERT_FALSE(fehler);
        const formate::Spielfeld feld = formate::spielfeld_aus_datei(neu);
        if (fall.knopf == 3) {
            // The strip back on columns 0 to 2 of row 10; the hero coming from (30, 10) of field 13 arrives on (2, 10).
            for (int c = 0; c <= 2; ++c) EXPECT_EQ(neu.layer[0][10][static_cast<std::size_t>(c)], formate::Feldtyp::WechselLinks);
            EXPECT_EQ(neu.layer[0][9][0], formate::Feldtyp::Hindernis);
            EXPECT_EQ(formate::ankunftszelle(feld, formate::UEBER_RECHTS, 30, 10, 0), std::make_pair(2, 10));
            EXPECT_FALSE(formate::ausgang_test(feld, formate::UEBER_LINKS, 2, 10).wert);
            const auto zurueck = formate::ausgang_test(feld, formate::UEBER_LINKS, 1, 10);
            EXPECT_TRUE(zurueck.wert && !zurueck.fehler) << "one step left leads back";
            EXPECT_EQ(formate::nachbarfeld(14, formate::UEBER_LINKS, 0).wert, 13);
        } else {
            EXPECT_EQ(neu.layer[0][23][16], formate::Feldtyp::TuerRaus);
            EXPECT_EQ(formate::ankunftszelle(feld, formate::UEBER_TUER_REIN, 13, 5, 7), std::make_pair(15, 22));
        }
        // The way to it is now an ordinary field change.
        f.fragen.clear();
        ASSERT_TRUE(editor::level_waehlen(f.e(), 13));
        f.druecken(k);
        EXPECT_TRUE(f.fragen.empty());
        EXPECT_EQ(f.e().dok.level, fall.ziel);
    }
}

// A read-only editor makes no fields: the button is off, a navigation button offers nothing.
TEST(NeuesFeld, NurLesenLegtNichtsAn) {
    Ordner o;
    o.feld(13, mit_ausgang_rechts(), false);
    Fenster f(o, true);
    EXPECT_FALSE(f.e().Cm_Neu->isEnabled());
    EXPECT_FALSE(f.e().ComboLevel->actions().at(0)->isEnabled());
    f.druecken(f.e().CM_nav[3]);
    EXPECT_TRUE(f.fragen.empty());
    EXPECT_EQ(editor::neufelddialog(f.e()), nullptr);
    EXPECT_EQ(eintraege(o), (std::vector<std::string>{"13"}));
}

// What an editor killed while making a field left: its hidden folder goes
// when the next field is made; one of a running editor and other names stay.
TEST(NeuesFeld, LiegengebliebenerAnlegeordner) {
    Ordner o;
    o.feld(13, formate::Felddatei{}, false);
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    ASSERT_GT(kind, 0);
    ASSERT_EQ(::waitpid(kind, nullptr, 0), kind);  // a process number that no longer runs
    const fs::path felder = o.pfad() / "Spielfeld";
    const std::string tot = ".14.neu-" + std::to_string(kind), lebt = ".15.neu-" + std::to_string(::getpid());
    for (const std::string& n : {tot, lebt, std::string(".16.neu-x"), std::string(".karte.neu-1")}) {
        fs::create_directories(felder / n);
        o.schreiben("Spielfeld/" + n + "/feld.fd", {1, 2});
    }
    Fenster f(o);
    EXPECT_EQ(liste(f.e()), (QStringList{"Level 13"})) << "hidden folders are no fields";
    editor::Neufelddialog* d = oeffnen(f);
    ASSERT_NE(d, nullptr);
    nummer_tippen(*d, QStringLiteral("20"));
    f.druecken(d->Cm_OK);
    EXPECT_EQ(eintraege(o), (std::vector<std::string>{".15.neu-" + std::to_string(::getpid()), ".16.neu-x", ".karte.neu-1",
                                                      "13", "20"}));
}
