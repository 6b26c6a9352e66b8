#include "editor/musikwahl.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "basis/dateien.h"
#include "basis/pfade.h"
#include "formats/musikdb.h"
#include "formats/welt.h"
#include "oberflaeche/elemente.h"
#include "oberflaeche/werkzeugfenster.h"
#include "platform/schrift/schrift.h"

namespace editor {

namespace fs = std::filesystem;
using oberflaeche::twips_zu_pixel;

namespace {

const char* const OBJEKTNAME = "HMusik";

constexpr int MUSIKSTUECKE = static_cast<int>(formate::MUSIKDATEIEN.size());  // tunes 1 to 19

void platzieren(QWidget* w, double l, double t, double b, double h) {
    w->setGeometry(twips_zu_pixel(l), twips_zu_pixel(t), twips_zu_pixel(b), twips_zu_pixel(h));
}

// The table: a heading, one row per tune, the line about the database, the buttons.
constexpr double ZEILE = 330, OBEN = 480;
constexpr double SP_NR = 120, SP_DATEI = 600, SP_TITEL = 3120, SP_WERK = 7080, SP_ENDE = 11040;
constexpr double UNTEN = OBEN + ZEILE * 19;
constexpr double BREITE = SP_ENDE + 120, HOEHE = UNTEN + 1215;

// Tune name n (1 to 19): its file name without ".mid"; empty for any other number.
QString musikname(int n) {
    std::string_view datei = formate::musikdatei(n);
    if (datei.size() > 4) datei.remove_suffix(4);
    return QString::fromUtf8(datei.data(), static_cast<qsizetype>(datei.size()));
}

// The titles and works of tunes 1 to 19 from the music database, or why there are none.
struct Titel {
    std::array<formate::Musikeintrag, 20> eintrag{};
    QString fehlt;  // empty: read
};

Titel titel_lesen(const fs::path& spielordner) {
    Titel t;
    const QString name = QString::fromUtf8(formate::MUSIKDATENBANK.data(), static_cast<qsizetype>(formate::MUSIKDATENBANK.size()))
                             .replace(QLatin1Char('\\'), QLatin1Char('/'));
    const auto datei = plattform::pfad_finden(spielordner, formate::MUSIKDATENBANK);
    if (!datei) {
        t.fehlt = QStringLiteral("Keine Titel: %1 fehlt.").arg(name);
        return t;
    }
    const auto gelesen = plattform::datei_lesen(*datei);
    if (gelesen.fehler) {
        t.fehlt = QStringLiteral("Keine Titel: %1 konnte nicht gelesen werden (%2).").arg(name, fehlernennung(gelesen.fehler));
        return t;
    }
    for (int n = 1; n <= MUSIKSTUECKE; ++n)
        t.eintrag[static_cast<std::size_t>(n)] = formate::musikeintrag_aus_datei(gelesen.wert, n).wert;
    return t;
}

// The file of tune n as the preview names it: the game folder, "musik\", the name and ".mid".
std::string musikwahl_pfad(const Werkzeugzugang& z, int n) {
    // The game folder as a full path; the media service resolves the rest,
    // blanks included, inside that folder.
    std::error_code ec;
    std::string ordner = fs::absolute(z.spielordner, ec).lexically_normal().string();
    if (ordner.empty() || ordner.back() != '/') ordner += '/';
    return ordner + formate::musik_pfad(formate::musikdatei(n));
}

// An option that takes a click anywhere on its area, not only on its circle and caption.
class Option : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }
};

// The window; every way of closing it ends the preview.
class Fenster : public oberflaeche::Werkzeugfenster {
public:
    explicit Fenster(Werkzeugzugang& z)
        : Werkzeugfenster(z.besitzer, QStringLiteral("Hintergrundmusik"), BREITE, HOEHE), z_(z) {
        setObjectName(QString::fromLatin1(OBJEKTNAME));
    }

    // "Stopp": the preview ends; the choice stays.
    void stoppen() { senden("Close Song"); }

    void senden(const std::string& befehl) { m.gesendet.emplace_back(befehl, editor::vorschau(z_).senden(befehl)); }

    // Ends the previous preview and plays tune n once.
    void vorspielen(int n) {
        senden("Close Song");
        senden("Open " + musikwahl_pfad(z_, n) + " type Sequencer Alias Song");
        senden("Play Song");
    }

    // The tune chosen becomes the field's tune as an edit like the others
    // (undone as they are); the field's save writes it.
    void speichern() {
        musik_aendern(z_.dok, gewaehlte_musik(m));
        close();
    }

    Musikwahl m;

protected:
    void schliesst() override { senden("Close Song"); }

private:
    Werkzeugzugang& z_;
};

Fenster* fenster_von(const Werkzeugzugang& z) { return dynamic_cast<Fenster*>(werkzeugfenster(z, OBJEKTNAME)); }

}  // namespace

Musikwahl* musikwahl(const Werkzeugzugang& z) {
    Fenster* f = fenster_von(z);
    return f ? &f->m : nullptr;
}

int gewaehlte_musik(const Musikwahl& m) {
    for (int n = 1; n <= MUSIKSTUECKE; ++n)
        if (m.OB_HM[static_cast<std::size_t>(n)]->isChecked()) return n;
    return 0;
}

void musikwahl_oeffnen(Werkzeugzugang& z) {
    delete fenster_von(z);  // the one closed before
    auto* f = new Fenster(z);
    Musikwahl& m = f->m;
    m.fenster = f;
    f->setWindowTitle(titel_mit_feld(QStringLiteral("Hintergrundmusik"), z.dok.level));
    f->setFont(plattform::comic(14.25));

    const QFont zeilenschrift = plattform::comic(9.75);
    QFont kopfschrift = zeilenschrift;
    kopfschrift.setBold(true);
    auto text = [f](const QString& t, const QFont& schrift, double l, double o, double b) {
        auto* l_ = new QLabel(t, f);
        l_->setFont(schrift);
        platzieren(l_, l, o, b, ZEILE);
        return l_;
    };
    text(QStringLiteral("Nr"), kopfschrift, SP_NR, 120, SP_DATEI - SP_NR);
    text(QStringLiteral("Datei"), kopfschrift, SP_DATEI + 300, 120, SP_TITEL - SP_DATEI - 300);
    text(QStringLiteral("Titel"), kopfschrift, SP_TITEL, 120, SP_WERK - SP_TITEL);
    text(QStringLiteral("Werk"), kopfschrift, SP_WERK, 120, SP_ENDE - SP_WERK);

    const Titel titel = titel_lesen(z.spielordner);
    const auto utf8 = [](const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
    for (int n = 1; n <= MUSIKSTUECKE; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const double oben = OBEN + ZEILE * (n - 1);
        m.L_Nr[i] = text(QString::number(n), zeilenschrift, SP_NR, oben, SP_DATEI - SP_NR);
        auto* o = new Option(musikname(n), f);
        o->setFont(zeilenschrift);
        platzieren(o, SP_DATEI, oben, SP_TITEL - SP_DATEI - 60, ZEILE);
        // A click plays the tune again even when it was selected already.
        QObject::connect(o, &QRadioButton::clicked, f, [f, n] { f->vorspielen(n); });
        m.OB_HM[i] = o;
        m.L_Titel[i] = text(utf8(titel.eintrag[i].Titel), zeilenschrift, SP_TITEL, oben, SP_WERK - SP_TITEL - 60);
        m.L_Werk[i] = text(utf8(titel.eintrag[i].Aus), zeilenschrift, SP_WERK, oben, SP_ENDE - SP_WERK);
    }
    m.L_Datenbank = text(titel.fehlt, zeilenschrift, SP_NR, UNTEN + 30, SP_ENDE - SP_NR);
    m.L_Datenbank->setWordWrap(true);  // a failure's words may take two lines
    platzieren(m.L_Datenbank, SP_NR, UNTEN + 30, SP_ENDE - SP_NR, 2 * ZEILE);
    m.L_Datenbank->setVisible(!titel.fehlt.isEmpty());

    m.Dm_stopp = new QPushButton(QStringLiteral("Stopp"), f);
    platzieren(m.Dm_stopp, SP_NR, UNTEN + 720, 2400, 375);
    m.Dm_speichern = new QPushButton(QStringLiteral("Speichern"), f);
    platzieren(m.Dm_speichern, BREITE - 6240, UNTEN + 720, 3015, 375);
    m.Cm_end = new QPushButton(QStringLiteral("Abbruch"), f);
    platzieren(m.Cm_end, BREITE - 3120, UNTEN + 720, 3000, 375);
    QObject::connect(m.Dm_stopp, &QPushButton::clicked, f, [f] { f->stoppen(); });
    QObject::connect(m.Dm_speichern, &QPushButton::clicked, f, [f] { f->speichern(); });
    QObject::connect(m.Cm_end, &QPushButton::clicked, f, [f] { f->close(); });

    // The field's tune as edited, saved or not; a file that could not be
    // read at opening has none.
    const int musik = z.dok.musiknummer;
    if (musik >= 1 && musik <= MUSIKSTUECKE) {
        m.OB_HM[static_cast<std::size_t>(musik)]->setChecked(true);
        f->vorspielen(musik);
    }

    // Over the middle of the window it belongs to, which it blocks until it closes.
    oberflaeche::ueber_die_mitte(f, z.besitzer);
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
}

}  // namespace editor
