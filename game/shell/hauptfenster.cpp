#include "game/shell/hauptfenster.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <future>
#include <map>

#include "formats/feld.h"
#include "formats/text.h"
#include "formats/welt.h"
#include "game/field/bewegung.h"
#include "game/menues/titelmenue.h"
#include "game/kern/messpunkte.h"
#include "game/kern/tasten.h"
#include "game/shell/feldwache.h"
#include "oberflaeche/bild.h"
#include "platform/eingabe/gamepad.h"
#include "basis/pfade.h"

namespace spiel {

// ---------------------------------------------------------------- Spiel

namespace {

plattform::Zufall& zufall_waehlen(const Startoptionen& o, std::unique_ptr<plattform::Zufall>& eigen) {
    if (o.zufall) return *o.zufall;
    eigen = std::make_unique<plattform::Zufall>();
    return *eigen;
}

}  // namespace

Spiel::Spiel(const Startoptionen& o)
    : spielordner(o.spielordner),
      uhr(*o.uhr),
      zufall(zufall_waehlen(o, eigener_zufall_)),
      dienste(uhr, zufall, spielordner),
      meldung(o.meldung),
      beenden(o.beenden),
      bildschirm(o.bildschirm),
      grund(dienste.grund),
      testort(o.testort) {
    spielstaende.ordner = spielstandordner_waehlen(o.spielordner, o.installiert);
    dienste.beim_fehler = [this](plattform::Fehler f) { fehler_anzeigen(*this, f); };
    dienste.beim_wechsel = [this](Fenster f) { bildschirm_wechseln(*this, f); };
    dienste.gezeigt = [this] { return z.fenster(); };
    plattform::MedienEinstellungen medien = o.medien;
    medien.geraet_spaeter = medien.geraet_spaeter || o.spaeter_einrichten;
    medien.laden_spaeter = medien.laden_spaeter || o.spaeter_einrichten;
    ton.medien = std::make_unique<plattform::Medien>(uhr, medien);
    ton.HMusik = std::make_unique<plattform::Midispieler>(*ton.medien, true);
    ton.MusikPiano = std::make_unique<plattform::Midispieler>(*ton.medien, false);
    ton.MMControl_Sound = std::make_unique<plattform::Klanggeraet>(*ton.medien);
    // The end of the intro's tune ends the intro.
    ton.HMusik->beim_ende = [this] {
        if (z.fenster() == Fenster::Intro) intro_beenden(dienste);
    };
    ton.MusikPiano->beim_ende = [this] {
        musikpiano_ende(ton);
        piano_ausgeklungen(piano);
    };
}

Spiel::~Spiel() {
    feldwache.reset();
    // The players stop before the timers and the clock go.
    if (ton.HMusik) ton.HMusik->beim_ende = nullptr;
    if (ton.MusikPiano) ton.MusikPiano->beim_ende = nullptr;
    if (ton.MMControl_Sound) ton.MMControl_Sound->bei_fertig = nullptr;
    ton.MMControl_Sound.reset();
    ton.MusikPiano.reset();
    ton.HMusik.reset();
    ton.medien.reset();
}

std::optional<std::filesystem::path> Spiel::pfad(std::string_view p) const { return dienste.pfad(p); }

Kampfumgebung kampfumgebung(Spiel& s) { return {s.kampf, s.held, s.feld, *s.ton.MMControl_Sound, s.dienste}; }

Inventarumgebung inventarumgebung(Spiel& s) {
    return {s.inventar, s.held, s.jukebox, s.musik, s.ton, s.spielstaende, s.dienste};
}

plattform::Ergebnis<QImage> bild_laden(const Spiel& s, std::string_view pfad) {
    return s.dienste.bild_laden(pfad);
}

void programm_beenden(Spiel& s) {
    s.beendet = true;
    laufen_anhalten(s.feld);
    if (s.beenden) {
        s.beenden();
        return;
    }
    if (s.grund.Hauptfenster) {
        s.grund.Hauptfenster->unsetCursor();
        s.grund.Hauptfenster->hide();
    }
    QCoreApplication::exit(0);
}

// ---------------------------------------------------------------- elements

Rahmen* bildschirm_anlegen(Spiel& s, QColor farbe) { return bildschirm_anlegen(s.dienste, farbe); }

namespace {

// The drawing order, bottom first: a later element is drawn above an earlier
// one. Each screen makes its own elements; this one list stacks them.
void zeichenreihenfolge_setzen(Spiel& s) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             s.inventar.Fr_Inventar, s.feld.Fr_Spiel, s.intro.Fr_Intro, s.titelmenue.Fr_Name, s.notiz.Fr_Fehler,
             s.spielstaende.Fr_Spielstand, s.titelmenue.Fr_Menue, s.beendenfrage.Fr_Frage, s.anzeige.L_Meldung})
        w->raise();
    const auto& p = s.personen.Person;
    for (QWidget* w : std::initializer_list<QWidget*>{
             s.feld.Spielfeldhintergrund, p[1], s.feld.Label1, s.feld.Label2, p[2], p[3], p[4], s.feld.Held,
             s.piano.Anzeige, s.beendenfrage.L_Gespeichert, s.dialog.Fr_Dialog, s.schild.Fr_Schild,
             s.kampf.PicboxHaupt})
        w->raise();
}

}  // namespace

void fenster_aufbauen(Spiel& s, QWidget* fenster) {
    s.grund.Hauptfenster = fenster;
    s.grund.Timer_Pause = std::make_unique<plattform::Zeitgeber>(s.uhr, 200, [&s] { pause_tick(s.piano, s.ton, s.dienste, s.feld); });

    // Every screen makes its own elements and timers; the field screen comes
    // before those that lie on it. Here only what field 1 shows: the field
    // and its persons. Field 1 shows no text, so the window's font (reading
    // the system's font list) waits as well: the field's debug labels get it later.
    feld_aufbauen(s.feld, s.dienste, [&s] { bewegung_tick(s); });
    personen_aufbauen(s.personen, feldtafel(s.feld));
}

namespace {

// The window's font and the elements and timers of every other screen.
void andere_bildschirme_aufbauen(Spiel& s) {
    s.grund.schrift = oberflaeche::fensterschrift();
    s.grund.Hauptfenster->setFont(s.grund.schrift);
    for (Beschriftung* l : {s.feld.Label1, s.feld.Label2}) l->setze_schrift(s.grund.schrift);
    fehlernotiz_aufbauen(s);
    schild_aufbauen(s.schild, s.dienste, feldtafel(s.feld));
    dialog_aufbauen(s.dialog, s.dienste, feldtafel(s.feld));
    piano_aufbauen(s.piano, s.dienste, feldtafel(s.feld));
    kampf_aufbauen(kampfumgebung(s), [&s](int taste) { picbox_taste_runter(s, taste); });
    titelmenue_aufbauen(s.titelmenue, s.dienste,
                        [&s](int zeichen) { return tasten_name(s.titelmenue, s.held, s.intro, s.ton, s.dienste, zeichen); });
    intro_aufbauen(s.intro, s.dienste);
    inventar_aufbauen(s.inventar, s.dienste, [&s] { inventar_tick(inventarumgebung(s), s.z.SpielStartZeit); });
    jukebox_aufbauen(s.jukebox, s.dienste, s.inventar.Fr_Inventar);
    spielstand_aufbauen(s.spielstaende, s.dienste, [&s](int n) {
        return tasten_gesichert(s.grund, {[&s, n](int code, bool) { spielstandkasten_taste_runter(s, n, code); },
                                          [&s, n](int zeichen) { spielstandkasten_zeichen(s, n, zeichen); }, {}});
    });
    beendenfrage_aufbauen(s);
    anzeige_aufbauen(s);
    s.spielstaende.gespeichert = [&s](int n) { gespeichert_melden(s, n); };
    zeichenreihenfolge_setzen(s);
}

}  // namespace

// ---------------------------------------------------------------- start-up

void startfehler(Spiel& s) {
    const QString text = QStringLiteral("Bitte Überprüfen Sie ob das Spiel") + QChar(13) +
                         QStringLiteral("richtig Instaliert ist") + QChar(13) + QChar(13) +
                         QStringLiteral("Einige wichtige Komponenten fehlen!");
    const QString titel = QStringLiteral("Fehler!");
    if (s.meldung) {
        s.meldung(text, titel);
    } else {
        QString zeilen = text;
        zeilen.replace(QChar(13), QChar(10));
        if (s.grund.Hauptfenster) s.grund.Hauptfenster->unsetCursor();
        QMessageBox::critical(nullptr, titel, zeilen, QMessageBox::Ok);
    }
    programm_beenden(s);
}

namespace {

// A whole twip from a real number: to the nearest, halves to the even neighbour.
double ganze_twips(double wert) { return static_cast<double>(formate::runden_gerade(wert)); }

// A screen's picture and the size of its element.
struct Startbild {
    Bildelement* element;
    double breite, hoehe;
    std::string_view pfad;
};

// A picture decoded on a worker thread.
using Ladung = plattform::Ergebnis<QImage>;

// Gives a screen's element its picture when the element is first painted: a
// screen picture decoded takes megabytes (32 bits a pixel) that field 1 does
// not need, and decoding it again from the file takes a few milliseconds.
// The picture was decoded once at start-up, so a damaged file still fails the
// start-up; a file gone since shows the notice.
class BildBeimZeigen : public QObject {
public:
    BildBeimZeigen(Spiel& s, Bildelement* element, std::string_view pfad)
        : QObject(element), s_(s), element_(element), pfad_(pfad) {
        element->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == element_ && e->type() == QEvent::Paint) {
            element_->removeEventFilter(this);
            const auto [bild, f] = oberflaeche::bild_laden(s_.spielordner, pfad_);
            element_->setze_bild(bild);
            deleteLater();
            if (f) s_.dienste.fehler_anzeigen(f);
        }
        return false;
    }

private:
    Spiel& s_;
    Bildelement* element_;
    std::string pfad_;
};

// A panel centred on the screen.
void mittig_setzen(Spiel& s, Rahmen* r) {
    QSize schirm = s.bildschirm.value_or(QSize());
    if (!s.bildschirm) {
        const QScreen* screen = s.grund.Hauptfenster->screen();
        schirm = screen ? screen->geometry().size() : QSize(800, 600);
    }
    const QWidget* w = s.grund.Hauptfenster;
    const Rahmen* spiel = s.feld.Fr_Spiel;
    const double oben = ganze_twips((oberflaeche::pixel_zu_twips(w, schirm.height()) - spiel->Height()) / 2.0);
    const double links = ganze_twips((oberflaeche::pixel_zu_twips(w, schirm.width()) - spiel->Width()) / 2.0);
    r->setze_ort(links, oben);
}

}  // namespace

void spiel_starten(Spiel& s) {
    s.zufall.aus_uhr(s.uhr);
    s.z.debugmode = 0;
    s.grund.Hauptfenster->setCursor(Qt::BlankCursor);
    s.z.SpielStartZeit = static_cast<float>(s.uhr.sekunden_seit_mitternacht());
    s.held.Geschlecht = "M";
    // Started with --feld: the hero of the slot, or a new one with the start values as after the intro.
    if (s.testort) {
        if (s.testort->held) held_aus_spielstand(s.held, *s.testort->held);
        else Startwerte(s.held);
    }

    // Field 1 (or the field of --feld) with the hero on its start cell.
    s.z.level = static_cast<std::int16_t>(s.testort ? s.testort->feld : 1);
    s.z.levelwechsel_ueber = formate::UEBER_START;
    if (feld_betreten(s)) return startfehler(s);
    if (s.testort && s.testort->zelle) {
        const auto [c, r] = *s.testort->zelle;
        held_versetzen(s.feld, (c - 1) * formate::ZELLE_TWIPS, (r - 2) * formate::ZELLE_TWIPS);
    }

    // The tune of the field once more from its beginning. The field file is
    // only read, never created: a missing file reads as tune 0, one that
    // cannot be read names no tune and the notice says why, a missing folder
    // fails the start-up.
    {
        const auto o = s.pfad(formate::feldordner(s.z.level));
        if (!o || !std::filesystem::is_directory(*o)) return startfehler(s);
        std::uint8_t nummer = 0;
        plattform::Fehler unlesbar;
        if (const auto datei = s.pfad(formate::felddatei(s.z.level, ".fd"))) {
            const auto gelesen = formate::feldbyte_lesen(*datei, formate::POS_MUSIKNUMMER);
            nummer = gelesen.wert;
            if (auto f = gelesen.fehler) {
                if (!plattform::datei_unlesbar(f)) return startfehler(s);
                unlesbar = f;
            }
        }
        s.musik.Musiknummer = nummer;
        if (unlesbar) fehler_anzeigen(s, unlesbar);
        else musik_spielen(s.ton, s.dienste, formate::musikdatei(s.musik.Musiknummer));
    }

    // The window begins on the free walk (Fenster::Start): its panel is shown.
    s.feld.Fr_Spiel->show();

    // The field's panel centred on the screen.
    mittig_setzen(s, s.feld.Fr_Spiel);
    s.feld.Spielfeldhintergrund->setze_groesse(12000, 9200);
    if (!s.testort || !s.testort->held) s.held.Name = "'noch kein Name'";
    personen_startbilder(s.personen, s.dienste);
    if (s.testort) {
        // A game begun as a new one: it asks before ending once something happened.
        spiel_begonnen(s);
        feldwache_anlegen(s);
    }
}

void bildschirme_vervollstaendigen(Spiel& s) {
    if (s.bildschirme_fertig) return;
    s.bildschirme_fertig = true;
    // A start-up that has failed already makes the elements (the window still
    // takes keys until it is gone), but reads no more pictures.
    const bool bilder = !s.beendet;
    // The screens' pictures are decoded on worker threads while the
    // elements are made and taken below in the order of the table. Where no
    // thread can be had, a picture is decoded when it is taken.
    const std::string_view pfade[] = {formate::TITELBILD, formate::INTROBILD, formate::TEXTRAHMENBILD,
                                      formate::INVENTARBILD, formate::SPIELSTANDBILD};
    std::map<std::string, std::shared_future<Ladung>, std::less<>> vorab;
    for (const std::string_view pfad : pfade) {
        if (!bilder) break;
        vorab[std::string(pfad)] = std::async(std::launch::async | std::launch::deferred, [ordner = s.spielordner, pfad = std::string(pfad)] {
                            return oberflaeche::bild_laden(ordner, pfad);
                        }).share();
    }
    andere_bildschirme_aufbauen(s);
    for (Rahmen* r : {s.titelmenue.Fr_Menue, s.titelmenue.Fr_Name, s.intro.Fr_Intro, s.inventar.Fr_Inventar,
                      s.spielstaende.Fr_Spielstand, s.notiz.Fr_Fehler})
        mittig_setzen(s, r);
    if (!bilder) return;
    // The hero's walking pictures and face (field 1 shows him standing); one
    // that cannot be read shows the notice.
    heldbilder_laden(s.held, s.dienste);

    // The pictures of the screens.
    const Startbild startbilder[] = {
        {s.titelmenue.Bild_Start, 12000, 9000, formate::TITELBILD},
        {s.intro.Bild_Intro, 12000, 9000, formate::INTROBILD},
        {s.titelmenue.Bild_Name, 12000, 9000, formate::TITELBILD},
        {s.dialog.Bild_Textrahmen, 12000, 3000, formate::TEXTRAHMENBILD},
        {s.inventar.Bild_Inventar, 12000, 9000, formate::INVENTARBILD},
        {s.spielstaende.Bild_Spielstand, 12000, 9000, formate::SPIELSTANDBILD},
    };
    for (const Startbild& b : startbilder) {
        b.element->setze_groesse(b.breite, b.hoehe);
        const Ladung& l = vorab.find(b.pfad)->second.get();
        if (l.fehler) return startfehler(s);
        new BildBeimZeigen(s, b.element, b.pfad);
    }
    // The decoded pictures go now; each element reads its own when it is shown.
    vorab.clear();

    // The sex buttons of the name screen show the standing heroes.
    for (int i = 0; i < 2; ++i) {
        const auto [neu, f] = bild_laden(s, formate::heldbild_pfad(i == 0 ? "M" : "W", "runter", 1));
        if (f) return startfehler(s);
        s.titelmenue.OB_geschl[i]->setze_bild(neu);
    }
}

void debugmode_umschalten(Spiel& s) {
    s.z.debugmode = static_cast<std::int16_t>(~s.z.debugmode);
    debuglabels_zeigen(s.feld, s.z.debugmode == -1);
}

// ---------------------------------------------------------------- window

namespace {

// Takes F11 and M (see anzeigetaste) from the key events of the window and
// of every element in it, before the element that holds the focus sees
// them; their repeats and releases too, so that no screen gets half a key.
class Anzeigetasten : public QObject {
public:
    Anzeigetasten(QWidget* fenster, Spiel& s) : fenster_(fenster), s_(s) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        const auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != fenster_) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const int taste = k->key() == Qt::Key_F11 ? TASTE_F11 : k->key() == Qt::Key_M ? TASTE_M : 0;
        // On the name screen M is a letter of the name.
        if (taste == 0 || (taste == TASTE_M && s_.z.fenster() == Fenster::Name)) return false;
        if (e->type() == QEvent::KeyPress && !k->isAutoRepeat()) {
            bildschirme_vervollstaendigen(s_);  // a key before the first picture, as the window's own
            anzeigetaste(s_, taste);
        }
        return true;
    }

private:
    QWidget* fenster_;
    Spiel& s_;
};

// The window's keys (and the game controllers') to the routing, under the rule for held keys.
Tastenziele fensterziele(Spiel& s) {
    return tasten_gesichert(s.grund, {[&s](int code, bool umschalt) { fenster_taste_runter(s, code, umschalt); },
                                      [&s](int zeichen) { fenster_zeichen(s, zeichen); },
                                      [&s](int code) { fenster_taste_hoch(s, code); }});
}

}  // namespace

Hauptfenster::Hauptfenster(const Startoptionen& optionen) : QWidget(nullptr) {
    setWindowTitle(QStringLiteral("Morvandel"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    if (optionen.bildschirm) resize(*optionen.bildschirm);
    // Before the elements are placed: they are shown at the window's factor.
    oberflaeche::darstellung_setzen(this, optionen.darstellung);
    spiel_ = std::make_unique<Spiel>(optionen);
    Anzeige& a = spiel_->anzeige;
    a.fenster = optionen.fenster;
    a.skalierung = optionen.skalierung;
    a.schirm = optionen.schirm;
    a.frei = optionen.frei;
    a.ort = optionen.ort;
    a.einstellungen = optionen.einstellungen;
    if (optionen.ton_aus) spiel_->ton.medien->stummschalten(true);
    messpunkt("spiel");
    fenster_aufbauen(*spiel_, this);
    messpunkt("aufgebaut");
    fensterziele_ = fensterziele(*spiel_);
    spiel_starten(*spiel_);
    anzeigetasten_ = std::make_unique<Anzeigetasten>(this, *spiel_);
    if (!optionen.spaeter_einrichten) nach_dem_ersten_bild();
}

void Hauptfenster::nach_dem_ersten_bild() {
    Spiel& s = *spiel_;
    // First, so that FluidSynth is opened and the SoundFont loaded beside the rest.
    s.ton.medien->laden_beginnen();
    bildschirme_vervollstaendigen(s);
    namensfeld_anlegen(s.titelmenue, s.dienste);
    if (!gamepad_) {
        const Tastenziele z = fensterziele(s);
        gamepad_ = std::make_unique<plattform::Gamepad>(s.uhr, plattform::Padziele{z.runter, z.zeichen, z.hoch});
    }
    s.ton.medien->geraet_oeffnen();
}

Hauptfenster::~Hauptfenster() {
    // The elements go with the widget; the keys, pads, timers and players stop first.
    anzeigetasten_.reset();
    gamepad_.reset();
    spiel_.reset();
}

bool Hauptfenster::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        e->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        bildschirme_vervollstaendigen(*spiel_);  // a key before the first picture
        tasten_verteilen(*static_cast<QKeyEvent*>(e), fensterziele_);
        e->accept();
        return true;
    case QEvent::WindowDeactivate:
        // The releases of the keys held now go to another window.
        tasten_vergessen(spiel_->grund, [this](int code) { fenster_taste_hoch(*spiel_, code); });
        return QWidget::event(e);
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason)
            tasten_vergessen(spiel_->grund, [this](int code) { fenster_taste_hoch(*spiel_, code); });
        return QWidget::event(e);
    default: return QWidget::event(e);
    }
}

void Hauptfenster::mousePressEvent(QMouseEvent* e) {
    e->accept();
    bildschirme_vervollstaendigen(*spiel_);
    beenden_erbitten(*spiel_);
}

void Hauptfenster::closeEvent(QCloseEvent* e) {
    unsetCursor();
    QWidget::closeEvent(e);
}

}  // namespace spiel
