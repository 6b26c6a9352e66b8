#include "game/combat/kampf.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "formats/monster.h"
#include "formats/text.h"
#include "formats/welt.h"
#include "game/field/bewegung.h"
#include "game/kern/tasten.h"
#include "platform/schrift/schrift.h"

namespace spiel {

// ---------------------------------------------------------------- rules without a window

namespace {

int wurf(int wert, plattform::Zufall& zufall) {
    const int summe = plattform::wuerfeln(zufall) + plattform::wuerfeln(zufall);
    return static_cast<int>(formate::runden_gerade(wert * summe / 12.0));
}

}  // namespace

Schlag schlag_wuerfeln(int angriff, int abwehr, plattform::Zufall& zufall) {
    Schlag s;
    s.A = wurf(angriff, zufall);
    s.D = wurf(abwehr, zufall);
    s.trifft = s.D < s.A;
    s.schaden = s.trifft ? s.A - s.D : 0;
    return s;
}

void schlag_anwenden(const Schlag& s, std::int16_t& hp) {
    if (!s.trifft) return;
    hp = static_cast<std::int16_t>(std::max(0, hp - s.schaden));
}

int monsterart_ziehen(int wert, plattform::Zufall& zufall) {
    return static_cast<int>(std::floor(zufall.zahl() * wert)) + 1;
}

void monster_verteilen(formate::Schicht<std::int32_t>& karte, const formate::Spielfeld& feld,
                       plattform::Zufall& zufall) {
    for (int c = 0; c < formate::SPIELFELD_SPALTEN; ++c) {
        for (int r = 0; r < formate::SPIELFELD_ZEILEN; ++r) {
            if (feld.Feldtyp[c][r] != formate::Feldtyp::Leer || feld.Monstergebiet[c][r] == 0) {
                karte[c][r] = 0;
            } else if (static_cast<int>(std::floor(zufall.zahl() * 8)) == 1) {
                karte[c][r] = static_cast<std::int32_t>(std::floor(zufall.zahl() * feld.Monsterlevel)) + 1;
            }
        }
    }
}

int kampfende(std::int16_t held_hp, std::int16_t monster_hp) {
    if (monster_hp <= 0) return 2;
    if (held_hp <= 0) return 1;
    return 0;
}

// ---------------------------------------------------------------- the fight box

namespace {

const QColor ROT = oberflaeche::TIEFROT;  // the HP and a loss of HP
const QColor GRUEN(0, 88, 0);  // a gain of HP: a deep green, readable on white and grey
const QColor SCHWARZ(0, 0, 0);
const QColor BLAU(0, 0, 255);
constexpr double RAHMEN_TWIPS = 15;  // the box's frame of one pixel on each side
constexpr double LABEL_HOEHE = 495;

constexpr std::pair<Trefferbild, std::string_view> TREFFERBILD_TAGS[] = {
    {Trefferbild::Aus, "0"},
    {Trefferbild::HeldTrifft, "2"},
    {Trefferbild::HeldNachbild, "1"},
    {Trefferbild::MonsterTrifft, "102"},
    {Trefferbild::MonsterNachbild, "101"},
};
constexpr std::pair<Kampfzug, std::string_view> KAMPFZUG_TAGS[] = {
    {Kampfzug::Keiner, ""},
    {Kampfzug::Monster, "1"},
    {Kampfzug::Schliessen, "2"},
    {Kampfzug::Menue, "3"},
};

template <typename E, std::size_t N>
std::string_view text_von(const std::pair<E, std::string_view> (&tabelle)[N], E wert) {
    for (const auto& [w, text] : tabelle)
        if (w == wert) return text;
    return tabelle[0].second;
}
// An unknown tag reads as the table's first value.
template <typename E, std::size_t N>
E wert_von(const std::pair<E, std::string_view> (&tabelle)[N], std::string_view text) {
    for (const auto& [w, t] : tabelle)
        if (t == text) return w;
    return tabelle[0].first;
}

void setzen(plattform::Zeitgeber& z, Trefferbild t) { z.Tag = std::string(tag_text(t)); }
void setzen(plattform::Zeitgeber& z, Kampfzug zug) { z.Tag = std::string(tag_text(zug)); }

Beschriftung* befehlslabel(const Kampf& k, Kampfbefehl b) {
    switch (b) {
    case Kampfbefehl::Kampf: return k.Label_Kampf;
    case Kampfbefehl::Items: return k.Label_Items;
    case Kampfbefehl::Magie: return k.Label_Magie;
    case Kampfbefehl::Flucht: return k.Label_Flucht;
    case Kampfbefehl::Feuer: return k.Label_Feuer;
    case Kampfbefehl::Wasser: return k.Label_Wasser;
    case Kampfbefehl::Keiner: break;
    }
    return nullptr;
}

// Marks command `b` and draws the commands: the marked one in MARKIERT, the
// others black, and Magie blue while a spell is marked.
void markieren(Kampf& k, Kampfbefehl b) {
    k.markiert = b;
    for (Kampfbefehl c : {Kampfbefehl::Kampf, Kampfbefehl::Items, Kampfbefehl::Magie, Kampfbefehl::Flucht,
                          Kampfbefehl::Feuer, Kampfbefehl::Wasser})
        befehlslabel(k, c)->setze_farbe(c == b ? oberflaeche::MARKIERT : SCHWARZ);
    if (b == Kampfbefehl::Feuer || b == Kampfbefehl::Wasser) k.Label_Magie->setze_farbe(BLAU);
}

Beschriftung* label(Kasten* box, const QString& text, double breite, QColor farbe, const QFont& schrift,
                    Beschriftung::Ausrichtung ausrichtung = Beschriftung::Links) {
    auto* l = new Beschriftung(box, text, schrift);
    l->setze_groesse(breite, LABEL_HOEHE);
    l->setze_farbe(farbe);
    l->setze_ausrichtung(ausrichtung);
    l->setze_transparent(true);
    return l;
}

Beschriftung* infozeile(Kasten* box, const QFont& schrift) {
    auto* l = new Beschriftung(box, QStringLiteral("jetzt wird gekämpft..."), schrift);
    l->setze_groesse(12000, 525);
    l->setze_farbe(QColor(64, 0, 0));
    l->setze_transparent(false, QColor(192, 192, 192));
    l->setze_ausrichtung(Beschriftung::Mitte);
    l->setze_einpassen(true);  // one line: a long message is drawn smaller, never cut
    return l;
}

QString zahl(long long wert) { return QString::number(wert); }

// The fight's timers in the order of Kampf::liefen.
std::array<plattform::Zeitgeber*, 5> kampfuhren(Kampf& k) {
    return {k.TmOeffnen.get(), k.TmErscheinen.get(), k.TmVerzoegerung.get(), k.TmAction.get(), k.TmSchliessen.get()};
}

// The cell of the hero as the movement tick computed it.
std::int32_t& heldzelle(const Kampfumgebung& u) { return u.kampf.Monsterkarte[u.feld.HeldSpalte][u.feld.HeldZeile]; }
bool heldzelle_im_gitter(const Kampfumgebung& u) {
    return u.feld.HeldSpalte >= 0 && u.feld.HeldSpalte < formate::SPIELFELD_SPALTEN && u.feld.HeldZeile >= 0 &&
           u.feld.HeldZeile < formate::SPIELFELD_ZEILEN;
}

void box_legen(const Kampfumgebung& u, int z, double hoehe, double breite) {
    Kampf& k = u.kampf;
    k.PicboxHaupt->setze((20 - z) / 20.0 * k.StartLinks, (20 - z) / 20.0 * k.StartOben, z / 20.0 * breite,
                         z / 20.0 * hoehe);
}

// Each step of the growing and shrinking box is painted at once, in its own
// size: a deferred update may be merged with the next step's, and that size is
// never seen.
void schritt_malen(Kampf& k) { k.PicboxHaupt->repaint(); }

void oeffnen_tick(const Kampfumgebung& u) {
    Kampf& k = u.kampf;
    const int z = k.Zoomstufe;
    k.Label_MonsterLeben->setze_ort(k.Image_Monster->Left() + k.Image_Monster->Width(),
                                    k.Image_Monster->Top() + k.Label_MonsterHP->Height());
    k.Label_MonsterHP->setze_ort(k.Label_MonsterLeben->Left() + k.Label_MonsterLeben->Width(),
                                 k.Label_MonsterLeben->Top());
    k.Txb_Info->setze(0, k.Label_Kampf->Top(), 12000, k.Txb_Info->Height());
    k.Txb_Info->setze_text(QString());
    k.Txb_Info2->setze(0, k.Txb_Info->Top() - k.Txb_Info2->Height(), 12000, k.Txb_Info2->Height());
    k.Txb_Info2->setze_text(QString());
    k.Image_Held->setze_ort(k.PicboxHaupt->Width() / 2 - k.Image_Held->Width() / 2,
                            k.Txb_Info2->Top() - k.Image_Held->Height());
    k.Image_Monster->setze_ort(k.PicboxHaupt->Width() / 2 - k.Image_Monster->Width() / 2, 300);
    box_legen(u, z, feldtafel(u.feld)->Height(), feldtafel(u.feld)->Width());
    k.Image_Back->setze(0, 0, k.PicboxHaupt->Width(), k.Txb_Info2->Top() > 0 ? k.Txb_Info2->Top() : 1);

    k.Label_Kampf->setze_links(150);
    k.Label_Magie->setze_links(150);
    k.Label_Items->setze_links(150 + k.Label_Magie->Width());
    k.Label_Flucht->setze_links(150 + k.Label_Kampf->Width());
    const double innen = k.PicboxHaupt->Height() - 2 * RAHMEN_TWIPS;
    k.Label_Flucht->setze_oben(innen - 50 - k.Label_Flucht->Height());
    k.Label_Magie->setze_oben(innen - 50 - k.Label_Magie->Height());
    k.Label_Kampf->setze_oben(k.Label_Magie->Top() - 50 - k.Label_Kampf->Height());
    k.Label_Items->setze_oben(k.Label_Flucht->Top() - 50 - k.Label_Items->Height());

    for (Beschriftung* l : {k.Label_Leben, k.Label_HP, k.Label_HPmax, k.Label_HPDiff}) l->setze_oben(k.Label_Kampf->Top());
    for (Beschriftung* l : {k.Label_Mana, k.Label_MP, k.Label_MPmax}) l->setze_oben(k.Label_Magie->Top());
    const double b = k.Label_Kampf->Left() + k.PicboxHaupt->Width() / 2;
    k.Label_Leben->setze_links(b);
    k.Label_Mana->setze_links(b);
    k.Label_HP->setze_links(b + k.Label_Leben->Width());
    k.Label_HPmax->setze_links(b + k.Label_Leben->Width() + k.Label_HP->Width());
    k.Label_HPDiff->setze_links(b + k.Label_Leben->Width() + k.Label_HP->Width() + k.Label_HPmax->Width());
    k.Label_MP->setze_links(b + k.Label_Mana->Width());
    k.Label_MPmax->setze_links(b + k.Label_Mana->Width() + k.Label_MP->Width());

    k.Label_Feuer->setze_ort(k.Label_Items->Left(), k.Label_Items->Top());
    k.Label_Wasser->setze_ort(k.Label_Flucht->Left(), k.Label_Flucht->Top());
    schritt_malen(k);
    if (z == 20) {
        k.TmOeffnen->stoppen();
        k.TmErscheinen->setze_intervall(320);
        k.TmErscheinen->starten();
    }
    k.Zoomstufe = static_cast<std::int16_t>(z + 1);
}

void erscheinen_tick(const Kampfumgebung& u) {
    Kampf& k = u.kampf;
    k.Image_Held->setze_bild(u.held.Hoch[1]);
    k.Image_Monster->setze_bild(k.monster.Bild);
    k.Image_Held->show();
    k.Image_Monster->show();
    k.TmErscheinen->stoppen();
}

void schliessen_tick(const Kampfumgebung& u) {
    Kampf& k = u.kampf;
    Play_Sound(u, kampfende_pruefen(u) == 1 ? formate::Kampfklang::HeldTot : formate::Kampfklang::Ende);
    const int z = --k.Zoomstufe;
    const QWidget* fenster = u.d.grund.Hauptfenster;
    box_legen(u, z, oberflaeche::pixel_zu_twips(fenster, fenster->height()),
              oberflaeche::pixel_zu_twips(fenster, fenster->width()));
    schritt_malen(k);
    if (z != 0) return;
    k.TmSchliessen->stoppen();
    // The background goes with the box: the next fight reads its own.
    k.Image_Back->setze_bild(QImage());
    u.klang.befehl("Close");
    if (heldzelle_im_gitter(u)) heldzelle(u) = 0;
    u.d.wechseln(Fenster::Spielfeld);
}

void verzoegerung_tick(const Kampfumgebung& u) {
    Kampf& k = u.kampf;
    if (k.TmAction->aktiv()) return;  // the turn waits for the hit animation
    switch (kampfzug(*k.TmVerzoegerung)) {
    case Kampfzug::Monster:
        monster_zug(u);
        werte_anzeigen(u);
        setzen(*k.TmVerzoegerung, kampfende_pruefen(u) == 0 ? Kampfzug::Menue : Kampfzug::Schliessen);
        break;
    case Kampfzug::Schliessen:
        box_schliessen(u.kampf);
        k.TmVerzoegerung->stoppen();
        break;
    case Kampfzug::Menue:
        markieren(k, Kampfbefehl::Kampf);
        k.TmVerzoegerung->stoppen();
        break;
    case Kampfzug::Keiner: k.TmVerzoegerung->stoppen(); break;
    }
}

void aktion_tick(const Kampfumgebung& u) {
    Kampf& k = u.kampf;
    int bild = 0;
    const Bildelement* ziel = k.Image_Monster;
    Trefferbild naechster = Trefferbild::Aus;
    int klang = 0;
    switch (trefferbild(*k.TmAction)) {
    case Trefferbild::Aus:
        k.TmAction->stoppen();
        k.Image_Action->hide();
        return;
    case Trefferbild::HeldTrifft:
        bild = 1, naechster = Trefferbild::HeldNachbild, klang = formate::Kampfklang::HeldSchlaegt;
        break;
    case Trefferbild::HeldNachbild: bild = 0, naechster = Trefferbild::Aus; break;
    case Trefferbild::MonsterTrifft:
        // A weapon number outside the table was reported when the monster was loaded; its hit shows the flash.
        bild = k.monster.Waffe >= 0 && k.monster.Waffe <= 4 ? k.monster.Waffe : 0;
        ziel = k.Image_Held, naechster = Trefferbild::MonsterNachbild, klang = formate::Kampfklang::MonsterSchlaegt;
        break;
    case Trefferbild::MonsterNachbild: bild = 0, ziel = k.Image_Held, naechster = Trefferbild::Aus; break;
    }
    Bildelement* a = k.Image_Action;
    a->setze_bild(k.Waffenbilder[static_cast<std::size_t>(bild)]);
    a->setze_ort(ziel->Left() + ziel->Width() / 2 - a->Width() / 2, ziel->Top() + ziel->Height() / 2 - a->Height() / 2);
    a->show();
    setzen(*k.TmAction, naechster);
    if (klang) Play_Sound(u, klang);
}

void klang_fertig(const Kampfumgebung& u) {
    Kampf& k = u.kampf;
    if (k.Soundstatus == 1) {
        k.Soundstatus = 2;
        u.klang.befehl("Play");
    } else if (k.Soundstatus == 2) {
        k.Soundstatus = 0;
        u.klang.befehl("Close");
    } else {
        k.Soundstatus = 0;
    }
}

}  // namespace

std::string_view tag_text(Trefferbild t) { return text_von(TREFFERBILD_TAGS, t); }
std::string_view tag_text(Kampfzug z) { return text_von(KAMPFZUG_TAGS, z); }
Trefferbild trefferbild(const plattform::Zeitgeber& z) { return wert_von(TREFFERBILD_TAGS, std::string_view(z.Tag)); }
Kampfzug kampfzug(const plattform::Zeitgeber& z) { return wert_von(KAMPFZUG_TAGS, std::string_view(z.Tag)); }

void kampf_aufbauen(const Kampfumgebung& u, std::function<void(int taste)> box_taste) {
    Kampf& k = u.kampf;
    Kasten* box = k.PicboxHaupt = new Kasten(feldtafel(u.feld), QColor(255, 255, 255));
    box->gerahmt = true;
    box->hide();
    tasten_umleiten(box, tasten_gesichert(u.d.grund, {[box_taste = std::move(box_taste)](int code, bool) { box_taste(code); }, {}, {}}));

    k.Image_Back = new Bildelement(box, true);
    k.Image_Monster = new Bildelement(box, true);
    k.Image_Monster->setze_groesse(2160, 2880);
    k.Image_Monster->hide();
    k.Image_Held = new Bildelement(box, true);
    k.Image_Held->setze_groesse(885, 1425);
    k.Image_Held->hide();

    const QFont befehle = plattform::comic(15.75, true);
    k.Label_Kampf = label(box, QStringLiteral("Kampf"), 1095, SCHWARZ, befehle);
    k.Label_Items = label(box, QStringLiteral("Items"), 1095, SCHWARZ, befehle);
    k.Label_Magie = label(box, QStringLiteral("Magie"), 1095, SCHWARZ, befehle);
    k.Label_Flucht = label(box, QStringLiteral("Flucht"), 1095, SCHWARZ, befehle);
    k.Label_Feuer = label(box, QStringLiteral("Feuer"), 1095, SCHWARZ, befehle);
    k.Label_Wasser = label(box, QStringLiteral("Wasser"), 1095, SCHWARZ, befehle);
    k.Label_Feuer->hide();
    k.Label_Wasser->hide();
    k.Label_Leben = label(box, QStringLiteral("Leben"), 1095, SCHWARZ, befehle);
    k.Label_HP = label(box, QStringLiteral("00"), 615, ROT, befehle, Beschriftung::Rechts);
    k.Label_HPmax = label(box, QStringLiteral("/00"), 855, SCHWARZ, befehle);
    k.Label_HPDiff = label(box, QStringLiteral("/00"), 855, SCHWARZ, befehle);
    k.Label_Mana = label(box, QStringLiteral("Mana"), 1095, SCHWARZ, befehle);
    k.Label_MP = label(box, QStringLiteral("00"), 615, QColor(0, 0, 192), befehle, Beschriftung::Rechts);
    k.Label_MPmax = label(box, QStringLiteral("/00"), 855, SCHWARZ, befehle);
    k.Label_MonsterLeben = label(box, QStringLiteral("Leben"), 1095, SCHWARZ, befehle);
    k.Label_MonsterHP = label(box, QStringLiteral("00"), 615, ROT, befehle, Beschriftung::Rechts);
    const QFont info = plattform::comic(14.25, true);
    k.Txb_Info = infozeile(box, info);
    k.Txb_Info2 = infozeile(box, info);
    k.Image_Action = new Bildelement(box, false);
    k.Image_Action->setze_groesse(435, 435);
    k.Image_Action->hide();

    k.TmAction = std::make_unique<plattform::Zeitgeber>(u.d.uhr, 300, [u] { aktion_tick(u); });
    setzen(*k.TmAction, Trefferbild::Aus);
    k.TmVerzoegerung = std::make_unique<plattform::Zeitgeber>(u.d.uhr, 600, [u] { verzoegerung_tick(u); });
    k.TmOeffnen = std::make_unique<plattform::Zeitgeber>(u.d.uhr, 1, [u] { oeffnen_tick(u); });
    k.TmSchliessen = std::make_unique<plattform::Zeitgeber>(u.d.uhr, 1, [u] { schliessen_tick(u); });
    k.TmErscheinen = std::make_unique<plattform::Zeitgeber>(u.d.uhr, 320, [u] { erscheinen_tick(u); });
    u.klang.bei_fertig = [u] { klang_fertig(u); };
}

// ---------------------------------------------------------------- encounters

int monster_pruefen(const Kampf& k, const Feldmodul& feld, Dienste& d, bool debugmodus) {
    if (debugmodus) return 0;
    const auto [wert, f] = formate::zelle_lesen(k.Monsterkarte, feld.HeldSpalte, feld.HeldZeile);
    if (f) {
        d.fehler_anzeigen(f);
        return 0;
    }
    return wert > 0 ? feld.feld.Monsterlevel : 0;
}

void monster_laden(const Kampfumgebung& u, std::string_view name) {
    Monster& m = u.kampf.monster;
    const auto [bild, f] = u.d.bild_laden(formate::monsterbild_pfad(name));
    if (f) u.d.fehler_anzeigen(f);
    else m.Bild = bild;
    const auto datei = u.d.pfad(formate::monsterwerte_pfad(name));
    if (!datei) return u.d.fehler_anzeigen(plattform::FEHLER_DATEI_FEHLT);
    const formate::Monsterlesung lesung = formate::monsterwerte_lesen(*datei);
    if (lesung.fehler) return u.d.fehler_anzeigen(lesung.fehler);
    const formate::Monsterbefund& l = lesung.wert;
    // What was read is fought with: values that are missing or no whole number count 0.
    m.Name = l.werte.Name;
    m.Staerke = l.werte.Staerke;
    m.Schild = l.werte.Schild;
    m.HP = l.werte.HP;
    m.Reserve = l.werte.Reserve;
    m.Waffe = l.werte.Waffe;
    if (l.fehlerhaft) u.d.fehler_anzeigen(plattform::FEHLER_HINTER_DATEIENDE);
    if (m.Waffe < 0 || m.Waffe > 4) u.d.fehler_anzeigen(plattform::FEHLER_INDEX);
}

void waffenbilder_laden(const Kampfumgebung& u) {
    for (std::size_t i = 0; i < formate::WAFFENBILDER.size(); ++i) {
        const auto [bild, f] = u.d.bild_laden(formate::WAFFENBILDER[i]);
        if (f) u.d.fehler_anzeigen(f);
        else u.kampf.Waffenbilder[i] = bild;
    }
}

void kampf_beginnen(const Kampfumgebung& u) {
    Kampf& k = u.kampf;
    u.d.zufall.aus_uhr(u.d.uhr);
    const int wert = heldzelle_im_gitter(u) ? heldzelle(u) : 0;
    if (wert == 1) {
        const auto [gras, f] = u.d.bild_laden(formate::KAMPFBILD);
        if (f) u.d.fehler_anzeigen(f);
        else k.Image_Back->setze_bild(gras);
    } else {
        k.Image_Back->setze_bild(QImage());  // the box's plain white
    }
    u.d.wechseln(Fenster::Kampf);
    waffenbilder_laden(u);
    const int art = monsterart_ziehen(wert, u.d.zufall);
    // A kind beyond the catalogue reads nothing: the fight is against the record as the last fight left it.
    if (art >= 1 && art <= static_cast<int>(formate::MONSTERARTEN.size()))
        monster_laden(u, formate::MONSTERARTEN[static_cast<std::size_t>(art - 1)]);
    k.Soundstatus = 0;
    // The menu starts afresh: a fight left by Escape may have left another
    // command or a spell marked, or the spells shown; two red commands would
    // let one of them still act while the box closes.
    markieren(k, Kampfbefehl::Kampf);
    k.Label_Items->show();
    k.Label_Flucht->show();
    k.Label_Feuer->hide();
    k.Label_Wasser->hide();
    k.Image_Held->hide();
    k.Image_Monster->hide();
    k.StartLinks = static_cast<std::int16_t>(formate::runden_gerade(heldort(u.feld).x()));
    k.StartOben = static_cast<std::int16_t>(formate::runden_gerade(heldort(u.feld).y()));
    werte_anzeigen(u);
    werte_anzeigen(u);
    Play_Sound(u, formate::Kampfklang::Beginn);
    box_oeffnen(u.kampf);
}

void kampf_betreten(const Kampfumgebung& u, Fenster) {
    Kampf& k = u.kampf;
    if (!k.angehalten) return laufen_anhalten(u.feld);
    k.angehalten = false;
    const auto uhren = kampfuhren(k);
    for (std::size_t i = 0; i < uhren.size(); ++i)
        if (k.liefen[i]) uhren[i]->starten();
}

void kampf_verlassen(Kampf& k, Fenster nach) {
    if (nach != Fenster::Titelmenue) return;
    const auto uhren = kampfuhren(k);
    for (std::size_t i = 0; i < uhren.size(); ++i) {
        k.liefen[i] = uhren[i]->aktiv();
        uhren[i]->stoppen();
    }
    k.angehalten = true;
}

void kampf_aufgeben(Kampf& k) {
    k.angehalten = false;
    k.Image_Action->hide();
}

void box_oeffnen(Kampf& k) {
    k.Zoomstufe = 0;
    k.TmOeffnen->starten();
}

void box_schliessen(Kampf& k) {
    k.Zoomstufe = 20;
    k.TmSchliessen->starten();
}

void werte_anzeigen(const Kampfumgebung& u) {
    Kampf& k = u.kampf;
    Kampfanzeige& a = k.angezeigt;
    a.HPDiff = u.held.HP - a.HP;  // against the HP shown before
    a.HP = u.held.HP;
    a.HPmax = u.held.HPmax;
    a.MP = u.held.MP;
    a.MPmax = u.held.MPmax;
    a.MonsterHP = k.monster.HP;
    k.Label_HPDiff->setze_text(QStringLiteral("(") + zahl(a.HPDiff) + QStringLiteral(")"));
    k.Label_HPDiff->setze_farbe(a.HPDiff > 0 ? GRUEN : a.HPDiff < 0 ? ROT : SCHWARZ);
    k.Label_HP->setze_text(zahl(a.HP));
    k.Label_HPmax->setze_text(QStringLiteral("/") + zahl(a.HPmax));
    k.Label_MP->setze_text(zahl(a.MP));
    k.Label_MPmax->setze_text(QStringLiteral("/") + zahl(a.MPmax));
    k.Label_MonsterHP->setze_text(zahl(a.MonsterHP));
}

void info_zeigen(const Kampfumgebung& u, const QString& text) {
    u.kampf.Txb_Info2->setze_text(u.kampf.Txb_Info->text());
    u.kampf.Txb_Info->setze_text(text);
}

void hinweis_zeigen(const Kampfumgebung& u, const QString& text) {
    if (u.kampf.Txb_Info->text() != text) info_zeigen(u, text);
}

// ---------------------------------------------------------------- the rules in the box

int kampfende_pruefen(const Kampfumgebung& u) {
    // Both messages when both are dead, the monster's last.
    if (u.held.HP <= 0) info_zeigen(u, QStringLiteral("Du bist tot. Schade ..."));
    if (u.kampf.monster.HP <= 0) info_zeigen(u, QStringLiteral("Das Monster ist tot. Super!"));
    return kampfende(u.held.HP, u.kampf.monster.HP);
}

void held_angriff(const Kampfumgebung& u) {
    Kampf& k = u.kampf;
    const Schlag schlag = schlag_wuerfeln(u.held.Staerke, k.monster.Schild, u.d.zufall);
    if (schlag.trifft) {
        schlag_anwenden(schlag, k.monster.HP);
        info_zeigen(u, QStringLiteral("Du triffst das Monster. Schaden ") + zahl(schlag.schaden));
        setzen(*k.TmAction, Trefferbild::HeldTrifft);
        k.TmAction->starten();
    } else {
        info_zeigen(u, QString::fromStdString(k.monster.Name) + QStringLiteral(" wehrt deinen Angriff ab."));
    }
}

void monster_angriff(const Kampfumgebung& u) {
    Kampf& k = u.kampf;
    const Schlag schlag = schlag_wuerfeln(k.monster.Staerke, u.held.Schild, u.d.zufall);
    if (schlag.trifft) {
        schlag_anwenden(schlag, u.held.HP);
        info_zeigen(u, QString::fromStdString(k.monster.Name) + QStringLiteral(" trifft dich: Schaden ") +
                           zahl(schlag.schaden));
        setzen(*k.TmAction, Trefferbild::MonsterTrifft);
        k.TmAction->starten();
    } else {
        info_zeigen(u, QString::fromStdString(k.monster.Name) + QStringLiteral(" verfehlt dich."));
    }
}

void monster_zug(const Kampfumgebung& u) { monster_angriff(u); }

void flucht(const Kampfumgebung& u) {
    Kampf& k = u.kampf;
    if (plattform::wuerfeln(u.d.zufall) <= 5) {
        Play_Sound(u, formate::Kampfklang::Flucht);
        info_zeigen(u, QStringLiteral("Flucht gelungen"));
        setzen(*k.TmVerzoegerung, Kampfzug::Schliessen);
    } else {
        info_zeigen(u, QStringLiteral("Flucht misslungen"));
        setzen(*k.TmVerzoegerung, Kampfzug::Monster);
    }
    k.TmVerzoegerung->starten();
}

void kampftasten(const Kampfumgebung& u, int taste) {
    Kampf& k = u.kampf;
    // A key held from the walk does nothing until it is pressed again: the
    // window's rule for held keys (tasten_gesichert) drops its repeats.
    if (k.TmVerzoegerung->aktiv()) return;
    using B = Kampfbefehl;
    // Moves the mark from `von` to `nach` when `von` is the marked one.
    auto weiter = [&k](B von, B nach) {
        if (k.markiert == von) markieren(k, nach);
    };
    switch (taste) {
    case TASTE_NUM2:
        weiter(B::Kampf, B::Magie);
        weiter(B::Items, B::Flucht);
        weiter(B::Feuer, B::Wasser);
        break;
    case TASTE_NUM8:
        weiter(B::Magie, B::Kampf);
        weiter(B::Flucht, B::Items);
        weiter(B::Wasser, B::Feuer);
        break;
    case TASTE_NUM6:
        weiter(B::Kampf, B::Items);
        weiter(B::Magie, B::Flucht);
        break;
    case TASTE_NUM4:
        weiter(B::Items, B::Kampf);
        weiter(B::Flucht, B::Magie);
        if (k.markiert == B::Feuer || k.markiert == B::Wasser) {
            markieren(k, B::Magie);
            k.Label_Items->show();
            k.Label_Flucht->show();
            k.Label_Feuer->hide();
            k.Label_Wasser->hide();
        }
        break;
    case TASTE_NUM5:
    case TASTE_ENTER:
        if (k.markiert == B::Kampf) {
            markieren(k, B::Keiner);
            held_angriff(u);
            werte_anzeigen(u);
            setzen(*k.TmVerzoegerung, kampfende_pruefen(u) != 0 ? Kampfzug::Schliessen : Kampfzug::Monster);
            k.TmVerzoegerung->starten();
        } else if (k.markiert == B::Magie) {
            k.Label_Items->hide();
            k.Label_Flucht->hide();
            k.Label_Feuer->show();
            k.Label_Wasser->show();
            markieren(k, B::Feuer);
        } else if (k.markiert == B::Flucht) {
            markieren(k, B::Keiner);
            flucht(u);
        } else if (k.markiert == B::Feuer || k.markiert == B::Wasser) {
            hinweis_zeigen(u, QStringLiteral("Diesen Zauber beherrschst du noch nicht."));
        } else if (k.markiert == B::Items) {
            hinweis_zeigen(u, QStringLiteral("Du trägst nichts bei dir."));
        }
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- sounds

void Play_Sound(const Kampfumgebung& u, int nummer) {
    // The die is cast for every event, also for one that has a single sound or none.
    const int wurf = plattform::wuerfeln(u.d.zufall);
    const std::string_view name = formate::kampfklang(nummer, wurf);
    if (name.empty()) return;
    const std::string pfad = formate::klang_pfad(name);
    // A missing file is handed on as it is: the device reports it and the walk of its commands goes on.
    u.klang.Dateiname = u.d.pfad(pfad).value_or(u.d.spielordner / "SOUND" / std::string(name));
    u.kampf.Soundstatus = 1;
    u.klang.befehl("Open");
}

}  // namespace spiel
