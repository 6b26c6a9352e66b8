#include "game/shell/anzeige.h"

#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <cstdio>

#include "formats/text.h"
#include "game/shell/einstellungen.h"
#include "game/shell/spiel.h"
#include "game/shell/startargumente.h"

namespace spiel {

namespace {

// Two seconds, like the save's notice.
constexpr int MELDUNG_MS = 2000;
// The desktop frames a new window within a moment: looked for every 50 ms for three seconds.
constexpr int RAHMEN_MS = 50;
constexpr int RAHMEN_BLICKE = 60;
constexpr double ZEILE = 585;  // twips of one line of the message

QSize schirm_von(const Spiel& s) {
    if (s.anzeige.schirm) return *s.anzeige.schirm;
    const QScreen* q = s.grund.Hauptfenster->screen();
    return q ? q->geometry().size() : QSize(SPIELFLAECHE_BREITE, SPIELFLAECHE_HOEHE);
}

QRect frei_von(const Spiel& s) {
    if (s.anzeige.frei) return *s.anzeige.frei;
    const QScreen* q = s.grund.Hauptfenster->screen();
    return q ? q->availableGeometry() : QRect(QPoint(0, 0), schirm_von(s));
}

// The game area at the factor of the chosen way of showing, the panels centred in it.
Anzeigeplatz platz_anwenden(Spiel& s) {
    Anzeige& a = s.anzeige;
    QWidget* w = s.grund.Hauptfenster;
    Anzeigeplatz p = anzeigeplatz_waehlen(a.fenster, a.skalierung, schirm_von(s), frei_von(s), a.rahmen);
    if (a.fenster && a.ort) p.innen = fenster_an_ort(p.innen.size(), *a.ort, frei_von(s), a.rahmen);
    const oberflaeche::Darstellung alt = oberflaeche::darstellung(w);
    if (alt.faktor != p.darstellung.faktor || alt.glatt != p.darstellung.glatt)
        oberflaeche::darstellung_aendern(w, p.darstellung);
    s.bildschirm = p.innen.size();
    tafeln_ausrichten(s);
    return p;
}

// The frame's top left corner for the window's place without it.
QPoint rahmenecke(const Anzeige& a, const Anzeigeplatz& p) { return p.innen.topLeft() - QPoint(a.rahmen.left(), a.rahmen.top()); }

// A look for the desktop's frame: when it is there or has changed, the game
// area is fitted anew to the room it leaves; a frame outside the free room
// is moved into it (a frame the player moved inside it stays).
void rahmen_pruefen(Spiel& s) {
    Anzeige& a = s.anzeige;
    QWidget* w = s.grund.Hauptfenster;
    if (++a.rahmen_blicke >= RAHMEN_BLICKE || !a.fenster) a.Timer_Rahmen->stoppen();
    if (!a.fenster || !w->isVisible() || !w->windowHandle()) return;
    const QMargins m = w->windowHandle()->frameMargins();
    if (m == a.rahmen && frei_von(s).contains(w->frameGeometry())) return;
    a.rahmen = m;
    const Anzeigeplatz p = platz_anwenden(s);
    w->setFixedSize(p.innen.size());
    w->move(rahmenecke(a, p));
}

// Keeps a choice; one that cannot be kept is said on stderr and returned for the message line.
QString merken(Spiel& s, const char* name, const QVariant& wert) {
    if (!s.anzeige.einstellungen) return {};
    const plattform::Fehler f = einstellung_merken(*s.anzeige.einstellungen, name, wert);
    if (!f) return {};
    std::fprintf(stderr, "Morvandel: Einstellung nicht gespeichert in %s: %s\n", s.anzeige.einstellungen->c_str(),
                 plattform::fehler_beschreibung(f));
    return QStringLiteral("Nicht gespeichert: ") + QString::fromUtf8(plattform::fehler_beschreibung(f));
}

}  // namespace

plattform::Fehler anzeige_vorbereiten(Startoptionen& o, const Startwahl& wahl, const std::filesystem::path& einstellungen,
                                      QSize schirm, QRect frei, std::string* hinweis) {
    o.fenster = wahl.fenster;
    o.skalierung = wahl.skalierung;
    o.ton_aus = wahl.ton_aus;
    // No file: F11 and M of a test start keep nothing (Anzeige::einstellungen).
    if (wahl.merken) o.einstellungen = einstellungen;
    else o.einstellungen.reset();
    // The frame is not known before the window is shown: measured then (see rahmen_pruefen).
    const Anzeigeplatz p = anzeigeplatz_waehlen(o.fenster, o.skalierung, schirm, frei, QMargins(), hinweis);
    o.darstellung = p.darstellung;
    o.bildschirm = p.innen.size();
    if (!wahl.skalierung_merken) return {};
    return einstellung_merken(einstellungen, EINSTELLUNG_SKALIERUNG,
                              wahl.skalierung ? QVariant(*wahl.skalierung) : QVariant());
}

void anzeige_aufbauen(Spiel& s) {
    Anzeige& a = s.anzeige;
    // Like the save's notice, on whatever screen is shown; clicks go to what lies beneath.
    a.L_Meldung = new Beschriftung(s.grund.Hauptfenster, QString(), s.grund.schrift);
    a.L_Meldung->setze(0, 0, 9600, ZEILE);
    a.L_Meldung->setze_ausrichtung(Beschriftung::Mitte);
    a.L_Meldung->setze_transparent(false, QColor(255, 255, 0));
    a.L_Meldung->setze_einpassen(true);
    a.L_Meldung->setAttribute(Qt::WA_TransparentForMouseEvents);
    a.L_Meldung->hide();
    a.Timer_Meldung = std::make_unique<plattform::Zeitgeber>(s.uhr, MELDUNG_MS, [&a] {
        a.Timer_Meldung->stoppen();
        a.L_Meldung->hide();
    });
    tafeln_ausrichten(s);
}

void tafeln_ausrichten(Spiel& s) {
    QSize schirm = s.bildschirm.value_or(QSize());
    if (!s.bildschirm) {
        const QScreen* screen = s.grund.Hauptfenster->screen();
        schirm = screen ? screen->geometry().size() : QSize(SPIELFLAECHE_BREITE, SPIELFLAECHE_HOEHE);
    }
    Rahmen* spiel = s.feld.Fr_Spiel;
    const QWidget* w = s.grund.Hauptfenster;
    // To a whole twip, halves to the even neighbour.
    const double oben = static_cast<double>(
        formate::runden_gerade((oberflaeche::pixel_zu_twips(w, schirm.height()) - spiel->Height()) / 2.0));
    const double links = static_cast<double>(
        formate::runden_gerade((oberflaeche::pixel_zu_twips(w, schirm.width()) - spiel->Width()) / 2.0));
    // Until the first picture only the field's screen is made (see bildschirme_vervollstaendigen).
    for (Rahmen* r : {s.titelmenue.Fr_Menue, s.titelmenue.Fr_Name, s.intro.Fr_Intro, s.feld.Fr_Spiel,
                      s.inventar.Fr_Inventar, s.spielstaende.Fr_Spielstand, s.notiz.Fr_Fehler})
        if (r) r->setze_ort(links, oben);
    if (Beschriftung* m = s.anzeige.L_Meldung) m->setze_ort(links + (spiel->Width() - m->Width()) / 2, oben + 240);
    if (Rahmen* frage = s.beendenfrage.Fr_Frage)
        frage->setze_ort(links + (spiel->Width() - frage->Width()) / 2, oben + (spiel->Height() - frage->Height()) / 2);
}

bool anzeigetaste(Spiel& s, int taste) {
    if (taste == TASTE_F11) {
        vollbild_umschalten(s);
        return true;
    }
    if (taste == TASTE_M && s.z.fenster() != Fenster::Name) {
        ton_umschalten(s);
        return true;
    }
    return false;
}

void anzeige_zeigen(Spiel& s) {
    Anzeige& a = s.anzeige;
    QWidget* w = s.grund.Hauptfenster;
    QWidget* fokus = w->focusWidget();
    const Anzeigeplatz p = platz_anwenden(s);
    // A window of the desktop with its frame and title; full screen the desktop
    // takes them away. The flags are changed only before the window is first
    // shown: changed later they would make it anew, and the desktop would
    // place it and give it the focus as a new window.
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint) && !w->isVisible()) w->setWindowFlags(Qt::Window);
    if (!a.Timer_Rahmen)
        a.Timer_Rahmen = std::make_unique<plattform::Zeitgeber>(s.uhr, RAHMEN_MS, [&s] { rahmen_pruefen(s); });
    if (a.fenster) {
        w->setFixedSize(p.innen.size());
        w->showNormal();
        w->move(rahmenecke(a, p));
        a.rahmen_blicke = 0;
        a.Timer_Rahmen->starten();
    } else {
        a.Timer_Rahmen->stoppen();
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->resize(p.innen.size());
        w->showFullScreen();
    }
    w->activateWindow();
    if (fokus) fokus->setFocus();
    else w->setFocus();
}

void vollbild_umschalten(Spiel& s) {
    s.anzeige.fenster = !s.anzeige.fenster;
    anzeige_zeigen(s);
    if (const QString f = merken(s, EINSTELLUNG_FENSTER, s.anzeige.fenster); !f.isEmpty()) anzeige_melden(s, f);
}

void ton_umschalten(Spiel& s) {
    const bool aus = !s.ton.medien->stummgeschaltet();
    s.ton.medien->stummschalten(aus);
    QString text = aus ? QStringLiteral("Ton aus") : QStringLiteral("Ton an");
    if (const QString f = merken(s, EINSTELLUNG_TON_AUS, aus); !f.isEmpty()) text += QChar(13) + f;
    anzeige_melden(s, text);
}

void anzeige_melden(Spiel& s, const QString& text) {
    bildschirme_vervollstaendigen(s);
    Anzeige& a = s.anzeige;
    a.L_Meldung->setze_text(text);
    a.L_Meldung->setze_hoehe(ZEILE * (1 + text.count(QChar(13))));
    a.L_Meldung->show();
    a.L_Meldung->raise();
    a.Timer_Meldung->stoppen();
    a.Timer_Meldung->starten();
}

}  // namespace spiel
