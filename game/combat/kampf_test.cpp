// Fights: the rules without a window on stated dice, and the fight in the
// real window with real key events, the virtual clock and the scripted
// random source.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include <vector>

#include "game/combat/kampf.h"
#include "game/shell/spiel.h"
#include "game/tests/testwelt.h"

using testwelt::Feldbau;
using testwelt::nummerntext;
using testwelt::Spielfenster;
using testwelt::SpielTest;

namespace {

using spiel::Fenster;

// ---------------------------------------------------------------- rules

TEST(Kampfregeln, SchlagMitSeinenWuerfeln) {
    struct Fall {
        int angriff, abwehr;
        std::initializer_list<int> wuerfe;  // attacker's two, defender's two
        int A, D, schaden;
    };
    const Fall faelle[] = {
        {4, 0, {1, 1, 6, 6}, 1, 0, 1},  // Staerke 4 against Schild 0 always hits, 1 to 4
        {4, 0, {6, 6, 6, 6}, 4, 0, 4},
        {4, 0, {2, 3, 1, 1}, 2, 0, 2},  // 5 of 12: 1.67 gives 2
        {1, 1, {3, 4, 3, 3}, 1, 0, 1},  // 7 hits, the defender's 6 gives 0.5: halves to even, 0
        {1, 1, {3, 3, 1, 1}, 0, 0, 0},  // 6 gives 0.5 rounded to 0: equal is a miss
        {1, 1, {6, 6, 4, 3}, 1, 1, 0},  // the defender's 7 gives 1: a miss
        {3, 0, {3, 3, 1, 1}, 2, 0, 2},  // 1.5 gives 2
        {5, 0, {3, 3, 1, 1}, 2, 0, 2},  // 2.5 gives 2
    };
    for (const Fall& f : faelle) {
        plattform::SkriptZufall z;
        z.wuerfe(f.wuerfe);
        const spiel::Schlag s = spiel::schlag_wuerfeln(f.angriff, f.abwehr, z);
        EXPECT_EQ(s.A, f.A) << f.angriff << " " << f.abwehr;
        EXPECT_EQ(s.D, f.D);
        EXPECT_EQ(s.trifft, f.schaden > 0);
        EXPECT_EQ(s.schaden, f.schaden);
        EXPECT_EQ(z.uebrig(), 0u);
    }
    // The HP never go below 0, though the damage may be larger.
    std::int16_t hp = 2;
    spiel::schlag_anwenden({4, 0, true, 4}, hp);
    EXPECT_EQ(hp, 0);
}

TEST(Kampfregeln, ArtUndKampfende) {
    plattform::SkriptZufall z{0.0, 0.999, 0.5, 0.99};
    EXPECT_EQ(spiel::monsterart_ziehen(1, z), 1);
    EXPECT_EQ(spiel::monsterart_ziehen(1, z), 1);  // a value of 1 is always a Bee
    EXPECT_EQ(spiel::monsterart_ziehen(2, z), 2);
    EXPECT_EQ(spiel::monsterart_ziehen(9, z), 9);  // beyond the catalogue
    EXPECT_EQ(spiel::kampfende(5, 3), 0);
    EXPECT_EQ(spiel::kampfende(0, 3), 1);
    EXPECT_EQ(spiel::kampfende(5, 0), 2);
    EXPECT_EQ(spiel::kampfende(0, 0), 2);
}

TEST(Kampfregeln, VerstecktNurAufFreiemMonstergrundUndBehaeltFruehere) {
    formate::Spielfeld feld;
    feld.Monsterlevel = 4;
    for (int c : {3, 4, 5}) feld.Monstergebiet[c][10] = 1;
    feld.Feldtyp[5][10] = 9;  // monster ground under a wall holds nothing
    formate::Schicht<std::int32_t> karte{};
    karte[5][10] = 7;  // from an earlier field
    karte[20][20] = 3;  // no monster ground here: cleared
    // Cells in the order of the scan (column, then row): (3, 10), (4, 10).
    plattform::SkriptZufall z{0.2, 0.5, 0.9};  // (3, 10): one in eight, value 3; (4, 10): none
    spiel::monster_verteilen(karte, feld, z);
    EXPECT_EQ(karte[3][10], 3);
    EXPECT_EQ(karte[4][10], 0);
    EXPECT_EQ(karte[5][10], 0);
    EXPECT_EQ(karte[20][20], 0);
    EXPECT_EQ(z.zu_viele, 0);
    // Entering again adds to what is there: (3, 10) draws nothing and keeps 3.
    z.zahlen({0.0, 0.15, 0.0});
    spiel::monster_verteilen(karte, feld, z);
    EXPECT_EQ(karte[3][10], 3);
    EXPECT_EQ(karte[4][10], 1);
}

// ---------------------------------------------------------------- the fight in the window

// Field 50 (monster level 2): the hero starts on (5, 10), monster ground on
// (6..12, 10); field 51 the same with monster level 0.
class KampfTest : public SpielTest {
protected:
    void SetUp() override {
        SpielTest::SetUp();
        ordner.kampfausstattung();
        for (int n : {50, 51}) {
            Feldbau f(1);
            f.start(5, 10).rechteck(3, 6, 10, 12, 10, 1);
            f.f.Monsterlevel = n == 50 ? 2 : 0;
            ordner.feld(n, f);
        }
    }
    // Enters field n with the hero's starting values and a monster of `wert` on (6, 10).
    Spielfenster& vorbereiten(int n, int wert) {
        Spielfenster& f = fenster ? *fenster : starten();
        f.betreten(n);
        spiel::Startwerte(f.s().held);
        f.s().kampf.Monsterkarte[6][10] = wert;
        return f;
    }
    // Walks right until a fight begins (at most `ticks` movement ticks); true when it did.
    bool hineinlaufen(Spielfenster& f, int ticks = 6) {
        f.druecken(Qt::Key_6);
        bool kampf = false;
        for (int i = 0; i < ticks && !kampf; ++i) {
            f.uhr.weiter(40);
            kampf = f.s().z.fenster() == Fenster::Kampf;
        }
        f.loslassen(Qt::Key_6);
        return kampf;
    }
    // Lets the box open and the pictures appear.
    void offen(Spielfenster& f) { f.uhr.weiter(21 * 16 + 320); }
    static std::string klang(const spiel::Spiel& s) { return s.ton.MMControl_Sound->Dateiname.filename().string(); }
    static QString info(const spiel::Spiel& s) { return s.kampf.Txb_Info->text(); }
    static QString info2(const spiel::Spiel& s) { return s.kampf.Txb_Info2->text(); }
};

TEST_F(KampfTest, KeinKampfAufLevelNullUndImDebugmodus) {
    Spielfenster& f = vorbereiten(51, 2);
    EXPECT_FALSE(hineinlaufen(f, 12));
    f.s().kampf.Monsterkarte[6][10] = 2;
    vorbereiten(50, 2);
    f.tippen(Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    EXPECT_FALSE(hineinlaufen(f, 12));
    EXPECT_GT(f.spalte(), 7);
    f.tippen(Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    vorbereiten(50, 2);
    EXPECT_TRUE(hineinlaufen(f));
}

TEST_F(KampfTest, DieBoxWaechstAusDemHeldenZumFeld) {
    Spielfenster& f = vorbereiten(50, 1);
    spiel::Spiel& s = f.s();
    ASSERT_TRUE(hineinlaufen(f));
    const spiel::Kampf& k = s.kampf;
    EXPECT_TRUE(spiel::sichtbar(k.PicboxHaupt));
    EXPECT_FALSE(s.feld.Timer_Bewegungsanimation->aktiv());
    EXPECT_EQ(k.StartLinks, 1800);  // the image's left when the feet reached column 6
    EXPECT_EQ(k.StartOben, 3200);
    EXPECT_EQ(k.Label_Kampf->farbe(), oberflaeche::MARKIERT);
    EXPECT_EQ(k.Label_HPDiff->text(), QStringLiteral("(0)"));
    EXPECT_EQ(k.Label_HPDiff->farbe(), QColor(0, 0, 0));
    EXPECT_EQ(k.Label_HP->text(), QStringLiteral("5"));
    EXPECT_EQ(k.Label_HPmax->text(), QStringLiteral("/10"));
    EXPECT_EQ(k.Label_MonsterHP->text(), QStringLiteral("3"));
    EXPECT_EQ(klang(s), "Romans.WAV");
    EXPECT_EQ(k.Soundstatus, 2);  // opened, and playing since the device reported the opening
    EXPECT_FALSE(k.Image_Back->bild().isNull());  // value 1: the grass
    struct Schritt {
        int nach;  // steps done
        double links, oben, breite, hoehe;
    };
    const Schritt schritte[] = {{1, 1800, 3200, 0, 0}, {11, 900, 1600, 6000, 4500}, {21, 0, 0, 12000, 9000}};
    int getan = 0;
    for (const Schritt& st : schritte) {
        f.uhr.weiter(16LL * (st.nach - getan));
        getan = st.nach;
        EXPECT_EQ(k.Zoomstufe, st.nach);
        EXPECT_DOUBLE_EQ(k.PicboxHaupt->Left(), st.links) << st.nach;
        EXPECT_DOUBLE_EQ(k.PicboxHaupt->Top(), st.oben) << st.nach;
        EXPECT_DOUBLE_EQ(k.PicboxHaupt->Width(), st.breite) << st.nach;
        EXPECT_DOUBLE_EQ(k.PicboxHaupt->Height(), st.hoehe) << st.nach;
    }
    EXPECT_FALSE(k.TmOeffnen->aktiv());
    EXPECT_EQ(k.Soundstatus, 0);  // the fight's sound (0.1 s) has played and was closed
    EXPECT_FALSE(spiel::sichtbar(k.Image_Monster));
    f.uhr.weiter(319);
    EXPECT_FALSE(spiel::sichtbar(k.Image_Monster));
    f.uhr.weiter(1);
    EXPECT_TRUE(spiel::sichtbar(k.Image_Monster));
    EXPECT_TRUE(spiel::sichtbar(k.Image_Held));
    EXPECT_EQ(k.Image_Monster->bild().pixelColor(5, 5), testwelt::monsterfarbe(1));
    EXPECT_EQ(k.monster.Name, "Biene");
    // The commands in two rows at the bottom, the values to their right.
    EXPECT_LT(k.Label_Kampf->Top(), k.Label_Magie->Top());
    EXPECT_EQ(k.Label_Kampf->Top(), k.Label_Items->Top());
    EXPECT_EQ(k.Label_HP->Top(), k.Label_Kampf->Top());
    EXPECT_EQ(k.Label_MP->Top(), k.Label_Magie->Top());
    EXPECT_GT(k.Label_Leben->Left(), k.Label_Items->Left());
    // The closing by the window's size (1024 × 768 pixels), clipped to the field panel.
    spiel::box_schliessen(s.kampf);
    f.uhr.weiter(16);
    EXPECT_EQ(k.Zoomstufe, 19);
    EXPECT_DOUBLE_EQ(k.PicboxHaupt->Width(), 19 / 20.0 * 1024 * 15);
    EXPECT_DOUBLE_EQ(k.PicboxHaupt->Height(), 19 / 20.0 * 768 * 15);
    EXPECT_DOUBLE_EQ(k.PicboxHaupt->Left(), 1 / 20.0 * 1800);
    f.uhr.weiter(19 * 16);
    EXPECT_EQ(k.Zoomstufe, 0);
    EXPECT_FALSE(spiel::sichtbar(k.PicboxHaupt));
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
}

// The sizes a widget is painted in, in order.
class Malzaehler : public QObject {
public:
    explicit Malzaehler(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~Malzaehler() override { w_->removeEventFilter(this); }
    std::vector<QSize> groessen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w_ && e->type() == QEvent::Paint) groessen.push_back(w_->size());
        return false;
    }

private:
    QWidget* w_;
};

// Each step of the box growing out of the hero and shrinking at the end of the
// fight is painted in its own size: the window shown, the clock advanced one
// frame at a time, and no event processed between the steps but what the
// steps paint themselves.
TEST_F(KampfTest, JederSchrittDerBoxWirdGemalt) {
    Spielfenster& f = vorbereiten(50, 1);
    spiel::Spiel& s = f.s();
    const spiel::Kampf& k = s.kampf;
    f.zufall.zahlen({0.0});
    f.zufall.wuerfe({1, 5, 2});  // fight sound; the flight's die 5; its sound
    f.fenster().show();
    QCoreApplication::processEvents();
    Malzaehler gemalt(k.PicboxHaupt);
    ASSERT_TRUE(hineinlaufen(f));
    // The sizes the box is laid out in, step by step (a box of no size is not shown).
    auto schritte = [&](const std::function<bool()>& laeuft) {
        std::vector<QSize> gelegt;
        for (int i = 0; i < 40 && laeuft(); ++i) {
            f.uhr.weiter(plattform::BILDTAKT_MS);
            const QSize g = k.PicboxHaupt->size();
            if (spiel::sichtbar(k.PicboxHaupt) && !g.isEmpty() && (gelegt.empty() || gelegt.back() != g))
                gelegt.push_back(g);
        }
        return gelegt;
    };
    const std::vector<QSize> auf = schritte([&] { return k.TmOeffnen->aktiv(); });
    ASSERT_EQ(auf.size(), 20u);  // steps 1 to 20 of 20
    for (std::size_t i = 1; i < auf.size(); ++i) {
        EXPECT_GT(auf[i].width(), auf[i - 1].width()) << i;
        EXPECT_GT(auf[i].height(), auf[i - 1].height()) << i;
    }
    EXPECT_EQ(auf.back(), QSize(800, 600));
    EXPECT_EQ(gemalt.groessen, auf);

    f.uhr.weiter(320);
    gemalt.groessen.clear();
    f.tippen(Qt::Key_2);
    f.tippen(Qt::Key_6);
    f.tippen(Qt::Key_5);  // the flight succeeds, the box closes after the pause
    ASSERT_TRUE(f.uhr.weiter_bis([&] { return k.TmSchliessen->aktiv(); }, 1000));
    const std::vector<QSize> zu = schritte([&] { return k.TmSchliessen->aktiv(); });
    ASSERT_EQ(zu.size(), 19u);  // steps 19 to 1; at 0 the box goes
    for (std::size_t i = 1; i < zu.size(); ++i) {
        EXPECT_LT(zu[i].width(), zu[i - 1].width()) << i;
        EXPECT_LT(zu[i].height(), zu[i - 1].height()) << i;
    }
    EXPECT_EQ(gemalt.groessen, zu);
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
}

// '5' (or Enter) on a command that does nothing in a fight says why, once,
// and the turn stays the player's: no monster's move follows, and the next
// command acts at once.
TEST_F(KampfTest, ZauberUndItemsSagenWarumNichtsGeschieht) {
    using B = spiel::Kampfbefehl;
    struct Fall {
        std::initializer_list<int> wege;  // the keys to the command
        B befehl;
        QString meldung;
    };
    const QString zauber = QStringLiteral("Diesen Zauber beherrschst du noch nicht.");
    const Fall faelle[] = {
        {{Qt::Key_6}, B::Items, QStringLiteral("Du trägst nichts bei dir.")},
        {{Qt::Key_2, Qt::Key_5}, B::Feuer, zauber},
        {{Qt::Key_2, Qt::Key_5, Qt::Key_2}, B::Wasser, zauber},
    };
    for (const Fall& fall : faelle) {
        for (const bool enter : {false, true}) {
            SCOPED_TRACE(fall.meldung.toStdString() + (enter ? " Enter" : " 5"));
            Spielfenster& f = vorbereiten(50, 1);
            spiel::Spiel& s = f.s();
            f.zufall.zahlen({0.0});
            ASSERT_TRUE(hineinlaufen(f));
            offen(f);
            for (int t : fall.wege) f.tippen(t);
            ASSERT_EQ(s.kampf.markiert, fall.befehl);
            const QString vorher = info(s);
            const auto waehlen = [&] {
                if (enter) f.tippen(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                else f.tippen(Qt::Key_5);
            };
            waehlen();
            EXPECT_EQ(info(s), fall.meldung);
            EXPECT_EQ(info2(s), vorher);
            waehlen();  // once is enough: the line before stays
            EXPECT_EQ(info(s), fall.meldung);
            EXPECT_EQ(info2(s), vorher);
            EXPECT_EQ(s.kampf.markiert, fall.befehl);
            EXPECT_FALSE(s.kampf.TmVerzoegerung->aktiv());
            const std::int16_t hp = s.held.HP;
            f.uhr.weiter(3000);
            EXPECT_EQ(s.held.HP, hp);
            EXPECT_EQ(info(s), fall.meldung);  // no monster's move
            // Back to "Kampf": the blow comes at once.
            for (int t : {Qt::Key_4, Qt::Key_4, Qt::Key_8, Qt::Key_4}) f.tippen(t);
            ASSERT_EQ(s.kampf.markiert, B::Kampf);
            f.tippen(Qt::Key_5);
            EXPECT_TRUE(s.kampf.TmVerzoegerung->aktiv());
            EXPECT_NE(info(s), fall.meldung);
            fenster.reset();
        }
    }
}

TEST_F(KampfTest, NachDemFeldwechselZaehltDieZelleAufDemNeuenFeld) {
    // 52 leads right to 53; the hero leaves 52 at (30, 10) and arrives on 53 at (2, 10).
    Feldbau f52(1);
    f52.start(27, 10).rechteck(0, 29, 8, 31, 12, 3);
    f52.f.Monsterlevel = 1;
    ordner.feld(52, f52);
    Feldbau f53(1);
    f53.start(15, 15).rechteck(0, 0, 8, 2, 12, 5).zelle(3, 30, 10, 1);
    f53.f.Monsterlevel = 2;
    ordner.feld(53, f53);
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.betreten(52);
    s.kampf.Monsterkarte[30][10] = 1;  // a monster on 53 under the cell the hero leaves
    f.druecken(Qt::Key_6);
    ASSERT_TRUE(f.uhr.weiter_bis([&] { return s.z.level == 53; }, 2000, 40));
    f.loslassen(Qt::Key_6);
    EXPECT_EQ(s.z.fenster(), Fenster::Start);
    EXPECT_EQ(s.kampf.Monsterkarte[30][10], 1);
    EXPECT_EQ(f.spalte(), 2);
}

TEST_F(KampfTest, AngriffBisZumSiegMitBildernUndKlaengen) {
    Spielfenster& f = vorbereiten(50, 1);
    spiel::Spiel& s = f.s();
    f.zufall.zahlen({0.0});  // the Bee
    f.zufall.wuerfe({1, 6, 6, 1, 1, 2});  // fight sound; the hero's 12 against 2: 4 damage; the sword's sound 2
    ASSERT_TRUE(hineinlaufen(f));
    offen(f);
    const spiel::Kampf& k = s.kampf;
    f.tippen(Qt::Key_5);
    EXPECT_EQ(info2(s), QStringLiteral("Du triffst das Monster. Schaden 4"));
    EXPECT_EQ(info(s), QStringLiteral("Das Monster ist tot. Super!"));
    EXPECT_EQ(k.Label_MonsterHP->text(), QStringLiteral("0"));
    EXPECT_EQ(k.Label_Kampf->farbe(), QColor(0, 0, 0));
    EXPECT_TRUE(k.TmVerzoegerung->aktiv());
    // The sword over the monster with an explosion, then the flash.
    f.uhr.weiter(300);
    EXPECT_TRUE(spiel::sichtbar(k.Image_Action));
    EXPECT_EQ(k.Image_Action->bild().pixelColor(10, 10), testwelt::waffenfarbe(1));
    EXPECT_DOUBLE_EQ(k.Image_Action->Left() + k.Image_Action->Width() / 2,
                     k.Image_Monster->Left() + k.Image_Monster->Width() / 2);
    EXPECT_DOUBLE_EQ(k.Image_Action->Top() + k.Image_Action->Height() / 2,
                     k.Image_Monster->Top() + k.Image_Monster->Height() / 2);
    EXPECT_EQ(klang(s), "Explosion2.WAV");
    f.uhr.weiter(300);
    EXPECT_EQ(k.Image_Action->bild().pixelColor(10, 10), testwelt::waffenfarbe(0));
    f.uhr.weiter(300);
    EXPECT_FALSE(spiel::sichtbar(k.Image_Action));
    // The turn waited for the animation; the box closes with applause and the cell is cleared.
    EXPECT_FALSE(k.TmSchliessen->aktiv());
    f.uhr.weiter(300);
    EXPECT_TRUE(k.TmSchliessen->aktiv());
    f.uhr.weiter(20 * 16);
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_FALSE(spiel::sichtbar(k.PicboxHaupt));
    EXPECT_EQ(k.Monsterkarte[6][10], 0);
    EXPECT_EQ(klang(s), "applause.WAV");
    EXPECT_FALSE(f.notiz_sichtbar());
    // The hero walks on.
    f.halten(Qt::Key_6, 4);
    EXPECT_EQ(f.spalte(), 7);
}

// The fight's background (a whole screen's picture) goes with the closed box,
// however the fight ended; the next fight on grass shows it again.
TEST_F(KampfTest, DerHintergrundGehtMitDerGeschlossenenBox) {
    struct Fall {
        const char* name;
        std::vector<int> wuerfe;
        std::vector<int> tasten;
        long long bis_zu;  // milliseconds from the last key to the closed box
    };
    const Fall faelle[] = {
        {"Sieg", {1, 6, 6, 1, 1, 2}, {Qt::Key_5}, 4 * 300 + 20 * 16},
        {"Flucht", {1, 5, 2}, {Qt::Key_2, Qt::Key_6, Qt::Key_5}, 600 + 20 * 16},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fenster.reset();
        Spielfenster& f = vorbereiten(50, 1);
        spiel::Spiel& s = f.s();
        f.zufall.zahlen({0.0});  // the Bee; the next fight's numbers run out: the Bee again
        for (const int w : fall.wuerfe) f.zufall.wuerfe({w});
        ASSERT_TRUE(hineinlaufen(f));
        offen(f);
        const QColor gras = s.kampf.Image_Back->bild().pixelColor(4, 4);
        EXPECT_FALSE(s.kampf.Image_Back->bild().isNull());
        for (const int t : fall.tasten) f.tippen(t);
        f.uhr.weiter(fall.bis_zu);
        ASSERT_EQ(s.z.fenster(), Fenster::Spielfeld);
        EXPECT_TRUE(s.kampf.Image_Back->bild().isNull());
        vorbereiten(50, 1);
        ASSERT_TRUE(hineinlaufen(f));
        ASSERT_FALSE(s.kampf.Image_Back->bild().isNull());
        EXPECT_EQ(s.kampf.Image_Back->bild().pixelColor(4, 4), gras);
    }
}

// 5 or Enter held on "Kampf" strikes once: through the monster's turn and
// the menu back again its repeats (a release and a press marked as repeats)
// strike no second blow; released and pressed again it strikes.
TEST_F(KampfTest, GehalteneFuenfSchlaegtNurEinmal) {
    struct Fall {
        int qt;
        Qt::KeyboardModifiers m;
        const char* text;
    };
    const Fall faelle[] = {{Qt::Key_5, Qt::KeypadModifier, "5"}, {Qt::Key_Return, Qt::NoModifier, "\r"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        Spielfenster& f = vorbereiten(50, 1);
        spiel::Spiel& s = f.s();
        f.zufall.zahlen({0.0});
        // Fight sound; the hero 2 against 2: 1 damage; its sound; the Bee 12 against the hero's 2: 1 damage; its sound.
        f.zufall.wuerfe({1, 1, 1, 1, 1, 1, 6, 6, 1, 1, 5});
        ASSERT_TRUE(hineinlaufen(f));
        offen(f);
        const QString text = QString::fromLatin1(fall.text);
        f.druecken(fall.qt, fall.m, text);
        EXPECT_EQ(info(s), QStringLiteral("Du triffst das Monster. Schaden 1"));
        const int monster_hp = s.kampf.monster.HP;
        for (int i = 0; i < 60; ++i) {
            f.uhr.weiter(40);
            f.loslassen(fall.qt, fall.m, true);
            f.druecken(fall.qt, fall.m, text, true);
        }
        EXPECT_EQ(info(s), QStringLiteral("Biene trifft dich: Schaden 1"));
        EXPECT_EQ(s.kampf.markiert, spiel::Kampfbefehl::Kampf);  // her turn again
        EXPECT_EQ(s.kampf.monster.HP, monster_hp);
        f.loslassen(fall.qt, fall.m);
        f.druecken(fall.qt, fall.m, text);
        f.loslassen(fall.qt, fall.m);
        EXPECT_EQ(info(s), QStringLiteral("Du triffst das Monster. Schaden 1"));
        EXPECT_EQ(s.kampf.monster.HP, monster_hp - 1);
        fenster.reset();
    }
}

TEST_F(KampfTest, MonsterTrifftMitSeinerWaffeUnterDieAnzeigeDerDifferenz) {
    Spielfenster& f = vorbereiten(50, 1);
    spiel::Spiel& s = f.s();
    f.zufall.zahlen({0.0});
    // Fight sound; the hero 2 against 2: 1 damage; its sound; the Bee 12 against the hero's 2: 1 damage; its sound 5.
    f.zufall.wuerfe({1, 1, 1, 1, 1, 1, 6, 6, 1, 1, 5});
    ASSERT_TRUE(hineinlaufen(f));
    offen(f);
    const spiel::Kampf& k = s.kampf;
    f.tippen(Qt::Key_5);
    EXPECT_EQ(info(s), QStringLiteral("Du triffst das Monster. Schaden 1"));
    f.uhr.weiter(1200);  // the animation, then the monster's turn
    EXPECT_EQ(info(s), QStringLiteral("Biene trifft dich: Schaden 1"));
    EXPECT_EQ(s.held.HP, 4);
    EXPECT_EQ(k.Label_HPDiff->text(), QStringLiteral("(-1)"));
    EXPECT_EQ(k.Label_HPDiff->farbe(), oberflaeche::TIEFROT);
    f.uhr.weiter(300);
    EXPECT_EQ(k.Image_Action->bild().pixelColor(10, 10), testwelt::waffenfarbe(3));  // Waffe 3: whip1
    EXPECT_DOUBLE_EQ(k.Image_Action->Left() + k.Image_Action->Width() / 2,
                     k.Image_Held->Left() + k.Image_Held->Width() / 2);
    EXPECT_EQ(klang(s), "Sword1.WAV");
    f.uhr.weiter(300);
    EXPECT_EQ(k.Image_Action->bild().pixelColor(10, 10), testwelt::waffenfarbe(0));
    // The player's turn: Kampf red again once the pause is over.
    f.uhr.weiter(600);
    EXPECT_FALSE(k.TmVerzoegerung->aktiv());
    EXPECT_EQ(k.Label_Kampf->farbe(), oberflaeche::MARKIERT);
}

TEST_F(KampfTest, EinMonsterDasNieTrifft) {
    Spielfenster& f = vorbereiten(50, 2);
    spiel::Spiel& s = f.s();
    f.zufall.zahlen({0.9});  // the Gnome: Staerke 0
    ASSERT_TRUE(hineinlaufen(f));
    offen(f);
    ASSERT_EQ(s.kampf.monster.Name, "Gnom, der Kleine");  // commas in the first line belong to the name
    EXPECT_TRUE(s.kampf.Image_Back->bild().isNull());      // value 2: the plain box
    for (int runde = 0; runde < 3; ++runde) {
        f.tippen(Qt::Key_5);
        // Every die is a 1: the hero's 1 against the Gnome's 1 (Schild 5) misses.
        EXPECT_EQ(info(s), QStringLiteral("Gnom, der Kleine wehrt deinen Angriff ab."));
        f.uhr.weiter(600);
        EXPECT_EQ(info(s), QStringLiteral("Gnom, der Kleine verfehlt dich."));
        f.uhr.weiter(600);
    }
    EXPECT_EQ(s.held.HP, 5);
}

TEST_F(KampfTest, TodOhneSpielendeUndDerNaechsteKampfEndetNachDerErstenAktion) {
    Spielfenster& f = vorbereiten(50, 3);
    spiel::Spiel& s = f.s();
    s.kampf.Monsterkarte[6][10] = 3;
    s.held.HP = 1;
    f.zufall.zahlen({0.9});  // kind 3, the dark elf: Staerke 6, Waffe 4
    f.zufall.wuerfe({1, 1, 1, 1, 1, 1, 6, 6, 1, 1, 3});
    ASSERT_TRUE(hineinlaufen(f));
    offen(f);
    f.tippen(Qt::Key_5);
    f.uhr.weiter(1200);
    EXPECT_EQ(info2(s), QStringLiteral("Dunkelelf trifft dich: Schaden 6"));
    EXPECT_EQ(info(s), QStringLiteral("Du bist tot. Schade ..."));
    EXPECT_EQ(s.held.HP, 0);
    f.uhr.weiter(300);
    EXPECT_EQ(klang(s), "Damage1.WAV");
    EXPECT_EQ(s.kampf.Image_Action->bild().pixelColor(10, 10), testwelt::waffenfarbe(4));
    f.uhr.weiter(600 + 600 + 20 * 16);
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_EQ(klang(s), "Drama.WAV");
    // No game over: the hero walks on with HP 0, and the next fight ends after his first action.
    s.kampf.Monsterkarte[8][10] = 1;
    f.zufall.zahlen({0.0});
    ASSERT_TRUE(hineinlaufen(f, 12));
    offen(f);
    f.tippen(Qt::Key_5);
    EXPECT_EQ(info(s), QStringLiteral("Du bist tot. Schade ..."));
    EXPECT_EQ(s.kampf.TmVerzoegerung->Tag, "2");
}

TEST_F(KampfTest, FluchtGelingtUndMisslingt) {
    {
        Spielfenster& f = vorbereiten(50, 1);
        spiel::Spiel& s = f.s();
        f.zufall.zahlen({0.0});
        f.zufall.wuerfe({1, 5, 2});  // fight sound; the flight's die 5; its sound
        ASSERT_TRUE(hineinlaufen(f));
        offen(f);
        f.tippen(Qt::Key_Down, Qt::NoModifier);  // the arrow keys steer as the keypad does
        f.tippen(Qt::Key_Right, Qt::NoModifier);
        EXPECT_EQ(s.kampf.Label_Flucht->farbe(), oberflaeche::MARKIERT);
        f.tippen(Qt::Key_5);
        EXPECT_EQ(info(s), QStringLiteral("Flucht gelungen"));
        EXPECT_EQ(klang(s), "Success2.WAV");
        f.uhr.weiter(600 + 20 * 16);
        EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
        EXPECT_EQ(klang(s), "applause.WAV");
        EXPECT_EQ(s.kampf.Monsterkarte[6][10], 0);
        fenster.reset();
    }
    Spielfenster& f = vorbereiten(50, 1);
    spiel::Spiel& s = f.s();
    f.zufall.zahlen({0.0});
    f.zufall.wuerfe({1, 6});
    ASSERT_TRUE(hineinlaufen(f));
    offen(f);
    f.tippen(Qt::Key_2);
    f.tippen(Qt::Key_6);
    f.tippen(Qt::Key_5);
    EXPECT_EQ(info(s), QStringLiteral("Flucht misslungen"));
    // Keys during the pause do nothing, not even a move of the menu.
    f.tippen(Qt::Key_8);
    f.tippen(Qt::Key_5);
    EXPECT_EQ(s.kampf.Label_Items->farbe(), QColor(0, 0, 0));
    EXPECT_EQ(s.kampf.Label_Flucht->farbe(), QColor(0, 0, 0));
    f.uhr.weiter(600);
    EXPECT_EQ(info(s), QStringLiteral("Biene verfehlt dich."));  // the monster's turn
    f.uhr.weiter(600);
    EXPECT_EQ(s.kampf.Label_Kampf->farbe(), oberflaeche::MARKIERT);
    EXPECT_EQ(s.z.fenster(), Fenster::Kampf);
}

// The movement key the hero walked into the fight with: its repeats, as long
// as it stays down, and its release leave "Kampf" marked; pressed again it
// moves the mark. Another key pressed meanwhile acts at once.
TEST_F(KampfTest, DieGehalteneLauftasteWirktErstNachDemLoslassen) {
    using B = spiel::Kampfbefehl;
    struct Fall {
        int taste;
        Qt::KeyboardModifiers m;
        int c, r;  // the monster's cell in that direction
        B danach;  // the mark after a new press
    };
    const Fall faelle[] = {
        {Qt::Key_6, Qt::KeypadModifier, 6, 10, B::Items},
        {Qt::Key_Right, Qt::NoModifier, 6, 10, B::Items},
        {Qt::Key_2, Qt::KeypadModifier, 5, 11, B::Magie},
        {Qt::Key_Down, Qt::NoModifier, 5, 11, B::Magie},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.taste);
        Spielfenster& f = vorbereiten(50, 0);
        spiel::Spiel& s = f.s();
        s.kampf.Monsterkarte[static_cast<std::size_t>(fall.c)][static_cast<std::size_t>(fall.r)] = 1;
        f.druecken(fall.taste, fall.m);
        for (int i = 0; i < 12 && s.z.fenster() != Fenster::Kampf; ++i) f.uhr.weiter(40);
        ASSERT_EQ(s.z.fenster(), Fenster::Kampf);
        // Held through the opening and well after it.
        for (int i = 0; i < 40; ++i) {
            f.druecken(fall.taste, fall.m, {}, true);
            f.uhr.weiter(40);
            ASSERT_EQ(s.kampf.markiert, B::Kampf) << i;
        }
        f.loslassen(fall.taste, fall.m);
        EXPECT_EQ(s.kampf.markiert, B::Kampf);
        EXPECT_EQ(s.kampf.Label_Kampf->farbe(), oberflaeche::MARKIERT);
        f.tippen(fall.taste, fall.m);
        EXPECT_EQ(s.kampf.markiert, fall.danach);
        fenster.reset();
    }
    // Still holding 6, a press of 2 moves the mark; the repeats of 6 still do nothing.
    Spielfenster& f = vorbereiten(50, 1);
    spiel::Spiel& s = f.s();
    f.druecken(Qt::Key_6);
    for (int i = 0; i < 12 && s.z.fenster() != Fenster::Kampf; ++i) f.uhr.weiter(40);
    ASSERT_EQ(s.z.fenster(), Fenster::Kampf);
    offen(f);
    f.tippen(Qt::Key_2);
    EXPECT_EQ(s.kampf.markiert, B::Magie);
    f.druecken(Qt::Key_6, Qt::KeypadModifier, {}, true);
    EXPECT_EQ(s.kampf.markiert, B::Magie);
    // Released on the title menu, which Escape shows: back in the fight it is a key like any other.
    f.tippen(Qt::Key_Escape, Qt::NoModifier);
    f.loslassen(Qt::Key_6);
    ASSERT_EQ(s.z.fenster(), Fenster::Titelmenue);
    f.tippen(Qt::Key_2);
    f.tippen(Qt::Key_2);
    f.tippen(Qt::Key_5);  // "Zurück"
    ASSERT_EQ(s.z.fenster(), Fenster::Kampf);
    f.tippen(Qt::Key_6);
    EXPECT_EQ(s.kampf.markiert, B::Flucht);
}

// Enter does in the fight what 5 does: on Kampf the blow, on Magie the
// spells, on Flucht the flight.
TEST_F(KampfTest, EnterBestaetigtWieFuenf) {
    using B = spiel::Kampfbefehl;
    struct Fall {
        std::initializer_list<int> wege;  // the keys to the command
        B danach;
        bool zug;  // a turn runs
    };
    const Fall faelle[] = {
        {{}, B::Keiner, true},
        {{Qt::Key_2}, B::Feuer, false},
        {{Qt::Key_2, Qt::Key_6}, B::Keiner, true},
    };
    for (const Fall& fall : faelle) {
        for (const bool enter : {false, true}) {
            SCOPED_TRACE(enter ? "Enter" : "5");
            Spielfenster& f = vorbereiten(50, 1);
            spiel::Spiel& s = f.s();
            f.zufall.zahlen({0.0});
            ASSERT_TRUE(hineinlaufen(f));
            offen(f);
            for (int t : fall.wege) f.tippen(t);
            if (enter) f.tippen(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            else f.tippen(Qt::Key_5);
            EXPECT_EQ(s.kampf.markiert, fall.danach);
            EXPECT_EQ(s.kampf.TmVerzoegerung->aktiv(), fall.zug);
            fenster.reset();
        }
    }
}

TEST_F(KampfTest, MagiemenueUndSeineTasten) {
    Spielfenster& f = vorbereiten(50, 1);
    spiel::Spiel& s = f.s();
    const spiel::Kampf& k = s.kampf;
    ASSERT_TRUE(hineinlaufen(f));
    offen(f);
    const QColor rot = oberflaeche::MARKIERT, schwarz(0, 0, 0), blau(0, 0, 255);
    f.tippen(Qt::Key_8);  // up from the upper row: nothing
    f.tippen(Qt::Key_4);  // left from the left column: nothing
    EXPECT_EQ(k.Label_Kampf->farbe(), rot);
    f.tippen(Qt::Key_6);
    f.tippen(Qt::Key_5);  // Items: nothing happens, no turn
    EXPECT_EQ(k.Label_Items->farbe(), rot);
    EXPECT_FALSE(k.TmVerzoegerung->aktiv());
    f.tippen(Qt::Key_4);
    f.tippen(Qt::Key_2);
    f.tippen(Qt::Key_5);  // Magie opens the spells
    EXPECT_EQ(k.Label_Magie->farbe(), blau);
    EXPECT_EQ(k.Label_Feuer->farbe(), rot);
    EXPECT_TRUE(spiel::sichtbar(k.Label_Feuer));
    EXPECT_FALSE(spiel::sichtbar(k.Label_Items));
    EXPECT_FALSE(spiel::sichtbar(k.Label_Flucht));
    EXPECT_EQ(k.Label_Feuer->Left(), k.Label_Items->Left());
    f.tippen(Qt::Key_6);  // nothing
    EXPECT_EQ(k.Label_Feuer->farbe(), rot);
    f.tippen(Qt::Key_2);
    EXPECT_EQ(k.Label_Wasser->farbe(), rot);
    f.tippen(Qt::Key_5);  // Wasser: nothing
    EXPECT_FALSE(k.TmVerzoegerung->aktiv());
    f.tippen(Qt::Key_8);
    EXPECT_EQ(k.Label_Feuer->farbe(), rot);
    EXPECT_EQ(k.Label_Wasser->farbe(), schwarz);
    f.tippen(Qt::Key_4);  // closes the spells and selects Magie
    EXPECT_EQ(k.Label_Magie->farbe(), rot);
    EXPECT_FALSE(spiel::sichtbar(k.Label_Feuer));
    EXPECT_TRUE(spiel::sichtbar(k.Label_Items));
    // '0' and 'd': the debug mode toggles, the fight goes on.
    f.tippen(Qt::Key_0);
    f.tippen(Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    EXPECT_EQ(s.z.debugmode, -1);
    EXPECT_EQ(s.z.fenster(), Fenster::Kampf);
}

TEST_F(KampfTest, ArtJenseitsDesKatalogsVorDemErstenKampf) {
    Spielfenster& f = vorbereiten(50, 9);
    spiel::Spiel& s = f.s();
    f.zufall.zahlen({0.95});  // kind 9
    ASSERT_TRUE(hineinlaufen(f));
    EXPECT_EQ(s.kampf.monster.Name, "");
    EXPECT_EQ(s.kampf.monster.HP, 0);
    EXPECT_TRUE(s.kampf.monster.Bild.isNull());
    offen(f);
    f.tippen(Qt::Key_5);
    EXPECT_EQ(info2(s), QStringLiteral("Du triffst das Monster. Schaden 1"));
    EXPECT_EQ(info(s), QStringLiteral("Das Monster ist tot. Super!"));
    EXPECT_EQ(s.kampf.TmVerzoegerung->Tag, "2");
    EXPECT_FALSE(f.notiz_sichtbar());
}

TEST_F(KampfTest, KaputteWerteZeigenDieNotizUndDerKampfGehtWeiter) {
    struct Fall {
        const char* text;
        int fehler;
        std::int16_t hp;
    };
    const Fall faelle[] = {
        {"Biene\r\n1\r\n0\r\n", 62, 0},                  // fewer than seven values
        {"Biene\r\n1\r\nx\r\n4\r\n0\r\n0\r\n0\r\n3\r\n", 62, 4},  // a value that is no number
        {"Biene\r\n1\r\n0\r\n4\r\n0\r\n0\r\n0\r\n7\r\n", 9, 4},   // Waffe outside 0 to 4
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        ordner.monsterwerte("Bee", fall.text);
        Spielfenster& f = vorbereiten(50, 1);
        ASSERT_TRUE(hineinlaufen(f));
        EXPECT_TRUE(f.notiz_sichtbar());
        EXPECT_EQ(f.fehlernummer(), nummerntext(fall.fehler));
        EXPECT_EQ(f.s().z.fenster(), Fenster::Kampf);
        EXPECT_EQ(f.s().kampf.monster.HP, fall.hp);
        offen(f);
        f.tippen(Qt::Key_5);  // the fight goes on behind the notice
        EXPECT_TRUE(f.s().kampf.TmVerzoegerung->aktiv());
        f.uhr.weiter(5000);  // whatever the monster's weapon, its hit shows a picture
        fenster.reset();
    }
    // A missing stats file and picture: the notice, and the record as the last fight left it.
    ordner.entfernen("grafiken/Monster/Bee.stats");
    ordner.entfernen("grafiken/Monster/Bee.ico");
    Spielfenster& f = vorbereiten(50, 1);
    ASSERT_TRUE(hineinlaufen(f));
    EXPECT_EQ(f.fehlernummer(), nummerntext(53));
    EXPECT_EQ(f.s().kampf.monster.HP, 0);
}

}  // namespace
