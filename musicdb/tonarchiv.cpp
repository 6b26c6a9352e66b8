#include "musicdb/tonarchiv.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QWidget>
#include <charconv>
#include <string>
#include <vector>

#include "formats/musikdb.h"
#include "formats/text.h"
#include "formats/welt.h"
#include "oberflaeche/eingabe.h"
#include "oberflaeche/elemente.h"
#include "oberflaeche/werkzeugfenster.h"
#include "basis/aufraeumen.h"
#include "basis/dateien.h"
#include "basis/pfade.h"
#include "platform/schrift/schrift.h"

namespace tonarchiv {

using oberflaeche::twips_zu_pixel;

namespace {

const QString TITEL = QStringLiteral("Musikdaten Editor");
enum Feld { NUMMER = 0, DATEINAME = 1, TITEL_FELD = 2, AUS = 3, LAENGE = 4 };

void platzieren(QWidget* w, double l, double t, double b, double h) {
    w->setGeometry(twips_zu_pixel(l), twips_zu_pixel(t), twips_zu_pixel(b), twips_zu_pixel(h));
}

QString text_aus(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A failure for a message: its number and, where it has them, its words.
QString fehlertext(plattform::Fehler f) {
    const QString worte = QString::fromUtf8(plattform::fehler_beschreibung(f));
    return worte.isEmpty() ? QStringLiteral("Fehlernummer %1").arg(f.nummer())
                           : QStringLiteral("Fehlernummer %1: %2").arg(f.nummer()).arg(worte);
}

// The question before a record that could not be read is written over.
QString ueberschreiben_frage(const Tonarchiv& t) {
    return QStringLiteral("Eintrag %1 konnte nicht gelesen werden (%2). Den Eintrag in der Datei mit den "
                          "angezeigten Werten überschreiben?")
        .arg(t.nr)
        .arg(fehlertext(t.lesefehler));
}

// Before "vor" or "zurück" leaves the shown record: writes it, but a record
// that could not be read only when it was typed into and the user agrees.
// False when the window stays on the record.
bool weiter_nach_speichern(Tonarchiv& t) {
    const auto schreiben = [&t] { return !speichern(t, t.nr); };
    if (!t.lesefehler) return schreiben();
    if (!geaendert(t)) return true;  // nothing of the user's to keep: the file's record stays
    return oberflaeche::aenderungen_klaeren(t.fragen, ueberschreiben_frage(t), schreiben);
}

// The question before the shown record is left with changes.
QString speicherfrage(const Tonarchiv& t) {
    return t.lesefehler ? ueberschreiben_frage(t) : QStringLiteral("Änderungen an Eintrag %1 speichern?").arg(t.nr);
}

// "Ja" to that question: writes the record and shows it as stored; false when the write failed.
bool sichern(Tonarchiv& t) {
    if (speichern(t, t.nr)) return false;
    laden(t, t.nr);
    return true;
}


// The window: closing it asks about changes of the shown record first.
class Fenster : public oberflaeche::Werkzeugfenster {
public:
    explicit Fenster(Tonarchiv& t)
        : Werkzeugfenster(nullptr, TITEL, 3930, 2535,
                          Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
          t_(t) {
        fragen = [&t](const QString& frage) { return t.fragen(frage); };
    }

protected:
    bool ungespeichert() const override { return geaendert(t_); }
    QString speicherfrage() const override { return tonarchiv::speicherfrage(t_); }
    bool sichern() override { return tonarchiv::sichern(t_); }

private:
    Tonarchiv& t_;
};

void markieren(Tonarchiv& t, bool an) {
    QLineEdit* k = t.Text1[LAENGE];
    QPalette p = k->palette();
    p.setColor(QPalette::Base, an ? oberflaeche::UNGUELTIGE_EINGABE : t.fenster->palette().color(QPalette::Base));
    k->setPalette(p);
    k->setToolTip(an ? QStringLiteral("Eine ganze Zahl von -32768 bis 32767 (Sekunden)") : QString());
}

// Resolves the database inside the game folder; a missing one is created empty.
void datenbank_finden(Tonarchiv& t) {
    t.datei = plattform::pfad_finden(t.spielordner, formate::MUSIKDATENBANK);
    if (t.datei) return;
    plattform::Fehler f = plattform::FEHLER_PFAD_FEHLT;
    if (auto neu = plattform::pfad_zum_schreiben(t.spielordner, formate::MUSIKDATENBANK)) {
        f = plattform::datei_ersetzen(*neu, std::span<const std::uint8_t>{});
        if (!f) t.datei = neu;
    }
    if (f)
        t.meldung(QStringLiteral("Die Musikdatenbank Musik\\musikdaten.dtb konnte nicht angelegt werden "
                                 "(Fehlernummer %1).")
                      .arg(f.nummer()),
                  TITEL);
}

}  // namespace

Tonarchiv::Tonarchiv(const Startoptionen& o)
    : programmordner(o.programmordner),
      spielordner(o.programmordner.parent_path().parent_path()),
      fragen(o.fragen),
      meldung(o.meldung) {
    if (!fragen) fragen = [this](const QString& frage) { return oberflaeche::frage_stellen(fenster, TITEL, frage); };
    if (!meldung)
        meldung = [this](const QString& text, const QString& titel) { QMessageBox::warning(fenster, titel, text); };
}

Tonarchiv::~Tonarchiv() { delete fenster; }

std::unique_ptr<Tonarchiv> tonarchiv_oeffnen(const Startoptionen& o) {
    auto t = std::make_unique<Tonarchiv>(o);
    Tonarchiv& ta = *t;
    auto* f = new Fenster(ta);
    ta.fenster = f;
    const QFont schrift = plattform::schrift(QStringLiteral("MS Sans Serif"), 8.25);
    f->setFont(schrift);

    const char* const namen[5] = {"Dateinummer:", "Dateiname:", "Titel:", "aus:", "Länge:"};
    for (int i = 0; i < 5; ++i) {
        const double oben = 120 + 360.0 * i;
        auto* l = new oberflaeche::Beschriftung(f, QString::fromUtf8(namen[i]), schrift);
        l->setze(i == LAENGE ? 210 : 240, oben + 120, 1155, 255);
        l->setze_einpassen(true);
        ta.Label[static_cast<std::size_t>(i)] = l;
        auto* k = new QLineEdit(f);
        platzieren(k, 1440, oben, 2295, 375);
        k->setMaxLength(formate::MUSIK_TEXTLAENGE);
        if (i == TITEL_FELD || i == AUS) k->setValidator(new oberflaeche::Zeichen1252(k));
        if (i == NUMMER || i == DATEINAME) k->setEnabled(false);
        ta.Text1[static_cast<std::size_t>(i)] = k;
    }
    ta.Text1[NUMMER]->setText(QStringLiteral("1"));
    // The mark goes as soon as the box holds a length that can be stored.
    QObject::connect(ta.Text1[LAENGE], &QLineEdit::textChanged, f, [&ta](const QString& text) {
        if (laenge_markiert(ta) && laenge_aus_text(text)) markieren(ta, false);
    });

    ta.cm_back = new QPushButton(QStringLiteral("zurück"), f);
    platzieren(ta.cm_back, 600, 2100, 855, 375);
    ta.cm_vor = new QPushButton(QStringLiteral("vor"), f);
    platzieren(ta.cm_vor, 1470, 2100, 855, 375);
    QObject::connect(ta.cm_back, &QPushButton::clicked, f, [&ta] { zurueck(ta); });
    QObject::connect(ta.cm_vor, &QPushButton::clicked, f, [&ta] { vor(ta); });
    QWidget::setTabOrder(ta.Text1[TITEL_FELD], ta.Text1[AUS]);
    QWidget::setTabOrder(ta.Text1[AUS], ta.Text1[LAENGE]);
    QWidget::setTabOrder(ta.Text1[LAENGE], ta.cm_vor);
    QWidget::setTabOrder(ta.cm_vor, ta.cm_back);

    datenbank_finden(ta);
    // A save killed before its rename left its temporary file beside the database.
    if (ta.datei) plattform::liegengebliebene_entfernen(ta.datei->parent_path());
    laden(ta, 1);
    ta.Text1[TITEL_FELD]->setFocus();
    return t;
}

std::string_view dateiname(int nr) { return formate::musikdatei(nr); }

std::optional<std::int16_t> laenge_aus_text(const QString& text) {
    std::string s = text.trimmed().toStdString();
    bool negativ = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negativ = s[0] == '-';
        s.erase(0, 1);
    }
    // Digits with at most one point or comma; at least one digit.
    int trenner = 0, ziffern = 0;
    for (char& z : s) {
        if (z >= '0' && z <= '9') {
            ++ziffern;
        } else if (z == '.' || z == ',') {
            z = '.';
            if (++trenner > 1) return {};
        } else {
            return {};
        }
    }
    if (ziffern == 0) return {};
    double wert = 0;
    const auto [ende, ec] = std::from_chars(s.data(), s.data() + s.size(), wert, std::chars_format::fixed);
    if (ec != std::errc() || ende != s.data() + s.size()) return {};
    if (negativ) wert = -wert;
    if (!(wert >= -32768.5 && wert <= 32767.5)) return {};
    const long long ganz = formate::runden_gerade(wert);
    if (ganz < -32768 || ganz > 32767) return {};
    return static_cast<std::int16_t>(ganz);
}

void laden(Tonarchiv& t, int nr) {
    formate::Musikeintrag e;
    t.lesefehler = {};
    if (t.datei) {
        const auto gelesen = formate::musikeintrag_lesen(*t.datei, nr);
        e = gelesen.wert;
        if (auto f = gelesen.fehler) {
            e = {};
            t.lesefehler = f;
            t.meldung(QStringLiteral("Eintrag %1 konnte nicht gelesen werden (%2). Die Felder sind leer; der Eintrag "
                                     "in der Datei wird nur überschrieben, wenn Sie ihn ändern und zustimmen.")
                          .arg(nr)
                          .arg(fehlertext(f)),
                      TITEL);
        }
    }
    t.nr = nr;
    t.Text1[NUMMER]->setText(QString::number(nr));
    t.Text1[DATEINAME]->setText(text_aus(dateiname(nr)));
    t.Text1[TITEL_FELD]->setText(text_aus(e.Titel));
    t.Text1[AUS]->setText(text_aus(e.Aus));
    t.Text1[LAENGE]->setText(QString::number(e.Laenge));
    markieren(t, false);
    for (int i = 0; i < 3; ++i) t.geladen[static_cast<std::size_t>(i)] = t.Text1[static_cast<std::size_t>(TITEL_FELD + i)]->text();
}

plattform::Fehler speichern(Tonarchiv& t, int nr) {
    const auto laenge = laenge_aus_text(t.Text1[LAENGE]->text());
    if (!laenge) {
        markieren(t, true);
        t.meldung(QStringLiteral("Die Länge muss eine ganze Zahl von -32768 bis 32767 (Sekunden) sein. "
                                 "Eintrag %1 wurde nicht gespeichert.")
                      .arg(nr),
                  TITEL);
        t.Text1[LAENGE]->setFocus();
        t.Text1[LAENGE]->selectAll();
        return plattform::FEHLER_UEBERLAUF;
    }
    formate::Musikeintrag e;
    e.Titel = t.Text1[TITEL_FELD]->text().toStdString();
    e.Aus = t.Text1[AUS]->text().toStdString();
    e.Laenge = *laenge;
    plattform::Fehler f = t.datei ? formate::musikeintrag_schreiben(*t.datei, nr, e)
                                  : plattform::Fehler(plattform::FEHLER_PFAD_FEHLT);
    if (f)
        t.meldung(QStringLiteral("Eintrag %1 konnte nicht in Musik\\musikdaten.dtb gespeichert werden (%2). "
                                 "Nichts wurde geschrieben; die Datei ist unverändert.")
                      .arg(nr)
                      .arg(fehlertext(f)),
                  TITEL);
    return f;
}

void vor(Tonarchiv& t) {
    const int n = t.nr;
    if (!weiter_nach_speichern(t)) return;
    laden(t, n < HOECHSTER_EINTRAG ? n + 1 : n);
}

void zurueck(Tonarchiv& t) {
    const int n = t.nr;
    if (n - 1 <= 0) return;
    if (!weiter_nach_speichern(t)) return;
    laden(t, n - 1);
}

bool geaendert(const Tonarchiv& t) {
    for (int i = 0; i < 3; ++i)
        if (t.Text1[static_cast<std::size_t>(TITEL_FELD + i)]->text() != t.geladen[static_cast<std::size_t>(i)]) return true;
    return false;
}

bool aenderungen_klaeren(Tonarchiv& t) {
    return !geaendert(t) || oberflaeche::aenderungen_klaeren(t.fragen, speicherfrage(t), [&t] { return sichern(t); });
}

bool laenge_markiert(const Tonarchiv& t) {
    return t.Text1[LAENGE]->palette().color(QPalette::Base) == oberflaeche::UNGUELTIGE_EINGABE;
}

}  // namespace tonarchiv
