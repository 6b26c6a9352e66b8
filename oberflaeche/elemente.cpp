#include "oberflaeche/elemente.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariant>
#include <cmath>

#include "formats/text.h"
#include "platform/schrift/schrift.h"

namespace oberflaeche {

int twips_zu_pixel(double twips) { return static_cast<int>(formate::runden_gerade(twips / TWIPS_PRO_PIXEL)); }

int twips_zu_pixel(double twips, double faktor) {
    return static_cast<int>(formate::runden_gerade(twips * faktor / TWIPS_PRO_PIXEL));
}

// ---------------------------------------------------------------- Darstellung

namespace {
// The window keeps its Darstellung itself, so that windows of one program
// (and of the tests) may differ.
constexpr const char* FAKTOR = "oberflaeche_faktor";
constexpr const char* GLATT = "oberflaeche_glatt";

// The factor of the window that holds `element`.
double faktor_von(const QWidget* element) {
    const QVariant f = element->window()->property(FAKTOR);
    return f.isValid() ? f.toDouble() : 1.0;
}

// Sets the painter up to draw in logical pixels and gives the element's rect
// in them; at factor 1 the painter stays as it is.
QRect malbereich(QPainter& p, const QWidget* element) {
    const double f = faktor_von(element);
    if (f == 1.0) return element->rect();
    p.scale(f, f);
    return QRect(0, 0, static_cast<int>(std::lround(element->width() / f)),
                 static_cast<int>(std::lround(element->height() / f)));
}

// The outline of `r` one logical pixel wide, on its pixels as at factor 1
// (there a 1-pixel pen covers the pixels right of and below the line).
void umriss(QPainter& p, const QRect& r) {
    if (p.transform().isIdentity()) p.drawRect(r);
    else p.drawRect(QRectF(r).translated(0.5, 0.5));
}

// Pictures at a factor other than 1: smoothed or to the nearest pixel.
void bilder_glaetten(QPainter& p, const QWidget* element) {
    const Darstellung d = darstellung(element);
    if (d.faktor != 1.0) p.setRenderHint(QPainter::SmoothPixmapTransform, d.glatt);
}
}  // namespace

void darstellung_setzen(QWidget* fenster, Darstellung d) {
    fenster->setProperty(FAKTOR, d.faktor > 0 ? d.faktor : 1.0);
    fenster->setProperty(GLATT, d.glatt);
}

void darstellung_aendern(QWidget* fenster, Darstellung d) {
    darstellung_setzen(fenster, d);
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (auto* g = dynamic_cast<Geometrie*>(w)) g->anwenden();
        if (auto* t = dynamic_cast<Textfeld*>(w)) t->schrift_anpassen();
        w->update();
    }
}

Darstellung darstellung(const QWidget* element) {
    Darstellung d;
    if (element == nullptr) return d;
    d.faktor = faktor_von(element);
    const QVariant g = element->window()->property(GLATT);
    if (g.isValid()) d.glatt = g.toBool();
    return d;
}

double pixel_zu_twips(const QWidget* element, int pixel) { return pixel * TWIPS_PRO_PIXEL / faktor_von(element); }

QImage malflaeche(double faktor, int breite, int hoehe) {
    QImage bild(std::max(1, static_cast<int>(std::lround(breite * faktor))),
                std::max(1, static_cast<int>(std::lround(hoehe * faktor))), QImage::Format_ARGB32_Premultiplied);
    if (faktor != 1.0) bild.setDevicePixelRatio(faktor);
    bild.fill(Qt::transparent);
    return bild;
}

QFont schrift_skaliert(const QFont& schrift, double faktor) {
    if (faktor == 1.0) return schrift;
    QFont f = schrift;
    if (f.pixelSize() > 0) f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pixelSize() * faktor))));
    else f.setPointSizeF(f.pointSizeF() * faktor);
    return f;
}

void Geometrie::setze_links(double twips) {
    links_ = twips;
    anwenden();
}
void Geometrie::setze_oben(double twips) {
    oben_ = twips;
    anwenden();
}
void Geometrie::setze_breite(double twips) {
    breite_ = twips;
    anwenden();
}
void Geometrie::setze_hoehe(double twips) {
    hoehe_ = twips;
    anwenden();
}
void Geometrie::setze_ort(double links, double oben) {
    links_ = links;
    oben_ = oben;
    anwenden();
}
void Geometrie::setze_groesse(double breite, double hoehe) {
    breite_ = breite;
    hoehe_ = hoehe;
    anwenden();
}
void Geometrie::setze(double links, double oben, double breite, double hoehe) {
    links_ = links;
    oben_ = oben;
    breite_ = breite;
    hoehe_ = hoehe;
    anwenden();
}
void Geometrie::anwenden() {
    const double f = faktor_von(widget_);
    widget_->setGeometry(twips_zu_pixel(links_, f), twips_zu_pixel(oben_, f), std::max(0, twips_zu_pixel(breite_, f)),
                         std::max(0, twips_zu_pixel(hoehe_, f)));
}

bool sichtbar(const QWidget* element) { return element != nullptr && !element->isHidden(); }

// ---------------------------------------------------------------- Rahmen

Rahmen::Rahmen(QWidget* eltern, QColor hintergrund) : QWidget(eltern), Geometrie(this), hintergrund_(hintergrund) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Rahmen::setze_hintergrund(QColor farbe) {
    hintergrund_ = farbe;
    update();
}

void Rahmen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), hintergrund_);
}

void Rahmen::mousePressEvent(QMouseEvent* e) { e->accept(); }

Kasten::Kasten(QWidget* eltern, QColor hintergrund) : Rahmen(eltern, hintergrund) { setFocusPolicy(Qt::StrongFocus); }

void Kasten::paintEvent(QPaintEvent* e) {
    Rahmen::paintEvent(e);
    if (!gerahmt) return;
    QPainter p(this);
    p.setPen(Qt::black);
    umriss(p, malbereich(p, this).adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------- Bildelement

Bildelement::Bildelement(QWidget* eltern, bool gestreckt) : QWidget(eltern), Geometrie(this), gestreckt_(gestreckt) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bildelement::setze_bild(const QImage& bild) {
    bild_ = bild;
    if (!gestreckt_ && !bild_.isNull()) {
        const QSizeF groesse = bild_.deviceIndependentSize();
        setze_groesse(groesse.width() * TWIPS_PRO_PIXEL, groesse.height() * TWIPS_PRO_PIXEL);
    }
    update();
}

void Bildelement::paintEvent(QPaintEvent*) {
    if (bild_.isNull()) return;
    QPainter p(this);
    if (gestreckt_) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        bilder_glaetten(p, this);
        p.drawImage(rect(), bild_);
    } else if (faktor_von(this) == 1.0) {
        p.drawImage(0, 0, bild_);
    } else {
        bilder_glaetten(p, this);
        malbereich(p, this);
        p.drawImage(QPointF(0, 0), bild_);
    }
}

// ---------------------------------------------------------------- Beschriftung

Beschriftung::Beschriftung(QWidget* eltern, const QString& text, const QFont& schrift)
    : QWidget(eltern), Geometrie(this), text_(text) {
    setFont(schrift);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Beschriftung::setze_text(const QString& text) {
    if (text == text_) return;
    text_ = text;
    breite_anpassen();
    update();
}

void Beschriftung::setze_farbe(QColor farbe) {
    farbe_ = farbe;
    update();
}

void Beschriftung::setze_schrift(const QFont& schrift) {
    setFont(schrift);
    breite_anpassen();
    update();
}

void Beschriftung::setze_ausrichtung(Ausrichtung a) {
    ausrichtung_ = a;
    update();
}

void Beschriftung::setze_transparent(bool transparent, QColor hintergrund) {
    transparent_ = transparent;
    hintergrund_ = hintergrund;
    update();
}

void Beschriftung::setze_breite_folgt_text(bool an) {
    breite_folgt_text_ = an;
    breite_anpassen();
}

namespace {
QString zum_zeichnen(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar(13), QChar(10));
    return t;
}
}  // namespace

double textbreite(const QString& text, const QFont& schrift) {
    const QFontMetrics fm(schrift);
    int breitest = 0;
    for (const QString& zeile : zum_zeichnen(text).split(QChar(10)))
        breitest = std::max(breitest, fm.horizontalAdvance(zeile));
    return breitest * TWIPS_PRO_PIXEL;
}

QFont eingepasste_schrift(const QString& text, const QFont& schrift, double breite) {
    QFont f = schrift;
    const bool pixel = f.pixelSize() > 0;
    while (textbreite(text, f) > breite) {
        const int groesse = pixel ? f.pixelSize() : f.pointSize();
        if (groesse <= 6) break;
        if (pixel) f.setPixelSize(groesse - 1);
        else f.setPointSize(groesse - 1);
    }
    return f;
}

void Beschriftung::setze_einpassen(bool an, double hoechstbreite) {
    einpassen_ = an;
    hoechstbreite_ = hoechstbreite;
    breite_anpassen();
    update();
}

double Beschriftung::platz() const {
    if (breite_folgt_text_) return hoechstbreite_ > 0 ? hoechstbreite_ : textbreite(text_, font());
    return Width();
}

QFont Beschriftung::gezeichnete_schrift() const {
    if (!einpassen_) return font();
    return eingepasste_schrift(text_, font(), platz());
}

void Beschriftung::breite_anpassen() {
    if (!breite_folgt_text_) return;
    setze_breite(textbreite(text_, gezeichnete_schrift()));
}

void Beschriftung::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_) p.fillRect(rect(), hintergrund_);
    const QRect flaeche = malbereich(p, this);
    p.setPen(farbe_);
    p.setFont(gezeichnete_schrift());
    // A label as wide as its text never wraps: the measured width and the drawn one may differ by a pixel.
    int flags = Qt::AlignTop | (einpassen_ || breite_folgt_text_ ? 0 : Qt::TextWordWrap);
    switch (ausrichtung_) {
    case Links: flags |= Qt::AlignLeft; break;
    case Mitte: flags |= Qt::AlignHCenter; break;
    case Rechts: flags |= Qt::AlignRight; break;
    }
    p.drawText(flaeche, flags, zum_zeichnen(text_));
}

// ---------------------------------------------------------------- Textfeld

Textfeld::Textfeld(QWidget* eltern, const QString& text, const QFont& schrift, int hoechstens)
    : QLineEdit(text, eltern), Geometrie(this), schrift_(schrift) {
    // The box draws its own text: in its font at the shown size.
    schrift_anpassen();
    setMaxLength(hoechstens);
    setFrame(true);
}

void Textfeld::schrift_anpassen() { setFont(schrift_skaliert(schrift_, faktor_von(this))); }

void Textfeld::fokus_geben() {
    setFocus(Qt::OtherFocusReason);
    fokussiert = true;
    selectAll();
}

void Textfeld::keyPressEvent(QKeyEvent* e) {
    if (!(vor_taste && vor_taste(e))) QLineEdit::keyPressEvent(e);
    e->accept();
}

void Textfeld::keyReleaseEvent(QKeyEvent* e) {
    if (beim_loslassen) beim_loslassen(e);
    e->accept();
}

void Textfeld::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    fokussiert = true;
    selectAll();
}

void Textfeld::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    fokussiert = false;
}

// ---------------------------------------------------------------- Rundrahmen

Rundrahmen::Rundrahmen(QWidget* eltern, QColor farbe, int randbreite)
    : QWidget(eltern), Geometrie(this), farbe_(farbe), randbreite_(randbreite) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Rundrahmen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect flaeche = malbereich(p, this);
    QPen stift(farbe_, randbreite_);
    stift.setJoinStyle(Qt::RoundJoin);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    const double halb = randbreite_ / 2.0;
    const QRectF r = QRectF(flaeche).adjusted(halb, halb, -halb, -halb);
    const double radius = std::min(r.width(), r.height()) / 4.0;
    p.drawRoundedRect(r, radius, radius);
}

// ---------------------------------------------------------------- Optionsknopf

Optionsknopf::Optionsknopf(QWidget* eltern, const QString& text, const QFont& schrift)
    : QAbstractButton(eltern), Geometrie(this) {
    setText(text);
    setFont(schrift);
    setCheckable(true);
    setAutoExclusive(true);
    setFocusPolicy(Qt::StrongFocus);
}

void Optionsknopf::setze_bild(const QImage& bild) {
    bild_ = bild;
    update();
}

void Optionsknopf::setze_farbe(QColor farbe) {
    farbe_ = farbe;
    update();
}

void Optionsknopf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), isChecked() ? QColor(255, 255, 255) : QColor(192, 192, 192));
    bilder_glaetten(p, this);
    const QRect r = malbereich(p, this);
    p.setPen(isChecked() ? Qt::black : Qt::gray);
    umriss(p, r.adjusted(0, 0, -1, -1));
    const QFontMetrics fm(font());
    const int texthoehe = fm.height();
    if (!bild_.isNull()) {
        const QRect platz = r.adjusted(4, 4, -4, -4 - texthoehe);
        QSize groesse = bild_.size();
        groesse.scale(platz.size().boundedTo(bild_.size() * 2), Qt::KeepAspectRatio);
        const QRect ziel(platz.x() + (platz.width() - groesse.width()) / 2,
                         platz.y() + (platz.height() - groesse.height()) / 2, groesse.width(), groesse.height());
        p.drawImage(ziel, bild_);
    }
    p.setPen(farbe_);
    p.drawText(QRect(r.x(), r.bottom() - texthoehe - 2, r.width(), texthoehe), Qt::AlignHCenter, text());
    if (hasFocus()) {
        QPen stift(Qt::black, 1, Qt::DotLine);
        p.setPen(stift);
        umriss(p, r.adjusted(2, 2, -3, -3));
    }
}

QFont fensterschrift() { return plattform::comic(20.25, true); }

}  // namespace oberflaeche
