#include "game/field/spielfeld.h"

#include "formats/fehler.h"
#include "formats/feld.h"
#include "game/shell/spiel.h"

namespace spiel {

std::string felddatei(int n, const char* endung) {
    const std::string zahl = std::to_string(n);
    return "Spielfeld\\" + zahl + "\\feld" + zahl + endung;
}

int spielfeld_einlesen(Spiel& s) {
    const std::string fd = felddatei(s.z.level, ".fd");
    const std::string jpg = felddatei(s.z.level, ".jpg");
    if (!s.datei_da(fd) || !s.datei_da(jpg)) {
        fehler_anzeigen(s, formate::FEHLER_DATEI_FEHLT);
        return 0;
    }
    formate::Felddatei datei;
    if (const int f = formate::feld_lesen(*s.pfad(fd), datei); f != 0) return f;
    Spielfeld& feld = s.feld.feld;
    for (int r = 0; r < formate::FELD_ZEILEN; ++r) {
        for (int c = 0; c < formate::FELD_SPALTEN; ++c) {
            feld.Feldtyp[c][r] = datei.layer[0][r][c];
            feld.Eventtyp[c][r] = datei.layer[1][r][c];
            feld.Personentyp[c][r] = datei.layer[2][r][c];
            feld.Monstergebiet[c][r] = datei.layer[3][r][c];
        }
    }
    feld.Monsterlevel = datei.Monsterlevel;
    s.feld.geladenes_level = s.z.level;
    QImage bild;
    if (const int f = bild_laden(s.spielordner, jpg, bild); f != 0) return f;
    s.el.Spielfeldhintergrund->setze_bild(bild);
    return 0;
}

int feld_betreten(Spiel& s) {
    if (const int f = spielfeld_einlesen(s); f != 0) return f;
    personen_aufstellen(s);
    if (const int f = held_aufstellen(s, s.z.levelwechsel_ueber); f != 0) return f;
    feldmusik_pruefen(s);
    if (s.feld.feld.Monsterlevel != 0) monster_verteilen(s);
    return 0;
}

namespace {

// The last cell in scan order (rows 1 to 24, columns 1 to 33) for which
// `passt` holds; false when there is none.
template <typename F>
bool letzte_zelle(F passt, int& spalte, int& zeile) {
    bool gefunden = false;
    for (int r = 1; r < SPIELFELD_ZEILEN; ++r) {
        for (int c = 1; c < SPIELFELD_SPALTEN; ++c) {
            if (passt(c, r)) {
                spalte = c;
                zeile = r;
                gefunden = true;
            }
        }
    }
    return gefunden;
}

}  // namespace

void personen_aufstellen(Spiel& s) {
    const Spielfeld& feld = s.feld.feld;
    for (int i = 1; i <= 4; ++i) {
        int c = 1, r = 2;  // c - 1 and r - 2 count as 0 when nobody holds i
        letzte_zelle([&](int x, int y) { return feld.Personentyp[x][y] == i; }, c, r);
        Bildelement* bild = s.el.Person[i];
        bild->setze_ort((c - 1) * ZELLE_TWIPS, (r - 2) * ZELLE_TWIPS);
        bild->setVisible(!(c - 1 == 0 && r - 2 == 0));
    }
}

int held_aufstellen(Spiel& s, int ueber) {
    const Spielfeld& feld = s.feld.feld;
    const int vorher_c = s.feld.HeldSpalte;
    const int vorher_r = s.feld.HeldZeile;
    int c = 0, r = 0;
    int zc = 0, zr = 0;
    auto suche_feldtyp = [&](int typ) {
        return letzte_zelle([&](int x, int y) { return feld.Feldtyp[x][y] == typ; }, zc, zr);
    };
    switch (ueber) {
    case 1:
        if (suche_feldtyp(1)) c = zc, r = zr;
        break;
    case 2:
        if (suche_feldtyp(4)) c = vorher_c, r = zr - 2;
        break;
    case 3:
        if (suche_feldtyp(5)) c = zc, r = vorher_r;
        break;
    case 4:
        if (suche_feldtyp(2)) c = vorher_c, r = zr;
        break;
    case 5:
        if (suche_feldtyp(3)) c = zc - 2, r = vorher_r;
        break;
    case 6:
        if (suche_feldtyp(7)) c = zc - 1, r = zr - 1;
        break;
    case 7: {
        const int tuer = s.feld.Tuernummer;
        if (letzte_zelle([&](int x, int y) { return feld.Eventtyp[x][y] == tuer; }, zc, zr)) c = zc, r = zr + 1;
        break;
    }
    default: break;
    }
    s.el.Held->setze_ort((c - 1) * ZELLE_TWIPS, (r - 2) * ZELLE_TWIPS);
    if (ueber == 1) {
        QImage bild;
        const std::string pfad = "grafiken\\personen\\held\\" + s.held.Geschlecht + "\\runter1.ico";
        if (const int f = bild_laden(s.spielordner, pfad, bild); f != 0) return f;
        s.el.Held->setze_bild(bild);
    }
    return 0;
}

int Feldschritt(const Spiel& s) { return s.feld.Tuernummer != 0 ? 10 : 1; }

namespace {

// Reads three cells of the Feldtyp layer; 9 when one lies outside the layer.
int drei_zellen(const Spiel& s, const int (&zellen)[3][2], int (&werte)[3]) {
    for (int i = 0; i < 3; ++i)
        if (const int f = zelle_lesen(s.feld.feld.Feldtyp, zellen[i][0], zellen[i][1], werte[i]); f != 0) return f;
    return 0;
}

// The new field number, or 6 (overflow) outside the range of a field number.
int neues_level(long long wert, std::int16_t& level) {
    if (wert < -32768 || wert > 32767) return formate::FEHLER_UEBERLAUF;
    level = static_cast<std::int16_t>(wert);
    return 0;
}

}  // namespace

void feldwechsel_pruefen(Spiel& s) {
    const int c = s.feld.HeldSpalte;
    const int r = s.feld.HeldZeile;
    s.z.levelwechsel_ueber = 0;
    letztes_gutes_feld(s) = std::to_string(s.z.level);

    struct Ausgang {
        int typ;
        int zellen[3][2];
        int schritt;  // times Feldschritt
        int ueber;
    };
    const Ausgang ausgaenge[4] = {
        {2, {{c, r + 1}, {c, r}, {c, r - 1}}, -10, 2},
        {3, {{c - 1, r}, {c, r}, {c + 1, r}}, 1, 3},
        {4, {{c, r - 1}, {c, r}, {c, r + 1}}, 10, 4},
        {5, {{c + 1, r}, {c, r}, {c - 1, r}}, -1, 5},
    };
    for (const Ausgang& a : ausgaenge) {
        int werte[3] = {0, 0, 0};
        if (const int f = drei_zellen(s, a.zellen, werte); f != 0) return fehler_anzeigen(s, f);
        if (werte[0] == a.typ && werte[1] == a.typ && werte[2] == a.typ) {
            if (const int f = neues_level(static_cast<long long>(s.z.level) + a.schritt * Feldschritt(s), s.z.level);
                f != 0)
                return fehler_anzeigen(s, f);
            s.z.levelwechsel_ueber = static_cast<std::int16_t>(a.ueber);
            if (const int f = feld_betreten(s); f != 0) return fehler_anzeigen(s, f);
        }
    }
}

void tuer_pruefen(Spiel& s) {
    const int c = s.feld.HeldSpalte;
    const int r = s.feld.HeldZeile;
    int typ = 0;
    if (const int f = zelle_lesen(s.feld.feld.Feldtyp, c, r, typ); f != 0) return fehler_anzeigen(s, f);
    if (typ == 6) {
        int tuer = 0;
        if (const int f = zelle_lesen(s.feld.feld.Eventtyp, c, r, tuer); f != 0) return fehler_anzeigen(s, f);
        s.feld.Tuernummer = static_cast<std::int16_t>(tuer);
        if (const int f = neues_level(static_cast<long long>(s.z.level) * 10 + tuer, s.z.level); f != 0)
            return fehler_anzeigen(s, f);
        s.z.levelwechsel_ueber = 6;
        if (const int f = feld_betreten(s); f != 0) return fehler_anzeigen(s, f);
    } else if (typ == 7) {
        const int l = s.z.level;
        s.z.level = static_cast<std::int16_t>(l >= 0 ? l / 10 : -((-l + 9) / 10));
        s.z.levelwechsel_ueber = 7;
        if (const int f = feld_betreten(s); f != 0) return fehler_anzeigen(s, f);
        s.feld.Tuernummer = 0;
    }
}

}  // namespace spiel
