#include "game/menues/inventar.h"

#include "formats/text.h"
#include "game/kern/tasten.h"

namespace spiel {

namespace {

const QColor SCHWARZ(0, 0, 0);

Beschriftung* zeile(Rahmen* eltern, double links, double oben, double breite, const QFont& schrift,
                    const QString& text = {}) {
    auto* l = new Beschriftung(eltern, text, schrift);
    l->setze(links, oben, breite, 615);
    l->setze_ausrichtung(Beschriftung::Mitte);
    l->setze_transparent(true);
    l->setze_einpassen(true);  // a long line is drawn smaller, never cut
    return l;
}

void seite(Inventar& i, std::initializer_list<const char*> zeilen) {
    std::size_t k = 0;
    for (const char* z : zeilen) i.Inv_Zeile[k++]->setze_text(QString::fromUtf8(z));
    for (; k < i.Inv_Zeile.size(); ++k) i.Inv_Zeile[k]->setze_text(QString());
}

void markieren(Inventar& i, Menueeintrag e) {
    i.markiert = e;
    for (std::size_t k = 0; k < i.Inv_Ausw.size(); ++k)
        i.Inv_Ausw[k]->setze_farbe(k == static_cast<std::size_t>(e) ? oberflaeche::MARKIERT : SCHWARZ);
}

}  // namespace

int markierter_eintrag(const Inventar& i) { return static_cast<int>(i.markiert); }

QString spielzeit_text(long long d) {
    return QStringLiteral("%1:%2").arg(d / 60, 2, 10, QChar('0')).arg(d % 60, 2, 10, QChar('0'));
}

void inventar_aufbauen(Inventar& i, Dienste& d, std::function<void()> tick) {
    Rahmen* p = i.Fr_Inventar = bildschirm_anlegen(d, QColor(255, 255, 0));
    i.Bild_Inventar = new Bildelement(p, true);
    const QFont& schrift = d.grund.schrift;
    const char* eintraege[9] = {"Eigenschaften", "Gegenstände", "Magie",         "Tastenerklärung", "Jukebox",
                                "Speichern",     "Laden",       "Spiel Beenden", "Zurück"};
    const double oben[9] = {480, 960, 1440, 2400, 3360, 4320, 4800, 5280, 6240};
    for (std::size_t k = 0; k < 9; ++k) i.Inv_Ausw[k] = zeile(p, 8520, oben[k], 3255, schrift, QString::fromUtf8(eintraege[k]));
    markieren(i, Menueeintrag::Eigenschaften);
    for (std::size_t k = 0; k < 11; ++k) i.Inv_Zeile[k] = zeile(p, 360, 360 + 600.0 * static_cast<double>(k), 7695, schrift);
    const double besch[3] = {7200, 7680, 8160};
    for (std::size_t k = 0; k < 3; ++k) i.Inv_Besch[k] = zeile(p, 480, besch[k], 6975, schrift);
    i.Bild_HeldGesicht = new Bildelement(p, true);
    i.Bild_HeldGesicht->setze(3000, 1560, 2400, 2400);
    i.Inv_L_Spielzeit = zeile(p, 7920, 7320, 3735, schrift, QStringLiteral("Spielzeit:"));
    i.Inv_Spielzeit = zeile(p, 7920, 8040, 3735, schrift, QStringLiteral("Zeit"));
    i.Timer_Inventar = std::make_unique<plattform::Zeitgeber>(d.uhr, 100, std::move(tick));
}

void menue_oeffnen(const Inventarumgebung& u) {
    Inventar& i = u.inventar;
    i.Timer_Inventar->starten();
    u.d.grund.Timer_Pause->starten();
    markieren(i, Menueeintrag::Eigenschaften);
    menueseite_zeigen(u, 0);
    u.d.wechseln(Fenster::Inventar);
}

void menue_schliessen(Dienste& d) { d.wechseln(Fenster::Spielfeld); }

void inventar_verlassen(const Inventarumgebung& u, Fenster nach) {
    if (nach == Fenster::Spielstand) return;
    u.inventar.Timer_Inventar->stoppen();
    u.d.grund.Timer_Pause->starten();
    jukebox_ausblenden(u.jukebox);
    u.musik.Musiknummer = static_cast<std::uint8_t>(jukebox_nummer(u.jukebox));
}

void inventar_uhr_anhalten(Inventar& i) { i.Timer_Inventar->stoppen(); }

void menueseite_zeigen(const Inventarumgebung& u, int p) {
    Inventar& i = u.inventar;
    const Held& h = u.held;
    if (jukebox_gezeigt(u.jukebox)) jukebox_ausblenden(u.jukebox);
    for (Beschriftung* b : i.Inv_Besch) b->setze_text(QString());
    switch (p) {
    case 0: {
        i.Bild_HeldGesicht->setze_bild(h.Gesichtsbild);
        i.Bild_HeldGesicht->show();
        const QString zeilen[11] = {
            QStringLiteral("Name: ") + QString::fromStdString(h.Name),
            QStringLiteral("Geschlecht: ") + (h.Geschlecht == "M" ? QStringLiteral("Männlich") : QStringLiteral("Weiblich")),
            {}, {}, {}, {},
            QStringLiteral("HP:  %1/%2").arg(h.HP).arg(h.HPmax),
            QStringLiteral("MP:  %1/%2").arg(h.MP).arg(h.MPmax),
            {},
            QStringLiteral("Stärke: %1").arg(h.Staerke),
            QStringLiteral("Schild: %1").arg(h.Schild),
        };
        for (std::size_t k = 0; k < 11; ++k) i.Inv_Zeile[k]->setze_text(zeilen[k]);
        break;
    }
    case 1:
        i.Bild_HeldGesicht->hide();
        seite(i, {});
        break;
    case 2: seite(i, {}); break;
    case 3:
        // Every key the game takes, the gamepad's buttons below the page.
        seite(i, {"Ziffernblock oder Ziffernreihe:", "'8' Hoch, '2' Runter,", "'4' Links, '6' Rechts,",
                  "auch mit den Pfeiltasten", "'5' oder Enter = Aktion / Bestätigen /", "Dialog lesen und weiter",
                  "'0' = Dialog verlassen / Inventar", "öffnen und schließen / zurück", "'Esc' = Zum Hauptmenü",
                  "'F11' = Vollbild / Fenster", "'M' = Ton aus / an    'd' = Debugmodus"});
        i.Inv_Besch[0]->setze_text(QStringLiteral("Gamepad: Steuerkreuz oder linker Stick"));
        i.Inv_Besch[1]->setze_text(QStringLiteral("zum Gehen, A = '5', B = '0'"));
        i.Inv_Besch[2]->setze_text(QStringLiteral("Start = 'Esc'"));
        break;
    case 4:
        jukebox_einblenden(u.jukebox, u.d, u.musik.Musiknummer);
        seite(i, {});
        break;
    default: break;
    }
}

bool tasten_menue(const Inventarumgebung& u, int zeichen) {
    if (zeichen == TASTE_ENTER) zeichen = '5';  // Enter confirms as 5 does
    Inventar& i = u.inventar;
    const int m = markierter_eintrag(i);
    auto weiter = [&](int neu) {
        markieren(i, static_cast<Menueeintrag>(neu));
        menueseite_zeigen(u, neu);
    };
    switch (zeichen) {
    case '0':
        if (!u.d.grund.Timer_Pause->aktiv()) menue_schliessen(u.d);
        break;
    case '2':
        if (m <= 7) weiter(m + 1);
        break;
    case '8':
        if (m >= 1) weiter(m - 1);
        break;
    case '4':
    case '6':
        if (i.markiert == Menueeintrag::Jukebox) jukebox_tasten(u.jukebox, u.ton, u.d, zeichen);
        break;
    case '5':
        switch (i.markiert) {
        case Menueeintrag::Jukebox: jukebox_tasten(u.jukebox, u.ton, u.d, zeichen); break;
        case Menueeintrag::Speichern: spielstaende_zeigen(u.spielstaende, u.d, Spielstandmodus::Speichern); break;
        case Menueeintrag::Laden: spielstaende_zeigen(u.spielstaende, u.d, Spielstandmodus::Laden); break;
        case Menueeintrag::Beenden: return true;
        case Menueeintrag::Zurueck: menue_schliessen(u.d); break;
        default: break;
        }
        break;
    default: break;
    }
    return false;
}

void inventar_tick(const Inventarumgebung& u, float startzeit) {
    double vergangen = u.d.uhr.sekunden_seit_mitternacht() - startzeit;
    if (vergangen < 0) vergangen += 86400;  // the play time goes on across midnight
    u.inventar.Inv_Spielzeit->setze_text(spielzeit_text(formate::runden_gerade(vergangen)));
    jukebox_position_zeigen(u.jukebox, u.ton);
}

}  // namespace spiel
