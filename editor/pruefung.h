#pragma once
// What is damaged in the files of a field when it opens: a field file shorter
// than its 1602 bytes, a sign file of fewer than its 20 lines or with a
// background line that holds no number, a dialog file shorter than its 6507
// bytes or with control characters in its texts. The editor names every such
// fault in one message when the field opens, shows what the readers make of
// the file (what is missing as 0 or empty), and asks before a save writes
// over a damaged file. Opening never writes.
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/schild.h"

class QMessageBox;
class QWidget;

namespace editor {

// The faults of one file; none when `grund` is empty.
struct Schaden {
    QString datei;       // its name, "feld21.fd"
    QString grund;       // short, for the question: "zu kurz: 1000 von 1602 Bytes"
    QStringList zeilen;  // one sentence each for the message, the file named first
    bool da() const { return !grund.isEmpty(); }
};

struct Feldschaeden {
    Schaden fd, txts, txtd;
    bool da() const { return fd.da() || txts.da() || txtd.da(); }
};

Schaden feldschaden(const QString& datei, const formate::Feldbefund& b);
Schaden schildschaden(const QString& datei, const formate::Schilderbefund& b);
Schaden dialogschaden(const QString& datei, const formate::Dialogbefund& b);

// The sign and dialog files of field n below the game folder, checked as
// their windows read them; a missing or unreadable one has no fault here
// (its window reports what keeps it from being read).
Feldschaeden texte_pruefen(const std::filesystem::path& spielordner, int n);

// The message that lists every fault of field n's files; empty when there is none.
QString schadensmeldung(int n, const Feldschaeden& s);

// The question before a save writes over a damaged file ("Ja" / "Nein").
using Bestaetigen = std::function<bool(const QString& frage)>;
// True when the file is whole or the answer is "Ja".
bool beschaedigt_zustimmen(const Bestaetigen& bestaetigen, const Schaden& s);
// The message box of that question over `eltern`: "Ja" and "Nein" in German
// whatever the toolkit's language, "Nein" the default.
std::unique_ptr<QMessageBox> ja_nein_box(QWidget* eltern, const QString& titel, const QString& frage);
// Shows it and waits: true for "Ja".
bool ja_nein_fragen(QWidget* eltern, const QString& titel, const QString& frage);

}  // namespace editor
