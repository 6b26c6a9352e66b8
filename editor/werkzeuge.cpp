#include "editor/werkzeuge.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "editor/raster.h"
#include "formats/feld.h"
#include "oberflaeche/elemente.h"
#include "oberflaeche/werkzeugfenster.h"
#include "platform/schrift/schrift.h"

namespace editor {

using oberflaeche::twips_zu_pixel;

namespace {

constexpr int KEINE = 10;  // the option "keine ": no digit filtered

void platzieren(QWidget* w, double l, double t, double b, double h) {
    w->setGeometry(twips_zu_pixel(l), twips_zu_pixel(t), twips_zu_pixel(b), twips_zu_pixel(h));
}

// Frees a closed tool window after the current event: it may be closed from
// inside one of its own events. One freed meanwhile (replaced, or gone with
// the editor window, its owner) is left alone.
void spaeter_freigeben(Editor& e, QWidget* fenster) {
    e.uhr.spaeter([f = QPointer<QWidget>(fenster)] { delete f.data(); });
}

// The filter window; it owns the struct the editor sees while it is open.
class Filterfenster : public oberflaeche::Werkzeugfenster {
public:
    explicit Filterfenster(Editor& e)
        : Werkzeugfenster(e.fenster, QStringLiteral("Ausblenden"), 1560, 2145), e_(e) {
        setFont(plattform::comic(12));
        a.fenster = this;
    }
    ~Filterfenster() override {
        if (e_.ausblenden == &a) e_.ausblenden = nullptr;
    }
    Ausblenden a;

protected:
    void schliesst() override { ausblenden_schliessen(e_); }

private:
    Editor& e_;
};

// The conversion window; closes as soon as it is no longer the active window.
class Konvertierfenster : public oberflaeche::Werkzeugfenster {
public:
    explicit Konvertierfenster(Editor& e)
        : Werkzeugfenster(e.fenster, QStringLiteral("Konvertieren"), 2115, 1785), e_(e) {
        setFont(plattform::comic(12));
        k.fenster = this;
    }
    ~Konvertierfenster() override {
        if (e_.konvertieren == &k) e_.konvertieren = nullptr;
    }
    Konvertieren k;

protected:
    bool event(QEvent* ev) override {
        if (ev->type() == QEvent::WindowDeactivate) konvertieren_schliessen(e_);
        return QWidget::event(ev);
    }
    void schliesst() override { konvertieren_schliessen(e_); }

private:
    Editor& e_;
};

// The digit a one-character box stands for: its numeric value, a character that is no digit giving 0.
int zahlwert(const QString& text) {
    if (text.size() != 1) return 0;
    const char16_t c = text.at(0).unicode();
    return c >= u'0' && c <= u'9' ? c - u'0' : 0;
}

bool ist_ziffer(const QString& text) {
    return text.size() == 1 && text.at(0).unicode() >= u'0' && text.at(0).unicode() <= u'9';
}

}  // namespace

int Ausblenden::gewaehlt() const {
    for (int k = 0; k < static_cast<int>(OB_Ausbl.size()); ++k)
        if (OB_Ausbl[static_cast<std::size_t>(k)]->isChecked()) return k;
    return KEINE;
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

// ---------------------------------------------------------------- the digit filter

void filter_anwenden(Editor& e, int k) {
    plattform::Zeitgeber* uhr = e.ausblenden ? e.ausblenden->Ueberpruefen.get() : nullptr;
    if (k == KEINE) {
        for (int n = 1; n <= ZELLEN; ++n) zelle_verbergen(e, n, false);
        if (uhr) uhr->stoppen();
        return;
    }
    // The captions, whatever layer is shown (also the hidden ones while no layer is shown).
    for (int n = 1; n <= ZELLEN; ++n) {
        const int d = e.raster->ziffer(n);
        if (d == k) zelle_verbergen(e, n, true);
        else if (zelle_verborgen(e, n)) zelle_verbergen(e, n, false);
    }
    if (uhr && !uhr->aktiv()) uhr->starten();
}

void ausblenden_oeffnen(Editor& e) {
    if (e.ausblenden && !e.ausblenden->geschlossen) {
        e.ausblenden->fenster->raise();
        e.ausblenden->fenster->activateWindow();
        return;
    }
    if (e.ausblenden) delete e.ausblenden->fenster;  // a closed one not freed yet
    auto* fenster = new Filterfenster(e);
    Ausblenden* a = &fenster->a;
    for (int k = 0; k < 10; ++k) {
        auto* o = new QRadioButton(QStringLiteral(" ") + QString::number(k), a->fenster);
        platzieren(o, k < 5 ? 60 : 900, 360.0 * (k % 5), 615, 345);
        a->OB_Ausbl[static_cast<std::size_t>(k)] = o;
    }
    a->OB_Ausbl[KEINE] = new QRadioButton(QStringLiteral("keine "), a->fenster);
    platzieren(a->OB_Ausbl[KEINE], 360, 1800, 975, 345);
    a->OB_Ausbl[KEINE]->setChecked(true);
    for (int k = 0; k <= KEINE; ++k)
        QObject::connect(a->OB_Ausbl[static_cast<std::size_t>(k)], &QRadioButton::clicked, [&e, k] {
            filter_anwenden(e, k);
        });
    // The check: catches the cells that changed since the filter was last applied.
    a->Ueberpruefen = std::make_unique<plattform::Zeitgeber>(e.uhr, 500, [&e] {
        if (!e.ausblenden) return;
        const int k = e.ausblenden->gewaehlt();
        if (k != KEINE) filter_anwenden(e, k);
    });
    a->Ueberpruefen->starten();
    QWidget* f = a->fenster;
    e.ausblenden = a;
    f->move(werkzeug_ort(e));
    f->show();
    f->activateWindow();
}

void ausblenden_schliessen(Editor& e) {
    if (!e.ausblenden || e.ausblenden->geschlossen) return;
    e.ausblenden->geschlossen = true;
    filter_anwenden(e, KEINE);
    e.ausblenden->fenster->hide();
    spaeter_freigeben(e, e.ausblenden->fenster);
}

// ---------------------------------------------------------------- the conversion

void konvertieren_oeffnen(Editor& e) {
    if (e.konvertieren) delete e.konvertieren->fenster;  // always a fresh window with empty boxes
    auto* fenster = new Konvertierfenster(e);
    Konvertieren* k = &fenster->k;
    const QFont schrift = plattform::comic(12);
    auto* zahl = new oberflaeche::Beschriftung(k->fenster, QStringLiteral("Zahl:"), schrift);
    zahl->setze(480, 120, 615, 375);
    auto* zu = new oberflaeche::Beschriftung(k->fenster, QStringLiteral("zu:"), schrift);
    zu->setze(720, 720, 375, 375);
    k->Text1 = new QLineEdit(k->fenster);
    platzieren(k->Text1, 1080, 120, 615, 465);
    k->Text2 = new QLineEdit(k->fenster);
    platzieren(k->Text2, 1080, 720, 615, 465);
    for (QLineEdit* t : {k->Text1, k->Text2}) t->setMaxLength(1);
    k->Command1 = new QPushButton(QStringLiteral("OK"), k->fenster);
    platzieren(k->Command1, 240, 1320, 1695, 375);
    QObject::connect(k->Command1, &QPushButton::clicked, [&e] { konvertieren_ok(e); });
    QWidget* f = k->fenster;
    QLineEdit* erstes = k->Text1;
    e.konvertieren = k;
    // At the "Ausblenden" button, as the filter window.
    f->move(werkzeug_ort(e));
    f->show();
    f->activateWindow();
    erstes->setFocus();
}

void konvertieren_ok(Editor& e) {
    if (!e.konvertieren || e.konvertieren->geschlossen) return;
    const QString von = e.konvertieren->Text1->text(), zu = e.konvertieren->Text2->text();
    // The layer store holds only digits: "zu:" without a digit converts nothing, and
    // neither does a conversion while no layer is shown.
    if (von.size() + zu.size() == 2 && ist_ziffer(zu) && e.ebene >= 1 && e.ebene <= 4) {
        const int z = zahlwert(von), neu = zahlwert(zu);
        // Every cell converted is one step of the undo stack.
        std::vector<Aenderung> schritt;
        if (z != neu)
            for (int n = 1; n <= ZELLEN; ++n)
                if (e.raster->ziffer(n) == z)
                    schritt.push_back({e.ebene, (n - 1) / formate::FELD_SPALTEN, (n - 1) % formate::FELD_SPALTEN, static_cast<std::uint8_t>(z),
                                       static_cast<std::uint8_t>(neu)});
        zellen_aendern(e, std::move(schritt));
    }
    konvertieren_schliessen(e);
}

void konvertieren_schliessen(Editor& e) {
    if (!e.konvertieren || e.konvertieren->geschlossen) return;
    e.konvertieren->geschlossen = true;
    e.konvertieren->fenster->hide();
    spaeter_freigeben(e, e.konvertieren->fenster);
}

}  // namespace editor
