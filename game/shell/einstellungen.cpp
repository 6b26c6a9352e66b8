#include "game/shell/einstellungen.h"

#include <QSettings>
#include <QString>
#include <cstdlib>
#include <system_error>

namespace spiel {

namespace {

QString qpfad(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

std::filesystem::path einstellungsdatei() {
    // An empty or relative XDG_CONFIG_HOME counts as unset.
    std::filesystem::path basis;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) basis = xdg;
    else if (const char* heim = std::getenv("HOME"); heim && *heim) basis = std::filesystem::path(heim) / ".config";
    else basis = ".config";
    return basis / "morvandel" / "morvandel.conf";
}

Einstellungen einstellungen_lesen(const std::filesystem::path& datei) {
    Einstellungen e;
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(datei, fehler)) return e;
    const QSettings s(qpfad(datei), QSettings::IniFormat);
    // Only the words the game writes: anything else is no choice.
    auto ja_nein = [&s](const char* name) -> std::optional<bool> {
        const QString w = s.value(name).toString();
        if (w == QLatin1String("true")) return true;
        if (w == QLatin1String("false")) return false;
        return std::nullopt;
    };
    e.fenster = ja_nein(EINSTELLUNG_FENSTER);
    e.ton_aus = ja_nein(EINSTELLUNG_TON_AUS);
    bool zahl = false;
    const int n = s.value(EINSTELLUNG_SKALIERUNG).toString().toInt(&zahl);
    if (zahl && n >= 1) e.skalierung = n;
    return e;
}

plattform::Fehler einstellung_merken(const std::filesystem::path& datei, const char* name, const QVariant& wert) {
    QSettings s(qpfad(datei), QSettings::IniFormat);
    if (wert.isValid()) s.setValue(name, wert);
    else s.remove(name);
    s.sync();
    if (s.status() == QSettings::NoError) return {};
    std::error_code f;
    if (std::filesystem::is_directory(datei, f)) return plattform::Fehler(plattform::FEHLER_ORDNER_STATT_DATEI);
    if (!std::filesystem::is_directory(datei.parent_path(), f)) return plattform::Fehler(plattform::FEHLER_PFAD_FEHLT);
    return plattform::Fehler(plattform::FEHLER_ZUGRIFF);
}

Startwahl startwahl(const Startargumente& a, const Einstellungen& gemerkt) {
    Startwahl w;
    w.fenster = a.fenster || (!a.vollbild && gemerkt.fenster.value_or(false));
    w.skalierung = a.skalierung ? a.skalierung : gemerkt.skalierung;
    w.ton_aus = gemerkt.ton_aus.value_or(false);
    if (a.skalierung_passend) w.skalierung.reset();
    w.merken = !a.feld;
    w.skalierung_merken =
        w.merken && ((a.skalierung && a.skalierung != gemerkt.skalierung) || (a.skalierung_passend && gemerkt.skalierung));
    return w;
}

}  // namespace spiel
