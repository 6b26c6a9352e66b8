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
#include "game/field/bewegung.h"
#include "game/shell/tasten.h"
#include "game/story/personen.h"
#include "platform/basis/pfade.h"
#include "platform/schrift/schrift.h"

namespace spiel {

// ---------------------------------------------------------------- Spiel

Spiel::Spiel(const Startoptionen& o)
    : spielordner(o.spielordner), uhr(*o.uhr), meldung(o.meldung), beenden(o.beenden), bildschirm(o.bildschirm) {
    Timer_Bewegungsanimation = std::make_unique<plattform::Zeitgeber>(uhr, 40, [this] { bewegung_tick(*this); });
    Timer_Pause = std::make_unique<plattform::Zeitgeber>(uhr, 200, [this] { pause_tick(*this); });
    Timer_Intro = std::make_unique<plattform::Zeitgeber>(uhr, 80, [this] { intro_tick(*this); });
    Timer_Inventar = std::make_unique<plattform::Zeitgeber>(uhr, 100, [this] { inventar_tick(*this); });
    TmAction = std::make_unique<plattform::Zeitgeber>(uhr, 300);
    TmVerzoegerung = std::make_unique<plattform::Zeitgeber>(uhr, 600);
    TmOeffnen = std::make_unique<plattform::Zeitgeber>(uhr, 1);
    TmSchliessen = std::make_unique<plattform::Zeitgeber>(uhr, 1);
    TmErscheinen = std::make_unique<plattform::Zeitgeber>(uhr, 320);

    medien = std::make_unique<plattform::Medien>(uhr, o.medien);
    HMusik = std::make_unique<plattform::Midispieler>(*medien, true);
    MusikPiano = std::make_unique<plattform::Midispieler>(*medien, false);
    MMControl_Sound = std::make_unique<plattform::Klanggeraet>(*medien);
    HMusik->beim_ende = [this] { hmusik_ende(*this); };
    MusikPiano->beim_ende = [this] { musikpiano_ende(*this); };
}

Spiel::~Spiel() {
    // The players stop before the timers and the clock go.
    if (HMusik) HMusik->beim_ende = nullptr;
    if (MusikPiano) MusikPiano->beim_ende = nullptr;
    MMControl_Sound.reset();
    MusikPiano.reset();
    HMusik.reset();
    medien.reset();
}

bool Spiel::datei_da(std::string_view p) const { return plattform::FileExist(spielordner, p); }

std::optional<std::filesystem::path> Spiel::pfad(std::string_view p) const {
    return plattform::pfad_finden(spielordner, p);
}

void programm_beenden(Spiel& s) {
    s.beendet = true;
    s.Timer_Bewegungsanimation->stoppen();
    if (s.beenden) {
        s.beenden();
        return;
    }
    if (s.el.Hauptfenster) {
        s.el.Hauptfenster->unsetCursor();
        s.el.Hauptfenster->hide();
    }
    QCoreApplication::exit(0);
}

// ---------------------------------------------------------------- elements

namespace {

Rahmen* panel(QWidget* eltern, QColor farbe) {
    auto* r = new Rahmen(eltern, farbe);
    r->setze(0, 0, 12000, 9000);
    r->hide();
    return r;
}

Beschriftung* fehlerlabel(Rahmen* eltern, const QString& text, double l, double t, double b, double h,
                          const QFont& schrift) {
    auto* label = new Beschriftung(eltern, text, schrift);
    label->setze(l, t, b, h);
    label->setze_farbe(QColor(255, 255, 255));
    label->setze_transparent(true);
    return label;
}

}  // namespace

void fenster_aufbauen(Spiel& s, QWidget* fenster) {
    Fensterelemente& el = s.el;
    el.Hauptfenster = fenster;
    el.schrift = plattform::comic(20.25, true);
    fenster->setFont(el.schrift);

    // Panels, bottom first: a later sibling is drawn above an earlier one.
    el.Fr_Inventar = panel(fenster, QColor(255, 255, 0));
    el.Fr_Spiel = panel(fenster, QColor(224, 224, 224));
    el.Fr_Intro = panel(fenster, QColor(192, 192, 192));
    el.Fr_Name = panel(fenster, QColor(128, 255, 128));
    el.Fr_Fehler = panel(fenster, QColor(0, 0, 255));
    el.Fr_Spielstand = panel(fenster, QColor(255, 128, 128));
    el.Fr_Menue = panel(fenster, QColor(128, 255, 255));

    el.Bild_Start = new Bildelement(el.Fr_Menue, true);
    el.Bild_Intro = new Bildelement(el.Fr_Intro, true);
    el.Bild_Name = new Bildelement(el.Fr_Name, true);
    el.Bild_Inventar = new Bildelement(el.Fr_Inventar, true);
    el.Bild_Spielstand = new Bildelement(el.Fr_Spielstand, true);

    // The field panel, bottom first.
    Rahmen* spiel = el.Fr_Spiel;
    el.Spielfeldhintergrund = new Bildelement(spiel, false);
    el.Person[1] = new Bildelement(spiel, true);
    el.Label1 = new Beschriftung(spiel, QStringLiteral("Label1"), el.schrift);
    el.Label2 = new Beschriftung(spiel, QStringLiteral("Label2"), el.schrift);
    el.Person[2] = new Bildelement(spiel, true);
    el.Person[3] = new Bildelement(spiel, true);
    el.Person[4] = new Bildelement(spiel, true);
    el.Held = new Bildelement(spiel, true);
    el.Fr_Dialog = new Rahmen(spiel, QColor(255, 0, 0));
    el.Fr_Schild = new Rahmen(spiel, QColor(0, 0, 255));
    el.PicboxHaupt = new Kasten(spiel, QColor(255, 255, 255));

    for (int i = 1; i <= 4; ++i) {
        el.Person[i]->setze(0, 0, 400, 800);
        el.Person[i]->hide();
    }
    el.Person[1]->Tag = "links1";
    el.Person[2]->Tag = "links1";
    el.Person[3]->Tag = "runter1";
    el.Person[4]->Tag = "links1";
    el.Held->setze(0, 0, 400, 800);
    el.Held->Tag = "runter1";
    for (Beschriftung* l : {el.Label1, el.Label2}) {
        l->setze_transparent(false, QColor(224, 224, 224));
        l->hide();
    }
    el.Label1->setze(5880, 840, 3735, 615);
    el.Label2->setze(5880, 1560, 3735, 615);

    el.Fr_Dialog->setze(0, 6000, 12000, 3000);
    el.Fr_Dialog->hide();
    el.Bild_Textrahmen = new Bildelement(el.Fr_Dialog, true);
    el.Fr_Schild->setze(3720, 2760, 5535, 2175);
    el.Fr_Schild->hide();
    el.PicboxHaupt->gerahmt = true;
    el.PicboxHaupt->hide();
    tasten_umleiten(el.PicboxHaupt, {[&s](int code, bool) { picbox_taste_runter(s, code); }, {}, {}});

    // The name screen's sex buttons, disabled while the screen is not in use.
    for (int i = 0; i < 2; ++i) {
        auto* knopf = new Optionsknopf(el.Fr_Name, i == 0 ? QStringLiteral("Männlich") : QStringLiteral("Weiblich"),
                                       el.schrift);
        knopf->setze(i == 0 ? 7080 : 8880, 4560, 1815, 1455);
        knopf->setze_farbe(QColor(255, 0, 0));
        knopf->setChecked(i == 0);
        knopf->setEnabled(false);
        tasten_umleiten(knopf, {{}, [&s](int zeichen) { name_zeichen(s, zeichen); }, {}});
        el.OB_geschl[i] = knopf;
    }

    el.Fr_Jukebox = new Rahmen(el.Fr_Inventar, QColor(0, 0, 255));
    el.Fr_Jukebox->setze(360, 480, 7695, 6375);
    el.Fr_Jukebox->Tag = "1";
    el.Fr_Jukebox->hide();

    // The error notice.
    Rahmen* f = el.Fr_Fehler;
    el.L_Fehler_Schwer = fehlerlabel(f, QStringLiteral("SCHWERER AUSNAHMEFEHLER!"), 105, 840, 11775, 1065,
                                     plattform::comic(36, true));
    el.L_Fehler_Witz[0] =
        fehlerlabel(f, QStringLiteral("nein bloß ein Witz natürlich!"), 3150, 2205, 5790, 645, el.schrift);
    el.L_Fehler_Witz[1] = fehlerlabel(f, QStringLiteral("Ein Fehler ist allerdings doch aufgetreten!"), 1995, 2835,
                                      8520, 645, el.schrift);
    el.L_Fehler_Witz[2] =
        fehlerlabel(f, QStringLiteral("Zum Weitermachen 'ESC' drücken!"), 1995, 3570, 8520, 645, el.schrift);
    el.L_Fehler_Nr = fehlerlabel(f, QStringLiteral("Fehlernummer:"), 210, 4410, 4425, 645, el.schrift);
    el.L_Fehler_Beschr[0] = fehlerlabel(f, QStringLiteral("Fehlerbeschreibung:"), 210, 5040, 4005, 645, el.schrift);
    el.L_Fehler_Beschr[1] = fehlerlabel(f, QStringLiteral("Hier müsste eigentlich Text stehn!"), 630, 5775, 11145,
                                        3060, el.schrift);

    // The screens that later build on these panels.
    titelmenue_aufbauen(s);
    intro_aufbauen(s);
    inventar_aufbauen(s);
    schild_aufbauen(s);
    dialog_aufbauen(s);
    spielstand_aufbauen(s);
    kampf_aufbauen(s);
}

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
        if (s.el.Hauptfenster) s.el.Hauptfenster->unsetCursor();
        QMessageBox::critical(nullptr, titel, zeilen, QMessageBox::Ok);
    }
    programm_beenden(s);
}

namespace {

// A whole twip from a real number: to the nearest, halves to the even neighbour.
double ganze_twips(double wert) { return static_cast<double>(formate::runden_gerade(wert)); }

struct Startbild {
    Bildelement* Fensterelemente::*element;
    double breite, hoehe;
    const char* pfad;
};

const Startbild startbilder[] = {
    {&Fensterelemente::Bild_Start, 12000, 9000, "grafiken\\start.jpg"},
    {&Fensterelemente::Bild_Intro, 12000, 9000, "grafiken\\Intro.jpg"},
    {&Fensterelemente::Bild_Name, 12000, 9000, "grafiken\\start.jpg"},
    {&Fensterelemente::Bild_Textrahmen, 12000, 3000, "Grafiken\\textrahmen.gif"},
    {&Fensterelemente::Bild_Inventar, 12000, 9000, "grafiken\\inventar.gif"},
    {&Fensterelemente::Bild_Spielstand, 12000, 9000, "grafiken\\spielstand.gif"},
};

// A picture decoded on a worker thread.
struct Ladung {
    int fehler = 0;
    QImage bild;
};

}  // namespace

void spiel_starten(Spiel& s) {
    Fensterelemente& el = s.el;
    // The pictures of the screens (step 11) are decoded on worker threads
    // while the field is loaded; their results are taken in step 11, in the
    // order of the table, so a failure still ends the start-up there. Where
    // no thread can be had, the picture is decoded in step 11 itself.
    std::map<std::string, std::shared_future<Ladung>> vorab;
    for (const Startbild& b : startbilder) {
        if (vorab.count(b.pfad)) continue;
        vorab[b.pfad] = std::async(std::launch::async | std::launch::deferred, [ordner = s.spielordner, pfad = std::string(b.pfad)] {
                            Ladung l;
                            l.fehler = bild_laden(ordner, pfad, l.bild);
                            return l;
                        }).share();
    }
    // 1 to 5.
    s.uhr.zufall_aus_uhr();
    s.z.debugmode = 0;
    el.Hauptfenster->setCursor(Qt::BlankCursor);
    s.z.SpielStartZeit = static_cast<float>(s.uhr.sekunden_seit_mitternacht());
    s.held.Geschlecht = "M";

    // 6. Field 1 with the hero on its start cell.
    s.z.level = 1;
    s.z.levelwechsel_ueber = 1;
    if (feld_betreten(s) != 0) return startfehler(s);

    // 7.
    heldbilder_laden(s);

    // 8. The tune of the field once more from its beginning. The field file
    // is only read, never created: a missing file reads as tune 0, a missing
    // folder fails the start-up.
    {
        const std::string ordner = "Spielfeld\\" + std::to_string(s.z.level);
        const auto o = s.pfad(ordner);
        if (!o || !std::filesystem::is_directory(*o)) return startfehler(s);
        std::uint8_t nummer = 0;
        if (const auto datei = s.pfad(felddatei(s.z.level, ".fd")); datei && plattform::FileExist(*datei)) {
            if (formate::feldbyte_lesen(*datei, formate::POS_MUSIKNUMMER, nummer) != 0) return startfehler(s);
        }
        s.musik.Musiknummer = nummer;
        musik_spielen(s, musikdatei(s.musik.Musiknummer));
    }

    // 9.
    s.z.fenster = 0;
    el.Fr_Spiel->show();

    // 10. All panels centred on the screen.
    QSize schirm = s.bildschirm.value_or(QSize());
    if (!s.bildschirm) {
        const QScreen* screen = el.Hauptfenster->screen();
        schirm = screen ? screen->geometry().size() : QSize(800, 600);
    }
    const double oben = ganze_twips((schirm.height() * TWIPS_PRO_PIXEL - el.Fr_Spiel->Height()) / 2.0);
    const double links = ganze_twips((schirm.width() * TWIPS_PRO_PIXEL - el.Fr_Spiel->Width()) / 2.0);
    for (Rahmen* r : {el.Fr_Menue, el.Fr_Name, el.Fr_Intro, el.Fr_Spiel, el.Fr_Inventar, el.Fr_Spielstand,
                      el.Fr_Fehler})
        r->setze_ort(links, oben);

    // 11. The pictures of the screens.
    for (const Startbild& b : startbilder) {
        Bildelement* bild = el.*(b.element);
        bild->setze_groesse(b.breite, b.hoehe);
        const Ladung& l = vorab[b.pfad].get();
        if (l.fehler != 0) return startfehler(s);
        bild->setze_bild(l.bild);
    }

    // 12 and 13.
    el.Spielfeldhintergrund->setze_groesse(12000, 9200);
    s.held.Name = "'noch kein Name'";

    // 14. The sex buttons of the name screen.
    for (int i = 0; i < 2; ++i) {
        QImage neu;
        const char* pfad =
            i == 0 ? "grafiken\\personen\\held\\M\\runter1.ico" : "grafiken\\personen\\held\\W\\runter1.ico";
        if (bild_laden(s.spielordner, pfad, neu) != 0) return startfehler(s);
        el.OB_geschl[i]->setze_bild(neu);
    }

    // The persons' standing pictures; a person without them stays unseen.
    personen_startbilder(s);
}

void debugmode_umschalten(Spiel& s) {
    s.z.debugmode = static_cast<std::int16_t>(~s.z.debugmode);
    s.el.Label1->setVisible(s.z.debugmode == -1);
    s.el.Label2->setVisible(s.z.debugmode == -1);
}

// ---------------------------------------------------------------- window

Hauptfenster::Hauptfenster(const Startoptionen& optionen) : QWidget(nullptr) {
    setWindowTitle(QStringLiteral("Morvandel"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    if (optionen.bildschirm) resize(*optionen.bildschirm);
    spiel_ = std::make_unique<Spiel>(optionen);
    fenster_aufbauen(*spiel_, this);
    spiel_starten(*spiel_);
}

Hauptfenster::~Hauptfenster() {
    // The elements go with the widget; the timers and players stop first.
    spiel_.reset();
}

bool Hauptfenster::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        e->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        Spiel& s = *spiel_;
        tasten_verteilen(*static_cast<QKeyEvent*>(e),
                         {[&s](int code, bool umschalt) { fenster_taste_runter(s, code, umschalt); },
                          [&s](int zeichen) { fenster_zeichen(s, zeichen); },
                          [&s](int code) { fenster_taste_hoch(s, code); }});
        e->accept();
        return true;
    }
    default: return QWidget::event(e);
    }
}

void Hauptfenster::mousePressEvent(QMouseEvent* e) {
    e->accept();
    programm_beenden(*spiel_);
}

void Hauptfenster::closeEvent(QCloseEvent* e) {
    unsetCursor();
    QWidget::closeEvent(e);
}

}  // namespace spiel
