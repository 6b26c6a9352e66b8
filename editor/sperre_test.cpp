// One editor per game folder: the lock, taken over from a process that no
// longer runs; the second editor's choices; the request that brings the first
// editor's window forward.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "editor/sperre.h"
#include "editor/testfenster.h"
#include "testhilfe/anzeige.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/kasten.h"
#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;

namespace {

// XDG_RUNTIME_DIR on a folder of its own, so that the test's locks meet no one else's.
class Laufzeit {
public:
    Laufzeit() : alt_(qgetenv("XDG_RUNTIME_DIR")) { qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(t_.pfad().string())); }
    ~Laufzeit() { qputenv("XDG_RUNTIME_DIR", alt_); }
    const fs::path& pfad() const { return t_.pfad(); }

private:
    testhilfe::TempOrdner t_;
    QByteArray alt_;
};

TEST(Sperre, EineJeSpielordner) {
    const Laufzeit lz;
    const testhilfe::TempOrdner a, b;
    auto erste = editor::sperre_nehmen(a.pfad());
    ASSERT_TRUE(erste);
    // Kept out of the world folder: in the runtime folder, named by the path.
    EXPECT_EQ(fs::path(editor::sperrdatei(a.pfad()).toStdString()).parent_path(), lz.pfad());
    EXPECT_TRUE(fs::is_empty(a.pfad()));
    EXPECT_FALSE(editor::sperre_nehmen(a.pfad()));
    EXPECT_FALSE(editor::sperre_nehmen(a.pfad() / "." / ""));  // the same folder spelt otherwise
    auto andere = editor::sperre_nehmen(b.pfad());
    EXPECT_TRUE(andere);
    erste.reset();
    EXPECT_TRUE(editor::sperre_nehmen(a.pfad()));
}

// A lock held by another process: refused while it runs; once it has ended
// without letting go (killed), taken over.
TEST(Sperre, VonEinemBeendetenProzessUebernommen) {
    const Laufzeit lz;
    const testhilfe::TempOrdner a;
    const QString datei = editor::sperrdatei(a.pfad());
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(rohr[1]);
        QLockFile sperre(datei);
        if (!sperre.tryLock(0)) ::_exit(2);
        char c;
        (void)::read(rohr[0], &c, 1);  // until the test closes the pipe
        ::_exit(0);                    // ends without unlocking, as a killed editor does
    }
    ::close(rohr[0]);
    ASSERT_TRUE(testhilfe::warten_bis([&] { return QFile::exists(datei); }, std::chrono::seconds(10)));
    EXPECT_FALSE(editor::sperre_nehmen(a.pfad())) << "the holder runs";
    ::close(rohr[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(datei)) << "the ended holder left its lock";
    EXPECT_TRUE(editor::sperre_nehmen(a.pfad()));
}

// The second editor on a folder: asked with the three choices; "Nach vorn
// holen" brings the first one's window forward and opens nothing, "Nur lesen
// öffnen" opens without the lock, "Abbrechen" opens nothing.
TEST(Sperre, ZweiterEditor) {
    struct Fall {
        editor::Zweitwahl wahl;
        bool nur_lesen, beenden, nach_vorn;
    };
    const Fall faelle[] = {{editor::Zweitwahl::NachVorn, false, true, true},
                           {editor::Zweitwahl::NurLesen, true, false, false},
                           {editor::Zweitwahl::Abbrechen, false, true, false}};
    const Laufzeit lz;
    const testhilfe::TempOrdner a;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.wahl));
        QWidget erstes, anderes;
        erstes.setWindowTitle(QStringLiteral("erstes"));
        editor::Startwahl eins = editor::start_waehlen(a.pfad(), [](const QString&) {
            ADD_FAILURE() << "asked although the folder was free";
            return editor::Zweitwahl::Abbrechen;
        });
        ASSERT_TRUE(eins.sperre);
        EXPECT_FALSE(eins.nur_lesen || eins.beenden);
        eins.sperre->fenster = &erstes;
        erstes.show();
        anderes.show();
        anderes.activateWindow();
        ASSERT_TRUE(testhilfe::warten_bis(
            [&] {
                QCoreApplication::processEvents();
                return QApplication::activeWindow() == &anderes;
            },
            std::chrono::seconds(10)));
        std::vector<QString> fragen;
        const editor::Startwahl zwei = editor::start_waehlen(a.pfad(), [&](const QString& frage) {
            fragen.push_back(frage);
            return f.wahl;
        });
        ASSERT_EQ(fragen, std::vector<QString>{QStringLiteral("Der Editor ist für diesen Spielordner schon offen.")});
        EXPECT_FALSE(zwei.sperre);
        EXPECT_EQ(zwei.nur_lesen, f.nur_lesen);
        EXPECT_EQ(zwei.beenden, f.beenden);
        if (f.nach_vorn) {
            EXPECT_TRUE(testhilfe::warten_bis(
                [&] {
                    QCoreApplication::processEvents();
                    return QApplication::activeWindow() == &erstes;
                },
                std::chrono::seconds(10)));
        } else {
            for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), &anderes);
        }
    }
}

// The question as the designer meets it: a real box with the three German
// buttons, "Nach vorn holen" the default (Return), Escape "Abbrechen".
TEST(Sperre, ZweitfrageIstEinEchterKasten) {
    struct Fall {
        Qt::Key taste;
        editor::Zweitwahl wahl;
    };
    const Fall faelle[] = {{Qt::Key_Return, editor::Zweitwahl::NachVorn}, {Qt::Key_Escape, editor::Zweitwahl::Abbrechen}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.taste);
        const testhilfe::Kastenleser leser(f.taste);
        EXPECT_EQ(editor::zweitfrage_stellen(editor::ZWEITFRAGE), f.wahl);
        const testhilfe::Kasten& k = leser.kasten();
        ASSERT_TRUE(k.gezeigt);
        EXPECT_EQ(k.titel, QStringLiteral("FeldDatenEditor"));
        EXPECT_EQ(k.text, QStringLiteral("Der Editor ist für diesen Spielordner schon offen."));
        QStringList knoepfe = k.knoepfe;  // in the order of the style's layout
        knoepfe.sort();
        EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Nach vorn holen"),
                                        QStringLiteral("Nur lesen öffnen")}))
            << k.knoepfe.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(k.standardknopf, QStringLiteral("Nach vorn holen"));
    }
}

// Real editors on one game folder on a display of their own: the second one
// asks and ends on "Nach vorn holen" (Return, the default) and on
// "Abbrechen" (Escape) while the first one runs on; after the first one is
// killed (its lock left behind) the next one opens without asking and holds
// the lock.
TEST(Sperre, ZweiEditorProzesse) {
    const fs::path programm = fs::path(MORVANDEL_SPIELORDNER) / "Spielfeld/editor/editor";
    if (!fs::exists(programm)) TESTHILFE_FEHLT("the editor is not built");
    if (!testhilfe::programm_vorhanden("Xvfb") || !testhilfe::programm_vorhanden("xdotool"))
        TESTHILFE_FEHLT("Xvfb or xdotool is missing");
    const Laufzeit lz;
    editortest::Ordner o;
    o.feld(1, formate::Felddatei{});
    fs::copy_file(programm, o.programmordner() / "editor");
    testhilfe::XAnzeige x;
    ASSERT_TRUE(x.bereit()) << x.fehler();
    std::vector<std::string> umgebung = x.umgebung();
    umgebung.push_back("XDG_RUNTIME_DIR=" + lz.pfad().string());
#ifdef MORVANDEL_ASAN_PROGRAMME
    umgebung.push_back(MORVANDEL_ASAN_PROGRAMME);
#endif
    const std::vector<std::string> aufruf{(o.programmordner() / "editor").string()};
    const auto frist = std::chrono::seconds(20);
    // The screen once two grabs one after the other agree and it differs from `vorher`.
    const auto steht = [&](const QImage& vorher) {
        QImage vorige;
        return testhilfe::warten_bis(
            [&] {
                const QImage jetzt = x.bild();
                const bool ruhig = !jetzt.isNull() && jetzt == vorige && jetzt != vorher;
                vorige = jetzt;
                return ruhig;
            },
            frist, std::chrono::milliseconds(100));
    };
    QImage leer = x.bild();
    testhilfe::Prozess erster(aufruf, o.programmordner(), umgebung);
    ASSERT_TRUE(erster.gestartet());
    ASSERT_TRUE(steht(leer)) << "the first editor's window";
    EXPECT_FALSE(editor::sperre_nehmen(o.pfad())) << "the first editor holds the lock";
    struct Fall {
        const char* taste;
        const char* wahl;
    };
    const Fall faelle[] = {{"Return", "Nach vorn holen"}, {"Escape", "Abbrechen"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wahl);
        const QImage vorher = x.bild();
        testhilfe::Prozess zweiter(aufruf, o.programmordner(), umgebung);
        ASSERT_TRUE(steht(vorher)) << "the second editor's question";
        ASSERT_TRUE(x.xdotool({"key", f.taste}));
        ASSERT_TRUE(zweiter.warten_auf_ende(frist)) << "the second editor did not end";
        EXPECT_EQ(zweiter.status(), 0);
        EXPECT_TRUE(erster.laeuft());
    }
    ::kill(erster.pid(), SIGKILL);
    ASSERT_TRUE(erster.warten_auf_ende(frist));
    EXPECT_TRUE(QFile::exists(editor::sperrdatei(o.pfad()))) << "the killed editor left its lock";
    const QImage vorher = x.bild();
    testhilfe::Prozess dritter(aufruf, o.programmordner(), umgebung);
    ASSERT_TRUE(steht(vorher)) << "the third editor's window";
    EXPECT_TRUE(dritter.laeuft());
    EXPECT_FALSE(editor::sperre_nehmen(o.pfad())) << "the third editor took the lock over";
}

}  // namespace
