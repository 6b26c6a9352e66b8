// Every text the game shows is readable: on every screen of the shipped world
// (a copy of it), reached with real key events and drawn in the real window,
// each text reaches a contrast of 4.5 : 1 against what lies around its
// letters, at the logical pixels and at the scale a 1920 × 1080 screen gets.
#include <gtest/gtest.h>

#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>

#include "game/shell/spiel.h"
#include "game/shell/startargumente.h"
#include "game/tests/kontrast.h"
#include "game/tests/testwelt.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;
using spiel::Fenster;
using testwelt::Spielfenster;
using testwelt::Textkontrast;

namespace {

// The two ways a 1920 × 1080 screen shows the game: its default scale and `--skalierung 1`.
struct Massstab {
    const char* name;
    oberflaeche::Darstellung darstellung;
};
const Massstab MASSSTAEBE[] = {
    {"Vorgabe", spiel::darstellung_waehlen(std::nullopt, 1920, 1080, nullptr)},
    {"Skalierung 1", spiel::darstellung_waehlen(1, 1920, 1080, nullptr)},
};

std::string runden(double v) {
    std::ostringstream aus;
    aus.precision(2);
    aus << std::fixed << v;
    return aus.str();
}

// The colours and sizes in the failure message.
std::string beschreiben(const Textkontrast& t) {
    return "\"" + t.text.toStdString() + "\" in " + t.farbe.name().toStdString() + ": " + runden(t.verhaeltnis) +
           " : 1 (" + std::to_string(t.buchstaben) + " letters at " + std::to_string(t.ort.x()) + "," +
           std::to_string(t.ort.y()) + ")";
}

// The steps are public: the table's cases take them.
class KontrastTest : public ::testing::Test {
public:
    void SetUp() override {
        std::string fehlt;
        if (!testwelt::welt_vollstaendig(fehlt)) TESTHILFE_FEHLT("the shipped world is not complete yet: " << fehlt);
        fs::copy(MORVANDEL_SPIELORDNER, ordner.pfad(), fs::copy_options::recursive);
    }

    Spielfenster& starten(const Massstab& m) {
        fenster.reset();
        fenster = std::make_unique<Spielfenster>(ordner.pfad(), QSize(1920, 1080), 36000.0, false, false,
                                                 [&](spiel::Startoptionen& o) { o.darstellung = m.darstellung; });
        fenster->fenster().show();
        massstab = m.name;
        return *fenster;
    }

    // The window's keys (testwelt::Spielfenster), for the table's steps.
    void ziffer(int d) { fenster->ziffer(d); }
    void enter() { fenster->enter(); }
    void escape() { fenster->escape(); }
    Fenster gezeigt() { return fenster->s().z.fenster(); }

    void titelpunkt(int p) {
        ASSERT_EQ(gezeigt(), Fenster::Titelmenue);
        while (spiel::markierter_menuepunkt(fenster->s().titelmenue) > p) ziffer(8);
        while (spiel::markierter_menuepunkt(fenster->s().titelmenue) < p) ziffer(2);
        ziffer(5);
    }
    // Title menu, name screen, intro: the new game on its first field.
    void neues_spiel() {
        escape();
        titelpunkt(0);
        enter();
        enter();
        ASSERT_EQ(gezeigt(), Fenster::Intro);
        ziffer(5);
        ASSERT_EQ(gezeigt(), Fenster::Spielfeld);
    }
    // Field n with the hero on (c, r), turned by a tap of `richtung`, past the key guard.
    void stehen(int n, int c, int r, int richtung) {
        if (fenster->s().z.level != n) fenster->betreten(n);
        fenster->auf_zelle(c, r);
        fenster->tippen(richtung);
        fenster->uhr.weiter(200);
    }
    void inventar() {
        ziffer(0);
        ASSERT_EQ(gezeigt(), Fenster::Inventar);
        fenster->uhr.weiter(200);
    }
    void inventarpunkt(int p) {
        while (spiel::markierter_eintrag(fenster->s().inventar) < p) ziffer(2);
        while (spiel::markierter_eintrag(fenster->s().inventar) > p) ziffer(8);
    }
    // A fight on the first field with monsters: every cell hides one.
    void kampf() {
        neues_spiel();
        fenster->betreten(13);
        for (auto& spalte : fenster->s().kampf.Monsterkarte) spalte.fill(1);
        for (int richtung : {Qt::Key_6, Qt::Key_4, Qt::Key_2, Qt::Key_8}) {
            fenster->halten_bis(richtung, [&] { return gezeigt() == Fenster::Kampf; }, 20);
            if (gezeigt() == Fenster::Kampf) break;
        }
        ASSERT_EQ(gezeigt(), Fenster::Kampf);
        fenster->uhr.weiter(21 * 16 + 320);  // the box open, the monster shown
    }

    // Measures every text shown; each must be found and reach the least contrast.
    // `erwartet`: texts that must be among them (the screen is the one meant).
    void pruefen(const std::string& bildschirm, const std::vector<QString>& erwartet = {}) {
        const std::string wo = massstab + ", " + bildschirm;
        if (const char* ordner_bilder = std::getenv("MORVANDEL_KONTRAST_BILDER")) {
            std::string datei = wo;
            for (char& c : datei)
                if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
            testwelt::bild_sichern(&fenster->fenster(), fs::path(ordner_bilder) / (datei + ".png"));
        }
        const std::vector<Textkontrast> texte = testwelt::texte_messen(&fenster->fenster());
        std::set<QString> gefunden;
        for (const Textkontrast& t : texte) {
            gefunden.insert(t.text);
            ++gemessen;
            if (t.buchstaben == 0) {
                ADD_FAILURE() << wo << ": no letter drawn in the text's colour: " << beschreiben(t);
                continue;
            }
            EXPECT_GE(t.verhaeltnis, testwelt::KONTRAST_MINDESTENS) << wo << ": " << beschreiben(t);
        }
        for (const QString& e : erwartet) {
            bool da = false;
            for (const QString& g : gefunden) da = da || g.contains(e);
            EXPECT_TRUE(da) << wo << ": the text \"" << e.toStdString() << "\" is not shown";
        }
    }

    testhilfe::TempOrdner ordner;
    std::unique_ptr<Spielfenster> fenster;
    std::string massstab;
    int gemessen = 0;
};

TEST_F(KontrastTest, JederBildschirmLesbar) {
    struct Fall {
        const char* bildschirm;
        std::function<void(KontrastTest&)> hin;
        std::vector<QString> erwartet;
    };
    const Fall faelle[] = {
        {"Titelmenü", [](KontrastTest& t) { t.escape(); },
         {QStringLiteral("Neues Spiel"), QStringLiteral("Laden"), QStringLiteral("Zurück"), QStringLiteral("Ende"),
          QStringLiteral("Version")}},
        {"Titelmenü, Ende markiert",
         [](KontrastTest& t) {
             t.escape();
             for (int i = 0; i < 3; ++i) t.ziffer(2);
         },
         {QStringLiteral("Ende")}},
        {"Namensschirm",
         [](KontrastTest& t) {
             t.escape();
             t.titelpunkt(0);
         },
         {QStringLiteral("Spielername:"), QStringLiteral("Bitte mit Enter"), QStringLiteral("Männlich"),
          QStringLiteral("Weiblich"), QStringLiteral("Divav")}},
        {"Namensschirm, Weiblich gewählt",
         [](KontrastTest& t) {
             t.escape();
             t.titelpunkt(0);
             t.enter();
             t.ziffer(6);
         },
         {QStringLiteral("Weiblich"), QStringLiteral("Divav")}},
        {"Intro, die ersten Zeilen", [](KontrastTest& t) {
             t.escape();
             t.titelpunkt(0);
             t.enter();
             t.enter();
             t.fenster->uhr.weiter(80 * 60);
         }, {}},
        {"Intro, die Mitte", [](KontrastTest& t) {
             t.escape();
             t.titelpunkt(0);
             t.enter();
             t.enter();
             t.fenster->uhr.weiter(80 * 160);
         }, {QStringLiteral("namens Divav")}},
        {"Intro, das Ende", [](KontrastTest& t) {
             t.escape();
             t.titelpunkt(0);
             t.enter();
             t.enter();
             t.fenster->uhr.weiter(80 * 260);
         }, {}},
        {"Inventar, Eigenschaften",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.inventar();
         },
         {QStringLiteral("Eigenschaften"), QStringLiteral("Name: Divav"), QStringLiteral("Spielzeit:")}},
        {"Inventar, Tastenerklärung",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.inventar();
             t.inventarpunkt(3);
         },
         {QStringLiteral("Tastenerklärung"), QStringLiteral("Ziffernblock"), QStringLiteral("Gamepad")}},
        {"Inventar, Jukebox",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.inventar();
             t.inventarpunkt(4);
             ASSERT_TRUE(spiel::sichtbar(t.fenster->s().jukebox.Fr_Jukebox));
         },
         {QStringLiteral("Jukebox")}},
        {"Spielstände zum Speichern, Platz 2 markiert",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.inventar();
             t.inventarpunkt(5);
             t.ziffer(5);
             ASSERT_EQ(t.gezeigt(), Fenster::Spielstand);
             t.ziffer(6);
         },
         {QStringLiteral("Spielstand 1"), QStringLiteral("Spielstand 2")}},
        {"Spielstände, die Frage",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.inventar();
             t.inventarpunkt(5);
             t.ziffer(5);
             t.ziffer(5);
         },
         {QStringLiteral("Ja"), QStringLiteral("Nein")}},
        {"Spielstände, die Frage mit Ja markiert",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.inventar();
             t.inventarpunkt(5);
             t.ziffer(5);
             t.ziffer(5);
             t.ziffer(4);
         },
         {QStringLiteral("Ja"), QStringLiteral("Nein")}},
        {"Gespeichert auf dem Spielfeld",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.inventar();
             t.inventarpunkt(5);
             t.ziffer(5);
             t.ziffer(5);
             t.ziffer(4);
             t.ziffer(5);
             if (t.gezeigt() == Fenster::Inventar) {
                 t.fenster->uhr.weiter(200);
                 t.ziffer(0);
             }
         },
         {QStringLiteral("Gespeichert auf Platz 1")}},
        {"Spielstände zum Laden aus dem Titelmenü",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.escape();
             t.titelpunkt(1);
             ASSERT_EQ(t.gezeigt(), Fenster::Spielstand);
         },
         {QStringLiteral("Spielstand 1")}},
        {"Beenden-Frage, Nein markiert",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.fenster->halten(Qt::Key_2, 4);
             t.escape();
             t.titelpunkt(3);
         },
         {QStringLiteral("Spiel beenden?"), QStringLiteral("Ja"), QStringLiteral("Nein")}},
        {"Beenden-Frage, Ja markiert",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.fenster->halten(Qt::Key_2, 4);
             t.escape();
             t.titelpunkt(3);
             t.ziffer(4);
         },
         {QStringLiteral("Ja"), QStringLiteral("Nein")}},
        {"Fehlernotiz",
         [](KontrastTest& t) {
             t.neues_spiel();
             testhilfe::Dateiausfall ausfall("feld11.txts", EACCES);
             t.stehen(11, 13, 4, Qt::Key_8);
             t.ziffer(5);
             ASSERT_TRUE(t.fenster->notiz_sichtbar());
         },
         {QStringLiteral("Fehlernummer"), QStringLiteral("Zum Weitermachen")}},
        {"Kampf, Kampf markiert", [](KontrastTest& t) { t.kampf(); },
         {QStringLiteral("Kampf"), QStringLiteral("Flucht"), QStringLiteral("Leben"), QStringLiteral("Mana")}},
        {"Kampf, Magie offen",
         [](KontrastTest& t) {
             t.kampf();
             t.ziffer(2);
             t.ziffer(5);
         },
         {QStringLiteral("Feuer"), QStringLiteral("Wasser")}},
        {"Kampf, nach einem Zug",
         [](KontrastTest& t) {
             t.kampf();
             t.fenster->zufall.wuerfe({1, 1, 6, 6});  // the hero misses: the monster strikes back
             t.ziffer(5);
             t.fenster->uhr.weiter(3000);
         },
         {QStringLiteral("(")}},
    };
    for (const Massstab& m : MASSSTAEBE) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(m.name) + ", " + fall.bildschirm);
            starten(m);
            fall.hin(*this);
            if (HasFatalFailure()) return;
            pruefen(fall.bildschirm, fall.erwartet);
        }
    }
}

// Every sign, healing spot and object, every piano's caption and every person's first words,
// on every field of the world.
TEST_F(KontrastTest, JedesSchildUndJedePersonDerWelt) {
    for (const Massstab& m : MASSSTAEBE) {
        starten(m);
        neues_spiel();
        int schilder = 0, personen = 0, klaviere = 0;
        for (const auto& eintrag : fs::directory_iterator(ordner.pfad() / "Spielfeld")) {
            const std::string name = eintrag.path().filename().string();
            if (!eintrag.is_directory() || name.find_first_not_of("0123456789") != std::string::npos) continue;
            const int n = std::stoi(name);
            fenster->betreten(n);
            const formate::Spielfeld feld = fenster->s().feld.feld;
            for (int c = 1; c <= 31; ++c)
                for (int r = 1; r <= 24; ++r) {
                    const int e = feld.Eventtyp[c][r];
                    if (e >= formate::Eventtyp::Schild1 && e <= formate::Eventtyp::Objekt) {
                        SCOPED_TRACE("field " + name + " sign at " + std::to_string(c) + "," + std::to_string(r));
                        stehen(n, c, r, Qt::Key_8);
                        ziffer(5);
                        ASSERT_EQ(gezeigt(), Fenster::Schild);
                        pruefen("Feld " + name + ", Schild " + std::to_string(c) + "," + std::to_string(r));
                        ++schilder;
                        fenster->uhr.weiter(200);
                        ziffer(5);
                        ASSERT_EQ(gezeigt(), Fenster::Spielfeld);
                    }
                    if (e == formate::Eventtyp::Piano) {
                        SCOPED_TRACE("field " + name + " piano at " + std::to_string(c) + "," + std::to_string(r));
                        stehen(n, c, r, Qt::Key_8);
                        ziffer(5);
                        ASSERT_TRUE(fenster->s().piano.piano_spielt);
                        pruefen("Feld " + name + ", Klavier", {QStringLiteral("Stück ")});
                        ++klaviere;
                        fenster->uhr.weiter(200);
                        fenster->tippen(Qt::Key_2);  // turned away, the piano stops
                        fenster->uhr.weiter(200);
                    }
                    const int p = feld.Personentyp[c][r];
                    if (p > 0 && r + 1 <= 24 && feld.Personentyp[c][r + 1] == 0 && feld.Feldtyp[c][r + 1] != 9) {
                        SCOPED_TRACE("field " + name + " person at " + std::to_string(c) + "," + std::to_string(r));
                        stehen(n, c, r + 1, Qt::Key_8);
                        ziffer(5);
                        if (gezeigt() != Fenster::Dialog) continue;
                        pruefen("Feld " + name + ", Person " + std::to_string(p));
                        ++personen;
                        // An information dialog: the answer to the first choice.
                        if (fenster->s().dialog.Dialogtyp == 0) {
                            fenster->uhr.weiter(200);
                            ziffer(5);
                            pruefen("Feld " + name + ", Person " + std::to_string(p) + ", Antwort");
                        }
                        for (int i = 0; i < 6 && gezeigt() == Fenster::Dialog; ++i) {
                            fenster->uhr.weiter(200);
                            ziffer(fenster->s().dialog.Dialogtyp == 0 ? 0 : 5);
                        }
                        ASSERT_EQ(gezeigt(), Fenster::Spielfeld);
                    }
                }
        }
        EXPECT_GT(schilder, 10) << m.name;
        EXPECT_GT(personen, 3) << m.name;
        EXPECT_GT(klaviere, 0) << m.name;
    }
}

// The texts that are bold are drawn in the bold face: their letters carry clearly more
// ink than the same text drawn in the regular face of their font, on the drawn pixels.
TEST_F(KontrastTest, FetteTexteSindFettGezeichnet) {
    using Texte = std::vector<QWidget*>;
    struct Fall {
        const char* bildschirm;
        std::function<void(KontrastTest&)> hin;
        std::function<Texte(spiel::Spiel&)> texte;
    };
    const Fall faelle[] = {
        {"Titelmenü", [](KontrastTest& t) { t.escape(); },
         [](spiel::Spiel& s) { return Texte(s.titelmenue.L_Menu.begin(), s.titelmenue.L_Menu.end()); }},
        {"Namensschirm",
         [](KontrastTest& t) {
             t.escape();
             t.titelpunkt(0);
         },
         [](spiel::Spiel& s) {
             return Texte{s.titelmenue.L_Name, s.titelmenue.T_Name, s.titelmenue.OB_geschl[0], s.titelmenue.OB_geschl[1]};
         }},
        {"Intro",
         [](KontrastTest& t) {
             t.escape();
             t.titelpunkt(0);
             t.enter();
             t.enter();
             t.fenster->uhr.weiter(80 * 160);
         },
         [](spiel::Spiel& s) { return Texte{s.intro.Introtext}; }},
        {"Schild",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.stehen(11, 13, 4, Qt::Key_8);
             t.ziffer(5);
             ASSERT_EQ(t.gezeigt(), Fenster::Schild);
         },
         [](spiel::Spiel& s) { return Texte(s.schild.Schildtext.begin(), s.schild.Schildtext.end()); }},
        {"Dialog",
         [](KontrastTest& t) {
             t.neues_spiel();
             const formate::Spielfeld feld = t.fenster->s().feld.feld;
             for (int c = 1; c <= 31 && t.gezeigt() != Fenster::Dialog; ++c)
                 for (int r = 1; r <= 23 && t.gezeigt() != Fenster::Dialog; ++r)
                     if (feld.Personentyp[c][r] > 0 && feld.Personentyp[c][r + 1] == 0) {
                         t.stehen(11, c, r + 1, Qt::Key_8);
                         t.ziffer(5);
                     }
             ASSERT_EQ(t.gezeigt(), Fenster::Dialog);
         },
         [](spiel::Spiel& s) { return Texte(s.dialog.Zeile.begin() + 1, s.dialog.Zeile.end()); }},
        {"Inventar",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.inventar();
         },
         [](spiel::Spiel& s) { return Texte(s.inventar.Inv_Ausw.begin(), s.inventar.Inv_Ausw.end()); }},
        {"Spielstände",
         [](KontrastTest& t) {
             t.neues_spiel();
             t.inventar();
             t.inventarpunkt(5);
             t.ziffer(5);
             ASSERT_EQ(t.gezeigt(), Fenster::Spielstand);
         },
         [](spiel::Spiel& s) {
             const spiel::Spielstaende& st = s.spielstaende;
             Texte texte{st.L_Save_Frage[0]};
             for (int n = 1; n <= 4; ++n) {
                 texte.push_back(st.L_Save_Titel[static_cast<std::size_t>(n)]);
                 texte.push_back(st.L_Save_HName[static_cast<std::size_t>(n)]);
             }
             return texte;
         }},
        {"Kampf", [](KontrastTest& t) { t.kampf(); },
         [](spiel::Spiel& s) {
             const spiel::Kampf& k = s.kampf;
             return Texte{k.Label_Kampf, k.Label_Items, k.Label_Magie, k.Label_Flucht, k.Label_Leben, k.Label_HP,
                          k.Label_HPmax, k.Label_Mana, k.Label_MP, k.Label_MPmax, k.Label_MonsterLeben,
                          k.Label_MonsterHP};
         }},
    };
    for (const Massstab& m : MASSSTAEBE) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(m.name) + ", " + fall.bildschirm);
            starten(m);
            fall.hin(*this);
            if (HasFatalFailure()) return;
            int gemessen_hier = 0;
            for (QWidget* w : fall.texte(fenster->s())) {
                ASSERT_NE(w, nullptr);
                if (!w->isVisibleTo(&fenster->fenster())) continue;
                const auto* l = dynamic_cast<const oberflaeche::Beschriftung*>(w);
                if (l && l->text().trimmed().isEmpty()) continue;
                const double v = testwelt::fett_verhaeltnis(&fenster->fenster(), w);
                EXPECT_GE(v, 1.2) << m.name << ", " << fall.bildschirm << ": \""
                                  << (l ? l->text().toStdString() : w->metaObject()->className())
                                  << "\" has " << runden(v) << " times the ink of its regular face";
                ++gemessen_hier;
            }
            EXPECT_GT(gemessen_hier, 0) << fall.bildschirm;
        }
    }
}

}  // namespace
