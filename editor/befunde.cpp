#include "editor/befunde.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "editor/werkzeugzugang.h"
#include "oberflaeche/elemente.h"

namespace editor {

namespace fs = std::filesystem;

namespace {
void platzieren(QWidget* w, double l, double t, double b, double h) {
    using oberflaeche::twips_zu_pixel;
    w->setGeometry(twips_zu_pixel(l), twips_zu_pixel(t), twips_zu_pixel(b), twips_zu_pixel(h));
}
}  // namespace

formate::Welt welt_mit_feld(const fs::path& spielordner, int n, const formate::Felddatei& datei) {
    formate::Welt welt = formate::welt_lesen(spielordner);
    formate::Dialoge dialoge{};
    std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> schilder{};
    std::vector<formate::Befund> texte;  // what failed reading the sign and dialog files
    if (auto alt = welt.find(n); alt != welt.end()) {
        dialoge = alt->second.dialoge;
        schilder = alt->second.schilder;
        // The field file on disk is replaced by the edited one: its read failures do not count.
        for (formate::Befund& b : alt->second.lesefehler)
            if (b.worte.find(".fd") == std::string::npos && b.worte.rfind("Byte ", 0) != 0) texte.push_back(std::move(b));
    }
    formate::Weltfeld f = formate::weltfeld_aus(n, datei, dialoge, schilder, spielordner);
    f.lesefehler = std::move(texte);
    welt[n] = std::move(f);
    return welt;
}

std::vector<formate::Befund> feldbefunde(const formate::Welt& welt, int n) {
    const QFont schrift = oberflaeche::fensterschrift();
    const formate::Textbreite breite = [&schrift](const std::string& text) {
        return oberflaeche::textbreite(QString::fromStdString(text), schrift);
    };
    std::vector<formate::Befund> aus;
    for (formate::Befund& b : formate::welt_befunde(welt, breite).befunde)
        if (b.feld == n) aus.push_back(std::move(b));
    for (const formate::Verbindung& v : formate::verbindungen(welt))
        if (v.kaputt && v.feld != n && v.ziel == n) aus.push_back({v.feld, v.schicht, v.c, v.r, v.worte});
    return aus;
}

QString befundzeile(const formate::Befund& b, int n) {
    if (b.feld != n) return QString::fromStdString(formate::befund_text(b));
    static const char* const schichten[5] = {"", "Feldtyp", "Eventtyp", "Personentyp", "Monstergebiet"};
    QString ort;
    if (b.schicht >= 1 && b.schicht <= 4) ort = QString::fromUtf8(schichten[b.schicht]);
    if (b.c != -1 || b.r != -1) ort += QStringLiteral(" (%1, %2)").arg(b.c).arg(b.r);
    ort = ort.trimmed();
    const QString worte = QString::fromStdString(b.worte);
    return ort.isEmpty() ? worte : ort + QStringLiteral(": ") + worte;
}

QString probleme_text(std::size_t anzahl) {
    if (anzahl == 0) return {};
    return (anzahl == 1 ? QStringLiteral("1 Problem") : QStringLiteral("%1 Probleme").arg(anzahl)) +
           QStringLiteral(", siehe Prüfung");
}

Pruefliste::Pruefliste(QWidget* besitzer) : Werkzeugfenster(besitzer, QStringLiteral("Prüfung"), 9000, 4500) {
    setObjectName(QStringLiteral("Pruefung"));
    // It appears after a save beside the editor, which keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    kopf = new QLabel(this);
    platzieren(kopf, 120, 60, 8760, 300);
    liste = new QListWidget(this);
    platzieren(liste, 120, 420, 8760, 3960);
    liste->setWordWrap(true);
    liste->setTextElideMode(Qt::ElideNone);
    QObject::connect(liste, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (zeile < 0 || static_cast<std::size_t>(zeile) >= befunde_.size() || !beim_waehlen) return;
        beim_waehlen(befunde_[static_cast<std::size_t>(zeile)]);
    });
}

void Pruefliste::setze(int n, std::vector<formate::Befund> befunde) {
    feld_ = n;
    befunde_ = std::move(befunde);
    setWindowTitle(titel_mit_feld(QStringLiteral("Prüfung"), n));
    const QSignalBlocker still(liste);
    liste->clear();
    if (befunde_.empty()) {
        kopf->setText(QStringLiteral("Keine Probleme gefunden"));
        return;
    }
    kopf->setText(befunde_.size() == 1 ? QStringLiteral("1 Problem:") : QStringLiteral("%1 Probleme:").arg(befunde_.size()));
    for (const formate::Befund& b : befunde_) liste->addItem(befundzeile(b, n));
}

}  // namespace editor
