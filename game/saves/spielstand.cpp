#include "game/saves/spielstand.h"

#include <system_error>

#include "formats/text.h"
#include "formats/welt.h"
#include "game/kern/tasten.h"
#include "basis/aufraeumen.h"
#include "basis/dateien.h"
#include "basis/pfade.h"

namespace spiel {

namespace {

const QColor GRUEN(0, 255, 0), GELB(255, 255, 0), SCHWARZ(0, 0, 0), WEISS(255, 255, 255);

Beschriftung* label(QWidget* eltern, const QString& text, double l, double t, double b, double h, const QFont& f) {
    auto* x = new Beschriftung(eltern, text, f);
    x->setze(l, t, b, h);
    x->setze_ausrichtung(Beschriftung::Mitte);
    x->setze_transparent(true);
    x->setze_einpassen(true);
    return x;
}

bool frage_gezeigt(const Spielstaende& st) { return sichtbar(st.L_Save_Frage[2]); }
bool ja_markiert(const Spielstaende& st) { return st.antwort == Antwort::Ja; }

void ja_nein(Spielstaende& st, bool ja) {
    st.antwort = ja ? Antwort::Ja : Antwort::Nein;
    st.L_Save_Frage[2]->setze_farbe(ja ? oberflaeche::MARKIERT_HELL : WEISS);
    st.L_Save_Frage[3]->setze_farbe(ja ? WEISS : oberflaeche::MARKIERT_HELL);
}

bool im_lademodus(const Spielstaende& st) { return spielstandmodus(st) == Spielstandmodus::Laden; }

void faerben(Spielstaende& st, int n, bool gewaehlt) {
    const auto i = static_cast<std::size_t>(n);
    st.PB_Spielstand[i]->setze_hintergrund(gewaehlt ? GRUEN : GELB);
    for (Beschriftung* l : {st.L_Save_Titel[i], st.L_Save_HName[i], st.L_Save_HStatus[i]})
        l->setze_farbe(gewaehlt ? oberflaeche::MARKIERT : SCHWARZ);
}

// Chooses slot n and draws the four boxes from the choice.
void waehlen(Spielstaende& st, int n) {
    st.gewaehlt = n;
    for (int i = 1; i <= 4; ++i) faerben(st, i, i == n);
}

// Whether saving into slot n writes over a file that could not be read.
bool unlesbar_ueberschreiben(const Spielstaende& st, int n) {
    return !im_lademodus(st) && st.Lesefehler[static_cast<std::size_t>(n)];
}

// The heading and the question about slot n.
void fragetext_setzen(Spielstaende& st, int n) {
    const bool laden = im_lademodus(st);
    st.L_Save_Frage[0]->setze_text(laden ? QStringLiteral("Von wo soll geladen werden?")
                                         : QStringLiteral("Wo soll gespeichert werden?"));
    st.L_Save_Frage[1]->setze_text(
        laden ? QStringLiteral("Soll wirklich von hier geladen werden?")
        : unlesbar_ueberschreiben(st, n)
            ? QStringLiteral("Spielstand %1 ist nicht lesbar (Fehlernummer %2). Trotzdem hier speichern?")
                  .arg(n)
                  .arg(st.Lesefehler[static_cast<std::size_t>(n)].nummer())
            : QStringLiteral("Soll wirklich hier gespeichert werden?"));
}

// Only the message in the question's place, without "Ja" and "Nein": the slots can be chosen again.
void hinweis_zeigen(Spielstaende& st, const QString& text) {
    for (std::size_t k = 2; k < 4; ++k) st.L_Save_Frage[k]->hide();
    st.L_Save_Frage[1]->setze_text(text);
    st.L_Save_Frage[1]->show();
}

// The question about slot n, "Ja" marked, or "Nein" before a file that
// could not be read is written over.
void frage_zeigen(Spielstaende& st, int n) {
    fragetext_setzen(st, n);
    for (std::size_t k = 1; k < 4; ++k) st.L_Save_Frage[k]->show();
    ja_nein(st, !unlesbar_ueberschreiben(st, n));
}

void zum_feld(Dienste& d) { d.wechseln(Fenster::Spielfeld); }

// The file of slot n to read: the user's own, else the game folder's.
std::optional<std::filesystem::path> slotdatei_zum_lesen(const Spielstaende& st, const Dienste& d, int n) {
    return formate::spielstanddatei_finden(d.spielordner, st.ordner, n);
}

// Where slot n is written: the game folder, or the user's folder, made when needed.
std::optional<std::filesystem::path> slotdatei_zum_schreiben(const Spielstaende& st, const Dienste& d, int n) {
    if (st.ordner.empty()) return plattform::pfad_zum_schreiben(d.spielordner, spielstanddatei(n));
    std::error_code ec;
    std::filesystem::create_directories(st.ordner, ec);  // a failure shows when the file is written
    return plattform::pfad_zum_schreiben(st.ordner, spielstanddatei(n));
}

// Reads slot n's file; a missing one reads as an empty slot, with no
// failure, and is created empty (where the folder can be written to). A file
// that cannot be read reads as an empty slot with the failure saying why; it
// is never written here.
plattform::Ergebnis<formate::Spielstand> slot_lesen(const Spielstaende& st, const Dienste& d, int n) {
    if (const auto datei = slotdatei_zum_lesen(st, d, n)) {
        auto gelesen = formate::spielstand_lesen(*datei);
        if (gelesen.fehler == plattform::FEHLER_DATEI_FEHLT) gelesen.fehler = {};
        return gelesen;
    }
    std::error_code ec;
    if (const auto neu = slotdatei_zum_schreiben(st, d, n);
        neu && std::filesystem::symlink_status(*neu, ec).type() == std::filesystem::file_type::not_found)
        (void)plattform::datei_ersetzen(*neu, {});
    return {};
}

// Shows slot n's box: the game in it, or that it cannot be read and why.
void slot_zeigen(Spielstaende& st, const Dienste& d, int n) {
    const auto i = static_cast<std::size_t>(n);
    const formate::Spielstand& slot = st.Spielstaende[i];
    QImage bild;
    if (const plattform::Fehler f = st.Lesefehler[i]) {
        st.L_Save_HName[i]->setze_text(QStringLiteral("nicht lesbar (Fehlernummer %1)").arg(f.nummer()));
        st.L_Save_HStatus[i]->setze_text(QString::fromUtf8(plattform::fehler_beschreibung(f)));
        st.L_Save_HStatus[i]->show();
        st.Bild_Save_Level[i]->setze_bild(bild);
        return;
    }
    // A slot without a field holds no game: its zero numbers would read as a hero without life.
    if (slot.Feld <= 0) {
        st.L_Save_HName[i]->setze_text(QStringLiteral("leer"));
        st.L_Save_HStatus[i]->hide();  // no numbers to show
        st.Bild_Save_Level[i]->setze_bild(bild);
        return;
    }
    st.L_Save_HStatus[i]->show();
    st.L_Save_HName[i]->setze_text(QString::fromStdString(slot.Name));
    // A field picture that cannot be loaded leaves the box without one; the screen shows no notice.
    if (slot.Feld > 0) bild = d.bild_laden(formate::felddatei(slot.Feld, ".jpg")).wert;
    st.Bild_Save_Level[i]->setze_bild(bild);
    st.L_Save_HStatus[i]->setze_text(
        QStringLiteral("%1/%2 HP %3/%4 MP").arg(slot.HP).arg(slot.HPmax).arg(slot.MP).arg(slot.MPmax));
}

}  // namespace

void spielstaende_verlassen(const Spielstaende& st, Dienste& d) {
    d.wechseln(st.fenster_vorher == Fenster::Inventar ? Fenster::Inventar : Fenster::Titelmenue);
}

void spielstandbilder_freigeben(Spielstaende& st) {
    for (int n = 1; n <= 4; ++n) st.Bild_Save_Level[static_cast<std::size_t>(n)]->setze_bild(QImage());
}

Spielstandmodus spielstandmodus(const Spielstaende& st) { return st.modus; }

int gewaehlter_spielstand(const Spielstaende& st) { return st.gewaehlt; }

void spielstand_aufbauen(Spielstaende& st, Dienste& d, const std::function<Tastenziele(int n)>& kastenziele) {
    // A save killed before its rename left its temporary file where the slots are written.
    plattform::liegengebliebene_entfernen(st.ordner.empty() ? d.spielordner : st.ordner);
    Rahmen* p = st.Fr_Spielstand = bildschirm_anlegen(d, QColor(255, 128, 128));
    st.Bild_Spielstand = new Bildelement(p, true);
    const QFont& schrift = d.grund.schrift;
    const double orte[5][2] = {{0, 0}, {360, 1440}, {6120, 1440}, {360, 4320}, {6120, 4320}};
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n);
        auto* box = new Kasten(p, n == st.gewaehlt ? GRUEN : GELB);
        box->setze(orte[n][0], orte[n][1], 5535, 2655);
        tasten_umleiten(box, kastenziele(n));
        st.PB_Spielstand[i] = box;
        // At the box's top edge: above it (at -120 twips) the box would cut the tops of the letters.
        st.L_Save_Titel[i] = label(box, QStringLiteral("Spielstand %1").arg(n), 120, 0, 5295, 615, schrift);
        st.L_Save_HName[i] = label(box, QStringLiteral("Held:"), 120, 360, 5175, 495, schrift);
        st.Bild_Save_Level[i] = new Bildelement(box, true);
        st.Bild_Save_Level[i]->setze(1800, 840, 1725, 1320);
        // Below the picture (to 2160), at the box's bottom edge: over the picture's edge it would not read.
        st.L_Save_HStatus[i] = label(box, QString(), 120, 2160, 5175, 495, schrift);
        faerben(st, n, n == st.gewaehlt);
    }
    st.L_Save_Frage[0] = label(p, QString(), 240, 240, 11415, 585, schrift);
    st.L_Save_Frage[1] = label(p, QString(), 240, 7440, 11415, 585, schrift);
    for (std::size_t k = 2; k < 4; ++k) {
        auto* l = new Beschriftung(p, k == 2 ? QStringLiteral("Ja") : QStringLiteral("Nein"), schrift);
        l->setze(k == 2 ? 4320 : 7080, 8160, 0, 585);
        l->setze_transparent(true);
        l->setze_breite_folgt_text(true);
        st.L_Save_Frage[k] = l;
    }
    for (Beschriftung* l : st.L_Save_Frage) l->setze_farbe(WEISS);
}

void spielstaende_zeigen(Spielstaende& st, Dienste& d, Spielstandmodus modus) {
    // Shown again (an empty slot chosen to load): still from where it was first shown.
    if (d.fenster() != Fenster::Spielstand) st.fenster_vorher = d.fenster();
    st.modus = modus;
    fragetext_setzen(st, gewaehlter_spielstand(st));
    for (std::size_t k = 1; k < 4; ++k) st.L_Save_Frage[k]->hide();
    d.wechseln(Fenster::Spielstand);
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const auto [slot, fehler] = slot_lesen(st, d, n);
        st.Spielstaende[i] = slot;
        st.Lesefehler[i] = fehler;
        slot_zeigen(st, d, n);
    }
}

int tasten_spielstand(Spielstaende& st, const Held& held, const Feldmodul& feld, Dienste& d, std::int16_t level,
                      int zeichen) {
    if (zeichen == TASTE_ENTER) zeichen = '5';  // Enter confirms as 5 does
    int laden = 0;
    const int n = gewaehlter_spielstand(st);
    int ziel = n;
    if (!frage_gezeigt(st)) {
        switch (zeichen) {
        case '2': if (n <= 2) ziel = n + 2; break;
        case '8': if (n >= 3) ziel = n - 2; break;
        case '4': if (n == 2 || n == 4) ziel = n - 1; break;
        case '6': if (n == 1 || n == 3) ziel = n + 1; break;
        case '5': frage_zeigen(st, n); break;
        case '0': spielstaende_verlassen(st, d); break;
        default: break;
        }
    } else {
        switch (zeichen) {
        case '4': ja_nein(st, true); break;
        case '6': ja_nein(st, false); break;
        case '5':
            if (ja_markiert(st)) {
                if (im_lademodus(st)) laden = n;
                else spielstand_speichern(st, held, feld, d, level, n);
            } else {
                for (std::size_t k = 1; k < 4; ++k) st.L_Save_Frage[k]->hide();
            }
            break;
        case '0': spielstaende_verlassen(st, d); break;
        default: break;
        }
    }
    waehlen(st, ziel);
    return laden;
}

bool spielstand_speichern(Spielstaende& st, const Held& h, const Feldmodul& feld, Dienste& d, std::int16_t level,
                          int n) {
    formate::Spielstand slot;
    slot.Name = h.Name;
    slot.Geschlecht = h.Geschlecht == "W" ? 'W' : 'M';
    slot.Staerke = h.Staerke;
    slot.Schild = h.Schild;
    slot.HP = h.HP;
    slot.MP = h.MP;
    slot.HPmax = h.HPmax;
    slot.MPmax = h.MPmax;
    slot.Reserve1 = h.Reserve1;
    slot.Reserve2 = h.Reserve2;
    slot.Feld = level;
    slot.Oben = static_cast<std::int16_t>(formate::runden_gerade(heldort(feld).y()));
    slot.Links = static_cast<std::int16_t>(formate::runden_gerade(heldort(feld).x()));
    const auto i = static_cast<std::size_t>(n);
    const auto datei = slotdatei_zum_schreiben(st, d, n);
    if (datei && !st.Lesefehler[i]) {
        // A file that became unreadable since the slots were shown is not
        // written over unasked: the slot shows it now, and the question asks.
        if (auto f = formate::spielstand_lesen(*datei).fehler; f && f != plattform::FEHLER_DATEI_FEHLT) {
            st.Spielstaende[i] = {};
            st.Lesefehler[i] = f;
            slot_zeigen(st, d, n);
            frage_zeigen(st, n);
            return false;
        }
    }
    // The whole file is replaced at once: a crash leaves the old game or the new one.
    plattform::Fehler f = plattform::FEHLER_PFAD_FEHLT;
    if (datei) f = formate::spielstand_schreiben(*datei, slot);
    if (f) {
        // Not done: the old file stays, the screen stays, and says why. The
        // field is not reloaded, so the game to be saved is still there.
        hinweis_zeigen(st, QStringLiteral("Speichern fehlgeschlagen! Fehlernummer: ") + QString::number(f.nummer()));
        return false;
    }
    st.Spielstaende[i] = slot;
    st.Lesefehler[i] = {};
    zum_feld(d);
    if (st.gespeichert) st.gespeichert(n);
    return true;
}

std::optional<formate::Spielstand> spielstand_zum_laden(Spielstaende& st, Dienste&, int n) {
    const formate::Spielstand slot = st.Spielstaende[static_cast<std::size_t>(n)];
    if (const plattform::Fehler f = st.Lesefehler[static_cast<std::size_t>(n)]) {
        hinweis_zeigen(st, QStringLiteral("Spielstand %1 ist nicht lesbar (Fehlernummer %2) und kann nicht geladen werden.")
                               .arg(n)
                               .arg(f.nummer()));
        return std::nullopt;
    }
    if (slot.Feld <= 0) {
        hinweis_zeigen(st, QStringLiteral("Dieser Platz ist leer."));
        return std::nullopt;
    }
    return slot;
}

void held_aus_spielstand(Held& h, const formate::Spielstand& slot) {
    h.Name = slot.Name;
    // Built as a string: assigning the literal trips GCC 12's -Wrestrict here.
    h.Geschlecht = std::string(1, slot.Geschlecht == 'W' ? 'W' : 'M');  // any other byte: the hero's pictures
    h.Staerke = slot.Staerke;
    h.Schild = slot.Schild;
    h.HP = slot.HP;
    h.MP = slot.MP;
    h.HPmax = slot.HPmax;
    h.MPmax = slot.MPmax;
    h.Reserve1 = slot.Reserve1;
    h.Reserve2 = slot.Reserve2;
}

}  // namespace spiel
