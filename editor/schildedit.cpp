#include "editor/schildedit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

#include "editor/befunde.h"
#include "formats/text.h"
#include "formats/welt.h"
#include "oberflaeche/bild.h"
#include "oberflaeche/eingabe.h"
#include "oberflaeche/elemente.h"
#include "oberflaeche/werkzeugfenster.h"
#include "basis/pfade.h"
#include "platform/schrift/schrift.h"

namespace editor {

namespace fs = std::filesystem;
using oberflaeche::twips_zu_pixel;
using oberflaeche::Textfeld;

namespace {

const char* const OBJEKTNAME = "Schildedit";
const QString TITEL = QStringLiteral("Schild- und Objekt-Text Editor");
constexpr int HOECHSTENS = 25;      // characters of a text line
constexpr int BILDER = 6;           // pickers of an entry
const QColor SCHILDBLAU(0, 0, 255);  // the sign window's own panel, shown for background 6

// The backgrounds 1 to 6 by name: short under the picker, whole as its tip.
constexpr const char* HG_KURZ[BILDER + 1] = {"", "Holz", "Moder", "Granit", "Stein", "Info", "Blau"};
constexpr const char* HG_NAME[BILDER + 1] = {"",           "Holz",       "Holz (vermodert)", "Granit",
                                             "Helles Gestein", "Infoschild", "Blau"};
// The captions' row below the pickers, by which every entry's lines move down.
constexpr double BESCHRIFTUNG = 240;

// Where the entries stand: the panel with the title and the pickers, and below it the three text lines.
struct Eintragsort {
    const char* titel;
    double links, oben, breite;
    double erstes_bild;  // x of the first picker inside the panel
};
constexpr Eintragsort ORTE[formate::SCHILD_EINTRAEGE] = {
    {"Schild 1", 120, 0, 5295, 1800},
    {"Schild 2", 120, 2640 + BESCHRIFTUNG, 5295, 1800},
    {"Schild 3", 120, 2 * (2640 + BESCHRIFTUNG), 5295, 1800},
    {"Heilung", 5640, 0, 5415, 1920},
    {"Objekt", 5640, 2640 + BESCHRIFTUNG, 5415, 1920},
};

void platzieren(QWidget* w, double l, double t, double b, double h) {
    w->setGeometry(twips_zu_pixel(l), twips_zu_pixel(t), twips_zu_pixel(b), twips_zu_pixel(h));
}

// The line number 4b + k + 1 of text line k (0 to 2) of entry b.
constexpr int zeilennummer(int b, int k) { return 4 * b + k + 1; }

// The line the Down (+1) or Up (-1) key goes to from line n: the next number
// that is a line, the same line at either end.
int nachbarzeile(int n, int richtung) {
    int z = n + richtung;
    if (z % 4 == 0) z += richtung;  // 4, 8, 12 and 16 are no lines
    return z >= 1 && z < 4 * formate::SCHILD_EINTRAEGE ? z : n;
}


// The window; every way of closing it asks about unsaved edits first.
class Fenster : public oberflaeche::Werkzeugfenster {
public:
    explicit Fenster(Werkzeugzugang& z) : Werkzeugfenster(z.besitzer, TITEL, 11190, 7815 + 3 * BESCHRIFTUNG), z_(z) {
        setObjectName(QString::fromLatin1(OBJEKTNAME));
        fragen = [&z](const QString& frage) { return z.fragen(frage); };
    }

    // The file of the field: found in any letter case, or where it is to be made.
    std::optional<fs::path> datei() const {
        const std::string name = formate::felddatei(z_.dok.level, ".txts");
        auto p = plattform::pfad_finden(z_.spielordner, name);
        if (!p) p = plattform::pfad_zum_schreiben(z_.spielordner, name);
        return p;
    }
    QString dateiname() const {
        return QString::fromStdString(feldpfad(z_.spielordner, z_.dok.level, ".txts").string());
    }

    // Reads the file, or makes the empty one when there is none. A file of
    // fewer than 20 lines shows what it has: the lines it lacks are empty,
    // a background it lacks is 1. A file that cannot be read is reported and
    // shown empty, and never made or written over on opening.
    void einlesen() {
        s.lesefehler = {};
        const auto p = datei();
        auto [eintraege, gelesen] =
            p ? formate::schilder_lesen(*p)
              : plattform::Ergebnis<std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE>>{
                    {}, plattform::FEHLER_DATEI_FEHLT};
        if (gelesen == plattform::FEHLER_DATEI_FEHLT) {
            eintraege = {};
            const plattform::Fehler f =
                p ? formate::leere_schilddatei_schreiben(*p) : plattform::Fehler(plattform::FEHLER_PFAD_FEHLT);
            if (f)
                z_.meldung(QStringLiteral("Die Datei %1 konnte nicht angelegt werden (%2).")
                               .arg(dateiname())
                               .arg(fehlernennung(f)),
                           TITEL);
        } else if (gelesen && gelesen != plattform::FEHLER_HINTER_DATEIENDE) {
            eintraege = {};
            s.lesefehler = gelesen;
            z_.meldung(QStringLiteral("Die Datei %1 konnte nicht gelesen werden (%2). Sie wird erst überschrieben, "
                                      "wenn Sie beim Speichern zustimmen.")
                           .arg(dateiname())
                           .arg(fehlernennung(gelesen)),
                       TITEL);
        }
        s.gespeichert = eintraege;
        for (int b = 0; b < formate::SCHILD_EINTRAEGE; ++b) {
            const formate::Schildeintrag& eintrag = eintraege[static_cast<std::size_t>(b)];
            for (int k = 0; k < 3; ++k) {
                Textfeld* z = s.Zeile[static_cast<std::size_t>(zeilennummer(b, k))];
                const QString text = QString::fromStdString(eintrag.zeilen[static_cast<std::size_t>(k)]);
                // A longer line of the file is shown whole; it can be shortened, not lengthened.
                z->setMaxLength(std::max<int>(HOECHSTENS, static_cast<int>(text.size())));
                z->setText(text);
            }
            s.hintergrund[static_cast<std::size_t>(b)] = eintrag.hintergrund;
            rahmen_setzen(b);
        }
    }

    // Frames the picker of entry b's background; a number beyond the pickers
    // frames the sixth, whose plain panel is what the game shows for it.
    void rahmen_setzen(int b) {
        const int hg = s.hintergrund[static_cast<std::size_t>(b)];
        const int gewaehlt = hg >= 1 && hg <= BILDER ? hg : BILDER;
        for (int m = 1; m <= BILDER; ++m) s.HG[static_cast<std::size_t>(BILDER * b + m)]->setze_gerahmt(m == gewaehlt);
    }

    void bild_waehlen(int p) {
        const int b = (p - 1) / BILDER;
        s.hintergrund[static_cast<std::size_t>(b)] = (p - 1) % BILDER + 1;
        rahmen_setzen(b);
    }

    // "Speichern": false when the file could not be written (reported).
    bool speichern() {
        const auto eintraege = schildeintraege(s);
        const auto p = datei();
        if (!ersetzen_zustimmen(z_.fragen, dateiname(), s.lesefehler)) return false;
        if (!beschaedigt_zustimmen(z_.bestaetigen, z_.schaeden.txts)) {
            if (z_.status)
                z_.status(QStringLiteral("Feld %1 nicht gespeichert: %2 ist unverändert")
                              .arg(z_.dok.level)
                              .arg(z_.schaeden.txts.datei));
            return false;
        }
        const plattform::Fehler f =
            p ? formate::schilder_schreiben(*p, eintraege) : plattform::Fehler(plattform::FEHLER_PFAD_FEHLT);
        if (f) {
            z_.meldung(QStringLiteral("Die Schildtexte von Feld %1 konnten nicht in %2 gespeichert werden "
                                      "(%3). Die Datei ist unverändert.")
                           .arg(z_.dok.level)
                           .arg(dateiname())
                           .arg(fehlernennung(f)),
                       TITEL);
            if (z_.status)
                z_.status(QStringLiteral("Feld %1 nicht gespeichert: %2 ist unverändert")
                              .arg(z_.dok.level)
                              .arg(QString::fromStdString(p ? p->filename().string() : std::string())));
            return false;
        }
        s.lesefehler = {};
        s.gespeichert = eintraege;
        z_.schaeden.txts = {};
        // The save is made; the check of the field after it warns of what the texts break.
        const std::size_t probleme = z_.pruefen ? z_.pruefen() : 0;
        if (z_.status)
            z_.status(gespeichert_text(z_.dok.level, {QString::fromStdString(p->filename().string())}) +
                      (probleme ? QStringLiteral(" – ") + probleme_text(probleme) : QString()));
        return true;
    }

    // Up and Down move between the lines; Escape is "Beenden".
    bool taste(int n, QKeyEvent* ev) {
        if (ev->modifiers() & ~Qt::KeypadModifier) return false;
        if (ev->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (ev->key() != Qt::Key_Down && ev->key() != Qt::Key_Up) return false;
        const int ziel = nachbarzeile(n, ev->key() == Qt::Key_Down ? 1 : -1);
        if (ziel != n) s.Zeile[static_cast<std::size_t>(ziel)]->fokus_geben();
        return true;
    }

    Schildedit s;

protected:
    bool ungespeichert() const override { return schildedit_geaendert(s); }
    QString speicherfrage() const override {
        return QStringLiteral("Änderungen an den Schildtexten von Feld %1 speichern?").arg(z_.dok.level);
    }
    bool sichern() override { return speichern(); }

private:
    Werkzeugzugang& z_;
};

Fenster* fenster_von(const Werkzeugzugang& z) { return dynamic_cast<Fenster*>(werkzeugfenster(z, OBJEKTNAME)); }

}  // namespace

// ---------------------------------------------------------------- Hintergrundwahl

Hintergrundwahl::Hintergrundwahl(QWidget* eltern)
    : QWidget(eltern), farbe_(eltern->palette().color(QPalette::Window)) {}

void Hintergrundwahl::setze_bild(const QImage& bild) {
    bild_ = bild;
    update();
}

void Hintergrundwahl::setze_farbe(QColor farbe) {
    farbe_ = farbe;
    update();
}

void Hintergrundwahl::setze_gerahmt(bool an) {
    gerahmt_ = an;
    update();
}

void Hintergrundwahl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), farbe_);
    if (!bild_.isNull()) p.drawImage(QPoint(0, 0), bild_);  // cut off at the picker's edges
    if (gerahmt_) {
        // A black line with a white one inside it, seen on dark pictures and on the blue alike.
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::white);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void Hintergrundwahl::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && beim_klick) beim_klick();
    e->accept();
}

// ---------------------------------------------------------------- the window

Schildedit* schildedit(const Werkzeugzugang& z) {
    Fenster* f = fenster_von(z);
    return f ? &f->s : nullptr;
}

std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> schildeintraege(const Schildedit& s) {
    std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> eintraege{};
    for (int b = 0; b < formate::SCHILD_EINTRAEGE; ++b) {
        formate::Schildeintrag& eintrag = eintraege[static_cast<std::size_t>(b)];
        for (int k = 0; k < 3; ++k)
            eintrag.zeilen[static_cast<std::size_t>(k)] =
                s.Zeile[static_cast<std::size_t>(zeilennummer(b, k))]->text().toStdString();
        eintrag.hintergrund = s.hintergrund[static_cast<std::size_t>(b)];
    }
    return eintraege;
}

bool schildedit_geaendert(const Schildedit& s) {
    const auto jetzt = schildeintraege(s);
    for (std::size_t b = 0; b < jetzt.size(); ++b)
        if (jetzt[b].zeilen != s.gespeichert[b].zeilen || jetzt[b].hintergrund != s.gespeichert[b].hintergrund)
            return true;
    return false;
}

int gerahmter_hintergrund(const Schildedit& s, int b) {
    for (int m = 1; m <= BILDER; ++m)
        if (s.HG[static_cast<std::size_t>(BILDER * b + m)]->gerahmt()) return m;
    return 0;
}

void schildedit_oeffnen(Werkzeugzugang& z) {
    delete fenster_von(z);  // the one closed before
    auto* f = new Fenster(z);
    Schildedit& s = f->s;
    s.fenster = f;
    f->setWindowTitle(titel_mit_feld(TITEL, z.dok.level));
    const QFont schrift = plattform::comic(20.25);
    f->setFont(schrift);
    auto* pruefer = new oberflaeche::Zeichen1252(f);
    const QFont beschriftung = plattform::schrift(QStringLiteral("MS Sans Serif"), 8.25);

    // The pictures of the pickers; one that cannot be loaded leaves its picker plain.
    std::array<QImage, BILDER + 1> bilder{};
    // The info sign's picker shows the small info sign, which has the picker's size.
    for (int m = 1; m <= BILDER - 1; ++m)
        bilder[static_cast<std::size_t>(m)] =
            oberflaeche::bild_laden(z.spielordner, m == 5 ? formate::SCHILDBILD_KLEIN
                                                          : formate::SCHILDBILDER[static_cast<std::size_t>(m - 1)])
                .wert;

    for (int b = 0; b < formate::SCHILD_EINTRAEGE; ++b) {
        const Eintragsort& ort = ORTE[b];
        auto* rahmen = new oberflaeche::Rahmen(f, f->palette().color(QPalette::Window));
        rahmen->setze(ort.links, ort.oben, ort.breite, 615 + BESCHRIFTUNG);
        s.Fr_HG[static_cast<std::size_t>(b)] = rahmen;
        auto* titel = new oberflaeche::Beschriftung(rahmen, QString::fromUtf8(ort.titel), schrift);
        titel->setze(120, 60 + BESCHRIFTUNG / 2, ort.erstes_bild - 240, 495);
        titel->setze_transparent(true);
        titel->setze_einpassen(true);
        s.L_Titel[static_cast<std::size_t>(b)] = titel;
        for (int m = 1; m <= BILDER; ++m) {
            const int p = BILDER * b + m;
            auto* w = new Hintergrundwahl(rahmen);
            platzieren(w, ort.erstes_bild + 600.0 * (m - 1), 120, 495, 375);
            if (m == BILDER) w->setze_farbe(SCHILDBLAU);
            else w->setze_bild(bilder[static_cast<std::size_t>(m)]);
            w->beim_klick = [f, p] { f->bild_waehlen(p); };
            w->setToolTip(QStringLiteral("Hintergrund %1: %2").arg(m).arg(QString::fromUtf8(HG_NAME[m])));
            s.HG[static_cast<std::size_t>(p)] = w;
            auto* name = new QLabel(QString::fromUtf8(HG_KURZ[m]), rahmen);
            name->setFont(beschriftung);
            name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            name->setToolTip(w->toolTip());
            // Centred under the picker; the last one kept inside the panel.
            platzieren(name, std::min(ort.erstes_bild + 600.0 * (m - 1) - 30, ort.breite - 555), 510, 555,
                       BESCHRIFTUNG + 90);
            s.L_HG[static_cast<std::size_t>(p)] = name;
        }
        for (int k = 0; k < 3; ++k) {
            const int n = zeilennummer(b, k);
            auto* zeile = new Textfeld(f, QString(), schrift, HOECHSTENS);
            zeile->setze(ort.links, ort.oben + BESCHRIFTUNG + 600.0 * (k + 1), ort.breite, 600);
            zeile->setAlignment(Qt::AlignCenter);
            zeile->setValidator(pruefer);
            zeile->vor_taste = [f, n](QKeyEvent* ev) { return f->taste(n, ev); };
            s.Zeile[static_cast<std::size_t>(n)] = zeile;
        }
    }
    s.Cm_Speichern = new QPushButton(QStringLiteral("Speichern"), f);
    platzieren(s.Cm_Speichern, 5640, 5160 + 2 * BESCHRIFTUNG, 5415, 1095);
    s.Cm_Ende = new QPushButton(QStringLiteral("Beenden"), f);
    platzieren(s.Cm_Ende, 5640, 6480 + 2 * BESCHRIFTUNG, 5415, 1215);
    QObject::connect(s.Cm_Speichern, &QPushButton::clicked, f, [f] { (void)f->speichern(); });
    QObject::connect(s.Cm_Ende, &QPushButton::clicked, f, [f] { f->close(); });
    // Escape wherever the focus is; a text line passes it on as well.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), f);
    QObject::connect(escape, &QShortcut::activated, f, [f] { f->close(); });

    f->einlesen();

    // Centred on the screen, over the window it belongs to, which it blocks until it closes.
    oberflaeche::auf_die_schirmmitte(f);
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    s.Zeile[1]->fokus_geben();
}

}  // namespace editor
