#include "editor/werkzeugzugang.h"

#include <QWidget>
#include <string>

#include "basis/pfade.h"
#include "formats/welt.h"

namespace editor {

namespace fs = std::filesystem;

plattform::Befehlsdienst& vorschau(Werkzeugzugang& z) {
    if (!z.befehle) {
        z.medien = std::make_unique<plattform::Medien>(z.uhr, z.medieneinstellungen);
        z.befehle = std::make_unique<plattform::Befehlsdienst>(*z.medien, z.spielordner);
    }
    return *z.befehle;
}

QWidget* werkzeugfenster(const Werkzeugzugang& z, const char* objektname) {
    return z.besitzer ? z.besitzer->findChild<QWidget*>(QString::fromLatin1(objektname), Qt::FindDirectChildrenOnly)
                      : nullptr;
}

QString fehlernennung(plattform::Fehler f) {
    const QString worte = QString::fromUtf8(plattform::fehler_beschreibung(f));
    return worte.isEmpty() ? QStringLiteral("Fehlernummer %1").arg(f.nummer())
                           : QStringLiteral("Fehlernummer %1: %2").arg(f.nummer()).arg(worte);
}

bool ersetzen_zustimmen(const oberflaeche::Fragen& fragen, const QString& datei, plattform::Fehler lesefehler) {
    if (!lesefehler) return true;
    return fragen(QStringLiteral("Die Datei %1 konnte beim Öffnen nicht gelesen werden (%2). Speichern ersetzt "
                                 "sie ganz; was in ihr steht, geht verloren. Trotzdem speichern?")
                      .arg(datei)
                      .arg(fehlernennung(lesefehler))) == oberflaeche::Antwort::Ja;
}

QString titel_mit_feld(const QString& titel, int n) { return titel + QStringLiteral(" – Feld %1").arg(n); }

QString gespeichert_text(int n, const QStringList& dateien) {
    return QStringLiteral("Feld %1 gespeichert: %2").arg(n).arg(dateien.join(QStringLiteral(", ")));
}

fs::path feldpfad(const fs::path& spielordner, int n, const char* endung) {
    const auto p = plattform::pfad_finden(spielordner, formate::felddatei(n, endung));
    return p.value_or(spielordner / "Spielfeld" / std::to_string(n) / ("feld" + std::to_string(n) + endung));
}

}  // namespace editor
