#include "game/shell/beendenfrage.h"

#include <QWidget>

#include "game/field/bewegung.h"
#include "game/kern/tasten.h"
#include "game/shell/spiel.h"

namespace spiel {

namespace {

const QColor WEISS(255, 255, 255);

// Two seconds: long enough to read the slot's number, short enough not to hide the field.
constexpr int GESPEICHERT_MS = 2000;

void markieren(Beendenfrage& b, bool ja) {
    b.ja_markiert = ja;
    b.L_Frage[2]->setze_farbe(ja ? oberflaeche::MARKIERT : WEISS);
    b.L_Frage[3]->setze_farbe(ja ? WEISS : oberflaeche::MARKIERT);
}

// Every timer of the game; the game controllers' and the players' run on.
std::vector<plattform::Zeitgeber*> spieluhren(Spiel& s) {
    return {s.grund.Timer_Pause.get(),     s.feld.Timer_Bewegungsanimation.get(), s.kampf.TmOeffnen.get(),
            s.kampf.TmErscheinen.get(),    s.kampf.TmVerzoegerung.get(),          s.kampf.TmAction.get(),
            s.kampf.TmSchliessen.get(),    s.intro.Timer_Intro.get(),             s.inventar.Timer_Inventar.get(),
            s.beendenfrage.Timer_Gespeichert.get()};
}

void schliessen(Spiel& s) {
    Beendenfrage& b = s.beendenfrage;
    b.Fr_Frage->hide();
    for (plattform::Zeitgeber* z : b.angehalten) z->starten();
    b.angehalten.clear();
    for (plattform::Midispieler* m : b.pausiert) m->spielen();
    b.pausiert.clear();
    // The key guard: the release of '0' must not open the inventory on the field.
    s.grund.Timer_Pause->starten();
    if (b.fokus_vorher) b.fokus_vorher->setFocus();
    b.fokus_vorher = nullptr;
}

Beschriftung* zeile(QWidget* eltern, const QString& text, double oben, const QFont& schrift) {
    auto* l = new Beschriftung(eltern, text, schrift);
    l->setze(240, oben, 7920, 585);
    l->setze_ausrichtung(Beschriftung::Mitte);
    l->setze_transparent(true);
    l->setze_einpassen(true);
    l->setze_farbe(WEISS);
    return l;
}

}  // namespace

void beendenfrage_aufbauen(Spiel& s) {
    Beendenfrage& b = s.beendenfrage;
    const QFont& schrift = s.grund.schrift;
    // The slot screen's colour and white lines; above every screen, in the middle of the game area.
    auto* p = b.Fr_Frage = new Rahmen(s.grund.Hauptfenster, QColor(160, 64, 64));
    p->setze(0, 0, 8400, 2400);
    p->hide();
    b.L_Frage[0] = zeile(p, QStringLiteral("Spiel beenden?"), 240, schrift);
    b.L_Frage[1] = zeile(p, QStringLiteral("Was seit dem letzten Speichern geschah, geht verloren."), 840, schrift);
    for (std::size_t k = 2; k < 4; ++k) {
        auto* l = new Beschriftung(p, k == 2 ? QStringLiteral("Ja") : QStringLiteral("Nein"), schrift);
        l->setze(k == 2 ? 2640 : 5040, 1560, 0, 585);
        l->setze_transparent(true);
        l->setze_breite_folgt_text(true);
        b.L_Frage[k] = l;
    }
    markieren(b, false);

    b.L_Gespeichert = new Beschriftung(feldtafel(s.feld), QString(), schrift);
    b.L_Gespeichert->setze(2400, 240, 7200, 585);
    b.L_Gespeichert->setze_ausrichtung(Beschriftung::Mitte);
    b.L_Gespeichert->setze_transparent(false, QColor(255, 255, 0));
    b.L_Gespeichert->setze_einpassen(true);
    b.L_Gespeichert->hide();
    b.Timer_Gespeichert = std::make_unique<plattform::Zeitgeber>(s.uhr, GESPEICHERT_MS, [&b] {
        b.Timer_Gespeichert->stoppen();
        b.L_Gespeichert->hide();
    });
}

bool beendenfrage_offen(const Spiel& s) { return sichtbar(s.beendenfrage.Fr_Frage); }

void beenden_erbitten(Spiel& s) {
    Beendenfrage& b = s.beendenfrage;
    if (beendenfrage_offen(s)) return;
    if (!b.spiel_laeuft || !b.ungesichert) return programm_beenden(s);
    // The field stops walking (its key's release goes to the question), and
    // the game stands still; "Nein" marked, so a stray key keeps the game.
    laufen_anhalten(s.feld);
    b.angehalten.clear();
    for (plattform::Zeitgeber* z : spieluhren(s)) {
        if (!z->aktiv()) continue;
        b.angehalten.push_back(z);
        z->stoppen();
    }
    // The tunes halt too: the end of the intro's tune would end the intro.
    b.pausiert.clear();
    for (plattform::Midispieler* m : {s.ton.HMusik.get(), s.ton.MusikPiano.get()}) {
        if (m->zustand() != 2) continue;
        b.pausiert.push_back(m);
        m->pausieren();
    }
    const Rahmen* feld = s.feld.Fr_Spiel;
    b.Fr_Frage->setze_ort(feld->Left() + (feld->Width() - b.Fr_Frage->Width()) / 2,
                          feld->Top() + (feld->Height() - b.Fr_Frage->Height()) / 2);
    markieren(b, false);
    b.Fr_Frage->show();
    b.Fr_Frage->raise();
    // The keys go to the window (not to a name box or a slot box) while the question is shown.
    b.fokus_vorher = s.grund.Hauptfenster->focusWidget();
    s.grund.Hauptfenster->setFocus();
}

void beendenfrage_zeichen(Spiel& s, int zeichen) {
    Beendenfrage& b = s.beendenfrage;
    switch (zeichen) {
    case '4': markieren(b, true); break;
    case '6': markieren(b, false); break;
    case '5':
    case TASTE_ENTER:
        schliessen(s);
        if (b.ja_markiert) programm_beenden(s);
        break;
    case '0':
    case TASTE_ESCAPE: schliessen(s); break;
    default: break;
    }
}

void spiel_begonnen(Spiel& s) {
    s.beendenfrage.spiel_laeuft = true;
    s.beendenfrage.ungesichert = false;
}

void fortschritt_merken(Spiel& s) { s.beendenfrage.ungesichert = true; }

void gespeichert_melden(Spiel& s, int n) {
    Beendenfrage& b = s.beendenfrage;
    b.ungesichert = false;
    b.L_Gespeichert->setze_text(QStringLiteral("Gespeichert auf Platz %1").arg(n));
    b.L_Gespeichert->show();
    b.L_Gespeichert->raise();
    b.Timer_Gespeichert->stoppen();
    b.Timer_Gespeichert->starten();
}

}  // namespace spiel
