#include "editor/dialogedit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QWidget>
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

namespace {

const char* const OBJEKTNAME = "DialogEdit";
constexpr double FELD_BREITE = 4935, FELD_HOEHE = 375;
// The labels of the boxes: left of group 1 (ROLLE_1 wide) and inside each
// panel of groups 2 to 4 (ROLLE_2 wide); everything right of group 1 moves by
// ROLLE_1, and right of the panels' boxes by ROLLE_1 + ROLLE_2.
constexpr double ROLLE_1 = 1200, ROLLE_2 = 2160;
constexpr double BREITE = 10395 + ROLLE_1 + ROLLE_2, HOEHE = 3615;  // the face (1920 + 1575) and a margin fit

void platzieren(QWidget* w, double l, double t, double b, double h) {
    w->setGeometry(twips_zu_pixel(l), twips_zu_pixel(t), twips_zu_pixel(b), twips_zu_pixel(h));
}

// The type digit as the window shows it: a character that is not a digit is
// "Infodialog", a digit above 4 the monolog of the most pages, "Monolog_4".
int angezeigter_typ(const formate::Dialog& d) { return std::min(formate::dialogtyp(d), 4); }


// The window; closing it in any way asks first about edits that were not saved.
class Fenster : public oberflaeche::Werkzeugfenster {
public:
    explicit Fenster(Werkzeugzugang& z)
        : Werkzeugfenster(z.besitzer, QStringLiteral("DialogEdit"), BREITE, HOEHE), z_(z) {
        setObjectName(QString::fromLatin1(OBJEKTNAME));
        fragen = [&z](const QString& frage) { return z.fragen(frage); };
    }

    void aufbauen();
    void dialoge_einlesen();
    void personen_auflisten();
    void person_waehlen(int index);
    void dialog_anzeigen(int code);
    void dialog_uebernehmen();
    void gesicht_zeigen(int code);
    void typ_waehlen(int t);
    void gruppe_zeigen(int g);
    void hinweis_zeigen();
    // "Speichern"; false when the file could not be written (which is reported).
    bool speichern();

    Dialogedit m;

protected:
    bool ungespeichert() const override { return m.geaendert; }
    QString speicherfrage() const override {
        return QStringLiteral("Änderungen an den Dialogen von Feld %1 speichern?").arg(z_.dok.level);
    }
    bool sichern() override { return speichern(); }
    // Escape is "Beenden"; a text box passes it on.
    void keyPressEvent(QKeyEvent* ev) override {
        if (ev->key() == Qt::Key_Escape && ev->modifiers() == Qt::NoModifier) {
            ev->accept();
            close();
            return;
        }
        QWidget::keyPressEvent(ev);
    }

private:
    QString dateiname() const {
        if (m.datei) {
            std::error_code ec;
            const fs::path r = fs::relative(*m.datei, z_.spielordner, ec);
            if (!ec && !r.empty()) return QString::fromStdString(r.generic_string());
        }
        QString s = QString::fromStdString(formate::felddatei(z_.dok.level, ".txtd"));
        return s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }

    Werkzeugzugang& z_;
    bool zeigt_ = false;  // the window changes its elements itself: no edit of the user
};

void Fenster::aufbauen() {
    setFont(plattform::schrift(QStringLiteral("MS Sans Serif"), 8.25));
    const QColor grund = palette().color(QPalette::Window);
    const QFont textschrift = plattform::comic(9.75, true);
    auto* pruefer = new oberflaeche::Zeichen1252(this);

    auto box = [&](QWidget* eltern, int gruppe, int zeile, double l, double t) {
        auto* r = new QLabel(eltern);
        platzieren(r, l, t, gruppe == 1 ? ROLLE_1 - 60 : ROLLE_2 - 60, FELD_HOEHE);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m.L_Rolle[static_cast<std::size_t>(gruppe)][static_cast<std::size_t>(zeile)] = r;
        auto* b = new QLineEdit(eltern);
        r->setBuddy(b);
        platzieren(b, l + (gruppe == 1 ? ROLLE_1 : ROLLE_2), t, FELD_BREITE, FELD_HOEHE);
        b->setFont(textschrift);
        b->setValidator(pruefer);
        QObject::connect(b, &QLineEdit::textEdited, this, [this] { m.geaendert = true; });
        m.feld[static_cast<std::size_t>(gruppe)][static_cast<std::size_t>(zeile)] = b;
    };
    for (int i = 1; i <= 4; ++i) box(this, 1, i, 120, 120 + 480.0 * (i - 1));

    for (int g = 1; g <= 3; ++g) {
        auto* p = new oberflaeche::Rahmen(this, grund);
        p->setze(5400 + ROLLE_1, 600 + 480.0 * (g - 1), ROLLE_2 + 4935, 1815);
        for (int i = 1; i <= 4; ++i) box(p, g + 1, i, 0, 480.0 * (i - 1));
        m.Fr_Antw[static_cast<std::size_t>(g)] = p;

        auto* o = new QRadioButton(this);
        platzieren(o, 5160 + ROLLE_1, 720 + 480.0 * (g - 1), 255, 255);
        QObject::connect(o, &QRadioButton::toggled, this, [this, g](bool an) {
            if (an) gruppe_zeigen(g);
        });
        m.OB_Antw[static_cast<std::size_t>(g)] = o;
    }

    m.Fr_Dialogtyp = new oberflaeche::Rahmen(this, grund);
    m.Fr_Dialogtyp->setze(ROLLE_1, 2040, 3375, 1335);
    const struct {
        const char* text;
        double l, t;
    } typen[5] = {{"Infodialog", 120, 0},
                  {"Monolog_1", 120, 480},
                  {"Monolog_2", 120, 960},
                  {"Monolog_3", 1800, 480},
                  {"Monolog_4", 1800, 960}};
    for (int t = 0; t < 5; ++t) {
        auto* o = new QRadioButton(QString::fromUtf8(typen[t].text), m.Fr_Dialogtyp);
        platzieren(o, typen[t].l, typen[t].t, 1575, 285);
        o->setFont(plattform::comic(12));
        QObject::connect(o, &QRadioButton::toggled, this, [this, t](bool an) {
            if (!an) return;
            if (!zeigt_) m.geaendert = true;
            typ_waehlen(t);
        });
        m.OB_Dialogart[static_cast<std::size_t>(t)] = o;
    }

    m.CB_auswahl = new QComboBox(this);
    platzieren(m.CB_auswahl, 5160 + ROLLE_1, 120, 1935 + ROLLE_2, 405);
    m.CB_auswahl->setToolTip(QStringLiteral("Personenauswahl"));
    QObject::connect(m.CB_auswahl, &QComboBox::activated, this, [this](int index) { person_waehlen(index); });

    const QFont knopfschrift = plattform::comic(14.25);
    m.Cm_Speichern = new QPushButton(QStringLiteral("Speichern"), this);
    platzieren(m.Cm_Speichern, 7200 + ROLLE_1 + ROLLE_2, 120, 1575, 390);
    m.Cm_Speichern->setFont(knopfschrift);
    m.Cm_Speichern->setToolTip(QStringLiteral("Speichern des Textes in die Datei"));
    QObject::connect(m.Cm_Speichern, &QPushButton::clicked, this, [this] { (void)speichern(); });
    m.Cm_Ende = new QPushButton(QStringLiteral("Beenden"), this);
    platzieren(m.Cm_Ende, 8880 + ROLLE_1 + ROLLE_2, 120, 1455, 390);
    m.Cm_Ende->setFont(knopfschrift);
    m.Cm_Ende->setToolTip(QStringLiteral("Dialog Editor verlassen"));
    QObject::connect(m.Cm_Ende, &QPushButton::clicked, this, [this] { close(); });

    m.Gesicht = new oberflaeche::Bildelement(this, true);
    m.Gesicht->setze(3480 + ROLLE_1, 1920, 1575, 1575);
    m.Gesicht->setToolTip(QStringLiteral("Gesichtsgrafik"));

    // "Infodialog" at first, with its three group buttons.
    zeigt_ = true;
    m.OB_Dialogart[0]->setChecked(true);
    zeigt_ = false;
}

void Fenster::dialoge_einlesen() {
    m.dialoge = formate::Dialoge{};
    m.lesefehler = {};
    if (!m.datei) return;
    // A missing file gives nine empty records; "Speichern" makes the file.
    const auto gelesen = formate::dialoge_lesen(*m.datei);
    m.dialoge = gelesen.wert;
    if (const plattform::Fehler f = gelesen.fehler) {
        m.dialoge = formate::Dialoge{};
        if (f == plattform::FEHLER_DATEI_FEHLT) return;
        m.lesefehler = f;
        z_.meldung(QStringLiteral("Die Datei %1 konnte nicht gelesen werden (%2). Sie wird erst überschrieben, "
                                  "wenn Sie beim Speichern zustimmen.")
                       .arg(dateiname())
                       .arg(fehlernennung(f)),
                   QStringLiteral("DialogEdit"));
    }
}

void Fenster::personen_auflisten() {
    std::array<bool, formate::PERSONENCODES> da{};
    for (const auto& reihe : m.personenfeld)
        for (const std::uint8_t c : reihe)
            if (c >= 1 && c < formate::PERSONENCODES) da[c] = true;
    m.CB_auswahl->clear();
    for (int c = 1; c < formate::PERSONENCODES; ++c)
        if (da[static_cast<std::size_t>(c)]) m.CB_auswahl->addItem(personenname(c), c);
    if (da[9] || m.CB_auswahl->count() == 0) {
        if (m.CB_auswahl->count() == 0) m.CB_auswahl->addItem(QString(), 0);
        m.CB_auswahl->setItemText(0, QStringLiteral("keine Personen"));
        m.CB_auswahl->setItemData(0, 0);
    }
}

void Fenster::person_waehlen(int index) {
    dialog_uebernehmen();
    m.ItemDataOld = m.CB_auswahl->itemData(index).toInt();
    dialog_anzeigen(m.ItemDataOld);
    gesicht_zeigen(m.ItemDataOld);
}

void Fenster::dialog_anzeigen(int code) {
    if (code < 1 || code > formate::DIALOG_ANZAHL) return;
    const formate::Dialog& d = m.dialoge[static_cast<std::size_t>(code - 1)];
    for (int g = 1; g <= 4; ++g)
        for (int i = 1; i <= 4; ++i) {
            const auto* anfang = d.bytes.data() + formate::dialog_offset(g, i);
            std::string zeile = leerzeichen_entfernen(
                std::string_view(reinterpret_cast<const char*>(anfang), formate::DIALOG_ZEILENLAENGE));
            // A box holds no NUL (an unwritten line shows empty); the blanks before one stay.
            zeile.erase(std::remove(zeile.begin(), zeile.end(), '\0'), zeile.end());
            const std::string utf8 = formate::cp1252_zu_utf8(zeile);
            m.feld[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)]->setText(
                QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        }
    zeigt_ = true;
    m.OB_Dialogart[static_cast<std::size_t>(angezeigter_typ(d))]->setChecked(true);
    zeigt_ = false;
}

void Fenster::dialog_uebernehmen() {
    if (m.ItemDataOld < 1 || m.ItemDataOld > formate::DIALOG_ANZAHL) return;
    formate::Dialog& d = m.dialoge[static_cast<std::size_t>(m.ItemDataOld - 1)];
    for (int g = 1; g <= 4; ++g)
        for (int i = 1; i <= 4; ++i)
            formate::dialog_zeile_setzen(d, g, i,
                                         m.feld[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)]->text().toStdString());
    for (int t = 0; t < 5; ++t)
        if (m.OB_Dialogart[static_cast<std::size_t>(t)]->isChecked()) formate::dialogtyp_setzen(d, t);
}

void Fenster::gesicht_zeigen(int code) {
    // Code 8 has no face, and a face that is missing or cannot be read leaves the picture empty.
    QImage bild;
    const std::string pfad = formate::personengesicht_pfad(code);
    if (!pfad.empty()) bild = oberflaeche::bild_laden(z_.spielordner, pfad).wert;
    m.Gesicht->setze_bild(bild);
}

void Fenster::typ_waehlen(int t) {
    for (int g = 1; g <= 4; ++g)
        for (int i = 1; i <= 4; ++i)
            m.L_Rolle[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)]->setText(rolle(t, g, i));
    for (int g = 1; g <= 3; ++g) {
        m.OB_Antw[static_cast<std::size_t>(g)]->hide();
        m.Fr_Antw[static_cast<std::size_t>(g)]->hide();
    }
    if (t == 1) return;
    const int knoepfe = t == 0 ? 3 : t - 1;
    for (int g = 1; g <= knoepfe; ++g) {
        QRadioButton* o = m.OB_Antw[static_cast<std::size_t>(g)];
        o->setToolTip(t == 0 ? QStringLiteral("Antwort %1").arg(g) : QStringLiteral("Seite %1").arg(g + 1));
        o->show();
    }
    if (m.OB_Antw[1]->isChecked()) gruppe_zeigen(1);
    else m.OB_Antw[1]->setChecked(true);  // shows panel 1
}

void Fenster::gruppe_zeigen(int g) {
    for (int k = 1; k <= 3; ++k) m.Fr_Antw[static_cast<std::size_t>(k)]->setVisible(k == g);
}

void Fenster::hinweis_zeigen() {
    m.Fr_Dialogtyp->hide();
    for (int g = 1; g <= 3; ++g) {
        m.OB_Antw[static_cast<std::size_t>(g)]->hide();
        m.Fr_Antw[static_cast<std::size_t>(g)]->hide();
        m.feld[1][static_cast<std::size_t>(g)]->hide();
    }
    for (QLabel* r : m.L_Rolle[1])
        if (r) r->hide();
    m.Gesicht->hide();
    m.Cm_Speichern->hide();
    m.CB_auswahl->hide();
    QLineEdit* hinweis = m.feld[1][4];
    hinweis->setEnabled(false);
    hinweis->setText(QStringLiteral("Es sind keine Personen auf dem Spielfeld!"));
    hinweis->move(width() / 2 - hinweis->width() / 2, hinweis->y());
}

bool Fenster::speichern() {
    dialog_uebernehmen();
    // Every record is written with the type the window shows for it.
    for (formate::Dialog& d : m.dialoge) formate::dialogtyp_setzen(d, angezeigter_typ(d));
    formate::zeilenenden_setzen(m.dialoge);
    if (!ersetzen_zustimmen(z_.fragen, dateiname(), m.lesefehler)) return false;
    if (!beschaedigt_zustimmen(z_.bestaetigen, z_.schaeden.txtd)) {
        if (z_.status)
            z_.status(QStringLiteral("Feld %1 nicht gespeichert: %2 ist unverändert")
                          .arg(z_.dok.level)
                          .arg(z_.schaeden.txtd.datei));
        return false;
    }
    const plattform::Fehler f =
        m.datei ? formate::dialoge_schreiben(*m.datei, m.dialoge) : plattform::Fehler(plattform::FEHLER_PFAD_FEHLT);
    if (f) {
        z_.meldung(QStringLiteral("Die Datei %1 konnte nicht gespeichert werden (%2). "
                                  "Die Datei ist unverändert.")
                       .arg(dateiname())
                       .arg(fehlernennung(f)),
                   QStringLiteral("DialogEdit"));
        if (z_.status)
            z_.status(QStringLiteral("Feld %1 nicht gespeichert: %2 ist unverändert")
                          .arg(z_.dok.level)
                          .arg(QString::fromStdString(m.datei ? m.datei->filename().string() : std::string())));
        return false;
    }
    m.lesefehler = {};
    m.geaendert = false;
    z_.schaeden.txtd = {};
    // The save is made; the check of the field after it warns of what the dialogs break.
    const std::size_t probleme = z_.pruefen ? z_.pruefen() : 0;
    if (z_.status)
        z_.status(gespeichert_text(z_.dok.level, {QString::fromStdString(m.datei->filename().string())}) +
                  (probleme ? QStringLiteral(" – ") + probleme_text(probleme) : QString()));
    return true;
}

Fenster* fenster_von(const Werkzeugzugang& z) { return dynamic_cast<Fenster*>(werkzeugfenster(z, OBJEKTNAME)); }

}  // namespace

Dialogedit* dialogedit(const Werkzeugzugang& z) {
    Fenster* f = fenster_von(z);
    return f ? &f->m : nullptr;
}

QString personenname(int code) {
    return code >= 1 ? QString::fromStdString(formate::personenbezeichnung(code)) : QString();
}

QString rolle(int typ, int gruppe, int zeile) {
    if (typ < 0 || typ > 4 || gruppe < 1 || gruppe > 4 || zeile < 1 || zeile > 4) return {};
    // The groups a type shows: all four for an "Infodialog", its pages for a monolog.
    if (typ > 0 && gruppe > typ) return {};
    if (zeile > 1 && !(typ == 0 && gruppe == 1)) return QStringLiteral("Zeile %1").arg(zeile);
    if (typ == 0) {
        if (gruppe == 1) return zeile == 1 ? QStringLiteral("Frage") : QStringLiteral("Auswahl %1").arg(zeile - 1);
        return QStringLiteral("Antwort auf Auswahl %1").arg(gruppe - 1);
    }
    return QStringLiteral("Seite %1").arg(gruppe);
}

std::string leerzeichen_entfernen(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

void dialogedit_oeffnen(Werkzeugzugang& z) {
    delete fenster_von(z);  // the one closed before
    auto* f = new Fenster(z);
    Dialogedit& m = f->m;
    m.fenster = f;
    f->setWindowTitle(titel_mit_feld(QStringLiteral("DialogEdit"), z.dok.level));
    f->aufbauen();

    const std::string name = formate::felddatei(z.dok.level, ".txtd");
    m.datei = plattform::pfad_finden(z.spielordner, name);
    if (!m.datei) m.datei = plattform::pfad_zum_schreiben(z.spielordner, name);
    m.personenfeld = z.dok.felddaten[2];

    f->dialoge_einlesen();
    f->personen_auflisten();
    formate::zeilenenden_setzen(m.dialoge);
    for (const auto& gruppe : m.feld)
        for (QLineEdit* b : gruppe)
            if (b) b->setMaxLength(formate::DIALOG_ZEILENLAENGE);
    m.ItemDataOld = m.CB_auswahl->itemData(0).toInt();
    if (m.ItemDataOld != 0) {
        f->dialog_anzeigen(m.ItemDataOld);
        m.CB_auswahl->setCurrentIndex(0);
        f->person_waehlen(0);
    } else {
        f->hinweis_zeigen();
    }

    // Over the middle of the window it belongs to, which it blocks until it closes.
    oberflaeche::ueber_die_mitte(f, z.besitzer);
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
}

}  // namespace editor
