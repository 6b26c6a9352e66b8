#include "editor/pruefung.h"

#include <QMessageBox>
#include <QPushButton>

#include "basis/pfade.h"
#include "formats/welt.h"

namespace editor {

namespace {

const char* const EINTRAGSNAMEN[formate::SCHILD_EINTRAEGE] = {"Schild 1", "Schild 2", "Schild 3", "Heilung",
                                                               "Objekt"};

void hinzu(Schaden& s, const QString& grund, const QString& satz) {
    s.grund = s.grund.isEmpty() ? grund : s.grund + QStringLiteral("; ") + grund;
    s.zeilen << s.datei + QLatin1Char(' ') + satz;
}

}  // namespace

Schaden feldschaden(const QString& datei, const formate::Feldbefund& b) {
    Schaden s{datei, {}, {}};
    if (!b.vollstaendig()) {
        const QString grund =
            QStringLiteral("zu kurz: %1 von %2 Bytes").arg(b.bytes).arg(formate::FELDDATEI_GROESSE);
        hinzu(s, grund, QStringLiteral("ist ") + grund + QStringLiteral("; was fehlt, wird als 0 gezeigt"));
    }
    return s;
}

Schaden schildschaden(const QString& datei, const formate::Schilderbefund& b) {
    Schaden s{datei, {}, {}};
    constexpr int ALLE = 4 * formate::SCHILD_EINTRAEGE;
    if (b.zeilen < ALLE) {
        const QString grund = QStringLiteral("zu kurz: %1 von %2 Zeilen").arg(b.zeilen).arg(ALLE);
        hinzu(s, grund,
              QStringLiteral("ist ") + grund +
                  QStringLiteral("; fehlende Textzeilen werden leer gezeigt, ein fehlender Hintergrund als 1"));
    }
    for (const int n : b.keine_zahl) {
        const QString grund = QStringLiteral("in Zeile %1 steht keine Zahl").arg(n);
        hinzu(s, grund,
              QStringLiteral("hat in Zeile %1 keine Zahl, wo der Hintergrund von „%2“ stehen sollte; gezeigt wird "
                             "der Hintergrund, den das Spiel daraus liest")
                  .arg(n)
                  .arg(QString::fromUtf8(EINTRAGSNAMEN[(n - 1) / 4])));
    }
    return s;
}

Schaden dialogschaden(const QString& datei, const formate::Dialogbefund& b) {
    Schaden s{datei, {}, {}};
    constexpr int ALLE = formate::DIALOG_BYTES * formate::DIALOG_ANZAHL;
    if (b.bytes < static_cast<std::size_t>(ALLE)) {
        const QString grund = QStringLiteral("zu kurz: %1 von %2 Bytes").arg(b.bytes).arg(ALLE);
        hinzu(s, grund, QStringLiteral("ist ") + grund + QStringLiteral("; was fehlt, wird leer gezeigt"));
    }
    if (b.satz != 0) {
        const QString grund = QStringLiteral("nicht das Format einer Dialogdatei");
        hinzu(s, grund,
              QStringLiteral("hat nicht das Format einer Dialogdatei: Dialog %1 hält an Byte %2 das Steuerzeichen "
                             "0x%3, das in keinem Text steht")
                  .arg(b.satz)
                  .arg(b.byte + 1)
                  .arg(QString::number(b.wert, 16).rightJustified(2, QLatin1Char('0')).toUpper()));
    }
    return s;
}

Feldschaeden texte_pruefen(const std::filesystem::path& spielordner, int n) {
    Feldschaeden s;
    const std::string txts = formate::felddatei(n, ".txts");
    const std::string txtd = formate::felddatei(n, ".txtd");
    if (const auto p = plattform::pfad_finden(spielordner, txts)) {
        formate::Schilderbefund b;
        // 62 is the short file itself, which the reading still fills.
        if (const auto f = formate::schilder_lesen(*p, b).fehler; !f || f == plattform::FEHLER_HINTER_DATEIENDE)
            s.txts = schildschaden(QString::fromStdString(p->filename().string()), b);
    }
    if (const auto p = plattform::pfad_finden(spielordner, txtd)) {
        formate::Dialogbefund b;
        if (!formate::dialoge_lesen(*p, b).fehler) s.txtd = dialogschaden(QString::fromStdString(p->filename().string()), b);
    }
    return s;
}

QString schadensmeldung(int n, const Feldschaeden& s) {
    if (!s.da()) return {};
    QStringList saetze;
    for (const Schaden* d : {&s.fd, &s.txts, &s.txtd})
        for (const QString& z : d->zeilen) saetze << QStringLiteral("• ") + z;
    return QStringLiteral("Dateien von Feld %1 sind beschädigt:\n\n").arg(n) + saetze.join(QStringLiteral(".\n")) +
           QStringLiteral(".\n\nGespeichert wird über eine beschädigte Datei erst, wenn Sie beim Speichern zustimmen.");
}

bool beschaedigt_zustimmen(const Bestaetigen& bestaetigen, const Schaden& s) {
    if (!s.da()) return true;
    // Without a way to ask, a damaged file is not written over.
    if (!bestaetigen) return false;
    return bestaetigen(QStringLiteral("%1 ist beschädigt (%2). Speichern schreibt die Datei ganz neu; trotzdem "
                                      "speichern?")
                           .arg(s.datei)
                           .arg(s.grund));
}

std::unique_ptr<QMessageBox> ja_nein_box(QWidget* eltern, const QString& titel, const QString& frage) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, titel, frage, QMessageBox::Yes | QMessageBox::No,
                                             eltern);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box->button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    box->setDefaultButton(QMessageBox::No);
    return box;
}

bool ja_nein_fragen(QWidget* eltern, const QString& titel, const QString& frage) {
    return ja_nein_box(eltern, titel, frage)->exec() == QMessageBox::Yes;
}

}  // namespace editor
