#include "editor/werkzeuge.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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
void spaeter_freigeben(Werkzeugzugang& z, QWidget* fenster) {
    z.uhr.spaeter([f = QPointer<QWidget>(fenster)] { delete f.data(); });
}

// The filter window; it owns the struct the editor sees while it is open.
class Filterfenster : public oberflaeche::Werkzeugfenster {
public:
    explicit Filterfenster(Werkzeugzugang& z)
        : Werkzeugfenster(z.besitzer, QStringLiteral("Ausblenden"), 1560, 2145), z_(z) {
        setFont(plattform::comic(12));
        a.fenster = this;
    }
    ~Filterfenster() override {
        if (z_.ausblenden == &a) z_.ausblenden = nullptr;
    }
    Ausblenden a;

protected:
    void schliesst() override { ausblenden_schliessen(z_); }

private:
    Werkzeugzugang& z_;
};

// The conversion window; closes as soon as it is no longer the active window.
class Konvertierfenster : public oberflaeche::Werkzeugfenster {
public:
    explicit Konvertierfenster(Werkzeugzugang& z)
        : Werkzeugfenster(z.besitzer, QStringLiteral("Konvertieren"), 2115, 1785), z_(z) {
        setFont(plattform::comic(12));
        k.fenster = this;
    }
    ~Konvertierfenster() override {
        if (z_.konvertieren == &k) z_.konvertieren = nullptr;
    }
    Konvertieren k;

protected:
    bool event(QEvent* ev) override {
        if (ev->type() == QEvent::WindowDeactivate) konvertieren_schliessen(z_);
        return QWidget::event(ev);
    }
    void schliesst() override { konvertieren_schliessen(z_); }

private:
    Werkzeugzugang& z_;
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

// The room between a tool window and what it stands beside.
constexpr int ABSTAND = 8;

}  // namespace

QPoint neben_den_knoepfen(const QRect& knopfspalte, const QSize& groesse, const QRect& besitzer, const QRect& schirm) {
    // Right of the window it belongs to, at the height of the buttons; where
    // the screen ends before, left of the button column (over the field).
    QPoint p(besitzer.right() + 1 + ABSTAND, knopfspalte.top());
    if (p.x() + groesse.width() > schirm.right() + 1) p.setX(knopfspalte.left() - ABSTAND - groesse.width());
    p.setX(std::clamp(p.x(), schirm.left(), std::max(schirm.left(), schirm.right() + 1 - groesse.width())));
    p.setY(std::clamp(p.y(), schirm.top(), std::max(schirm.top(), schirm.bottom() + 1 - groesse.height())));
    return p;
}

namespace {

// Puts a tool window beside the editor's buttons (their column starts at
// `ort`), never over them; without the editor window at `ort` itself.
void hinstellen(Werkzeugzugang& z, QWidget* f) {
    const QPoint ort = z.ort();
    if (!z.besitzer) return f->move(ort);
    const QScreen* bildschirm = z.besitzer->screen() ? z.besitzer->screen() : QGuiApplication::primaryScreen();
    const QRect schirm = bildschirm ? bildschirm->availableGeometry() : QRect(ort, f->frameGeometry().size());
    const QRect besitzer = z.besitzer->frameGeometry();
    const QRect knopfspalte(ort, QPoint(besitzer.right(), besitzer.bottom()));
    // The frame of a window not shown yet is unknown: its own size stands for it.
    f->move(neben_den_knoepfen(knopfspalte, f->frameGeometry().size(), besitzer, schirm));
}

}  // namespace

int titelbreite(const QString& titel) {
    // The title bar's text, its close box and its margins; the title bar's
    // font is the application's.
    const QFontMetrics fm(QApplication::font());
    return fm.horizontalAdvance(titel) + 3 * fm.height() + 2 * ABSTAND;
}

int Ausblenden::gewaehlt() const {
    for (int k = 0; k < static_cast<int>(OB_Ausbl.size()); ++k)
        if (OB_Ausbl[static_cast<std::size_t>(k)]->isChecked()) return k;
    return KEINE;
}

// ---------------------------------------------------------------- the digit filter

void filter_anwenden(Werkzeugzugang& z, int k) {
    plattform::Zeitgeber* uhr = z.ausblenden ? z.ausblenden->Ueberpruefen.get() : nullptr;
    if (k == KEINE) {
        for (int n = 1; n <= ZELLEN; ++n) z.verbergen(n, false);
        if (uhr) uhr->stoppen();
        return;
    }
    // The captions, whatever layer is shown (also the hidden ones while no layer is shown).
    for (int n = 1; n <= ZELLEN; ++n) {
        const int d = z.beschriftung(n);
        if (d == k) z.verbergen(n, true);
        else if (z.verborgen(n)) z.verbergen(n, false);
    }
    if (uhr && !uhr->aktiv()) uhr->starten();
}

void ausblenden_oeffnen(Werkzeugzugang& z) {
    if (z.ausblenden && !z.ausblenden->geschlossen) {
        z.ausblenden->fenster->raise();
        z.ausblenden->fenster->activateWindow();
        return;
    }
    if (z.ausblenden) delete z.ausblenden->fenster;  // a closed one not freed yet
    auto* fenster = new Filterfenster(z);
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
        QObject::connect(a->OB_Ausbl[static_cast<std::size_t>(k)], &QRadioButton::clicked, [&z, k] {
            filter_anwenden(z, k);
        });
    // The check: catches the cells that changed since the filter was last applied.
    a->Ueberpruefen = std::make_unique<plattform::Zeitgeber>(z.uhr, 500, [&z] {
        if (!z.ausblenden) return;
        const int k = z.ausblenden->gewaehlt();
        if (k != KEINE) filter_anwenden(z, k);
    });
    a->Ueberpruefen->starten();
    QWidget* f = a->fenster;
    z.ausblenden = a;
    hinstellen(z, f);
    f->show();
    f->activateWindow();
}

void ausblenden_schliessen(Werkzeugzugang& z) {
    if (!z.ausblenden || z.ausblenden->geschlossen) return;
    z.ausblenden->geschlossen = true;
    filter_anwenden(z, KEINE);
    z.ausblenden->fenster->hide();
    spaeter_freigeben(z, z.ausblenden->fenster);
}

// ---------------------------------------------------------------- the conversion

void konvertieren_oeffnen(Werkzeugzugang& z) {
    if (z.konvertieren) delete z.konvertieren->fenster;  // always a fresh window with empty boxes
    auto* fenster = new Konvertierfenster(z);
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
    QObject::connect(k->Command1, &QPushButton::clicked, [&z] { konvertieren_ok(z); });
    // Enter in either box is "OK".
    k->Command1->setDefault(true);
    for (QLineEdit* t : {k->Text1, k->Text2})
        QObject::connect(t, &QLineEdit::returnPressed, k->fenster, [&z] { konvertieren_ok(z); });
    QWidget* f = k->fenster;
    // Wide enough that the title bar shows the whole title.
    f->setFixedWidth(std::max(f->width(), titelbreite(f->windowTitle())));
    k->Command1->move((f->width() - k->Command1->width()) / 2, k->Command1->y());
    QLineEdit* erstes = k->Text1;
    z.konvertieren = k;
    // At the place of the filter window.
    hinstellen(z, f);
    f->show();
    f->activateWindow();
    erstes->setFocus();
}

void konvertieren_ok(Werkzeugzugang& z) {
    if (!z.konvertieren || z.konvertieren->geschlossen) return;
    const QString von = z.konvertieren->Text1->text(), zu = z.konvertieren->Text2->text();
    const int ebene = z.gezeigte_ebene();
    // The layer store holds only digits: "zu:" without a digit converts nothing, and
    // neither does a conversion while no layer is shown. Every cell converted is one
    // step of the undo stack.
    if (von.size() + zu.size() == 2 && ist_ziffer(zu) && ebene >= 1 && ebene <= 4)
        ziffern_umwandeln(z.dok, ebene, zahlwert(von), zahlwert(zu));
    konvertieren_schliessen(z);
}

void konvertieren_schliessen(Werkzeugzugang& z) {
    if (!z.konvertieren || z.konvertieren->geschlossen) return;
    z.konvertieren->geschlossen = true;
    z.konvertieren->fenster->hide();
    spaeter_freigeben(z, z.konvertieren->fenster);
}

}  // namespace editor
