// The digit filter "Ausblenden" and the conversion "Konvertieren" of the field
// editor, driven by real mouse and key events on the virtual clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QUndoStack>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QFontMetrics>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/dokument.h"
#include "editor/raster.h"
#include "editor/testfenster.h"
#include "editor/werkzeuge.h"

namespace {

using editortest::Fenster;
using editortest::Ordner;

const QColor GELB(255, 255, 0);

// Field 12: every digit in every layer, each layer in a pattern of its own.
formate::Felddatei testfeld() {
    formate::Felddatei f;
    for (std::size_t r = 0; r < 25; ++r) {
        for (std::size_t c = 0; c < 32; ++c) {
            const std::size_t n = r * 32 + c;
            f.layer[0][r][c] = static_cast<std::uint8_t>(n % 10);
            f.layer[1][r][c] = static_cast<std::uint8_t>((r + c) % 10);
            f.layer[2][r][c] = static_cast<std::uint8_t>((r * 7 + c * 3) % 10);
            f.layer[3][r][c] = static_cast<std::uint8_t>(9 - n % 10);
        }
    }
    return f;
}

// The digit the field file holds in layer l (1 to 4) for cell n.
int im_feld(int l, int n) {
    static const formate::Felddatei f = testfeld();
    return f.layer[static_cast<std::size_t>(l - 1)][static_cast<std::size_t>((n - 1) / 32)]
                  [static_cast<std::size_t>((n - 1) % 32)];
}

Ordner& mit_testfeld(Ordner& o) {
    o.feld(12, testfeld());
    return o;
}

class Werkzeuge : public ::testing::Test {
protected:
    Ordner o;
    Fenster f{mit_testfeld(o)};
    editor::Editor& e = f.e();
    editor::Raster& raster = *e.raster;

    void SetUp() override {
        e.fenster->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(e.dok.level, 12);
    }

    editor::Ausblenden& filterfenster() {
        if (!e.werkzeuge.ausblenden) f.druecken(e.Cm_ausbl);
        return *e.werkzeuge.ausblenden;
    }
    void filter(int k) { f.druecken(filterfenster().OB_Ausbl[static_cast<std::size_t>(k)]); }

    // Opens the conversion window by its button and types into its boxes.
    editor::Konvertieren& konvertierfenster(const QString& zahl, const QString& zu) {
        f.druecken(e.CM_Konvertieren);
        editor::Konvertieren& k = *e.werkzeuge.konvertieren;
        QTest::keyClicks(k.Text1, zahl);
        QTest::keyClicks(k.Text2, zu);
        return k;
    }

    int gespeichert(int l, int n) const {
        return e.dok.felddaten[static_cast<std::size_t>(l - 1)][static_cast<std::size_t>((n - 1) / 32)]
                          [static_cast<std::size_t>((n - 1) % 32)];
    }

    // Every cell hidden exactly when `verborgen` says so; the first mismatch is reported.
    ::testing::AssertionResult verborgen_wenn(const std::function<bool(int n)>& verborgen) const {
        for (int n = 1; n <= editor::ZELLEN; ++n)
            if (raster.verborgen(n) != verborgen(n))
                return ::testing::AssertionFailure() << "cell " << n << " (digit " << raster.ziffer(n) << ") is "
                                                     << (raster.verborgen(n) ? "hidden" : "shown");
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult gefiltert(int k) const {
        return verborgen_wenn([this, k](int n) { return raster.ziffer(n) == k; });
    }
    ::testing::AssertionResult alle_gezeigt() const {
        return verborgen_wenn([](int) { return false; });
    }

    // The shown layer holds `ziffer(n)` in the grid and the store; the other layers are as in the file.
    ::testing::AssertionResult ebene_haelt(int l, const std::function<int(int n)>& ziffer) const {
        for (int n = 1; n <= editor::ZELLEN; ++n) {
            if (raster.ziffer(n) != ziffer(n) || gespeichert(l, n) != ziffer(n))
                return ::testing::AssertionFailure() << "cell " << n << ": grid " << raster.ziffer(n) << ", store "
                                                     << gespeichert(l, n) << ", expected " << ziffer(n);
            for (int andere = 1; andere <= 4; ++andere)
                if (andere != l && gespeichert(andere, n) != im_feld(andere, n))
                    return ::testing::AssertionFailure() << "layer " << andere << " changed at cell " << n;
        }
        return ::testing::AssertionSuccess();
    }
};

// ---------------------------------------------------------------- Ausblenden

using AusblendenTest = Werkzeuge;

TEST_F(AusblendenTest, OeffnetMitKeineUndVerbirgtDieGewaehlteZiffer) {
    editor::Ausblenden& a = filterfenster();
    EXPECT_EQ(a.fenster->windowTitle(), "Ausblenden");
    EXPECT_TRUE(a.fenster->isVisible());
    EXPECT_EQ(a.fenster->parentWidget(), e.fenster);
    EXPECT_TRUE(a.fenster->windowFlags() & Qt::Tool);
    EXPECT_FALSE(a.fenster->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(a.fenster->minimumSize(), a.fenster->maximumSize());
    for (int k = 0; k < 10; ++k) EXPECT_EQ(a.OB_Ausbl[static_cast<std::size_t>(k)]->text(), " " + QString::number(k));
    EXPECT_EQ(a.OB_Ausbl[10]->text(), "keine ");
    EXPECT_TRUE(a.OB_Ausbl[10]->isChecked());
    EXPECT_TRUE(a.Ueberpruefen->aktiv());
    EXPECT_TRUE(alle_gezeigt());

    // Each step: the option clicked, then every cell holding its digit hidden and all others shown.
    for (int k : {0, 9, 9, 3, 10, 5}) {
        SCOPED_TRACE(k);
        filter(k);
        EXPECT_TRUE(a.OB_Ausbl[static_cast<std::size_t>(k)]->isChecked());
        EXPECT_TRUE(k == 10 ? alle_gezeigt() : gefiltert(k));
        EXPECT_EQ(a.Ueberpruefen->aktiv(), k != 10);
    }
}

TEST_F(AusblendenTest, GeklickteZifferVerschwindetBeimNaechstenTakt) {
    filter(5);
    const int vier = 5;  // cell 5 holds a 4
    ASSERT_EQ(raster.ziffer(vier), 4);
    ASSERT_FALSE(raster.verborgen(vier));
    f.klicken(vier);
    EXPECT_EQ(raster.ziffer(vier), 5);
    EXPECT_FALSE(raster.verborgen(vier));  // the click shows it
    f.uhr.weiter(500);
    EXPECT_TRUE(raster.verborgen(vier));
    EXPECT_TRUE(gefiltert(5));

    // A cell that no longer holds the digit is shown at the next tick too.
    editor::rueckgaengig_machen(e.dok);
    EXPECT_EQ(raster.ziffer(vier), 4);
    f.uhr.weiter(500);
    EXPECT_TRUE(gefiltert(5));
}

TEST_F(AusblendenTest, EbenenwechselZeigtAllesDerTaktFiltertDieNeueEbene) {
    filter(5);
    ASSERT_TRUE(gefiltert(5));
    f.druecken(e.OB_Feld[2]);
    ASSERT_EQ(e.ebene, 2);
    EXPECT_TRUE(alle_gezeigt());
    f.uhr.weiter(500);
    EXPECT_TRUE(verborgen_wenn([](int n) { return im_feld(2, n) == 5; }));
}

TEST_F(AusblendenTest, BeiAlleZahlenAusblZeigtDerFilterDieAnderenGesperrt) {
    f.druecken(e.OB_Feld[5]);
    ASSERT_TRUE(verborgen_wenn([](int) { return true; }));
    filter(3);
    // The captions still hold layer 1.
    EXPECT_TRUE(verborgen_wenn([](int n) { return im_feld(1, n) == 3; }));
    EXPECT_TRUE(raster.gesperrt());
    const int vier = 5;
    f.klicken(vier);
    EXPECT_EQ(raster.ziffer(vier), 4);  // shown but takes no clicks
    f.uhr.weiter(500);
    EXPECT_TRUE(verborgen_wenn([](int n) { return im_feld(1, n) == 3; }));
    filter(10);
    EXPECT_TRUE(alle_gezeigt());
    EXPECT_TRUE(raster.gesperrt());
    f.druecken(e.OB_Feld[1]);
    EXPECT_FALSE(raster.gesperrt());
    EXPECT_TRUE(alle_gezeigt());
}

TEST_F(AusblendenTest, SchliessenHebtDenFilterAufUndOeffnetNeu) {
    editor::Ausblenden* vorher = &filterfenster();
    filter(0);
    f.druecken(e.Cm_ausbl);  // while open: only to the front
    ASSERT_EQ(e.werkzeuge.ausblenden, vorher);
    EXPECT_TRUE(vorher->OB_Ausbl[0]->isChecked());
    EXPECT_TRUE(gefiltert(0));

    EXPECT_TRUE(vorher->fenster->close());  // the close box
    EXPECT_TRUE(alle_gezeigt());
    EXPECT_FALSE(vorher->fenster->isVisible());
    f.uhr.weiter(500);
    EXPECT_EQ(e.werkzeuge.ausblenden, nullptr);  // freed after the event
    EXPECT_TRUE(alle_gezeigt());       // no timer filters any more

    editor::Ausblenden& neu = filterfenster();
    EXPECT_TRUE(neu.fenster->isVisible());
    EXPECT_TRUE(neu.OB_Ausbl[10]->isChecked());
    f.uhr.weiter(500);
    EXPECT_TRUE(alle_gezeigt());
}

TEST_F(AusblendenTest, WiederOeffnenVorDemFreigebenGibtEinNeuesFenster) {
    filterfenster().fenster->close();
    f.druecken(e.Cm_ausbl);  // before the closed window was freed
    ASSERT_NE(e.werkzeuge.ausblenden, nullptr);
    editor::Ausblenden* neu = e.werkzeuge.ausblenden;
    EXPECT_TRUE(neu->fenster->isVisible());
    f.uhr.ausstehende_ausfuehren();  // freeing the closed one leaves the new one
    EXPECT_EQ(e.werkzeuge.ausblenden, neu);
    filter(0);
    EXPECT_TRUE(gefiltert(0));
}

// ---------------------------------------------------------------- both windows

using KonvertierenTest = Werkzeuge;

// The screen rectangles of the editor window's buttons.
std::vector<QRect> knopfflaechen(const editor::Editor& e) {
    std::vector<QRect> r;
    for (const QPushButton* k : e.fenster->findChildren<QPushButton*>())
        if (k->isVisible() && k->window() == e.fenster) r.emplace_back(k->mapToGlobal(QPoint(0, 0)), k->size());
    return r;
}

// Both windows open beside the buttons, never over one, on the screen, and
// follow the editor window: right of it where the screen has room, left of
// the button column where it has not.
TEST_F(KonvertierenTest, BeideFensterOeffnenNebenDenKnoepfen) {
    const QRect schirm = e.fenster->screen()->availableGeometry();
    const struct {
        const char* name;
        int links;  // the editor window's left edge on the screen
        bool rechts;  // the tool windows right of the editor window
    } faelle[] = {
        {"halb links vom Schirm", schirm.left() + 300 - e.fenster->frameGeometry().width(), true},
        {"rechts am Rand", schirm.right() + 1 - e.fenster->frameGeometry().width(), false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        e.fenster->move(fall.links, schirm.top());
        QCoreApplication::processEvents();
        // The column's top-left corner on the screen, however the desktop frames the window.
        const QPoint knopf = e.Cm_ausbl->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(editor::werkzeug_ort(e), knopf);
        ASSERT_EQ(e.fenster->frameGeometry().right() + 200 <= schirm.right(), fall.rechts)
            << "screen " << schirm.width() << " wide";
        for (QAbstractButton* oeffner : {static_cast<QAbstractButton*>(e.Cm_ausbl),
                                         static_cast<QAbstractButton*>(e.CM_Konvertieren)}) {
            SCOPED_TRACE(oeffner->text().toStdString());
            f.druecken(oeffner);
            QWidget* w = oeffner == e.Cm_ausbl ? e.werkzeuge.ausblenden->fenster : e.werkzeuge.konvertieren->fenster;
            ASSERT_TRUE(w->isVisible());
            const QRect g = w->frameGeometry();
            for (const QRect& k : knopfflaechen(e)) {
                EXPECT_FALSE(g.intersects(k)) << "over a button at " << k.x() << "," << k.y();
            }
            EXPECT_TRUE(schirm.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
            EXPECT_EQ(g.top(), knopf.y());
            if (fall.rechts) {
                EXPECT_GT(g.left(), e.fenster->frameGeometry().right());
            } else {
                EXPECT_LT(g.right(), knopf.x());
            }
            if (oeffner == e.Cm_ausbl) f.druecken(e.werkzeuge.ausblenden->OB_Ausbl[10]);
        }
        e.werkzeuge.ausblenden->fenster->close();
        f.uhr.ausstehende_ausfuehren();
    }
}

// The place for a tool window of a given size: a table of screens and windows.
TEST(WerkzeugOrt, NebenDenKnoepfenUndAufDemSchirm) {
    const QSize groesse(100, 140);
    const struct {
        QRect knopfspalte, besitzer, schirm;
        QPoint ort;
    } faelle[] = {
        // Room right of the window.
        {QRect(860, 400, 150, 300), QRect(0, 0, 1020, 700), QRect(0, 0, 1400, 900), QPoint(1028, 400)},
        // None: left of the column.
        {QRect(860, 400, 150, 300), QRect(0, 0, 1020, 700), QRect(0, 0, 1024, 768), QPoint(752, 400)},
        // The column low on the screen: the window is raised to fit.
        {QRect(860, 700, 150, 300), QRect(0, 300, 1020, 700), QRect(0, 0, 1400, 768), QPoint(1028, 628)},
        // A window partly off the screen's left edge: the place stays on the screen.
        {QRect(20, 10, 150, 300), QRect(-900, 0, 1020, 700), QRect(0, 0, 1100, 768), QPoint(128, 10)},
    };
    for (const auto& fall : faelle) {
        const QPoint p = editor::neben_den_knoepfen(fall.knopfspalte, groesse, fall.besitzer, fall.schirm);
        EXPECT_EQ(p, fall.ort) << p.x() << "," << p.y();
        EXPECT_TRUE(fall.schirm.contains(QRect(p, groesse)));
    }
}

// Enter in either box is "OK", and the title fits the window.
TEST_F(KonvertierenTest, EnterIstOkUndDerTitelPasst) {
    const struct {
        int box;  // 1 "Zahl:", 2 "zu:"
        Qt::Key taste;
    } faelle[] = {{2, Qt::Key_Return}, {2, Qt::Key_Enter}, {1, Qt::Key_Return}};
    int ziffer = 3;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.box << " " << fall.taste);
        const int von = ziffer, nach = ziffer + 1;
        ziffer += 2;
        const int vorher = e.dok.stapel->count();
        editor::Konvertieren& k = konvertierfenster(QString::number(von), QString::number(nach));
        QWidget* w = k.fenster;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Konvertieren"));
        EXPECT_GE(w->width(), editor::titelbreite(w->windowTitle()));
        EXPECT_GE(w->width(), QFontMetrics(QApplication::font()).horizontalAdvance(w->windowTitle()) + 40);
        EXPECT_TRUE(k.Command1->isDefault());
        EXPECT_LE(k.Command1->geometry().right(), w->width());
        QLineEdit* box = fall.box == 1 ? k.Text1 : k.Text2;
        QTest::keyClick(box, fall.taste);
        EXPECT_EQ(e.dok.stapel->count(), vorher + 1);  // converted as "OK" does
        EXPECT_FALSE(w->isVisible());
        f.uhr.ausstehende_ausfuehren();
        EXPECT_EQ(e.werkzeuge.konvertieren, nullptr);
    }
}

// ---------------------------------------------------------------- Konvertieren

TEST_F(KonvertierenTest, OeffnetLeerMitEinemZeichenJeFeld) {
    editor::Konvertieren& k = konvertierfenster("34", "x");
    EXPECT_EQ(k.fenster->windowTitle(), "Konvertieren");
    EXPECT_EQ(k.Command1->text(), "OK");
    EXPECT_EQ(k.Text1->text(), "3");  // at most one character
    EXPECT_EQ(k.Text2->text(), "x");
    f.druecken(e.CM_Konvertieren);  // a fresh window with both boxes empty
    ASSERT_NE(e.werkzeuge.konvertieren, nullptr);
    EXPECT_TRUE(e.werkzeuge.konvertieren->Text1->text().isEmpty());
    EXPECT_TRUE(e.werkzeuge.konvertieren->Text2->text().isEmpty());
    EXPECT_TRUE(e.werkzeuge.konvertieren->fenster->isVisible());
}

struct Umwandlung {
    const char* zahl;
    const char* zu;
    int von, nach;  // von -1: nothing converted
};

class KonvertierenOk : public Werkzeuge, public ::testing::WithParamInterface<Umwandlung> {};

TEST_P(KonvertierenOk, WandeltDieGezeigteEbene) {
    const Umwandlung u = GetParam();
    editor::Konvertieren& k = konvertierfenster(QString::fromUtf8(u.zahl), QString::fromUtf8(u.zu));
    f.druecken(k.Command1);
    ASSERT_NE(e.werkzeuge.konvertieren, nullptr);
    EXPECT_FALSE(e.werkzeuge.konvertieren->fenster->isVisible());  // closed whether or not anything was converted
    f.uhr.ausstehende_ausfuehren();
    EXPECT_EQ(e.werkzeuge.konvertieren, nullptr);

    const auto erwartet = [&u](int n) { return im_feld(1, n) == u.von ? u.nach : im_feld(1, n); };
    EXPECT_TRUE(ebene_haelt(1, erwartet));
    EXPECT_EQ(static_cast<std::size_t>(e.dok.stapel->count()), u.von < 0 ? 0u : 1u);
    EXPECT_EQ(editor::geaendert(e.dok), u.von >= 0);
    if (u.von >= 0) {
        for (int n = 1; n <= editor::ZELLEN; ++n)
            if (im_feld(1, n) == u.von) {
                EXPECT_EQ(raster.farbe(n), GELB) << n;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Konvertieren, KonvertierenOk,
                         ::testing::Values(Umwandlung{"3", "7", 3, 7},   //
                                           Umwandlung{"a", "7", 0, 7},   // a letter stands for 0
                                           Umwandlung{"9", "1", 9, 1},   //
                                           Umwandlung{"", "7", -1, 0},   // an empty box converts nothing
                                           Umwandlung{"3", "", -1, 0},   //
                                           Umwandlung{"", "", -1, 0},    //
                                           Umwandlung{"3", "x", -1, 0},  // "zu:" without a digit converts nothing
                                           Umwandlung{"4", "4", -1, 0}));  // nothing changes, no undo step

TEST_F(KonvertierenTest, NurDieGezeigteEbene) {
    f.druecken(e.OB_Feld[3]);
    f.druecken(konvertierfenster("3", "7").Command1);
    EXPECT_TRUE(ebene_haelt(3, [](int n) { return im_feld(3, n) == 3 ? 7 : im_feld(3, n); }));
    f.druecken(e.OB_Feld[1]);  // layer 1 as it was
    for (int n = 1; n <= editor::ZELLEN; ++n) ASSERT_EQ(raster.ziffer(n), im_feld(1, n)) << n;
}

TEST_F(KonvertierenTest, BeiAlleZahlenAusblWirdNichtsGewandelt) {
    f.druecken(e.OB_Feld[5]);
    f.druecken(konvertierfenster("3", "7").Command1);
    EXPECT_FALSE(e.werkzeuge.konvertieren->fenster->isVisible());
    EXPECT_TRUE((e.dok.stapel->count() == 0));
    EXPECT_TRUE(verborgen_wenn([](int) { return true; }));
    f.druecken(e.OB_Feld[1]);
    EXPECT_TRUE(ebene_haelt(1, [](int n) { return im_feld(1, n); }));
}

TEST_F(KonvertierenTest, AuchVerborgeneZellen) {
    filter(3);
    ASSERT_TRUE(gefiltert(3));
    f.druecken(konvertierfenster("3", "7").Command1);
    EXPECT_TRUE(ebene_haelt(1, [](int n) { return im_feld(1, n) == 3 ? 7 : im_feld(1, n); }));
    f.uhr.weiter(500);
    EXPECT_TRUE(alle_gezeigt());  // no 3 is left

    // Into the filtered digit: the new ones are shown at once and hidden at the next tick.
    f.druecken(konvertierfenster("2", "3").Command1);
    EXPECT_TRUE(alle_gezeigt());
    f.uhr.weiter(500);
    EXPECT_TRUE(verborgen_wenn([](int n) { return im_feld(1, n) == 2; }));
}

TEST_F(KonvertierenTest, FokusverlustSchliesstOhneZuWandeln) {
    editor::Konvertieren& k = konvertierfenster("3", "7");
    QCoreApplication::processEvents();
    ASSERT_TRUE(k.fenster->isActiveWindow());
    e.fenster->activateWindow();  // the user clicks the editor window
    QCoreApplication::processEvents();
    ASSERT_NE(e.werkzeuge.konvertieren, nullptr);
    EXPECT_FALSE(e.werkzeuge.konvertieren->fenster->isVisible());
    f.uhr.ausstehende_ausfuehren();
    EXPECT_EQ(e.werkzeuge.konvertieren, nullptr);
    EXPECT_TRUE(ebene_haelt(1, [](int n) { return im_feld(1, n); }));
    EXPECT_TRUE((e.dok.stapel->count() == 0));
}

TEST_F(KonvertierenTest, RueckgaengigStelltJedeZelleWiederHer) {
    f.klicken(1);  // a click before: its own step
    f.druecken(konvertierfenster("3", "7").Command1);
    ASSERT_EQ(static_cast<std::size_t>(e.dok.stapel->count()), 2u);
    editor::rueckgaengig_machen(e.dok);
    EXPECT_TRUE(ebene_haelt(1, [](int n) { return n == 1 ? 1 : im_feld(1, n); }));
    for (int n = 1; n <= editor::ZELLEN; ++n)
        if (im_feld(1, n) == 3) {
            EXPECT_EQ(raster.farbe(n), GELB) << n;
        }
    editor::wiederholen_machen(e.dok);
    EXPECT_TRUE(ebene_haelt(1, [](int n) { return n == 1 ? 1 : im_feld(1, n) == 3 ? 7 : im_feld(1, n); }));
    // Ctrl+Z on another layer: the conversion's layer is shown and every cell restored in one step.
    e.fenster->show();
    f.druecken(e.OB_Feld[2]);
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.ebene, 1);
    EXPECT_TRUE(ebene_haelt(1, [](int n) { return n == 1 ? 1 : im_feld(1, n); }));
    QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(ebene_haelt(1, [](int n) { return im_feld(1, n); }));
    EXPECT_FALSE(editor::geaendert(e.dok));
}

// ---------------------------------------------------------------- without the editor window

// The conversion needs only the document and the calls of werkzeugzugang.h: on a
// field with no window it converts the layer the calls name in one undo step, and
// the document reports exactly the cells it changed, for the step and its undo.
TEST(WerkzeugOhneFenster, KonvertierenIstEinSchrittUndRueckgaengigStelltHer) {
    plattform::VirtuelleUhr uhr;
    editor::Felddokument dok;
    editor::feld_uebernehmen(dok, testfeld(), {});
    std::vector<std::pair<int, std::vector<int>>> gemeldet;
    dok.bei_zellen = [&gemeldet](int ebene, const std::vector<int>& zellen) { gemeldet.emplace_back(ebene, zellen); };
    editor::Werkzeugzugang z(dok, uhr);
    z.gezeigte_ebene = [] { return 2; };
    z.beschriftung = [&dok](int n) { return editor::zelle(dok, 2, n); };
    z.verborgen = [](int) { return false; };
    z.verbergen = [](int, bool) {};
    z.ort = [] { return QPoint(40, 30); };

    editor::konvertieren_oeffnen(z);
    ASSERT_NE(z.konvertieren, nullptr);
    EXPECT_EQ(z.konvertieren->fenster->parentWidget(), nullptr);
    QTest::keyClicks(z.konvertieren->Text1, QStringLiteral("3"));
    QTest::keyClicks(z.konvertieren->Text2, QStringLiteral("7"));
    QTest::mouseClick(z.konvertieren->Command1, Qt::LeftButton);
    uhr.ausstehende_ausfuehren();  // the closed window freed
    EXPECT_EQ(z.konvertieren, nullptr);

    // Every layer as the file holds it, layer 2 with its threes made sevens when `umgewandelt`.
    const auto haelt = [&dok](bool umgewandelt) -> ::testing::AssertionResult {
        for (int l = 1; l <= 4; ++l)
            for (int n = 1; n <= editor::ZELLEN; ++n) {
                const int soll = umgewandelt && l == 2 && im_feld(l, n) == 3 ? 7 : im_feld(l, n);
                if (editor::zelle(dok, l, n) != soll)
                    return ::testing::AssertionFailure() << "layer " << l << " cell " << n << ": "
                                                         << editor::zelle(dok, l, n) << ", expected " << soll;
            }
        return ::testing::AssertionSuccess();
    };
    std::vector<int> dreien;
    for (int n = 1; n <= editor::ZELLEN; ++n)
        if (im_feld(2, n) == 3) dreien.push_back(n);
    ASSERT_FALSE(dreien.empty());

    EXPECT_TRUE(haelt(true));
    EXPECT_EQ(dok.stapel->count(), 1);
    EXPECT_TRUE(editor::geaendert(dok));
    ASSERT_EQ(gemeldet.size(), 1u);
    EXPECT_EQ(gemeldet[0].first, 2);
    EXPECT_EQ(gemeldet[0].second, dreien);

    editor::rueckgaengig_machen(dok);
    EXPECT_TRUE(haelt(false));
    EXPECT_FALSE(editor::geaendert(dok));
    ASSERT_EQ(gemeldet.size(), 2u);
    EXPECT_EQ(gemeldet[1], gemeldet[0]);

    editor::wiederholen_machen(dok);
    EXPECT_TRUE(haelt(true));
}

}  // namespace
