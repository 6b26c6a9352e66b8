#include "musicdb/tonarchiv.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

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

const QString TITEL_TEXT = QStringLiteral("Musikdaten Editor");
constexpr int HOECHSTE_LAENGE = 32767;

QString text_aus(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A failure for a message: its number and, where it has them, its words.
QString fehlertext(plattform::Fehler f) {
    const QString worte = QString::fromUtf8(plattform::fehler_beschreibung(f));
    return worte.isEmpty() ? QStringLiteral("Fehlernummer %1").arg(f.nummer())
                           : QStringLiteral("Fehlernummer %1: %2").arg(f.nummer()).arg(worte);
}

bool gleich(const formate::Musikeintrag& a, const formate::Musikeintrag& b) {
    return a.Titel == b.Titel && a.Aus == b.Aus && a.Laenge == b.Laenge;
}

// The question before a database that could not be read is written over.
QString ueberschreiben_frage(const Tonarchiv& t) {
    return QStringLiteral("Musik\\musikdaten.dtb konnte beim Öffnen nicht gelesen werden (%1). Die geänderten "
                          "Einträge in der Datei mit den angezeigten Werten überschreiben?")
        .arg(fehlertext(t.lesefehler));
}

QString speicherfrage(const Tonarchiv& t) {
    return t.lesefehler ? ueberschreiben_frage(t) : QStringLiteral("Änderungen an der Musikdatenbank speichern?");
}

void titel_zeigen(Tonarchiv& t) { t.fenster->setWindowTitle(TITEL_TEXT + (geaendert(t) ? QStringLiteral(" *") : QString())); }

// Row r (0 to 18) of the table as the records hold it.
void zeile_zeigen(Tonarchiv& t, int r) {
    const formate::Musikeintrag& e = t.eintraege[static_cast<std::size_t>(r)];
    t.tabelle->item(r, TITEL)->setText(text_aus(e.Titel));
    t.tabelle->item(r, AUS)->setText(text_aus(e.Aus));
    QTableWidgetItem* l = t.tabelle->item(r, LAENGE);
    l->setText(laenge_als_text(e.Laenge));
    l->setToolTip(e.Laenge < 0 ? QStringLiteral("In der Datei steht %1; die Musikbox zeigt 0:00").arg(e.Laenge)
                               : QStringLiteral("%1 Sekunden").arg(e.Laenge));
}

// Writes the edited records in one replacement; with `fragen` a database
// that could not be read is written over only after "Ja".
plattform::Fehler schreiben(Tonarchiv& t) {
    std::vector<int> neu;
    for (int r = 0; r < EINTRAEGE; ++r)
        if (!gleich(t.eintraege[static_cast<std::size_t>(r)], t.gespeichert[static_cast<std::size_t>(r)]))
            neu.push_back(r);
    if (neu.empty()) return {};
    plattform::Fehler f = plattform::FEHLER_PFAD_FEHLT;
    if (t.datei) {
        // The file again, up to the nineteenth record; what follows is copied as it is.
        auto [bytes, lesen] = plattform::datei_anfang_lesen(*t.datei, std::size_t{EINTRAEGE} * formate::MUSIKEINTRAG_BYTES);
        if (lesen == plattform::FEHLER_DATEI_FEHLT) bytes.clear(), lesen = {};
        f = lesen;
        if (!f) {
            // A gap, and the rest of a record cut short, is filled with empty records.
            const auto leer = formate::musikeintrag_zu_bytes(formate::Musikeintrag{});
            const std::size_t bis = static_cast<std::size_t>(neu.back() + 1) * formate::MUSIKEINTRAG_BYTES;
            for (std::size_t i = bytes.size(); i < bis; ++i) bytes.push_back(leer[i % formate::MUSIKEINTRAG_BYTES]);
            for (const int r : neu) {
                const auto b = formate::musikeintrag_zu_bytes(t.eintraege[static_cast<std::size_t>(r)]);
                std::copy(b.begin(), b.end(),
                          bytes.begin() + static_cast<std::ptrdiff_t>(r) * formate::MUSIKEINTRAG_BYTES);
            }
            f = plattform::datei_kopf_ersetzen(*t.datei, bytes);
        }
    }
    if (f) {
        t.meldung(QStringLiteral("Die Einträge konnten nicht in Musik\\musikdaten.dtb gespeichert werden (%1). "
                                 "Nichts wurde geschrieben; die Datei ist unverändert.")
                      .arg(fehlertext(f)),
                  TITEL_TEXT);
        return f;
    }
    // What the file holds now: the texts as the reader gives them back.
    for (const int r : neu) {
        auto& e = t.eintraege[static_cast<std::size_t>(r)];
        e = formate::musikeintrag_aus_bytes(formate::musikeintrag_zu_bytes(e));
        t.gespeichert[static_cast<std::size_t>(r)] = e;
        zeile_zeigen(t, r);
    }
    t.lesefehler = {};
    titel_zeigen(t);
    return {};
}

// The editors of the table: texts of at most 25 characters of the file's
// code, and a length checked when it is taken (a bad one is reported and
// leaves the record as it was).
class Eingabe : public QStyledItemDelegate {
public:
    Eingabe(Tonarchiv& t, QObject* eltern) : QStyledItemDelegate(eltern), t_(t) {}

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        auto* k = new QLineEdit(eltern);
        k->setFrame(false);
        if (i.column() == TITEL || i.column() == AUS) {
            k->setMaxLength(formate::MUSIK_TEXTLAENGE);
            k->setValidator(new oberflaeche::Zeichen1252(k));
        }
        return k;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        static_cast<QLineEdit*>(editor)->setText(i.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        const int r = i.row();
        formate::Musikeintrag& e = t_.eintraege[static_cast<std::size_t>(r)];
        if (i.column() == TITEL) e.Titel = std::string(formate::beidseitig_trimmen(text.toStdString()));
        if (i.column() == AUS) e.Aus = std::string(formate::beidseitig_trimmen(text.toStdString()));
        if (i.column() == LAENGE) {
            // The text as it stood: unchanged, it changes nothing (a negative length of an old file stays).
            if (text == i.data().toString()) return;
            const auto laenge = laenge_aus_text(text);
            if (!laenge) {
                t_.meldung(QStringLiteral("Die Länge muss eine ganze Zahl von 0 bis 32767 (Sekunden) oder Minuten "
                                          "und Sekunden wie 3:20 sein. Die Länge von Eintrag %1 bleibt %2.")
                               .arg(r + 1)
                               .arg(i.data().toString()),
                           TITEL_TEXT);
                return;
            }
            e.Laenge = *laenge;
        }
        zeile_zeigen(t_, r);
        titel_zeigen(t_);
    }

private:
    Tonarchiv& t_;
};

// The window: closing it asks about unsaved changes first.
class Fenster : public oberflaeche::Werkzeugfenster {
public:
    explicit Fenster(Tonarchiv& t)
        : Werkzeugfenster(nullptr, TITEL_TEXT, 9600, 6600,
                          Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
          t_(t) {
        fragen = [&t](const QString& frage) { return t.fragen(frage); };
    }

protected:
    bool ungespeichert() const override {
        offene_eingabe_nehmen();
        return geaendert(t_);
    }
    QString speicherfrage() const override { return tonarchiv::speicherfrage(t_); }
    bool sichern() override { return !schreiben(t_); }

private:
    void offene_eingabe_nehmen() const;
    Tonarchiv& t_;
};

// An editor still open in the table: its text is taken as if Enter was pressed.
void offene_eingabe_nehmen(Tonarchiv& t) {
    if (!t.tabelle) return;
    if (QWidget* w = t.tabelle->indexWidget(t.tabelle->currentIndex())) {
        emit t.eingabe->commitData(w);
        emit t.eingabe->closeEditor(w);
    }
}

void Fenster::offene_eingabe_nehmen() const { tonarchiv::offene_eingabe_nehmen(t_); }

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
                  TITEL_TEXT);
}

}  // namespace

Tonarchiv::Tonarchiv(const Startoptionen& o)
    : programmordner(o.programmordner),
      spielordner(o.programmordner.parent_path().parent_path()),
      fragen(o.fragen),
      meldung(o.meldung) {
    if (!fragen)
        fragen = [this](const QString& frage) { return oberflaeche::frage_stellen(fenster, TITEL_TEXT, frage); };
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

    ta.tabelle = new QTableWidget(EINTRAEGE, 4, f);
    ta.tabelle->setHorizontalHeaderLabels(
        {QStringLiteral("Dateiname"), QStringLiteral("Titel"), QStringLiteral("aus"), QStringLiteral("Länge")});
    ta.tabelle->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    ta.tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    ta.tabelle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ta.tabelle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ta.eingabe = new Eingabe(ta, ta.tabelle);
    ta.tabelle->setItemDelegate(ta.eingabe);
    for (int r = 0; r < EINTRAEGE; ++r) {
        auto* name = new QTableWidgetItem(text_aus(dateiname(r + 1)));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        ta.tabelle->setItem(r, DATEI, name);
        for (const int s : {TITEL, AUS, LAENGE}) ta.tabelle->setItem(r, s, new QTableWidgetItem);
        ta.tabelle->item(r, LAENGE)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Every row and column in view: the table's size follows its font.
    QHeaderView* oben = ta.tabelle->horizontalHeader();
    QHeaderView* seite = ta.tabelle->verticalHeader();
    const QFontMetrics m(schrift);
    const int zeile = m.height() + 8;
    seite->setSectionResizeMode(QHeaderView::Fixed);
    seite->setDefaultSectionSize(zeile);
    // The widest texts: a file name, 25 of the widest letter, the longest length.
    ta.tabelle->resizeColumnToContents(DATEI);
    ta.tabelle->setColumnWidth(DATEI, ta.tabelle->columnWidth(DATEI) + 8);
    for (const int s : {TITEL, AUS}) ta.tabelle->setColumnWidth(s, m.horizontalAdvance(QString(25, QLatin1Char('W'))) + 16);
    ta.tabelle->setColumnWidth(LAENGE, m.horizontalAdvance(QStringLiteral("Länge 546:07")));
    const int rand = 2 * ta.tabelle->frameWidth();
    int breite = rand + seite->sizeHint().width();
    for (int s = 0; s < 4; ++s) breite += ta.tabelle->columnWidth(s);
    const int hoehe = rand + oben->sizeHint().height() + EINTRAEGE * zeile;
    const int abstand = twips_zu_pixel(120);
    ta.tabelle->setGeometry(abstand, abstand, breite, hoehe);

    ta.cm_speichern = new QPushButton(QStringLiteral("Speichern"), f);
    ta.cm_speichern->setToolTip(QStringLiteral("Speichert die geänderten Einträge (Strg+S)"));
    const int knopfbreite = twips_zu_pixel(1455), knopfhoehe = twips_zu_pixel(375);
    ta.cm_speichern->setGeometry(abstand + breite - knopfbreite, 2 * abstand + hoehe, knopfbreite, knopfhoehe);
    f->setFixedSize(2 * abstand + breite, 3 * abstand + hoehe + knopfhoehe);
    QObject::connect(ta.cm_speichern, &QPushButton::clicked, f, [&ta] { (void)speichern(ta); });
    auto* kurz = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), f);
    kurz->setContext(Qt::WindowShortcut);
    QObject::connect(kurz, &QShortcut::activated, f, [&ta] { (void)speichern(ta); });

    datenbank_finden(ta);
    // A save killed before its rename left its temporary file beside the database.
    if (ta.datei) plattform::liegengebliebene_entfernen(ta.datei->parent_path());
    laden(ta);
    ta.tabelle->setCurrentCell(0, TITEL);
    ta.tabelle->setFocus();
    return t;
}

std::string_view dateiname(int nr) { return formate::musikdatei(nr); }

std::optional<std::int16_t> laenge_aus_text(const QString& text) {
    std::string s = text.trimmed().toStdString();
    if (const auto doppelpunkt = s.find(':'); doppelpunkt != std::string::npos) {
        // Minutes, a colon, two digits of seconds below 60.
        const std::string min = s.substr(0, doppelpunkt), sek = s.substr(doppelpunkt + 1);
        const auto ziffern = [](const std::string& z) {
            return !z.empty() && std::all_of(z.begin(), z.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        if (!ziffern(min) || !ziffern(sek) || sek.size() != 2 || min.size() > 5) return {};
        const long long wert = std::stoll(min) * 60 + std::stoll(sek);
        if (std::stoll(sek) >= 60 || wert > HOECHSTE_LAENGE) return {};
        return static_cast<std::int16_t>(wert);
    }
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    // Digits with at most one point or comma; at least one digit; no sign of a negative length.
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
    if (!(wert <= HOECHSTE_LAENGE + 0.5)) return {};
    const long long ganz = formate::runden_gerade(wert);
    if (ganz < 0 || ganz > HOECHSTE_LAENGE) return {};
    return static_cast<std::int16_t>(ganz);
}

QString laenge_als_text(std::int16_t sekunden) {
    const int s = std::max<int>(sekunden, 0);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void laden(Tonarchiv& t) {
    t.lesefehler = {};
    t.gespeichert = {};
    if (t.datei) {
        const auto [bytes, f] =
            plattform::datei_anfang_lesen(*t.datei, std::size_t{EINTRAEGE} * formate::MUSIKEINTRAG_BYTES);
        if (f) {
            t.lesefehler = f;
            t.meldung(QStringLiteral("Musik\\musikdaten.dtb konnte nicht gelesen werden (%1). Die Tabelle ist leer; "
                                     "die Einträge in der Datei werden nur überschrieben, wenn Sie sie ändern und "
                                     "zustimmen.")
                          .arg(fehlertext(f)),
                      TITEL_TEXT);
        } else {
            for (int r = 0; r < EINTRAEGE; ++r)
                t.gespeichert[static_cast<std::size_t>(r)] = formate::musikeintrag_aus_datei(bytes, r + 1).wert;
        }
    }
    t.eintraege = t.gespeichert;
    for (int r = 0; r < EINTRAEGE; ++r) zeile_zeigen(t, r);
    titel_zeigen(t);
}

plattform::Fehler speichern(Tonarchiv& t) {
    offene_eingabe_nehmen(t);
    if (!geaendert(t)) return {};
    if (t.lesefehler && t.fragen(ueberschreiben_frage(t)) != Antwort::Ja) return t.lesefehler;
    return schreiben(t);
}

bool geaendert(const Tonarchiv& t) {
    for (int r = 0; r < EINTRAEGE; ++r)
        if (!gleich(t.eintraege[static_cast<std::size_t>(r)], t.gespeichert[static_cast<std::size_t>(r)])) return true;
    return false;
}

bool aenderungen_klaeren(Tonarchiv& t) {
    offene_eingabe_nehmen(t);
    return !geaendert(t) ||
           oberflaeche::aenderungen_klaeren(t.fragen, speicherfrage(t), [&t] { return !schreiben(t); });
}

}  // namespace tonarchiv
