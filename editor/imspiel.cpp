#include "editor/imspiel.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "basis/installation.h"
#include "basis/pfade.h"
#include "editor/editor.h"
#include "formats/feld.h"
#include "formats/spielstand.h"
#include "formats/welt.h"

namespace fs = std::filesystem;

namespace editor {

namespace {

const QString TITEL = QStringLiteral("Im Spiel testen");

}  // namespace

bool spiel_detached_starten(const fs::path& programm, const QStringList& argumente, const fs::path& ordner,
                            QString& grund) {
    QProcess prozess;
    prozess.setProgram(QString::fromStdString(programm.string()));
    prozess.setArguments(argumente);
    prozess.setWorkingDirectory(QString::fromStdString(ordner.string()));
    if (prozess.startDetached()) return true;
    grund = QStringLiteral("Der Start ist fehlgeschlagen: %1.").arg(prozess.errorString());
    return false;
}

std::vector<Spielplatz> spielplaetze_finden(const fs::path& programmordner_des_spiels) {
    const plattform::Programmort ort = plattform::programmort(programmordner_des_spiels, 0);
    const fs::path eigen = formate::spielstandordner_waehlen(ort.ordner, ort.installiert);
    std::vector<Spielplatz> plaetze;
    for (int n = 1; n <= 4; ++n) {
        const std::optional<fs::path> datei = formate::spielstanddatei_finden(ort.ordner, eigen, n);
        if (!datei) continue;
        const auto [slot, f] = formate::spielstand_lesen(*datei);
        if (!f && slot.Feld != 0) plaetze.push_back({n, QString::fromStdString(slot.Name)});
    }
    return plaetze;
}

QStringList spielargumente(int feld, const Testwahl& w, std::optional<Spielfensterwahl> fenster) {
    QStringList a{QStringLiteral("--fenster"), QStringLiteral("--feld"), QString::number(feld), QStringLiteral("--zelle"),
                  QStringLiteral("%1,%2").arg(w.spalte).arg(w.zeile)};
    if (w.spielstand > 0) a << QStringLiteral("--spielstand") << QString::number(w.spielstand);
    if (fenster)
        a << QStringLiteral("--skalierung") << QString::number(fenster->skalierung) << QStringLiteral("--ort")
          << QStringLiteral("%1,%2").arg(fenster->ort.x()).arg(fenster->ort.y());
    return a;
}

std::optional<int> gemerkte_skalierung() {
    fs::path basis;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute()) basis = xdg;
    else if (const char* heim = std::getenv("HOME"); heim && *heim) basis = fs::path(heim) / ".config";
    else return std::nullopt;
    const fs::path datei = basis / "morvandel" / "morvandel.conf";
    std::error_code ec;
    if (!fs::is_regular_file(datei, ec)) return std::nullopt;
    const QSettings s(QString::fromStdString(datei.string()), QSettings::IniFormat);
    bool zahl = false;
    const int n = s.value(QStringLiteral("Anzeige/Skalierung")).toString().toInt(&zahl);
    if (zahl && n >= 1) return n;
    return std::nullopt;
}

Fensterlage fensterlage(const QWidget* fenster) {
    Fensterlage l;
    l.editor = fenster->frameGeometry();
    const QScreen* schirm = fenster->screen();
    l.frei = schirm ? schirm->availableGeometry() : l.editor;
    if (const QWindow* w = fenster->windowHandle()) l.rahmen = w->frameMargins();
    l.skalierung = gemerkte_skalierung();
    return l;
}

QSize spielfenster_groesse(const Fensterlage& l, int faktor) {
    return QSize(800 * faktor, 600 * faktor).grownBy(l.rahmen);
}

namespace {

// Moved into the room along one axis; a window larger than the room keeps its top left corner in it.
int hinein(int wert, int anfang, int laenge, int groesse) {
    return std::max(anfang, std::min(wert, anfang + laenge - groesse));
}

// The corner of the game's window of size `g` right of, left of and below the editor, in this order.
std::array<QPoint, 3> orte_neben(const Fensterlage& l, QSize g) {
    const QRect& e = l.editor;
    const QRect& f = l.frei;
    const int oben = hinein(e.top(), f.top(), f.height(), g.height());
    return {QPoint(e.left() + e.width(), oben), QPoint(e.left() - g.width(), oben),
            QPoint(hinein(e.left(), f.left(), f.width(), g.width()), e.top() + e.height())};
}

// Place `platz` (0 right, 1 left, 2 below) holds the window at `faktor`.
bool passt(const Fensterlage& l, int faktor, std::size_t platz) {
    const QSize g = spielfenster_groesse(l, faktor);
    return l.frei.contains(QRect(orte_neben(l, g)[platz], g));
}

}  // namespace

Spielfensterwahl spielfenster_waehlen(const Fensterlage& l) {
    for (std::size_t platz = 0; platz < 3; ++platz)
        if (l.skalierung && passt(l, *l.skalierung, platz))
            return {*l.skalierung, orte_neben(l, spielfenster_groesse(l, *l.skalierung))[platz]};
    for (std::size_t platz = 0; platz < 3; ++platz) {
        if (!passt(l, 1, platz)) continue;
        // A larger factor only makes the window larger: it stops fitting once.
        int n = 1;
        while (passt(l, n + 1, platz)) ++n;
        return {n, orte_neben(l, spielfenster_groesse(l, n))[platz]};
    }
    const QSize g = spielfenster_groesse(l, 1);
    const QPoint rechts = orte_neben(l, g)[0];
    return {1, QPoint(hinein(rechts.x(), l.frei.left(), l.frei.width(), g.width()), rechts.y())};
}

std::pair<int, int> vorgeschlagene_zelle(const Editor& e) {
    if (e.letzte_zelle) return *e.letzte_zelle;
    const formate::Layer& typ = e.dok.felddaten[0];
    const auto code = [&typ](int c, int r) {
        return c < formate::FELD_SPALTEN ? typ[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] : -1;
    };
    // The start cell by the game's own rule, else the first free cell inside the frame.
    if (const auto start = formate::letzte_zelle([&](int c, int r) { return code(c, r) == 1; })) return *start;
    for (int r = 1; r < formate::FELD_ZEILEN - 1; ++r)
        for (int c = 1; c < formate::FELD_SPALTEN - 1; ++c)
            if (code(c, r) == 0) return {c, r};
    return {1, 2};
}

std::unique_ptr<QDialog> testdialog_bauen(QWidget* eltern, const Testvorlage& vorlage, Testwahl& wahl) {
    auto d = std::make_unique<QDialog>(eltern);
    d->setObjectName(QStringLiteral("Testdialog"));
    d->setWindowTitle(TITEL);
    auto* spalte = new QSpinBox(d.get());
    spalte->setObjectName(QStringLiteral("Spalte"));
    spalte->setRange(0, formate::FELD_SPALTEN - 1);
    spalte->setValue(vorlage.zelle.first);
    auto* zeile = new QSpinBox(d.get());
    zeile->setObjectName(QStringLiteral("Zeile"));
    zeile->setRange(0, formate::FELD_ZEILEN - 1);
    zeile->setValue(vorlage.zelle.second);
    auto* held = new QComboBox(d.get());
    held->setObjectName(QStringLiteral("Held"));
    held->addItem(QStringLiteral("Neuer Held"), 0);
    for (const Spielplatz& p : vorlage.plaetze)
        held->addItem(QStringLiteral("Platz %1: %2").arg(p.nummer).arg(p.name), p.nummer);
    auto* knoepfe = new QDialogButtonBox(d.get());
    QPushButton* starten = knoepfe->addButton(QStringLiteral("Starten"), QDialogButtonBox::AcceptRole);
    starten->setObjectName(QStringLiteral("Starten"));
    starten->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Abbrechen"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Spalte (0 bis 31):"), spalte);
    form->addRow(QStringLiteral("Zeile (0 bis 24):"), zeile);
    form->addRow(QStringLiteral("Held:"), held);
    auto* hinweis = new QLabel(QStringLiteral("Das Spiel beginnt in einem Fenster auf Feld %1. Was der Editor von "
                                              "diesem Feld speichert, zeigt es sofort.")
                                   .arg(vorlage.feld),
                               d.get());
    hinweis->setWordWrap(true);
    auto* alles = new QVBoxLayout(d.get());
    alles->addWidget(hinweis);
    alles->addLayout(form);
    alles->addWidget(knoepfe);
    alles->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, d.get(), [d = d.get(), &wahl, spalte, zeile, held] {
        wahl = {spalte->value(), zeile->value(), held->currentData().toInt()};
        d->accept();
    });
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, d.get(), &QDialog::reject);
    return d;
}

std::optional<Testwahl> testwahl_fragen(QWidget* eltern, const Testvorlage& vorlage) {
    Testwahl wahl;
    const auto d = testdialog_bauen(eltern, vorlage, wahl);
    if (d->exec() != QDialog::Accepted) return std::nullopt;
    return wahl;
}

bool im_spiel_testen(Editor& e) {
    if (!e.dok.feld_da) return false;
    // Read-only, nothing can be saved: the game shows the field as it is saved.
    if (!e.nur_lesen && !aenderungen_klaeren(e)) return false;
    const int feld = e.dok.level;
    std::error_code ec;
    const auto ordner = plattform::pfad_finden(e.spielordner, formate::feldordner(feld));
    if (!ordner || !fs::is_directory(*ordner, ec)) {
        e.meldung(QStringLiteral("Feld %1 ist noch nicht gespeichert; das Spiel kann es nicht zeigen.").arg(feld), TITEL);
        return false;
    }
    const Testvorlage vorlage{feld, vorgeschlagene_zelle(e), spielplaetze_finden(e.spielordner)};
    const std::optional<Testwahl> wahl =
        e.testen.waehlen ? e.testen.waehlen(e.fenster, vorlage) : testwahl_fragen(e.fenster, vorlage);
    if (!wahl) return false;

    const auto programm = plattform::pfad_finden(e.spielordner, SPIEL_PROGRAMM);
    const fs::path gezeigt = programm ? *programm : e.spielordner / SPIEL_PROGRAMM;
    QString grund;
    if (!programm) {
        grund = QStringLiteral("Die Datei wurde nicht gefunden (Fehlernummer 53).");
    } else if (!fs::is_regular_file(*programm, ec)) {
        grund = QStringLiteral("Dies ist keine Programmdatei.");
    } else if (::access(programm->c_str(), X_OK) != 0) {
        grund = QStringLiteral("Die Datei ist nicht ausführbar.");
    } else {
        const Spielstart& starten = e.testen.starten ? e.testen.starten : Spielstart(spiel_detached_starten);
        const Fensterlage lage = e.testen.lage ? e.testen.lage() : fensterlage(e.fenster);
        if (starten(*programm, spielargumente(feld, *wahl, spielfenster_waehlen(lage)), programm->parent_path(), grund))
            return true;
    }
    e.meldung(QStringLiteral("Das Spiel konnte nicht gestartet werden:\n%1\n%2").arg(QString::fromStdString(gezeigt.string()), grund),
              TITEL);
    return false;
}

}  // namespace editor
