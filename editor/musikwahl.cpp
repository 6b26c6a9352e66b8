#include "editor/musikwahl.h"

#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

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

// Tune name n (1 to 19): its file name without ".mid"; empty for any other number.
QString musikname(int n) {
    std::string_view datei = formate::musikdatei(n);
    if (datei.size() > 4) datei.remove_suffix(4);
    return QString::fromUtf8(datei.data(), static_cast<qsizetype>(datei.size()));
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
        : Werkzeugfenster(z.besitzer, QStringLiteral("Hintergrundmusik"), 9105, 3570), z_(z) {
        setObjectName(QString::fromLatin1(OBJEKTNAME));
    }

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

    for (int n = 1; n <= MUSIKSTUECKE; ++n) {
        // 1 to 7 in the first column, 8 to 13 in the second, 14 to 19 in the third.
        const int spalte = n <= 7 ? 0 : n <= 13 ? 1 : 2;
        const int zeile = n <= 7 ? n - 1 : n <= 13 ? n - 8 : n - 14;
        auto* o = new Option(musikname(n), f);
        platzieren(o, 120 + 3000.0 * spalte, 120 + 480.0 * zeile, 2775, 375);
        // A click plays the tune again even when it was selected already.
        QObject::connect(o, &QRadioButton::clicked, f, [f, n] { f->vorspielen(n); });
        m.OB_HM[static_cast<std::size_t>(n)] = o;
    }
    m.Dm_speichern = new QPushButton(QStringLiteral("Speichern"), f);
    platzieren(m.Dm_speichern, 3000, 3120, 3015, 375);
    m.Cm_end = new QPushButton(QStringLiteral("Abbruch"), f);
    platzieren(m.Cm_end, 6120, 3120, 2895, 375);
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
