#include "launcher/starter.h"

#include <QProcess>
#include <QString>
#include <system_error>
#include <unistd.h>

#include "basis/fehler.h"
#include "basis/pfade.h"

namespace fs = std::filesystem;

namespace starter {

bool detached_starten(const fs::path& programm, const fs::path& arbeitsordner, std::string& grund) {
    QProcess prozess;
    prozess.setProgram(QString::fromStdString(programm.string()));
    prozess.setArguments({});
    prozess.setWorkingDirectory(QString::fromStdString(arbeitsordner.string()));
    if (prozess.startDetached()) return true;
    grund = "Der Start ist fehlgeschlagen: " + prozess.errorString().toStdString() + ".";
    return false;
}

namespace {

std::string nummer(plattform::Fehler f) { return " (Fehlernummer " + std::to_string(f.nummer()) + ")."; }

// Why `editor` cannot be started, or "" when it is an executable file.
std::string hindernis(const fs::path& editor) {
    std::error_code ec;
    if (!fs::is_regular_file(editor, ec)) return "Dies ist keine Programmdatei.";
    if (::access(editor.c_str(), X_OK) != 0) return "Die Datei ist nicht ausführbar.";
    return {};
}

}  // namespace

bool editor_starten(const fs::path& spielordner, std::string& fehler, const Starten& starten) {
    const auto editor = plattform::pfad_finden(spielordner, EDITOR_PROGRAMM);
    const fs::path gezeigt = editor ? *editor : spielordner / fs::path(EDITOR_PROGRAMM);
    std::string grund;
    if (!editor) {
        const bool ordner_da = plattform::pfad_finden(spielordner, fs::path(EDITOR_PROGRAMM).parent_path().string())
                                   .has_value();
        grund = ordner_da ? "Die Datei wurde nicht gefunden" + nummer(plattform::FEHLER_DATEI_FEHLT)
                          : "Der Ordner wurde nicht gefunden" + nummer(plattform::FEHLER_PFAD_FEHLT);
    } else {
        grund = hindernis(*editor);
        if (grund.empty() && starten(*editor, editor->parent_path(), grund)) return true;
    }
    fehler = "Der Editor konnte nicht gestartet werden:\n" + gezeigt.string() + "\n" + grund;
    return false;
}

int link_ausfuehren(const fs::path& spielordner, const Dienste& dienste) {
    std::string fehler;
    if (editor_starten(spielordner, fehler, dienste.starten)) return 0;
    dienste.melden(fehler);
    return 1;
}

}  // namespace starter
