#include "game/tests/zufallsspieler.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "formats/welt.h"
#include "game/field/bewegung.h"
#include "game/shell/spiel.h"

namespace fs = std::filesystem;

namespace soak {

using spiel::Fenster;

const char* name(Bildschirm b) {
    static const char* const NAMEN[] = {"Titelmenue", "Name",   "Intro",    "Spielfeld", "Schild",     "Dialog",
                                        "Piano",      "Kampf",  "Inventar", "Jukebox",   "Spielstand", "Fehlernotiz"};
    return NAMEN[static_cast<int>(b)];
}

namespace {

// Shown on the screen: the element and every panel it lies in are visible.
bool gezeigt(const QWidget* w, const QWidget* fenster) {
    for (const QWidget* p = w; p && p != fenster; p = p->parentWidget())
        if (p->isHidden()) return false;
    return w != nullptr;
}

bool passt(const QString& text, const char* muster) {
    // Each pattern is compiled once: the invariants are checked twice an event.
    static std::map<const char*, QRegularExpression> muster_;
    auto it = muster_.find(muster);
    if (it == muster_.end())
        it = muster_.emplace(muster, QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(muster)))).first;
    return it->second.match(text).hasMatch();
}

// The description the error notice shows for its number.
QString beschreibung(const QString& nummernzeile) {
    const QString zahl = nummernzeile.mid(QStringLiteral("Fehlernummer:").size()).trimmed();
    if (zahl == QStringLiteral("9"))
        return QStringLiteral("Index auserhalb des gültigen Bereiches. Das heißt, Sie sind mit ihrer Figur irgend wo "
                              "hingelaufen, wo Sie eigentlich gar nicht hin können.");
    if (zahl == QStringLiteral("53"))
        return QStringLiteral("Einige für das Spiel sehr wichtige Komponenten fehlen!") + QChar(13) +
               QStringLiteral("Bitte überprüfen Sie die Installation des Spiels!");
    return {};
}

// Every shown label with a text fixed by its screen shows it; the labels
// whose text the game writes show text of their form.
std::string beschriftungen(const spiel::Spiel& s) {
    const QWidget* w = s.grund.Hauptfenster;
    std::string fehler;
    auto fest = [&](const spiel::Beschriftung* l, const QString& soll, const char* was) {
        if (fehler.empty() && gezeigt(l, w) && l->text() != soll)
            fehler = std::string("the label ") + was + " shows \"" + l->text().toStdString() + "\" instead of \"" +
                     soll.toStdString() + "\"";
    };
    auto form = [&](const spiel::Beschriftung* l, const char* muster, const char* was) {
        if (fehler.empty() && gezeigt(l, w) && !passt(l->text(), muster))
            fehler = std::string("the label ") + was + " shows \"" + l->text().toStdString() + "\"";
    };
    const auto& t = s.titelmenue;
    const char* const MENUE[] = {"Neues Spiel", "Laden", "Zurück", "Ende"};
    for (int i = 0; i < 4; ++i) fest(t.L_Menu[static_cast<std::size_t>(i)], QString::fromUtf8(MENUE[i]), "L_Menu");
    fest(t.L_Version, QStringLiteral("Version: 0.99b"), "L_Version");
    fest(t.L_Name, QStringLiteral("Spielername:"), "L_Name");
    fest(t.L_Bitte, QStringLiteral("(Bitte mit Enter bestätigen)"), "L_Bitte");

    const auto& n = s.notiz;
    fest(n.L_Fehler_Schwer, QStringLiteral("SCHWERER AUSNAHMEFEHLER!"), "L_Fehler_Schwer");
    fest(n.L_Fehler_Witz[0], QStringLiteral("nein bloß ein Witz natürlich!"), "L_Fehler_Witz(0)");
    fest(n.L_Fehler_Witz[1], QStringLiteral("Ein Fehler ist allerdings doch aufgetreten!"), "L_Fehler_Witz(1)");
    fest(n.L_Fehler_Witz[2], QStringLiteral("Zum Weitermachen 'ESC' drücken!"), "L_Fehler_Witz(2)");
    fest(n.L_Fehler_Beschr[0], QStringLiteral("Fehlerbeschreibung:"), "L_Fehler_Beschr(0)");
    if (n.L_Fehler_Nr->text() == QStringLiteral("Fehlernummer:")) {
        fest(n.L_Fehler_Beschr[1], QStringLiteral("Hier müsste eigentlich Text stehn!"), "L_Fehler_Beschr(1)");
    } else {
        form(n.L_Fehler_Nr, "Fehlernummer: (-| )\\d+", "L_Fehler_Nr");
        fest(n.L_Fehler_Beschr[1], beschreibung(n.L_Fehler_Nr->text()), "L_Fehler_Beschr(1)");
    }

    const auto& i = s.inventar;
    const char* const PUNKTE[] = {"Eigenschaften", "Gegenstände", "Magie", "Tastenerklärung", "Jukebox",
                                  "Speichern",     "Laden",       "Spiel Beenden", "Zurück"};
    for (int k = 0; k < 9; ++k) fest(i.Inv_Ausw[static_cast<std::size_t>(k)], QString::fromUtf8(PUNKTE[k]), "Inv_Ausw");
    fest(i.Inv_L_Spielzeit, QStringLiteral("Spielzeit:"), "Inv_L_Spielzeit");
    form(i.Inv_Spielzeit, "Zeit|\\d{2,}:\\d{2}", "Inv_Spielzeit");
    if (!gezeigt(n.Fr_Fehler, w)) {
        const char* const JUKEBOX[] = {"Nr: -?\\d+", "Titel: .*", "aus: .*", "Länge :.*", nullptr, "Dateiname: .*"};
        for (int k = 0; k < 6; ++k)
            if (JUKEBOX[k]) form(s.jukebox.L_Jukebox[static_cast<std::size_t>(k)], JUKEBOX[k], "L_Jukebox");
    }

    const auto& st = s.spielstaende;
    const bool laden = spiel::spielstandmodus(st) == spiel::Spielstandmodus::Laden;
    for (int k = 1; k <= 4; ++k) {
        fest(st.L_Save_Titel[static_cast<std::size_t>(k)], QStringLiteral("Spielstand %1").arg(k), "L_Save_Titel");
        form(st.L_Save_HStatus[static_cast<std::size_t>(k)], "-?\\d+/-?\\d+ HP -?\\d+/-?\\d+ MP", "L_Save_HStatus");
    }
    fest(st.L_Save_Frage[0], laden ? QStringLiteral("Von wo soll geladen werden?") : QStringLiteral("Wo soll gespeichert werden?"),
         "L_Save_Frage(0)");
    // Or a hint in the question's place: a failed save, an empty slot chosen to load.
    if (!st.L_Save_Frage[1]->text().startsWith(QStringLiteral("Speichern fehlgeschlagen! Fehlernummer: ")) &&
        st.L_Save_Frage[1]->text() != QStringLiteral("Dieser Platz ist leer."))
        fest(st.L_Save_Frage[1],
             laden ? QStringLiteral("Soll wirklich von hier geladen werden?") : QStringLiteral("Soll wirklich hier gespeichert werden?"),
             "L_Save_Frage(1)");
    fest(st.L_Save_Frage[2], QStringLiteral("Ja"), "L_Save_Frage(2)");
    fest(st.L_Save_Frage[3], QStringLiteral("Nein"), "L_Save_Frage(3)");

    const auto& b = s.beendenfrage;
    fest(b.L_Frage[0], QStringLiteral("Spiel beenden?"), "L_Frage(0)");
    fest(b.L_Frage[1], QStringLiteral("Was seit dem letzten Speichern geschah, geht verloren."), "L_Frage(1)");
    fest(b.L_Frage[2], QStringLiteral("Ja"), "L_Frage(2)");
    fest(b.L_Frage[3], QStringLiteral("Nein"), "L_Frage(3)");
    form(b.L_Gespeichert, "Gespeichert auf Platz [1-4]", "L_Gespeichert");

    const auto& k = s.kampf;
    fest(k.Label_Kampf, QStringLiteral("Kampf"), "Label_Kampf");
    fest(k.Label_Items, QStringLiteral("Items"), "Label_Items");
    fest(k.Label_Magie, QStringLiteral("Magie"), "Label_Magie");
    fest(k.Label_Flucht, QStringLiteral("Flucht"), "Label_Flucht");
    fest(k.Label_Feuer, QStringLiteral("Feuer"), "Label_Feuer");
    fest(k.Label_Wasser, QStringLiteral("Wasser"), "Label_Wasser");
    fest(k.Label_Leben, QStringLiteral("Leben"), "Label_Leben");
    fest(k.Label_Mana, QStringLiteral("Mana"), "Label_Mana");
    fest(k.Label_MonsterLeben, QStringLiteral("Leben"), "Label_MonsterLeben");
    form(k.Label_HP, "-?\\d+", "Label_HP");
    form(k.Label_MP, "-?\\d+", "Label_MP");
    form(k.Label_MonsterHP, "-?\\d+", "Label_MonsterHP");
    form(k.Label_HPmax, "/-?\\d+", "Label_HPmax");
    form(k.Label_MPmax, "/-?\\d+", "Label_MPmax");
    form(k.Label_HPDiff, "\\(-?\\d+\\)|/00", "Label_HPDiff");

    // The debug labels: their first caption, then the numbers of the movement tick.
    form(s.feld.Label1, "Label1|-?\\d+( -?\\d+){3}", "Label1");
    form(s.feld.Label2, "Label2|-?\\d+( -?\\d+){4}", "Label2");
    if (s.z.fenster() == Fenster::Intro && gezeigt(s.intro.Fr_Intro, w) && !gezeigt(n.Fr_Fehler, w) &&
        s.intro.Introtext->text().isEmpty())
        fehler = "the intro shows no text";
    return fehler;
}

}  // namespace

Bildschirm bildschirm(const spiel::Spiel& s) {
    if (spiel::sichtbar(s.notiz.Fr_Fehler)) return Bildschirm::Fehlernotiz;
    switch (s.z.fenster()) {
    case Fenster::Titelmenue: return Bildschirm::Titelmenue;
    case Fenster::Name: return Bildschirm::Name;
    case Fenster::Intro: return Bildschirm::Intro;
    case Fenster::Dialog: return Bildschirm::Dialog;
    case Fenster::Schild: return Bildschirm::Schild;
    case Fenster::Kampf: return Bildschirm::Kampf;
    case Fenster::Inventar: return spiel::sichtbar(s.jukebox.Fr_Jukebox) ? Bildschirm::Jukebox : Bildschirm::Inventar;
    case Fenster::Spielstand: return Bildschirm::Spielstand;
    default: return s.piano.piano_spielt ? Bildschirm::Piano : Bildschirm::Spielfeld;
    }
}

std::string invarianten(const spiel::Spiel& s) {
    const QWidget* w = s.grund.Hauptfenster;
    const Fenster f = s.z.fenster();
    const int nummer = static_cast<int>(f);
    std::ostringstream aus;

    // fenster names a screen, and that screen is the one in front: only the
    // error notice may cover it.
    const bool notiz = gezeigt(s.notiz.Fr_Fehler, w);
    const QWidget* vorn = nullptr;
    std::vector<const QWidget*> dazu;
    switch (f) {
    case Fenster::Start:
    case Fenster::Spielfeld: vorn = s.feld.Fr_Spiel; break;
    case Fenster::Titelmenue: vorn = s.titelmenue.Fr_Menue; break;
    case Fenster::Name: vorn = s.titelmenue.Fr_Name; break;
    case Fenster::Intro: vorn = s.intro.Fr_Intro; break;
    case Fenster::Dialog: vorn = s.dialog.Fr_Dialog; break;
    case Fenster::Schild: vorn = s.schild.Fr_Schild; break;
    case Fenster::Kampf: vorn = s.kampf.PicboxHaupt; break;
    case Fenster::Inventar: vorn = s.inventar.Fr_Inventar; break;
    case Fenster::Spielstand: vorn = s.spielstaende.Fr_Spielstand; break;
    }
    if (!vorn) {
        aus << "fenster is " << nummer << ", which names no screen";
        return aus.str();
    }
    if (!notiz && !gezeigt(vorn, w)) {
        aus << "fenster is " << nummer << " but its screen is not shown";
        return aus.str();
    }
    if (f != Fenster::Titelmenue && gezeigt(s.titelmenue.Fr_Menue, w)) {
        aus << "fenster is " << nummer << " but the title menu is shown in front";
        return aus.str();
    }
    if (f != Fenster::Spielstand && gezeigt(s.spielstaende.Fr_Spielstand, w)) {
        aus << "fenster is " << nummer << " but the save slots are shown in front";
        return aus.str();
    }
    // No panel of a screen left lies over the one in front.
    struct Tafel {
        const QWidget* tafel;
        Fenster bei;
        const char* name;
    };
    const Tafel tafeln[] = {
        {s.intro.Fr_Intro, Fenster::Intro, "the intro"},
        {s.titelmenue.Fr_Name, Fenster::Name, "the name screen"},
        {s.inventar.Fr_Inventar, Fenster::Inventar, "the inventory"},
        {s.dialog.Fr_Dialog, Fenster::Dialog, "the dialog window"},
        {s.schild.Fr_Schild, Fenster::Schild, "the sign window"},
        {s.kampf.PicboxHaupt, Fenster::Kampf, "the fight box"},
    };
    for (const Tafel& t : tafeln) {
        if (t.bei == f || !gezeigt(t.tafel, w)) continue;
        aus << "fenster is " << nummer << " but " << t.name << " is shown";
        return aus.str();
    }

    // The hero's image lies on the field panel, his feet on a cell of the
    // layers (one step beyond the frame is found by the next movement tick),
    // or the error notice is shown.
    const spiel::Bildelement* held = s.feld.Held;
    const int c = static_cast<int>(std::floor((held->Left() + 200) / 400)) + 1;
    const int r = static_cast<int>(std::floor((held->Top() + 200) / 400)) + 2;
    if (held->parentWidget() != s.feld.Fr_Spiel) return "the hero's image left the field panel";
    if (!notiz && (c < 0 || c >= formate::SPIELFELD_SPALTEN || r < 0 || r >= formate::SPIELFELD_ZEILEN)) {
        aus << "the hero stands at left " << held->Left() << ", top " << held->Top() << " (cell " << c << ", " << r
            << "), off the field, and no error notice is shown";
        return aus.str();
    }

    // No timer of a closed screen runs.
    auto laeuft = [&](const plattform::Zeitgeber& z, const char* was, std::initializer_list<Fenster> erlaubt) {
        if (!z.aktiv() || !aus.str().empty()) return;
        if (std::find(erlaubt.begin(), erlaubt.end(), f) != erlaubt.end()) return;
        aus << was << " runs while fenster is " << nummer;
    };
    laeuft(*s.feld.Timer_Bewegungsanimation, "Timer_Bewegungsanimation", {Fenster::Start, Fenster::Spielfeld});
    // The slot screen opened from the menu is part of it: the play time runs on.
    laeuft(*s.inventar.Timer_Inventar, "Timer_Inventar", {Fenster::Inventar, Fenster::Spielstand});
    laeuft(*s.intro.Timer_Intro, "Timer_Intro", {Fenster::Intro});
    const auto& k = s.kampf;
    laeuft(*k.TmOeffnen, "TmOeffnen", {Fenster::Kampf});
    laeuft(*k.TmErscheinen, "TmErscheinen", {Fenster::Kampf});
    laeuft(*k.TmVerzoegerung, "TmVerzoegerung", {Fenster::Kampf});
    laeuft(*k.TmAction, "TmAction", {Fenster::Kampf});
    laeuft(*k.TmSchliessen, "TmSchliessen", {Fenster::Kampf});
    if (!aus.str().empty()) return aus.str();

    return beschriftungen(s);
}

void welt_kopieren(const fs::path& von, const fs::path& nach) {
    for (auto it = fs::recursive_directory_iterator(von); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relativ = fs::relative(it->path(), von);
        if (it->is_directory()) {
            // The programs' folders hold no world.
            const std::string n = it->path().filename().string();
            if (n == "editor" || n == "tonarchiv") {
                it.disable_recursion_pending();
                continue;
            }
            fs::create_directories(nach / relativ);
            continue;
        }
        if (!it->is_regular_file()) continue;
        const std::string n = it->path().filename().string();
        const auto rechte = it->status().permissions();
        if ((rechte & fs::perms::owner_exec) != fs::perms::none) continue;  // a program
        if (n.rfind("save", 0) == 0 && it->path().extension() == ".sav") continue;
        fs::copy_file(it->path(), nach / relativ, fs::copy_options::overwrite_existing);
    }
}

// ---------------------------------------------------------------- the player

Zufallsspieler::Zufallsspieler(const fs::path& ordner, plattform::Uhr& uhr, std::uint64_t saat,
                               plattform::MedienEinstellungen medien, bool sitzung)
    : ordner_(ordner), uhr_(uhr), medien_(std::move(medien)), sitzung_(sitzung), rng_(saat) {
    medien_.stumm = true;
    starten();
}

Zufallsspieler::~Zufallsspieler() = default;

void Zufallsspieler::starten() {
    fenster_.reset();
    spiel::Startoptionen o;
    o.spielordner = ordner_;
    o.uhr = &uhr_;
    o.medien = medien_;
    o.meldung = [this](const QString&, const QString&) { ++meldungen_; };
    o.beenden = [this] { beendet_ = true; };
    o.bildschirm = QSize(1024, 768);
    fenster_ = std::make_unique<spiel::Hauptfenster>(o);
    fenster_->resize(1024, 768);
    fenster_->show();
    beendet_ = false;
    unten_.clear();
    geht_ = false;
    halten_ = 0;
    ziel_feld_ = -1;
}

std::string Zufallsspieler::pruefen() const {
    const spiel::Spiel& s = fenster_->spiel();
    return invarianten(s);
}

std::string Zufallsspieler::verlauf() const {
    std::string v;
    for (const std::string& e : verlauf_) v += e + "\n";
    return v;
}

Zufallsspieler::Taste Zufallsspieler::ziffer(int d) {
    // The keypad with Num Lock on and off, the top-row digits and, for 2, 4, 6 and 8, the arrows.
    static const int OHNE_NUMLOCK[] = {Qt::Key_Insert, Qt::Key_End,   Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Left,
                                       Qt::Key_Clear,  Qt::Key_Right, Qt::Key_Home, Qt::Key_Up,       Qt::Key_PageUp};
    const int art = bis(10);
    const QString text = QString::number(d);
    if (art < 6) return {Qt::Key_0 + d, Qt::KeypadModifier, text, "Ziffernblock"};
    if (art < 7) return {OHNE_NUMLOCK[d], Qt::KeypadModifier, QString(), "Ziffernblock ohne Num"};
    if (art < 8 && d % 2 == 0 && d != 0) return {OHNE_NUMLOCK[d], Qt::NoModifier, QString(), "Pfeil"};
    return {Qt::Key_0 + d, Qt::NoModifier, text, "Hauptziffer"};
}

Zufallsspieler::Taste Zufallsspieler::richtungstaste(int bewegung) {
    static const int ZIFFER[] = {4, 6, 8, 2};
    return ziffer(ZIFFER[bewegung]);
}

Zufallsspieler::Taste Zufallsspieler::zufallstaste() {
    const int art = bis(100);
    if (art < 45) return ziffer(bis(10));
    if (art < 50) return {Qt::Key_D, Qt::NoModifier, QStringLiteral("d"), "d"};
    if (art < 52) return {Qt::Key_D, Qt::ShiftModifier, QStringLiteral("D"), "D"};
    if (art < 54) return {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "Escape"};
    if (art < 62) return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), "Enter"};
    if (art < 65) return {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), "Enter (Ziffernblock)"};
    const int b = bis(26);
    const bool gross = bis(5) == 0;
    const QChar zeichen(static_cast<char16_t>((gross ? 'A' : 'a') + b));
    return {Qt::Key_A + b, gross ? Qt::ShiftModifier : Qt::NoModifier, QString(zeichen), "Buchstabe"};
}

// The marked item ends the program at once when chosen: "Ende" or "Spiel
// Beenden" with no unsaved progress, or "Ja" on the question before the end.
bool Zufallsspieler::beendet_sofort() const {
    const spiel::Spiel& sp = fenster_->spiel();
    if (spiel::beendenfrage_offen(sp)) return sp.beendenfrage.ja_markiert;
    const bool frage = sp.beendenfrage.spiel_laeuft && sp.beendenfrage.ungesichert;
    switch (bildschirm(sp)) {
    case Bildschirm::Titelmenue: return !frage && spiel::markierter_menuepunkt(sp.titelmenue) == 3;
    case Bildschirm::Inventar:
    case Bildschirm::Jukebox: return !frage && spiel::markierter_eintrag(sp.inventar) == 7;
    default: return false;
    }
}

Zufallsspieler::Taste Zufallsspieler::senden(Taste t, bool runter, bool wiederholung) {
    // In a session every press there moves the mark off: up on the menus, to "Nein" on the question.
    if (sitzung_ && runter && beendet_sofort()) {
        t = spiel::beendenfrage_offen(fenster_->spiel()) ? ziffer(6) : ziffer(8);
        ++abgewendet_;
    }
    QWidget* ziel = fenster_->focusWidget();
    if (!ziel || !ziel->isVisible() || !ziel->isEnabled()) ziel = fenster_.get();
    QKeyEvent e(runter ? QEvent::KeyPress : QEvent::KeyRelease, t.qt, t.mod, runter ? t.text : QString(), wiederholung);
    std::ostringstream v;
    v << (runter ? (wiederholung ? "repeat " : "down ") : "up ") << t.name << " key " << t.qt << " text \""
      << t.text.toStdString() << "\" on " << name(bildschirm(s())) << " (fenster " << static_cast<int>(s().z.fenster())
      << ", field " << s().z.level << ", hero at " << s().feld.Held->Left() << ", " << s().feld.Held->Top()
      << (s().z.debugmode ? ", debug mode" : "");
    const spiel::Kampf& k = s().kampf;
    if (k.TmOeffnen->aktiv() || k.TmVerzoegerung->aktiv() || k.TmSchliessen->aktiv() || k.TmAction->aktiv())
        v << ", fight: zoom " << k.Zoomstufe << (k.TmVerzoegerung->aktiv() ? " turn " + k.TmVerzoegerung->Tag : "")
          << (k.TmSchliessen->aktiv() ? " closing" : "") << (k.TmAction->aktiv() ? " hit " + k.TmAction->Tag : "");
    v << ")";
    verlauf_.push_back(v.str());
    if (verlauf_.size() > 24) verlauf_.pop_front();
    QCoreApplication::sendEvent(ziel, &e);
    return t;
}

int Zufallsspieler::ereignis() {
    const Bildschirm b = bildschirm(s());
    ++treffer_[static_cast<int>(b)];
    int warten = 0;
    if (b == Bildschirm::Spielfeld || b == Bildschirm::Piano) warten = feldereignis();
    else warten = menueereignis(b);
    if (beendet_ || s().beendet) {
        ++neustarts_;
        starten();
    }
    return warten;
}

// Keys on the menus, the dialog, the sign, the fight and the notice: keys
// that carry out the screen's items are likely, those that end the program rare.
int Zufallsspieler::menueereignis(Bildschirm b) {
    // A key left down goes up first, most of the time.
    if (!unten_.empty() && bis(10) < 7) {
        const std::size_t i = static_cast<std::size_t>(bis(static_cast<int>(unten_.size())));
        const Taste t = unten_[i];
        unten_.erase(unten_.begin() + static_cast<std::ptrdiff_t>(i));
        if (i == 0 && geht_) geht_ = false;
        senden(t, false, false);
        return 10 + bis(120);
    }
    spiel::Spiel& sp = s();
    const int w = bis(1000);
    Taste t = zufallstaste();
    auto z = [&](int d) { t = ziffer(d); };
    switch (b) {
    case Bildschirm::Titelmenue: {
        const int m = spiel::markierter_menuepunkt(sp.titelmenue);
        if (w < 300) z(2);
        else if (w < 600) z(8);
        else if (w < 900) {
            // "Ende" is chosen rarely: every end makes a fresh window (in a session, the question or nothing).
            if (m != 3 || bis(40) == 0) z(5);
            else z(8);
        } else if (w < 930) t = {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "Escape"};
        break;
    }
    case Bildschirm::Name:
        if (w < 300) t = {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), "Enter"};
        else if (w < 500) z(2 + 2 * bis(4));
        break;
    case Bildschirm::Intro:
        // Mostly the text rises; now and then a key, '5' or Enter ends it.
        if (w < 700) return 80 + bis(400);
        if (w < 760) z(5);
        else if (w < 800) t = {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), "Enter"};
        else if (w < 810) t = {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "Escape"};
        break;
    case Bildschirm::Dialog:
        if (w < 400) z(5);
        else if (w < 550) z(0);
        else if (w < 850) z(bis(2) ? 2 : 8);
        else if (w < 860) t = {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "Escape"};
        if (w < 850 && bis(3) == 0) return 200 + bis(100);  // past the key guard
        break;
    case Bildschirm::Schild:
        if (w < 10) t = {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "Escape"};
        else if (w < 300) return 100 + bis(200);  // reading
        break;
    case Bildschirm::Kampf:
        if (w < 400) z(5);
        else if (w < 900) z(2 + 2 * bis(4));
        else if (w < 905) t = {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "Escape"};
        else if (w < 950) return 300 + bis(600);  // the turns run
        break;
    case Bildschirm::Inventar:
    case Bildschirm::Jukebox: {
        const int m = spiel::markierter_eintrag(sp.inventar);
        if (w < 400) z(bis(3) ? 2 : 8);
        else if (w < 550) z(bis(2) ? 4 : 6);
        else if (w < 800) {
            // "Spiel Beenden" rarely, as above.
            if (m != 7 || bis(40) == 0) z(5);
            else z(2);
        } else if (w < 880) z(0);
        else if (w < 885) t = {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "Escape"};
        break;
    }
    case Bildschirm::Spielstand:
        if (w < 400) z(2 + 2 * bis(4));
        else if (w < 750) z(5);
        else if (w < 880) z(0);
        else if (w < 890) t = {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "Escape"};
        break;
    case Bildschirm::Fehlernotiz:
        if (w < 300) t = {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "Escape"};
        break;
    default: break;
    }
    const bool wiederholung = !unten_.empty() && unten_.back().qt == t.qt && bis(2) == 0;
    const Taste gesendet = senden(t, true, wiederholung);
    if (!wiederholung) unten_.push_back(gesendet);
    return bis(4) == 0 ? 0 : 20 + bis(200);
}

// The hero's goal on the field: a sign, healing spring, object or piano cell,
// a person, an exit, a door or monster ground, and in debug mode now and then
// the frame, through which he walks off the field.
void Zufallsspieler::ziel_waehlen() {
    const spiel::Spiel& sp = s();
    const formate::Spielfeld& f = sp.feld.feld;
    struct Zelle {
        int c, r;
        bool aktion;
    };
    std::vector<Zelle> aktion, weg, monster, piano;
    for (int c = 1; c <= 30; ++c) {
        for (int r = 1; r <= 23; ++r) {
            const int e = f.Eventtyp[c][r], p = f.Personentyp[c][r], typ = f.Feldtyp[c][r];
            if (e == formate::Eventtyp::Piano && typ != formate::Feldtyp::TuerRein) piano.push_back({c, r, true});
            else if (p > 0 || (e >= 1 && e <= 5 && typ != formate::Feldtyp::TuerRein)) aktion.push_back({c, r, true});
            else if ((typ >= 2 && typ <= 7)) weg.push_back({c, r, false});
            else if (f.Monstergebiet[c][r] != 0 && typ == 0) monster.push_back({c, r, false});
        }
    }
    const int w = bis(100);
    const std::vector<Zelle>* wahl = nullptr;
    if (sp.z.debugmode == -1 && w < 50) {
        ziel_c_ = bis(2) ? bis(32) : (bis(2) ? -2 : 34);
        ziel_r_ = ziel_c_ < 0 || ziel_c_ > 31 ? bis(25) : (bis(2) ? -2 : 26);
        ziel_aktion_ = false;
        ziel_schritte_ = 300;
        return;
    }
    // The one piano of the world is rare to come by: on its field it is the goal often.
    if (w < 40 && !piano.empty()) wahl = &piano;
    else if (w < 55 && !aktion.empty()) wahl = &aktion;
    else if (w < 85 && !weg.empty()) wahl = &weg;
    else if (!monster.empty()) wahl = &monster;
    else if (!aktion.empty()) wahl = &aktion;
    else if (!weg.empty()) wahl = &weg;
    if (!wahl) {
        ziel_c_ = 1 + bis(30);
        ziel_r_ = 1 + bis(23);
        ziel_aktion_ = false;
    } else {
        const Zelle z = (*wahl)[static_cast<std::size_t>(bis(static_cast<int>(wahl->size())))];
        ziel_c_ = z.c;
        ziel_r_ = z.r;
        ziel_aktion_ = z.aktion;
    }
    ziel_schritte_ = 400;
}

int Zufallsspieler::feldereignis() {
    spiel::Spiel& sp = s();
    const int c = static_cast<int>(std::floor((sp.feld.Held->Left() + 200) / 400)) + 1;
    const int r = static_cast<int>(std::floor((sp.feld.Held->Top() + 200) / 400)) + 2;
    if (ziel_feld_ != sp.z.level || --ziel_schritte_ <= 0) {
        ziel_feld_ = sp.z.level;
        ziel_waehlen();
    }
    const int dc = ziel_c_ - c, dr = ziel_r_ - r;
    const int abstand = std::abs(dc) + std::abs(dr);

    // The walking key: held with repeats, then released.
    if (geht_) {
        if (halten_-- > 0 && bis(20) != 0) {
            senden(unten_.front(), true, true);
            return 25 + bis(30);
        }
        const Taste t = unten_.front();
        unten_.erase(unten_.begin());
        geht_ = false;
        senden(t, false, false);
        return bis(3) == 0 ? 0 : 10 + bis(60);
    }
    // Other keys left down go up.
    if (!unten_.empty() && bis(10) < 6) {
        const std::size_t i = static_cast<std::size_t>(bis(static_cast<int>(unten_.size())));
        const Taste t = unten_[i];
        unten_.erase(unten_.begin() + static_cast<std::ptrdiff_t>(i));
        senden(t, false, false);
        return 10 + bis(100);
    }

    const int w = bis(1000);
    // At the goal: act, and choose the next goal.
    const bool person = sp.feld.feld.Personentyp[std::clamp(ziel_c_, 0, 33)][std::clamp(ziel_r_, 0, 24)] > 0;
    if (ziel_aktion_ && abstand <= (person ? 1 : 0) && w < 600) {
        ziel_schritte_ = std::min(ziel_schritte_, 20);
        unten_.push_back(senden(ziffer(5), true, false));
        return 20 + bis(250);
    }
    if (w < 820) {
        // A step toward the goal, or a random one.
        int bewegung = bis(4);
        if (abstand > 0 && bis(10) < 7) {
            const bool waagrecht = bis(std::abs(dc) + std::abs(dr)) < std::abs(dc);
            bewegung = waagrecht ? (dc < 0 ? 0 : 1) : (dr < 0 ? 2 : 3);
        }
        const Taste t = richtungstaste(bewegung);
        geht_ = true;
        halten_ = abstand <= 1 ? bis(3) : 1 + bis(std::min(12, 4 * std::max(std::abs(dc), std::abs(dr))));
        unten_.insert(unten_.begin(), senden(t, true, false));
        return 30 + bis(30);
    }
    Taste t = zufallstaste();
    if (w < 880) t = ziffer(5);
    else if (w < 900) t = ziffer(0);
    else if (w < 905) t = {Qt::Key_D, Qt::NoModifier, QStringLiteral("d"), "d"};
    else if (w < 908) t = {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "Escape"};
    else if (t.qt == Qt::Key_Escape && bis(4) != 0) t = ziffer(5);
    unten_.push_back(senden(t, true, false));
    return bis(3) == 0 ? 0 : 20 + bis(150);
}

}  // namespace soak
