// Saving in the field editor, driven by real key and mouse events on small
// game folders: the title that names the field and shows unsaved edits, the
// shortcuts Ctrl+S, Ctrl+Z and Ctrl+Y wherever the focus is, the status line
// that says what a save wrote, and damaged files of a field (a cut field
// file, short sign files, a sign line that holds no number, a dialog file of
// other bytes) named when the field opens and written over only after "Ja".
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "editor/befunde.h"
#include "editor/dialogedit.h"
#include "editor/editor.h"
#include "editor/pruefung.h"
#include "editor/schildedit.h"
#include "editor/testfenster.h"
#include "formats/feld.h"
#include "testhilfe/ausfall.h"

namespace {

namespace fs = std::filesystem;
using editor::Antwort;
using editortest::Fenster;
using editortest::Ordner;
using Bytes = std::vector<std::uint8_t>;

const char* const FD = "Spielfeld/21/feld21.fd";
const char* const TXTS = "Spielfeld/21/feld21.txts";
const char* const TXTD = "Spielfeld/21/feld21.txtd";

// Field 21 with the digits 1 to 8 in the first cells of every layer and person 1 on the person layer.
formate::Felddatei feld21() {
    formate::Felddatei f;
    for (std::size_t l = 0; l < 4; ++l)
        for (std::size_t c = 0; c < 8; ++c) f.layer[l][3][c] = static_cast<std::uint8_t>(c + 1);
    f.layer[2][5][5] = 1;
    f.Musiknummer = 4;
    f.Monsterlevel = 2;
    return f;
}

Bytes text(const std::string& s) { return {s.begin(), s.end()}; }

// A whole sign file: five entries of three lines and " 1", line `n` (1 to 20) replaced when given.
std::string schilder(int n = 0, const std::string& zeile = {}) {
    std::string s;
    for (int z = 1; z <= 20; ++z) s += (z == n ? zeile : z % 4 == 0 ? " 1" : "Text") + "\r\n";
    return s;
}
std::string erste_zeilen(int anzahl) {
    const std::string s = schilder();
    std::size_t ende = 0;
    for (int i = 0; i < anzahl; ++i) ende = s.find("\r\n", ende) + 2;
    return s.substr(0, ende);
}

// A whole dialog file of blank records, and one of bytes that hold no dialogs.
Bytes dialoge() {
    Bytes b(723 * 9, ' ');
    for (std::size_t r = 0; r < 9; ++r) {
        b[r * 723 + 720] = '0';
        b[r * 723 + 721] = '\r';
        b[r * 723 + 722] = '\n';
    }
    return b;
}
Bytes zufall(std::size_t n) {
    Bytes b(n);
    std::uint32_t x = 20270104;
    for (auto& z : b) {
        x = x * 1664525u + 1013904223u;
        z = static_cast<std::uint8_t>(x >> 24);
    }
    return b;
}

// The window made active, so that its shortcuts work as they do for the designer.
bool aktivieren(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    return QApplication::activeWindow() == w;
}

// A key pressed where the focus is.
void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
    QWidget* ziel = QApplication::focusWidget();
    ASSERT_NE(ziel, nullptr);
    QTest::keyClick(ziel, k, m);
}

QString titel(editor::Editor& e) { return e.fenster->windowTitle(); }
QString status(editor::Editor& e) { return e.L_Status->text(); }

// Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and Ctrl+S reach the window wherever the focus
// is, the level list too (which took Ctrl+Z as a letter to search for), and
// the title shows every step: the field and, while anything is unsaved, "*".
TEST(EditorSpeichern, KurzwahlenUndTitelWoDerFokusIst) {
    const struct {
        const char* name;
        std::function<QWidget*(editor::Editor&)> ziel;
    } faelle[] = {
        {"Levelliste", [](editor::Editor& e) -> QWidget* { return e.ComboLevel; }},
        {"Alles Speichern", [](editor::Editor& e) -> QWidget* { return e.Cm_Alles; }},
        {"Ebenenwahl", [](editor::Editor& e) -> QWidget* { return e.OB_Feld[2]; }},
        {"Monsterlevel", [](editor::Editor& e) -> QWidget* { return e.Scroll_Monster; }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Ordner o;
        o.feld(21, feld21());
        Fenster f(o);
        editor::Editor& e = f.e();
        ASSERT_TRUE(aktivieren(e.fenster));
        EXPECT_EQ(titel(e), QStringLiteral("FeldDatenEditor – Feld 21"));
        const Bytes vorher = o.lesen(FD);

        QWidget* ziel = fall.ziel(e);
        ziel->setFocus();
        f.klicken(1);  // 0 → 1 on the ground layer
        EXPECT_EQ(titel(e), QStringLiteral("FeldDatenEditor – Feld 21 *"));
        ziel->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), ziel);
        const struct {
            Qt::Key taste;
            Qt::KeyboardModifiers mit;
            int ziffer;
            bool stern;
        } schritte[] = {
            {Qt::Key_Z, Qt::ControlModifier, 0, false},                    // undone: saved again
            {Qt::Key_Y, Qt::ControlModifier, 1, true},                     // redone
            {Qt::Key_Z, Qt::ControlModifier, 0, false},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 1, true},  // redone as well
        };
        for (const auto& s : schritte) {
            taste(s.taste, s.mit);
            EXPECT_EQ(e.raster->ziffer(1), s.ziffer);
            EXPECT_EQ(titel(e), s.stern ? QStringLiteral("FeldDatenEditor – Feld 21 *")
                                        : QStringLiteral("FeldDatenEditor – Feld 21"));
        }
        EXPECT_EQ(e.ComboLevel->currentText(), QStringLiteral("Level 21"));
        EXPECT_EQ(o.lesen(FD), vorher);  // nothing written without a save

        taste(Qt::Key_S);  // "Alles Speichern"
        EXPECT_EQ(o.lesen(FD)[0], 0x10);
        EXPECT_EQ(titel(e), QStringLiteral("FeldDatenEditor – Feld 21"));
        // The save is checked after writing: the field of this test breaks rules, the status line says so.
        ASSERT_NE(e.pruefliste, nullptr);
        EXPECT_EQ(status(e), QStringLiteral("Feld 21 gespeichert: feld21.fd – ") +
                                 editor::probleme_text(e.pruefliste->befunde().size()));
        // Undone after the save: unsaved again, and redone it is saved as it stands.
        taste(Qt::Key_Z);
        EXPECT_EQ(titel(e), QStringLiteral("FeldDatenEditor – Feld 21 *"));
        taste(Qt::Key_Y);
        EXPECT_EQ(titel(e), QStringLiteral("FeldDatenEditor – Feld 21"));
        EXPECT_TRUE(f.fragen.empty());
        EXPECT_TRUE(f.meldungen.empty());
    }
}

// The tune chosen and the monster level are edits the title shows as well.
TEST(EditorSpeichern, TitelZeigtMusikUndMonsterlevel) {
    Ordner o;
    o.feld(21, feld21());
    Fenster f(o);
    editor::Editor& e = f.e();
    ASSERT_TRUE(aktivieren(e.fenster));
    editor::musik_aendern(e.dok, 7);
    EXPECT_EQ(titel(e), QStringLiteral("FeldDatenEditor – Feld 21 *"));
    e.Scroll_Monster->setFocus();
    taste(Qt::Key_Z);
    EXPECT_EQ(titel(e), QStringLiteral("FeldDatenEditor – Feld 21"));
    QScrollBar* s = e.Scroll_Monster;
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(s->width() - 4, s->height() / 2));  // 2 → 3
    EXPECT_EQ(e.dok.monsterwert, 3);
    EXPECT_EQ(titel(e), QStringLiteral("FeldDatenEditor – Feld 21 *"));
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(4, s->height() / 2));  // back where the file has it
    EXPECT_EQ(e.dok.monsterwert, 2);
    EXPECT_EQ(titel(e), QStringLiteral("FeldDatenEditor – Feld 21"));
}

// The status line names what each save wrote; a failed write says that it
// wrote nothing (and the message box says why), never "gespeichert:".
TEST(EditorSpeichern, StatuszeileNenntWasGeschriebenWurde) {
    const struct {
        const char* name;
        std::function<void(Fenster&)> speichern;
        const char* status;
        std::size_t meldungen;
    } faelle[] = {
        {"Alles Speichern", [](Fenster& f) { f.druecken(f.e().Cm_Alles); }, "Feld 21 gespeichert: feld21.fd", 0},
        {"Jetziges Feld, Eventtyp",
         [](Fenster& f) {
             f.druecken(f.e().OB_Feld[2]);
             f.druecken(f.e().Cm_Feld);
         },
         "Feld 21 gespeichert: feld21.fd, nur Ebene Eventtyp", 0},
        {"Jetziges Feld, alle Zahlen ausgeblendet",
         [](Fenster& f) {
             f.druecken(f.e().OB_Feld[5]);
             f.druecken(f.e().Cm_Feld);
         },
         "Feld 21 gespeichert: feld21.fd, nur das Monsterlevel", 0},
        {"Jetziges Feld, Monster Ja/Nein",
         [](Fenster& f) {
             f.druecken(f.e().OB_Feld[4]);
             f.druecken(f.e().Cm_Feld);
         },
         "Feld 21 gespeichert: feld21.fd, nur Ebene Monster Ja/Nein", 0},
        {"Schreiben scheitert",
         [](Fenster& f) {
             testhilfe::Dateiausfall a("feld21.fd", EIO, {plattform::Dateischritt::anlegen});
             f.druecken(f.e().Cm_Alles);
             EXPECT_GT(a.getroffen(), 0);
         },
         "Feld 21 nicht gespeichert: Fehlernummer 57", 1},
        {"Schildtexte",
         [](Fenster& f) {
             f.druecken(f.e().Cm_Schild);
             f.druecken(editor::schildedit(f.e().werkzeuge)->Cm_Speichern);
         },
         "Feld 21 gespeichert: feld21.txts", 0},
        {"Dialoge",
         [](Fenster& f) {
             f.druecken(f.e().Cm_Dialoge);
             f.druecken(editor::dialogedit(f.e().werkzeuge)->Cm_Speichern);
         },
         "Feld 21 gespeichert: feld21.txtd", 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Ordner o;
        o.feld(21, feld21());
        o.schreiben(TXTS, text(schilder()));
        o.schreiben(TXTD, dialoge());
        Fenster f(o);
        editor::Editor& e = f.e();
        e.fenster->show();
        EXPECT_EQ(status(e), QString());
        fall.speichern(f);
        // A save is checked after writing (the field of this test breaks rules); a failed one is not.
        const QString probleme =
            fall.meldungen == 0 && e.pruefliste
                ? QStringLiteral(" – ") + editor::probleme_text(e.pruefliste->befunde().size())
                : QString();
        EXPECT_EQ(status(e), QString::fromUtf8(fall.status) + probleme);
        // The whole line in view: it wraps within its place above Info and Beenden.
        EXPECT_LE(e.L_Status->heightForWidth(e.L_Status->width()), e.L_Status->height());
        EXPECT_LE(e.L_Status->geometry().bottom(), e.Cm_Info->geometry().top());
        EXPECT_GE(e.L_Status->geometry().top(), e.Cm_Feld->geometry().bottom());
        EXPECT_EQ(f.meldungen.size(), fall.meldungen);
        EXPECT_TRUE(f.fragen.empty());
    }
}

TEST(EditorSpeichern, KnoepfeSagenWasSieSpeichern) {
    Ordner o;
    o.feld(21, feld21());
    Fenster f(o);
    editor::Editor& e = f.e();
    EXPECT_EQ(e.Cm_Feld->text(), QStringLiteral("Jetziges Feld Speichern"));
    EXPECT_TRUE(e.Cm_Feld->toolTip().startsWith(QStringLiteral("Speichert nur die angezeigte Ebene")));
    EXPECT_TRUE(e.Cm_Alles->toolTip().contains(QStringLiteral("Strg+S")));
}

// Damaged files of the field are named in one message when it opens, are
// shown as the readers make them out (what is missing as 0 or empty), and
// are left exactly as they are.
TEST(EditorBeschaedigt, DateienWerdenBeimOeffnenGenannt) {
    const Bytes fd = formate::feld_zu_bytes(feld21());
    // A cut file that still holds the ground layer and half the event layer.
    const Bytes fd_1000(fd.begin(), fd.begin() + 1000);
    const Bytes ganze_dialoge = dialoge();
    const Bytes dialoge_1000(ganze_dialoge.begin(), ganze_dialoge.begin() + 1000);
    const struct {
        const char* name;
        std::optional<Bytes> fd, txts, txtd;
        std::vector<QString> saetze;  // none: no message
    } faelle[] = {
        {"alles ganz", fd, text(schilder()), dialoge(), {}},
        {"ohne Texte", fd, std::nullopt, std::nullopt, {}},
        {"Feld abgeschnitten", fd_1000, text(schilder()), dialoge(),
         {QStringLiteral("feld21.fd ist zu kurz: 1000 von 1602 Bytes; was fehlt, wird als 0 gezeigt")}},
        {"leere Felddatei", Bytes{}, std::nullopt, std::nullopt,
         {QStringLiteral("feld21.fd ist zu kurz: 0 von 1602 Bytes; was fehlt, wird als 0 gezeigt")}},
        {"Schilder mit zehn Zeilen", fd, text(erste_zeilen(10)), std::nullopt,
         {QStringLiteral("feld21.txts ist zu kurz: 10 von 20 Zeilen; fehlende Textzeilen werden leer gezeigt, ein "
                         "fehlender Hintergrund als 1")}},
        {"Schild ohne Zahl", fd, text(schilder(8, "abc")), std::nullopt,
         {QStringLiteral("feld21.txts hat in Zeile 8 keine Zahl, wo der Hintergrund von „Schild 2“ stehen sollte")}},
        {"Dialoge aus Zufall", fd, std::nullopt, zufall(723 * 9),
         {QStringLiteral("feld21.txtd hat nicht das Format einer Dialogdatei: Dialog 1 hält an Byte")}},
        {"Dialoge abgeschnitten", fd, std::nullopt, dialoge_1000,
         {QStringLiteral("feld21.txtd ist zu kurz: 1000 von 6507 Bytes; was fehlt, wird leer gezeigt")}},
        {"alle drei", fd_1000, text(erste_zeilen(10)), zufall(100),
         {QStringLiteral("feld21.fd ist zu kurz: 1000 von 1602 Bytes"), QStringLiteral("feld21.txts ist zu kurz"),
          QStringLiteral("feld21.txtd ist zu kurz: 100 von 6507 Bytes"),
          QStringLiteral("feld21.txtd hat nicht das Format einer Dialogdatei")}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Ordner o;
        o.feld(21, feld21());
        if (fall.fd) o.schreiben(FD, *fall.fd);
        if (fall.txts) o.schreiben(TXTS, *fall.txts);
        if (fall.txtd) o.schreiben(TXTD, *fall.txtd);
        Fenster f(o);
        editor::Editor& e = f.e();
        ASSERT_EQ(f.meldungen.size(), fall.saetze.empty() ? 0u : 1u);
        if (!fall.saetze.empty()) {
            const QString& m = f.meldungen[0].first;
            EXPECT_TRUE(m.startsWith(QStringLiteral("Dateien von Feld 21 sind beschädigt"))) << m.toStdString();
            for (const QString& satz : fall.saetze) EXPECT_TRUE(m.contains(satz)) << m.toStdString();
            EXPECT_EQ(f.meldungen[0].second, QStringLiteral("FeldDatenEditor"));
        }
        EXPECT_TRUE(f.fragen.empty());
        // The field as the readers make it out: the cut file's missing bytes are 0.
        const formate::Felddatei gelesen = formate::feld_aus_bytes(fall.fd ? *fall.fd : Bytes{});
        for (int n = 1; n <= editor::ZELLEN; ++n)
            ASSERT_EQ(e.raster->ziffer(n), gelesen.layer[0][static_cast<std::size_t>((n - 1) / 32)]
                                                        [static_cast<std::size_t>((n - 1) % 32)]);
        EXPECT_EQ(e.dok.monsterwert, gelesen.Monsterlevel);
        EXPECT_EQ(titel(e), QStringLiteral("FeldDatenEditor – Feld 21"));
        // Opening and the tools' opening write nothing.
        f.druecken(e.Cm_Schild);
        editor::schildedit(e.werkzeuge)->fenster->close();
        f.druecken(e.Cm_Dialoge);
        editor::dialogedit(e.werkzeuge)->fenster->close();
        if (fall.fd) {
            EXPECT_EQ(o.lesen(FD), *fall.fd);
        }
        if (fall.txts) {
            EXPECT_EQ(o.lesen(TXTS), *fall.txts);
        }
        if (fall.txtd) {
            EXPECT_EQ(o.lesen(TXTD), *fall.txtd);
        } else {
            EXPECT_FALSE(fs::exists(o.pfad() / TXTD));
        }
    }
}

// A save over a damaged file asks first; "Nein" writes nothing and says so,
// "Ja" writes the file whole, and the next save does not ask again.
TEST(EditorBeschaedigt, SpeichernDarueberFragtZuerst) {
    const Bytes fd = formate::feld_zu_bytes(feld21());
    const Bytes fd_1000(fd.begin(), fd.begin() + 1000);
    enum Datei { FELD, SCHILDER, DIALOGE };
    const struct {
        const char* name;
        Datei datei;
        const char* pfad;
        Bytes inhalt;
        const char* frage;
    } dateien[] = {
        {"Feld abgeschnitten", FELD, FD, fd_1000, "feld21.fd ist beschädigt (zu kurz: 1000 von 1602 Bytes)."},
        {"Schilder mit zehn Zeilen", SCHILDER, TXTS, text(erste_zeilen(10)),
         "feld21.txts ist beschädigt (zu kurz: 10 von 20 Zeilen)."},
        {"Schild ohne Zahl", SCHILDER, TXTS, text(schilder(8, "abc")),
         "feld21.txts ist beschädigt (in Zeile 8 steht keine Zahl)."},
        {"Dialoge aus Zufall", DIALOGE, TXTD, zufall(723 * 9),
         "feld21.txtd ist beschädigt (nicht das Format einer Dialogdatei)."},
    };
    for (const auto& d : dateien) {
        for (const Antwort antwort : {Antwort::Nein, Antwort::Ja}) {
            SCOPED_TRACE(std::string(d.name) + (antwort == Antwort::Ja ? ", Ja" : ", Nein"));
            Ordner o;
            o.feld(21, feld21());
            o.schreiben(d.pfad, d.inhalt);
            Fenster f(o);
            editor::Editor& e = f.e();
            ASSERT_TRUE(aktivieren(e.fenster));
            ASSERT_EQ(f.meldungen.size(), 1u);
            const auto speichern = [&] {
                switch (d.datei) {
                case FELD:
                    e.ComboLevel->setFocus();
                    taste(Qt::Key_S);
                    break;
                case SCHILDER:
                    f.druecken(e.Cm_Schild);
                    f.druecken(editor::schildedit(e.werkzeuge)->Cm_Speichern);
                    editor::schildedit(e.werkzeuge)->fenster->close();
                    break;
                case DIALOGE:
                    f.druecken(e.Cm_Dialoge);
                    f.druecken(editor::dialogedit(e.werkzeuge)->Cm_Speichern);
                    editor::dialogedit(e.werkzeuge)->fenster->close();
                    break;
                }
            };
            f.antworten.push_back(antwort);
            speichern();
            ASSERT_EQ(f.fragen.size(), 1u);
            EXPECT_TRUE(f.fragen[0].startsWith(QString::fromUtf8(d.frage))) << f.fragen[0].toStdString();
            EXPECT_TRUE(f.fragen[0].endsWith(QStringLiteral("trotzdem speichern?")));
            if (antwort == Antwort::Nein) {
                EXPECT_EQ(o.lesen(d.pfad), d.inhalt);
                EXPECT_TRUE(status(e).startsWith(QStringLiteral("Feld 21 nicht gespeichert: feld21."))) << status(e).toStdString();
                continue;
            }
            const Bytes neu = o.lesen(d.pfad);
            EXPECT_EQ(neu.size(), d.datei == FELD ? 1602u : d.datei == DIALOGE ? 6507u : neu.size());
            EXPECT_NE(neu, d.inhalt);
            EXPECT_TRUE(status(e).startsWith(QStringLiteral("Feld 21 gespeichert: feld21."))) << status(e).toStdString();
            speichern();  // the designer agreed: no second question
            EXPECT_EQ(f.fragen.size(), 1u);
        }
    }
}

// The question's box has German buttons whatever the toolkit's language, "Nein" the default.
TEST(EditorBeschaedigt, FrageMitJaUndNein) {
    const auto box = editor::ja_nein_box(nullptr, QStringLiteral("FeldDatenEditor"),
                                         QStringLiteral("feld21.fd ist beschädigt … trotzdem speichern?"));
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("Ja"));
    EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("Nein"));
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->buttons().size(), 2);
}

}  // namespace
