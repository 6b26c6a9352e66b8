#include "editor/editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemWatcher>
#include <QSettings>
#include <QUrl>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QUndoStack>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <future>
#include <memory>

#include "editor/befunde.h"
#include "editor/raster.h"
#include "editor/weltkarte.h"
#include "formats/text.h"
#include "formats/welt.h"
#include "oberflaeche/bild.h"
#include "oberflaeche/elemente.h"
#include "basis/aufraeumen.h"
#include "basis/dateien.h"
#include "basis/pfade.h"
#include "platform/schrift/schrift.h"

namespace editor {

namespace fs = std::filesystem;
using oberflaeche::Beschriftung;
using oberflaeche::twips_zu_pixel;

namespace {

// The title of the about text, the one message that reports no problem.
const QString INFO_TITEL = QStringLiteral("I n f o !");

// The digits' colours by their meaning on the shown layer.
const QColor WEISS(255, 255, 255), GELB(255, 255, 0), ROT(255, 0, 0);

void platzieren(QWidget* w, double l, double t, double b, double h) {
    w->setGeometry(twips_zu_pixel(l), twips_zu_pixel(t), twips_zu_pixel(b), twips_zu_pixel(h));
}

// The editor's window: closing it is "Beenden", with the question about unsaved edits.
class Fenster : public QWidget {
public:
    explicit Fenster(Editor& e) : e_(e) {}

protected:
    void closeEvent(QCloseEvent* ev) override {
        if (aenderungen_klaeren(e_)) ev->accept();
        else ev->ignore();
    }
    // Undo and redo of a key that reaches the window itself while it is not the
    // active window (its shortcuts, below, take them wherever the focus is otherwise).
    void keyPressEvent(QKeyEvent* ev) override {
        const auto taste = ev->keyCombination();
        if (ev->matches(QKeySequence::Undo)) {
            rueckgaengig_machen(e_.dok);
        } else if (ev->matches(QKeySequence::Redo) || taste == QKeyCombination(Qt::CTRL | Qt::Key_Y) ||
                   taste == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)) {
            wiederholen_machen(e_.dok);
        } else {
            QWidget::keyPressEvent(ev);
            return;
        }
        ev->accept();
    }

private:
    Editor& e_;
};

QPushButton* knopf(QWidget* eltern, const QString& text, double l, double t, double b, double h) {
    auto* k = new QPushButton(text, eltern);
    platzieren(k, l, t, b, h);
    return k;
}

int zeile_von(int n) { return (n - 1) / formate::FELD_SPALTEN; }
int spalte_von(int n) { return (n - 1) % formate::FELD_SPALTEN; }

void LabelFarbe(Editor& e, int n) {
    Raster& r = *e.raster;
    if (e.ebene >= 1 && e.ebene <= 4) r.setze_verborgen(n, false);
    const int d = r.ziffer(n);
    if (d == 0) {
        r.setze_farbe(n, WEISS);
        r.setze_verborgen(n, e.ebene == 5);
    } else if (d >= 1 && d <= 8) {
        r.setze_farbe(n, GELB);
    } else if (d == 9) {
        r.setze_farbe(n, ROT);
    }
}

void monster_label(Editor& e) {
    e.L_Monsterlevel->setze_text(QStringLiteral("Monsterlevel: ") + QString::number(e.dok.monsterwert));
}

int nummer_des_eintrags(const QString& text) {
    return static_cast<int>(formate::zahl_aus_text(text.mid(6).toStdString()));
}

void speichern_erlauben(Editor& e, bool an) {
    an = an && !e.nur_lesen;
    for (QPushButton* k : {e.Cm_Alles, e.Cm_Feld, e.Cm_HMusik, e.Cm_Schild, e.Cm_Dialoge}) k->setEnabled(an);
}

void titel_zeigen(Editor& e) { e.fenster->setWindowTitle(fenstertitel(e)); }

void status_zeigen(Editor& e, const QString& text) {
    e.L_Status->setText(text);
    e.L_Status->setToolTip(text);
    // A long line (a partial save with the check's problems) takes a smaller font rather than being cut off.
    QFont schrift = e.fenster->font();
    e.L_Status->setFont(schrift);
    const bool punkte = schrift.pointSizeF() > 0;
    for (int schritt = 0; schritt < 8 && e.L_Status->heightForWidth(e.L_Status->width()) > e.L_Status->height();
         ++schritt) {
        if (punkte) schrift.setPointSizeF(schrift.pointSizeF() * 0.92);
        else schrift.setPixelSize(std::max(6, schrift.pixelSize() - 1));
        e.L_Status->setFont(schrift);
    }
}

// Writes the layers named, byte 1602 and (with `musik`) byte 1601 in one
// replacement of the file. A file that could not be read at opening is
// replaced whole, and only when the designer agrees; so is one that was
// damaged. A failure to write is reported; the status line says what was
// written (`was` tells which part) or that nothing was. Refused: the read
// failure, or NICHT_ZUGESTIMMT, neither reported as a failure.
constexpr plattform::Fehler NICHT_ZUGESTIMMT = plattform::Fehler::aus_nummer(-1);
std::size_t pruefung_zeigen(Editor& e, bool immer);
plattform::Fehler teile_speichern(Editor& e, const std::array<bool, 4>& ebenen, bool musik, const QString& was) {
    const int n = e.dok.level;
    if (e.nur_lesen) {
        e.meldung(QStringLiteral("Der Editor ist nur zum Lesen geöffnet: Feld %1 wird nicht gespeichert.").arg(n),
                  QStringLiteral("FeldDatenEditor"));
        status_zeigen(e, QStringLiteral("Feld %1 nicht gespeichert: nur lesen").arg(n));
        return NICHT_ZUGESTIMMT;
    }
    const auto datei = plattform::pfad_zum_schreiben(e.spielordner, formate::felddatei(n, ".fd"));
    const QString name = datei ? QString::fromStdString(datei->filename().string()) : QStringLiteral("feld%1.fd").arg(n);
    plattform::Fehler f;
    if (!datei) {
        f = plattform::FEHLER_PFAD_FEHLT;
    } else if (e.dok.lesefehler &&
               !ersetzen_zustimmen(e.fragen, QString::fromStdString(datei->string()), e.dok.lesefehler)) {
        status_zeigen(e, QStringLiteral("Feld %1 nicht gespeichert: %2 ist unverändert").arg(n).arg(name));
        return e.dok.lesefehler;
    } else if (!beschaedigt_zustimmen(e.bestaetigen, e.werkzeuge.schaeden.fd)) {
        status_zeigen(e, QStringLiteral("Feld %1 nicht gespeichert: %2 ist unverändert").arg(n).arg(name));
        return NICHT_ZUGESTIMMT;
    } else {
        f = teile_schreiben(e.dok, *datei, ebenen, musik);
    }
    if (f) {
        e.meldung(QStringLiteral("Feld %1 konnte nicht gespeichert werden (%2). Die Datei ist unverändert.")
                      .arg(n)
                      .arg(fehlernennung(f)),
                  QStringLiteral("FeldDatenEditor"));
        status_zeigen(e, QStringLiteral("Feld %1 nicht gespeichert: Fehlernummer %2").arg(n).arg(f.nummer()));
        return f;
    }
    e.werkzeuge.schaeden.fd = {};
    // The save is made; the check after it warns of what the field breaks.
    const std::size_t probleme = pruefung_zeigen(e, false);
    status_zeigen(e, gespeichert_text(n, {name}) + was +
                         (probleme ? QStringLiteral(" – ") + probleme_text(probleme) : QString()));
    titel_zeigen(e);
    weltkarte_auffrischen(e, n);
    return {};
}

// Cells of layer `ebene` changed in the document (an edit, its undo or its
// redo): a step on a layer not shown shows that layer first.
void zellen_zeigen(Editor& e, int ebene, const std::vector<int>& zellen) {
    if (e.ebene != ebene) ebene_zeigen(e, ebene);
    e.raster->sammeln(true);
    for (const int n : zellen) {
        e.raster->setze_ziffer(n, zelle(e.dok, ebene, n));
        LabelFarbe(e, n);
    }
    e.raster->sammeln(false);
    titel_zeigen(e);
}

// The document's monster level byte: the scroll bar shows it up to 15
// (without counting as a move), the caption shows it as it is.
void monster_zeigen(Editor& e) {
    const QSignalBlocker still(e.Scroll_Monster);
    e.Scroll_Monster->setValue(std::min<int>(e.dok.monsterwert, 15));
    monster_label(e);
    titel_zeigen(e);
}

}  // namespace

// ---------------------------------------------------------------- the window

Editor::Editor(const Startoptionen& o)
    : programmordner(o.programmordner),
      spielordner(o.programmordner.parent_path().parent_path()),
      uhr(*o.uhr),
      fragen(o.fragen),
      meldung(o.meldung),
      bestaetigen(o.bestaetigen),
      beenden(o.beenden),
      nur_lesen(o.nur_lesen),
      neufeldwahl(o.neufeldwahl),
      testen(o.testen),
      werkzeuge(dok, uhr) {
    if (!fragen)
        fragen = [this](const QString& frage) {
            return oberflaeche::frage_stellen(fenster, QStringLiteral("FeldDatenEditor"), frage);
        };
    // Every message but the about text reports a failure or damage: a warning.
    if (!meldung)
        meldung = [this](const QString& text, const QString& titel) {
            if (titel == INFO_TITEL) QMessageBox::information(fenster, titel, text);
            else QMessageBox::warning(fenster, titel, text);
        };
    if (!bestaetigen)
        bestaetigen = [this](const QString& frage) {
            return ja_nein_fragen(fenster, QStringLiteral("FeldDatenEditor"), frage);
        };
    if (!beenden) beenden = [] { QCoreApplication::exit(0); };
    werkzeuge.spielordner = spielordner;
    werkzeuge.medieneinstellungen = o.medien;
    bildwache = std::make_unique<plattform::Zeitgeber>(uhr, plattform::BILDTAKT_MS, [this] {
        if (!bild_unterwegs.valid() ||
            bild_unterwegs.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            bild_abwarten(*this);
    });
}

Editor::~Editor() {
    if (bild_unterwegs.valid()) bild_unterwegs.wait();
    bildwache.reset();
    // The window's answers to the document's changes end with the window.
    dok.bei_zellen = nullptr;
    dok.bei_monsterlevel = nullptr;
    delete fenster;
    werkzeuge.befehle.reset();
    werkzeuge.medien.reset();
}

namespace {

// A save killed before its rename leaves its temporary file in its field's
// folder: the folders of the fields the level list offers are cleared of
// those whose writer is gone.
void liegengebliebene_der_felder_entfernen(const Editor& e) {
    const auto felder = plattform::pfad_finden(e.spielordner, "Spielfeld");
    if (!felder) return;
    std::error_code ec;
    for (fs::directory_iterator it(*felder, ec), ende; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long long n = formate::zahl_aus_text(name);
        if (n != 0 && n <= 32767 && name == std::to_string(n)) plattform::liegengebliebene_entfernen(it->path());
    }
}

}  // namespace

std::unique_ptr<Editor> editor_oeffnen(const Startoptionen& o) {
    auto e = std::make_unique<Editor>(o);
    Editor& ed = *e;
    auto* f = new Fenster(ed);
    ed.fenster = f;
    f->setWindowTitle(QStringLiteral("FeldDatenEditor"));
    f->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // One row below the tools for "Im Spiel testen".
    f->setFixedSize(twips_zu_pixel(15030), twips_zu_pixel(10410));
    const QFont schrift = plattform::schrift(QStringLiteral("MS Sans Serif"), 8.25);
    f->setFont(schrift);

    ed.raster = new Raster(f);
    ed.raster->setze(0, 0, 12800, 10000);
    ed.raster->beim_klick = [&ed](int n, Qt::MouseButton k) { zelle_klicken(ed, n, k); };

    auto* nav = new QWidget(f);
    platzieren(nav, 12840, 0, 2175, 1695);
    ed.ComboLevel = new QComboBox(nav);
    platzieren(ed.ComboLevel, 0, 0, 1275, 315);
    // A new field is made beside the list that then shows it: a short button
    // (the row has no room for more), the list's context menu and Ctrl+N.
    ed.Cm_Neu = knopf(nav, QStringLiteral("Neu…"), 1290, 0, 885, 315);
    ed.Cm_Neu->setToolTip(QStringLiteral("Neues Feld… (Strg+N)"));
    auto* neu = new QAction(QStringLiteral("Neues Feld…"), ed.ComboLevel);
    neu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    neu->setShortcutContext(Qt::WindowShortcut);
    ed.ComboLevel->addAction(neu);
    ed.ComboLevel->setContextMenuPolicy(Qt::ActionsContextMenu);
    ed.Cm_Neu->setEnabled(!ed.nur_lesen);
    neu->setEnabled(!ed.nur_lesen);
    QObject::connect(ed.Cm_Neu, &QPushButton::clicked, [&ed] { neufeld_oeffnen(ed); });
    QObject::connect(neu, &QAction::triggered, [&ed] { neufeld_oeffnen(ed); });
    struct Nav {
        int nummer;
        const char* text;
        const char* tip;
        double l, t, b, h;
    };
    const Nav navs[] = {{2, "hoch", "", 720, 360, 735, 375},      {5, "links", "", 360, 720, 495, 495},
                        {3, "rechts", "", 1320, 720, 615, 495},    {4, "runter", "", 720, 1200, 735, 375},
                        {7, "7", "Unterlevel 7", 840, 720, 255, 255}, {8, "8", "Unterlevel 8", 1080, 720, 255, 255},
                        {9, "9", "Unterlevel 9", 840, 960, 255, 255}, {0, "Z", "Zurück zum Hauptlevel", 1080, 960, 255, 255}};
    for (const Nav& n : navs) {
        QPushButton* k = knopf(nav, QString::fromUtf8(n.text), n.l, n.t, n.b, n.h);
        if (*n.tip) k->setToolTip(QString::fromUtf8(n.tip));
        k->setEnabled(false);
        const int nummer = n.nummer;
        QObject::connect(k, &QPushButton::clicked, [&ed, nummer] {
            int ziel = 0;
            // Towards a field that is not there yet: the offer to make it.
            if (nav_ziel(ed.dok.level, nummer, ziel) && !level_waehlen(ed, ziel)) neufeld_anbieten(ed, nummer, ziel);
        });
        ed.CM_nav[static_cast<std::size_t>(nummer)] = k;
    }
    QObject::connect(ed.ComboLevel, &QComboBox::activated, [&ed](int index) {
        const int ziel = nummer_des_eintrags(ed.ComboLevel->itemText(index));
        const int vorher = ed.dok.level;
        if (ziel == vorher && ed.dok.feld_da) return;
        if (!level_waehlen(ed, ziel)) ed.ComboLevel->setCurrentIndex(ed.ComboLevel->findText(QStringLiteral("Level %1").arg(vorher)));
    });

    auto* leg = new oberflaeche::Rahmen(f, f->palette().color(QPalette::Window));
    leg->setze(12840, 1680, 2175, 2655);
    for (int d = 0; d < 10; ++d) {
        auto* l = new Beschriftung(leg, QString(), schrift);
        l->setze(120, 120 + 240.0 * d, 1935, 255);
        l->setze_einpassen(true);
        ed.L_Legende[static_cast<std::size_t>(d)] = l;
    }
    malen_einrichten(ed, nav);
    auto* typen = new QWidget(f);
    platzieren(typen, 12840, 4320, 2175, 1455);
    const char* optionen[6] = {"", "Feldtyp", "Eventtyp", "Personentyp", "Monster Ja/Nein", "Alle Zahlen ausbl."};
    const double oben[6] = {0, 120, 360, 600, 840, 1200};
    for (int n = 1; n <= 5; ++n) {
        auto* o2 = new QRadioButton(QString::fromUtf8(optionen[n]), typen);
        platzieren(o2, 120, oben[n], 1935, 255);
        QObject::connect(o2, &QRadioButton::clicked, [&ed, n] { ebene_zeigen(ed, n); });
        ed.OB_Feld[static_cast<std::size_t>(n)] = o2;
    }
    ed.OB_Feld[1]->setChecked(true);

    ed.L_Monsterlevel = new Beschriftung(f, QStringLiteral("Monsterlevel: 0"), schrift);
    ed.L_Monsterlevel->setze(12960, 5880, 2055, 255);
    ed.L_Monsterlevel->setToolTip(QStringLiteral("0 = Monster ausgeschalten"));
    ed.L_Monsterlevel->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    ed.Scroll_Monster = new QScrollBar(Qt::Horizontal, f);
    platzieren(ed.Scroll_Monster, 12840, 6120, 2175, 255);
    ed.Scroll_Monster->setRange(0, 15);
    ed.Scroll_Monster->setSingleStep(1);
    ed.Scroll_Monster->setPageStep(2);
    QObject::connect(ed.Scroll_Monster, &QScrollBar::valueChanged, [&ed](int wert) {
        if (ed.raster == nullptr || !ed.dok.feld_da) return;
        monster_aendern(ed.dok, wert);
    });

    ed.Cm_ausbl = knopf(f, QStringLiteral("Ausblenden"), 12840, 6480, 1095, 375);
    ed.CM_Konvertieren = knopf(f, QStringLiteral("Konvertieren"), 13920, 6480, 1095, 375);
    ed.Cm_Schild = knopf(f, QStringLiteral("Schildeditor"), 12840, 6960, 1095, 375);
    ed.Cm_Pruefen = knopf(f, QStringLiteral("Prüfen"), 13920, 6960, 1095, 375);
    ed.Cm_Pruefen->setToolTip(QStringLiteral("Prüft das Feld, wie es im Editor steht, mit den Regeln der Welt"));
    ed.Cm_Dialoge = knopf(f, QStringLiteral("Dialoge"), 12840, 7320, 1095, 375);
    ed.Cm_Weltkarte = knopf(f, QStringLiteral("Weltkarte"), 13920, 7320, 1095, 375);
    ed.Cm_HMusik = knopf(f, QStringLiteral("Hintergrundmusik"), 12840, 7680, 2175, 375);
    ed.Cm_Alles = knopf(f, QStringLiteral("Alles Speichern"), 12840, 8160, 2175, 375);
    ed.Cm_Feld = knopf(f, QStringLiteral("Jetziges Feld Speichern"), 12840, 8520, 2175, 375);
    // Info and Beenden share the last row: above them two lines of status.
    ed.Cm_Info = knopf(f, QStringLiteral("Info"), 12840, 9480, 1020, 375);
    ed.Cm_ende = knopf(f, QStringLiteral("Beenden"), 13860, 9480, 1155, 375);
    ed.Cm_Alles->setToolTip(QStringLiteral("Speichert alle vier Ebenen, das Monsterlevel und die Musik (Strg+S)"));
    ed.Cm_Feld->setToolTip(
        QStringLiteral("Speichert nur die angezeigte Ebene und das Monsterlevel; die anderen Ebenen und die "
                       "Musik bleiben in der Datei, wie sie sind"));
    ed.L_Status = new QLabel(f);
    platzieren(ed.L_Status, 12840, 8895, 2175, 585);  // the whole gap: three lines
    ed.L_Status->setObjectName(QStringLiteral("Status"));
    ed.L_Status->setWordWrap(true);
    ed.L_Status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Saving, undo and redo wherever the focus is in the window (the level list
    // would otherwise take Ctrl+Z as a letter to search for).
    const auto kurzwahl = [f](QKeySequence taste, std::function<void()> tun) {
        auto* k = new QShortcut(taste, f);
        k->setContext(Qt::WindowShortcut);
        QObject::connect(k, &QShortcut::activated, f, std::move(tun));
    };
    kurzwahl(QKeySequence(Qt::CTRL | Qt::Key_S), [&ed] {
        if (ed.Cm_Alles->isEnabled() || (ed.nur_lesen && ed.dok.feld_da)) (void)alles_speichern(ed);
    });
    kurzwahl(QKeySequence(Qt::CTRL | Qt::Key_Z), [&ed] { rueckgaengig_machen(ed.dok); });
    kurzwahl(QKeySequence(Qt::CTRL | Qt::Key_Y), [&ed] { wiederholen_machen(ed.dok); });
    kurzwahl(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [&ed] { wiederholen_machen(ed.dok); });
    QObject::connect(ed.Cm_Schild, &QPushButton::clicked, [&ed] { schildedit_oeffnen(ed.werkzeuge); });
    QObject::connect(ed.Cm_Dialoge, &QPushButton::clicked, [&ed] { dialogedit_oeffnen(ed.werkzeuge); });
    QObject::connect(ed.Cm_Pruefen, &QPushButton::clicked, [&ed] { (void)feld_pruefen(ed); });
    QObject::connect(ed.Cm_Weltkarte, &QPushButton::clicked, [&ed] { weltkarte_oeffnen(ed); });
    QObject::connect(ed.Cm_ausbl, &QPushButton::clicked, [&ed] { ausblenden_oeffnen(ed.werkzeuge); });
    QObject::connect(ed.CM_Konvertieren, &QPushButton::clicked, [&ed] { konvertieren_oeffnen(ed.werkzeuge); });
    QObject::connect(ed.Cm_HMusik, &QPushButton::clicked, [&ed] { musikwahl_oeffnen(ed.werkzeuge); });
    QObject::connect(ed.Cm_Alles, &QPushButton::clicked, [&ed] { (void)alles_speichern(ed); });
    QObject::connect(ed.Cm_Feld, &QPushButton::clicked, [&ed] { (void)jetziges_feld_speichern(ed); });
    ed.Cm_Testen = knopf(f, QStringLiteral("Im Spiel testen"), 12840, 9960, 2175, 375);
    ed.Cm_Testen->setToolTip(QStringLiteral("Startet das Spiel in einem Fenster auf diesem Feld; was der Editor "
                                            "speichert, zeigt es sofort"));
    QObject::connect(ed.Cm_Testen, &QPushButton::clicked, [&ed] { (void)im_spiel_testen(ed); });
    QObject::connect(ed.Cm_Info, &QPushButton::clicked, [&ed] {
        ed.meldung(QStringLiteral("Dies ist ein Editor für die Felddaten dieses Morvandels!"), INFO_TITEL);
    });
    QObject::connect(ed.Cm_ende, &QPushButton::clicked, [&ed] {
        if (aenderungen_klaeren(ed)) ed.beenden();
    });

    // The window shows every change of the document; the tools reach the grid, the
    // question and the message box through these calls.
    ed.dok.bei_zellen = [&ed](int ebene, const std::vector<int>& zellen) { zellen_zeigen(ed, ebene, zellen); };
    ed.dok.bei_monsterlevel = [&ed] { monster_zeigen(ed); };
    // Every step, its undo and its redo (the tune too) shows in the title.
    QObject::connect(ed.dok.stapel.get(), &QUndoStack::indexChanged, f, [&ed] { titel_zeigen(ed); });
    Werkzeugzugang& z = ed.werkzeuge;
    z.besitzer = f;
    z.gezeigte_ebene = [&ed] { return ed.ebene; };
    z.beschriftung = [&ed](int n) { return ed.raster->ziffer(n); };
    z.verborgen = [&ed](int n) { return zelle_verborgen(ed, n); };
    z.verbergen = [&ed](int n, bool verborgen) { zelle_verbergen(ed, n, verborgen); };
    z.ort = [&ed] { return werkzeug_ort(ed); };
    z.fragen = [&ed](const QString& frage) { return ed.fragen(frage); };
    z.meldung = [&ed](const QString& text, const QString& titel) { ed.meldung(text, titel); };
    z.bestaetigen = [&ed](const QString& frage) { return ed.bestaetigen(frage); };
    z.status = [&ed](const QString& text) { status_zeigen(ed, text); };
    z.pruefen = [&ed] { return pruefung_zeigen(ed, false); };

    oberflaeche::auf_die_schirmmitte(f);
    liegengebliebene_der_felder_entfernen(ed);
    levelliste_einlesen(ed);
    if (!ed.dok.feld_da) ebene_zeigen(ed, 1);  // an opened field showed its layer already
    titel_zeigen(ed);
    // A folder that cannot be written is named now, before the first edits.
    const fs::path felder = ed.programmordner.parent_path();
    if (!ed.nur_lesen)
        if (const plattform::Fehler f = schreibprobe(felder))
            ed.meldung(QStringLiteral("In den Ordner %1 kann der Editor nicht schreiben (%2). Änderungen lassen sich "
                                      "dort nicht speichern.")
                           .arg(QString::fromStdString(felder.string()))
                           .arg(fehlernennung(f)),
                       QStringLiteral("FeldDatenEditor"));
    // Directories, not files: a save replaces a file by renaming, and a field
    // comes or goes as its folder.
    ed.ordnerwache = new QFileSystemWatcher(f);
    ed.ordnerwache->addPath(QString::fromStdString(felder.string()));
    QObject::connect(ed.ordnerwache, &QFileSystemWatcher::directoryChanged, f, [&ed] { levelliste_auffrischen(ed); });
    return e;
}

// ---------------------------------------------------------------- the grid

int ziffer(const Editor& e, int n) { return e.ebene == 5 && e.raster->gesperrt() ? -1 : e.raster->ziffer(n); }

void zelle_klicken(Editor& e, int n, Qt::MouseButton knopf) {
    Raster& r = *e.raster;
    int d = r.ziffer(n);
    if (knopf == Qt::LeftButton) d = d == 9 ? 0 : d + 1;
    else if (knopf == Qt::RightButton) d = d == 0 ? 9 : d - 1;
    e.letzte_zelle = std::pair{spalte_von(n), zeile_von(n)};
    const std::uint8_t vorher = e.ebene >= 1 && e.ebene <= 4 ? static_cast<std::uint8_t>(zelle(e.dok, e.ebene, n)) : 0;
    if (e.ebene < 1 || e.ebene > 4 || vorher == d) {
        // Nothing to store: only coloured again.
        r.setze_ziffer(n, d);
        LabelFarbe(e, n);
        return;
    }
    zellen_aendern(e.dok, {{e.ebene, zeile_von(n), spalte_von(n), vorher, static_cast<std::uint8_t>(d)}});
}

void zelle_faerben(Editor& e, int n) { LabelFarbe(e, n); }

bool zelle_verborgen(const Editor& e, int n) { return e.raster->verborgen(n); }
void zelle_verbergen(Editor& e, int n, bool verborgen) { e.raster->setze_verborgen(n, verborgen); }

QString legende(int option, int d) {
    static const char* const texte[5][10] = {
        {"Leer", "Feldeinsprung(Start)", "Feldwechsel_Hoch", "Feldwechsel_Rechts", "Feldwechsel_Runter",
         "Feldwechsel_Links", "Türrein", "Türraus", "Person", "Hinderniss"},
        {"Leer", "Schild1", "Schild2", "Schild3", "Heilung", "Objekt", "Piano", "Tür1", "Tür2", "Tür3"},
        {},  // the persons: formate::PERSONENNAMEN
        {"kein Monster", "Monster auf Gras", "Monster auf Sand", "Monster in Höhle", "M. auf dreck. Boden",
         "M. in hohem Gras", "", "", "", ""},
        {"", "", "", "", "", "", "", "", "", ""},
    };
    if (option < 1 || option > 5 || d < 0 || d > 9) return {};
    if (option == 3) {
        const std::string_view name = formate::PERSONENNAMEN[static_cast<std::size_t>(d)];
        return QString::number(d) + QStringLiteral(" = ") +
               QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    return QString::number(d) + QStringLiteral(" = ") + QString::fromUtf8(texte[option - 1][d]);
}

void ebene_zeigen(Editor& e, int n) {
    e.ebene = n;
    if (!e.OB_Feld[static_cast<std::size_t>(n)]->isChecked()) e.OB_Feld[static_cast<std::size_t>(n)]->setChecked(true);
    for (int d = 0; d < 10; ++d) e.L_Legende[static_cast<std::size_t>(d)]->setze_text(legende(n, d));
    Raster& r = *e.raster;
    r.sammeln(true);
    if (n == 5) {
        for (int k = 1; k <= ZELLEN; ++k) r.setze_verborgen(k, true);
        r.setze_gesperrt(true);
    } else {
        for (int k = 1; k <= ZELLEN; ++k) r.setze_ziffer(k, zelle(e.dok, n, k));
        if (r.gesperrt()) {
            for (int k = 1; k <= ZELLEN; ++k) r.setze_verborgen(k, false);
            r.setze_gesperrt(false);
        }
    }
    for (int k = 1; k <= ZELLEN; ++k) LabelFarbe(e, k);
    r.sammeln(false);
    malen_ebene_gezeigt(e);
}

// ---------------------------------------------------------------- fields

void bild_abwarten(Editor& e) {
    if (!e.bild_unterwegs.valid()) return;
    e.raster->setze_bild(e.bild_unterwegs.get());
    e.bildwache->stoppen();
}

QPoint werkzeug_ort(const Editor& e) {
    const QRect innen = e.fenster->geometry();
    const QRect aussen = e.fenster->frameGeometry();
    const QPoint knopf = e.Cm_ausbl->mapTo(e.fenster, QPoint(0, 0));
    // Without frame sizes from the desktop the window's own geometry is the client area.
    if (aussen.size() == innen.size()) return innen.topLeft() + knopf;
    // The side frame is half the difference of the widths; the title bar and the
    // top frame are the difference of the heights less one side frame.
    const int seite = (aussen.width() - innen.width()) / 2;
    return {aussen.x() + knopf.x() + seite, aussen.y() + knopf.y() + (aussen.height() - innen.height()) - seite};
}

namespace {

// The numbers of the field folders, ascending.
std::vector<int> feldnummern(const Editor& e) {
    std::vector<int> nummern;
    std::error_code ec;
    for (const auto& eintrag : fs::directory_iterator(e.programmordner.parent_path(), ec)) {
        const long long n = formate::zahl_aus_text(eintrag.path().filename().string());
        if (n != 0 && n <= 32767) nummern.push_back(static_cast<int>(n));
    }
    std::sort(nummern.begin(), nummern.end());
    nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
    return nummern;
}

void liste_zeigen(Editor& e, const std::vector<int>& nummern) {
    const QSignalBlocker still(e.ComboLevel);
    e.ComboLevel->clear();
    for (const int n : nummern) e.ComboLevel->addItem(QStringLiteral("Level %1").arg(n));
}

QString schluessel(const fs::path& spielordner) {
    std::error_code ec;
    fs::path kanonisch = fs::weakly_canonical(fs::absolute(spielordner, ec), ec);
    if (ec) kanonisch = spielordner;
    // Percent-encoded: a path's slashes would otherwise make groups of the key.
    return QStringLiteral("zuletzt/") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(kanonisch.string())));
}

}  // namespace

fs::path einstellungsdatei() {
    QString basis = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (basis.isEmpty() || !QDir::isAbsolutePath(basis)) basis = QDir::homePath() + QStringLiteral("/.config");
    return fs::path(basis.toStdString()) / "morvandel" / "editor.conf";
}

int zuletzt_geoeffnet(const fs::path& spielordner) {
    QSettings s(QString::fromStdString(einstellungsdatei().string()), QSettings::IniFormat);
    return s.value(schluessel(spielordner), 0).toInt();
}

void zuletzt_merken(const fs::path& spielordner, int feld) {
    QSettings s(QString::fromStdString(einstellungsdatei().string()), QSettings::IniFormat);
    s.setValue(schluessel(spielordner), feld);
    s.sync();
}

plattform::Fehler schreibprobe(const fs::path& spielfeldordner) {
    const fs::path probe = spielfeldordner / SCHREIBPROBE;
    const plattform::Fehler f = plattform::datei_ersetzen(probe, {});
    std::error_code ec;
    if (!f) fs::remove(probe, ec);
    return f;
}

void levelliste_einlesen(Editor& e) {
    const std::vector<int> nummern = feldnummern(e);
    liste_zeigen(e, nummern);
    // With none, an empty grid and no saving.
    if (nummern.empty()) {
        e.dok.feld_da = false;
        speichern_erlauben(e, false);
        return;
    }
    const auto hat = [&nummern](int n) { return std::find(nummern.begin(), nummern.end(), n) != nummern.end(); };
    const int zuletzt = zuletzt_geoeffnet(e.spielordner);
    level_waehlen(e, zuletzt != 0 && hat(zuletzt) ? zuletzt : hat(1) ? 1 : nummern.front());
}

void levelliste_auffrischen(Editor& e) {
    std::vector<int> nummern = feldnummern(e);
    if (!e.dok.feld_da) {
        if (nummern.empty()) return;
        levelliste_einlesen(e);
        return;
    }
    const int n = e.dok.level;
    const bool da = std::find(nummern.begin(), nummern.end(), n) != nummern.end();
    if (!da) {
        // The shown field stays in the list while its document is open.
        nummern.insert(std::lower_bound(nummern.begin(), nummern.end(), n), n);
        if (!e.feld_verschwunden)
            status_zeigen(e, QStringLiteral("Ordner von Feld %1 fehlt; Feld und Änderungen bleiben offen.")
                                 .arg(n));
    } else if (e.feld_verschwunden) {
        status_zeigen(e, QStringLiteral("Ordner von Feld %1 ist wieder da.").arg(n));
    }
    e.feld_verschwunden = !da;
    liste_zeigen(e, nummern);
    e.ComboLevel->setCurrentIndex(e.ComboLevel->findText(QStringLiteral("Level %1").arg(n)));
}

bool level_waehlen(Editor& e, int t) {
    const QString eintrag = QStringLiteral("Level %1").arg(t);
    if (e.ComboLevel->findText(eintrag) < 0) return false;
    if (e.dok.feld_da && !aenderungen_klaeren(e)) return false;
    // The folder watch may have changed the list while the question stood.
    const int index = e.ComboLevel->findText(eintrag);
    if (index < 0) return false;
    e.ComboLevel->setCurrentIndex(index);
    e.dok.level = static_cast<std::int16_t>(t);
    e.feld_verschwunden = false;
    feld_einlesen(e);
    nav_init(e);
    // The next start in this game folder opens this field; a second editor
    // that only reads leaves the first one's choice.
    if (!e.nur_lesen) zuletzt_merken(e.spielordner, t);
    return true;
}

void nav_init(Editor& e) {
    for (QPushButton* k : e.CM_nav)
        if (k) k->setEnabled(false);
    for (int c = 0; c < formate::FELD_SPALTEN; ++c) {
        for (int r = 0; r < formate::FELD_ZEILEN; ++r) {
            const int typ = e.dok.felddaten[0][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (typ >= formate::Feldtyp::WechselHoch && typ <= formate::Feldtyp::WechselLinks) {
                e.CM_nav[static_cast<std::size_t>(typ)]->setEnabled(true);
            } else if (typ == formate::Feldtyp::TuerRein) {
                const int tuer = e.dok.felddaten[1][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                if (tuer > 6) e.CM_nav[static_cast<std::size_t>(tuer)]->setEnabled(true);
            } else if (typ == formate::Feldtyp::TuerRaus) {
                e.CM_nav[0]->setEnabled(true);
            }
        }
    }
}

bool nav_ziel(int level, int knopf, int& ziel) {
    long long t = 0;
    const long long l = level;
    switch (knopf) {
    case 0: t = l / 10; break;
    case 2: t = (l - 10) / 100 != 0 ? l - 100 : l - 10; break;
    case 3: t = (l + 1) / 100 != 0 ? l + 10 : l + 1; break;
    case 4: t = (l + 10) / 100 != 0 ? l + 100 : l + 10; break;
    case 5: t = (l - 1) / 100 != 0 ? l - 10 : l - 1; break;
    case 7:
    case 8:
    case 9: t = l * 10 + knopf; break;
    default: return false;
    }
    if (t < -32768 || t > 32767) return false;
    ziel = static_cast<int>(t);
    return true;
}

void feld_einlesen(Editor& e) {
    // A missing file is not created by looking at it: it reads as zeros and is
    // made by the first save. A file that cannot be read also shows zeros, is
    // reported, and is not written over unless the designer agrees.
    formate::Felddatei datei;
    plattform::Fehler lesefehler;
    // The check's list and its frame belong to the field shown before.
    e.raster->setze_markiert(0);
    if (e.pruefliste) e.pruefliste->hide();
    e.werkzeuge.schaeden = texte_pruefen(e.spielordner, e.dok.level);
    if (const auto p = plattform::pfad_finden(e.spielordner, formate::felddatei(e.dok.level, ".fd"))) {
        formate::Feldbefund befund;
        const auto gelesen = formate::feld_lesen(*p, befund);
        datei = gelesen.wert;
        if (!gelesen.fehler) e.werkzeuge.schaeden.fd = feldschaden(QString::fromStdString(p->filename().string()), befund);
        if (const plattform::Fehler f = gelesen.fehler; f && f != plattform::FEHLER_DATEI_FEHLT) {
            datei = {};
            lesefehler = f;
            e.meldung(QStringLiteral("Feld %1 konnte nicht gelesen werden (%2). Das Raster zeigt Nullen; die Datei "
                                     "wird erst überschrieben, wenn Sie beim Speichern zustimmen.")
                          .arg(e.dok.level)
                          .arg(fehlernennung(f)),
                      QStringLiteral("FeldDatenEditor"));
        } else if (f) {
            datei = {};
        }
    }
    // Every damaged file of the field in one message; none is written by opening it.
    if (const QString schaden = schadensmeldung(e.dok.level, e.werkzeuge.schaeden); !schaden.isEmpty())
        e.meldung(schaden, QStringLiteral("FeldDatenEditor"));
    speichern_erlauben(e, true);
    feld_uebernehmen(e.dok, datei, lesefehler);
    status_zeigen(e, QString());
    titel_zeigen(e);
    if (e.ebene >= 1 && e.ebene <= 4) ebene_zeigen(e, e.ebene);
    // A missing picture leaves the grid on black. It is decoded beside the
    // window's thread and put behind the grid as soon as the watch finds it.
    e.raster->setze_bild(QImage());
    if (e.bild_unterwegs.valid()) e.bild_unterwegs.wait();
    e.bild_unterwegs = std::async(std::launch::async | std::launch::deferred,
                                  [ordner = e.spielordner, pfad = formate::felddatei(e.dok.level, ".jpg")] {
                                      const auto [b, fehler] = oberflaeche::bild_laden(ordner, pfad);
                                      if (fehler) return QImage();
                                      return b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                                  });
    e.bildwache->starten();
}

QString fenstertitel(const Editor& e) {
    QString t = QStringLiteral("FeldDatenEditor");
    if (e.dok.feld_da) t += QStringLiteral(" – Feld %1").arg(e.dok.level);
    if (geaendert(e.dok)) t += QStringLiteral(" *");
    if (e.nur_lesen) t += QStringLiteral(" (nur lesen)");
    return t;
}

plattform::Fehler jetziges_feld_speichern(Editor& e) {
    if (!e.dok.feld_da) return plattform::FEHLER_DATEI_FEHLT;
    std::array<bool, 4> ebenen{};
    QString was = QStringLiteral(", nur das Monsterlevel");
    if (e.ebene >= 1 && e.ebene <= 4) {
        ebenen[static_cast<std::size_t>(e.ebene - 1)] = true;
        was = QStringLiteral(", nur Ebene ") + e.OB_Feld[static_cast<std::size_t>(e.ebene)]->text();
    }
    return teile_speichern(e, ebenen, false, was);
}

plattform::Fehler alles_speichern(Editor& e) {
    if (!e.dok.feld_da) return plattform::FEHLER_DATEI_FEHLT;
    std::array<bool, 4> alle;
    alle.fill(true);
    // The tune byte only when the designer changed the tune: a save never
    // touches it otherwise.
    if (auto f = teile_speichern(e, alle, e.dok.musiknummer != e.dok.gespeichert.Musiknummer, QString()))
        return f;
    nav_init(e);
    return {};
}

namespace {

// The field as the document holds it, in the form of its file.
formate::Felddatei dokument_als_datei(const Editor& e) {
    formate::Felddatei d;
    d.layer = e.dok.felddaten;
    d.Musiknummer = e.dok.musiknummer;
    d.Monsterlevel = monsterlevel(e.dok);
    return d;
}

// A problem chosen in the list: its layer shown, its cell of this field framed.
void befund_zeigen(Editor& e, const formate::Befund& b) {
    if (b.feld != e.dok.level) {
        e.raster->setze_markiert(0);
        return;
    }
    if (b.schicht >= 1 && b.schicht <= 4) ebene_zeigen(e, b.schicht);
    const bool zelle = b.c >= 0 && b.c < formate::FELD_SPALTEN && b.r >= 0 && b.r < formate::FELD_ZEILEN;
    e.raster->setze_markiert(zelle ? b.r * formate::FELD_SPALTEN + b.c + 1 : 0);
}

// The list beside the editor window (over its middle when the screen has no room there).
void pruefliste_platzieren(Editor& e) {
    const QRect rahmen = e.fenster->frameGeometry();
    const QScreen* schirm = e.fenster->screen();
    const QRect frei = schirm ? schirm->availableGeometry() : QRect();
    const QSize groesse = e.pruefliste->frameGeometry().size();
    if (frei.isValid() && rahmen.right() + groesse.width() < frei.right()) {
        e.pruefliste->move(rahmen.right() + 1, rahmen.top());
    } else if (frei.isValid() && rahmen.left() - groesse.width() > frei.left()) {
        e.pruefliste->move(rahmen.left() - groesse.width(), rahmen.top());
    } else {
        oberflaeche::ueber_die_mitte(e.pruefliste, e.fenster);
    }
}

// Checks the field shown and fills the list; shows it when `immer` or when there is a problem
// (an open list shows the new result either way). Returns the number of problems.
std::size_t pruefung_zeigen(Editor& e, bool immer) {
    if (!e.dok.feld_da) return 0;
    const int n = e.dok.level;
    std::vector<formate::Befund> befunde = feldbefunde(welt_mit_feld(e.spielordner, n, dokument_als_datei(e)), n);
    const std::size_t anzahl = befunde.size();
    if (!e.pruefliste) {
        e.pruefliste = new Pruefliste(e.fenster);
        e.pruefliste->beim_waehlen = [&e](const formate::Befund& b) { befund_zeigen(e, b); };
    }
    e.raster->setze_markiert(0);
    e.pruefliste->setze(n, std::move(befunde));
    if (immer || anzahl > 0 || e.pruefliste->isVisible()) {
        if (!e.pruefliste->isVisible()) pruefliste_platzieren(e);
        e.pruefliste->show();
        e.pruefliste->raise();
    }
    return anzahl;
}

}  // namespace

std::size_t feld_pruefen(Editor& e) { return pruefung_zeigen(e, true); }

bool aenderungen_klaeren(Editor& e) {
    if (!geaendert(e.dok)) return true;
    if (e.nur_lesen)
        return e.bestaetigen(QStringLiteral("Der Editor ist nur zum Lesen geöffnet. Die Änderungen an Feld %1 "
                                            "verwerfen?")
                                 .arg(e.dok.level));
    return oberflaeche::aenderungen_klaeren(e.fragen, QStringLiteral("Änderungen an Feld %1 speichern?").arg(e.dok.level),
                                            [&e] { return !alles_speichern(e); });
}

}  // namespace editor
