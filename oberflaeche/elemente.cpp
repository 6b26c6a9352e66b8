#include "oberflaeche/elemente.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "formats/text.h"
#include "platform/schrift/schrift.h"

namespace oberflaeche {

int twips_zu_pixel(double twips) { return static_cast<int>(formate::runden_gerade(twips / TWIPS_PRO_PIXEL)); }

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
    widget_->setGeometry(twips_zu_pixel(links_), twips_zu_pixel(oben_), std::max(0, twips_zu_pixel(breite_)),
                         std::max(0, twips_zu_pixel(hoehe_)));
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
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------- Bildelement

Bildelement::Bildelement(QWidget* eltern, bool gestreckt) : QWidget(eltern), Geometrie(this), gestreckt_(gestreckt) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bildelement::setze_bild(const QImage& bild) {
    bild_ = bild;
    if (!gestreckt_ && !bild_.isNull())
        setze_groesse(bild_.width() * TWIPS_PRO_PIXEL, bild_.height() * TWIPS_PRO_PIXEL);
    update();
}

void Bildelement::paintEvent(QPaintEvent*) {
    if (bild_.isNull()) return;
    QPainter p(this);
    if (gestreckt_) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), bild_);
    } else {
        p.drawImage(0, 0, bild_);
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
    p.setPen(farbe_);
    p.setFont(gezeichnete_schrift());
    // A label as wide as its text never wraps: the measured width and the drawn one may differ by a pixel.
    int flags = Qt::AlignTop | (einpassen_ || breite_folgt_text_ ? 0 : Qt::TextWordWrap);
    switch (ausrichtung_) {
    case Links: flags |= Qt::AlignLeft; break;
    case Mitte: flags |= Qt::AlignHCenter; break;
    case Rechts: flags |= Qt::AlignRight; break;
    }
    p.drawText(rect(), flags, zum_zeichnen(text_));
}

// ---------------------------------------------------------------- Textfeld

Textfeld::Textfeld(QWidget* eltern, const QString& text, const QFont& schrift, int hoechstens)
    : QLineEdit(text, eltern), Geometrie(this) {
    setFont(schrift);
    setMaxLength(hoechstens);
    setFrame(true);
}

void Textfeld::fokus_geben() {
    setFocus(Qt::OtherFocusReason);
    Tag = "1";
    selectAll();
}

void Textfeld::keyPressEvent(QKeyEvent* e) {
    if (!(vor_taste && vor_taste(e))) QLineEdit::keyPressEvent(e);
    e->accept();
}

void Textfeld::keyReleaseEvent(QKeyEvent* e) { e->accept(); }

void Textfeld::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    Tag = "1";
    selectAll();
}

void Textfeld::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    Tag = "0";
}

// ---------------------------------------------------------------- Rundrahmen

Rundrahmen::Rundrahmen(QWidget* eltern, QColor farbe, int randbreite)
    : QWidget(eltern), Geometrie(this), farbe_(farbe), randbreite_(randbreite) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Rundrahmen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen stift(farbe_, randbreite_);
    stift.setJoinStyle(Qt::RoundJoin);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    const double halb = randbreite_ / 2.0;
    const QRectF r = QRectF(rect()).adjusted(halb, halb, -halb, -halb);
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
    const QRect r = rect();
    p.fillRect(r, isChecked() ? QColor(255, 255, 255) : QColor(192, 192, 192));
    p.setPen(isChecked() ? Qt::black : Qt::gray);
    p.drawRect(r.adjusted(0, 0, -1, -1));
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
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

QFont fensterschrift() { return plattform::comic(20.25, true); }

}  // namespace oberflaeche
