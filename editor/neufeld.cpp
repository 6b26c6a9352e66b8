#include "editor/neufeld.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string_view>
#include <unistd.h>

#include "basis/dateien.h"
#include "basis/pfade.h"
#include "editor/editor.h"
#include "formats/dialog.h"
#include "formats/musikdb.h"
#include "formats/schild.h"
#include "formats/text.h"
#include "formats/welt.h"
#include "oberflaeche/bild.h"
#include "oberflaeche/werkzeugfenster.h"

namespace editor {

namespace fs = std::filesystem;

namespace {

constexpr int BILD_BREITE = 800, BILD_HOEHE = 600;
constexpr int HOECHSTE_FELDNUMMER = 32767;
const QString TITEL = QStringLiteral("Neues Feld");

// "feld14.jpg": the file name of the game's path of field n.
std::string dateiname(int n, std::string_view endung) {
    const std::string pfad = formate::felddatei(n, endung);
    return pfad.substr(pfad.find_last_of("\\/") + 1);
}

// The nine records as the dialog editor saves them: blank lines, type 0, CR LF.
formate::Dialoge leere_dialoge() {
    formate::Dialoge d{};
    for (formate::Dialog& satz : d) {
        for (int g = 1; g <= 4; ++g)
            for (int k = 1; k <= 4; ++k) formate::dialog_zeile_setzen(satz, g, k, "");
        formate::dialogtyp_setzen(satz, 0);
    }
    formate::zeilenenden_setzen(d);
    return d;
}

// Titles of tunes 1 to 19 from the music database; empty ones when it cannot be read.
std::vector<std::string> musiktitel(const fs::path& spielordner) {
    std::vector<std::string> titel(formate::MUSIKDATEIEN.size() + 1);
    const auto datei = plattform::pfad_finden(spielordner, formate::MUSIKDATENBANK);
    if (!datei) return titel;
    const auto gelesen = plattform::datei_lesen(*datei);
    if (gelesen.fehler) return titel;
    for (std::size_t n = 1; n < titel.size(); ++n)
        titel[n] = formate::musikeintrag_aus_datei(gelesen.wert, static_cast<int>(n)).wert.Titel;
    return titel;
}

fs::path spielfeldordner(const Editor& e) { return e.programmordner.parent_path(); }

}  // namespace

// ---------------------------------------------------------------- the rules

QString feldnummer_einwand(const QString& text, const std::vector<int>& vorhandene) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QStringLiteral("Bitte eine Feldnummer eingeben.");
    if (!std::all_of(t.begin(), t.end(), [](QChar z) { return z >= QLatin1Char('0') && z <= QLatin1Char('9'); }))
        return QStringLiteral("„%1“ ist keine Feldnummer: sie besteht nur aus Ziffern.").arg(t);
    bool zahl = false;
    const long long n = t.toLongLong(&zahl);
    if (!zahl || n > HOECHSTE_FELDNUMMER) return QStringLiteral("Feldnummern gehen höchstens bis 32767.");
    if (n == 0) return QStringLiteral("Feldnummern beginnen bei 1.");
    // The game steps by 10 inside a sub-field: from 100 on the last digit is always the door.
    if (n >= 100 && n % 10 < 7)
        return QStringLiteral("%1 ist keine gültige Feldnummer: ab 100 ist die letzte Ziffer die Tür eines "
                              "Unterfelds (7, 8 oder 9).")
            .arg(n);
    if (std::find(vorhandene.begin(), vorhandene.end(), static_cast<int>(n)) != vorhandene.end())
        return QStringLiteral("Feld %1 gibt es schon.").arg(n);
    return {};
}

QString feldnummer_art(int n) {
    if (n < 100) return QStringLiteral("Hauptfeld: Zeile %1, Spalte %2").arg(n / 10).arg(n % 10);
    return QStringLiteral("Unterfeld hinter Tür %1 von Feld %2").arg(n % 10).arg(n / 10);
}

int freie_feldnummer(const std::vector<int>& vorhandene) {
    for (int n = 1; n <= HOECHSTE_FELDNUMMER; ++n)
        if (feldnummer_einwand(QString::number(n), vorhandene).isEmpty()) return n;
    return 0;
}

QImage feldbild_einpassen(const QImage& bild) {
    QImage feld(BILD_BREITE, BILD_HOEHE, QImage::Format_RGB32);
    feld.fill(Qt::black);
    if (bild.isNull()) return feld;
    const QImage passend = bild.scaled(BILD_BREITE, BILD_HOEHE, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&feld);
    p.drawImage((BILD_BREITE - passend.width()) / 2, (BILD_HOEHE - passend.height()) / 2, passend);
    return feld;
}

formate::Layer neuer_feldtyp(const formate::Layer* von, int knopf) {
    using formate::FELD_SPALTEN;
    using formate::FELD_ZEILEN;
    namespace T = formate::Feldtyp;
    formate::Layer l{};
    for (int r = 0; r < FELD_ZEILEN; ++r)
        for (int c = 0; c < FELD_SPALTEN; ++c)
            if (r == 0 || r == FELD_ZEILEN - 1 || c == 0 || c == FELD_SPALTEN - 1)
                l[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = T::Hindernis;
    if (von == nullptr) return l;
    if (knopf >= T::WechselHoch && knopf <= T::WechselLinks) {
        const bool senkrecht = knopf == T::WechselHoch || knopf == T::WechselRunter;
        const int zurueck = knopf == T::WechselHoch     ? T::WechselRunter
                            : knopf == T::WechselRunter ? T::WechselHoch
                            : knopf == T::WechselRechts ? T::WechselLinks
                                                        : T::WechselRechts;
        for (int r = 0; r < FELD_ZEILEN; ++r)
            for (int c = 0; c < FELD_SPALTEN; ++c)
                if ((*von)[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == knopf) {
                    const int r2 = senkrecht ? FELD_ZEILEN - 1 - r : r;
                    const int c2 = senkrecht ? c : FELD_SPALTEN - 1 - c;
                    l[static_cast<std::size_t>(r2)][static_cast<std::size_t>(c2)] = static_cast<std::uint8_t>(zurueck);
                }
    } else if (knopf >= formate::Eventtyp::Tuer1 && knopf <= formate::Eventtyp::Tuer3) {
        // The hero comes through the door one cell left of and above the door out.
        l[23][16] = T::TuerRaus;
    }
    return l;
}

std::string anlegeordner_name(int nummer) {
    return plattform::TEMP_VORSILBE + std::to_string(nummer) + plattform::TEMP_MITTE + std::to_string(::getpid());
}

void liegengebliebene_anlegeordner_entfernen(const fs::path& felder) {
    const std::string vorsilbe = plattform::TEMP_VORSILBE, mitte = plattform::TEMP_MITTE;
    auto ziffern = [](std::string_view t) {
        return !t.empty() && t.size() < 10 && std::all_of(t.begin(), t.end(), [](char z) { return z >= '0' && z <= '9'; });
    };
    std::error_code ec;
    std::vector<fs::path> fort;
    for (fs::directory_iterator it(felder, ec), ende; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t m = name.find(mitte);
        if (name.rfind(vorsilbe, 0) != 0 || m == std::string::npos || !it->is_directory(ec)) continue;
        const std::string_view nummer = std::string_view(name).substr(vorsilbe.size(), m - vorsilbe.size());
        const std::string_view pid = std::string_view(name).substr(m + mitte.size());
        if (!ziffern(nummer) || !ziffern(pid)) continue;
        if (::kill(static_cast<pid_t>(std::stol(std::string(pid))), 0) == -1 && errno == ESRCH) fort.push_back(it->path());
    }
    for (const fs::path& p : fort) fs::remove_all(p, ec);
}

std::vector<int> vorhandene_felder(const fs::path& felder) {
    std::vector<int> nummern;
    std::error_code ec;
    for (fs::directory_iterator it(felder, ec), ende; !ec && it != ende; it.increment(ec)) {
        const long long n = formate::zahl_aus_text(it->path().filename().string());
        if (n != 0 && n <= HOECHSTE_FELDNUMMER) nummern.push_back(static_cast<int>(n));
    }
    std::sort(nummern.begin(), nummern.end());
    nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
    return nummern;
}

Anlegefehler feld_anlegen(const fs::path& felder, const Neufeld& f) {
    const std::string zahl = std::to_string(f.nummer);
    const fs::path ziel = felder / zahl;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(ziel, ec)))
        return {plattform::Fehler(plattform::FEHLER_ORDNER_STATT_DATEI).mit_ursache(EEXIST, true), zahl};
    liegengebliebene_anlegeordner_entfernen(felder);
    const fs::path neu = felder / anlegeordner_name(f.nummer);
    fs::remove_all(neu, ec);
    if (const plattform::Fehler fe = plattform::ordner_anlegen(neu)) return {fe, zahl};
    formate::Felddatei datei;
    datei.layer[0] = f.feldtyp;
    datei.Musiknummer = static_cast<std::uint8_t>(f.musik);
    datei.Monsterlevel = static_cast<std::uint8_t>(f.monsterlevel);
    const std::string fd = dateiname(f.nummer, ".fd"), jpg = dateiname(f.nummer, ".jpg"),
                      txts = dateiname(f.nummer, ".txts"), txtd = dateiname(f.nummer, ".txtd");
    Anlegefehler a;
    if ((a.fehler = formate::feld_schreiben(neu / fd, datei))) a.datei = fd;
    else if ((a.fehler = oberflaeche::jpeg_schreiben(neu / jpg, f.bild))) a.datei = jpg;
    else if ((a.fehler = formate::leere_schilddatei_schreiben(neu / txts))) a.datei = txts;
    else if ((a.fehler = formate::dialoge_schreiben(neu / txtd, leere_dialoge()))) a.datei = txtd;
    else if ((a.fehler = plattform::ordner_umbenennen(neu, ziel))) a.datei = zahl;
    if (a) fs::remove_all(neu, ec);
    return a;
}

// ---------------------------------------------------------------- the dialog

Neufelddialog::Neufelddialog(Editor& e, int n, const formate::Layer* von, int knopf)
    : QDialog(e.fenster), feldtyp(neuer_feldtyp(von, knopf)), e_(e) {
    setObjectName(QStringLiteral("NeuesFeld"));
    setWindowTitle(TITEL);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout;
    nummer = new QLineEdit(QString::number(n));
    nummer->setObjectName(QStringLiteral("Feldnummer"));
    L_Art = new QLabel;
    L_Art->setWordWrap(true);
    form->addRow(QStringLiteral("Feldnummer:"), nummer);
    form->addRow(QString(), L_Art);

    auto* bildgruppe = new QGroupBox(QStringLiteral("Bild (auf 800 × 600 eingepasst, der Rest schwarz)"));
    auto* raster = new QGridLayout(bildgruppe);
    OB_Datei = new QRadioButton(QStringLiteral("Aus einer Datei (JPEG oder PNG)"));
    Cm_Datei = new QPushButton(QStringLiteral("Bild &wählen…"));
    L_Datei = new QLabel(QStringLiteral("Kein Bild gewählt"));
    OB_Farbe = new QRadioButton(QStringLiteral("Eine Farbe"));
    Cm_Farbe = new QPushButton(QStringLiteral("&Farbe wählen…"));
    L_Vorschau = new QLabel;
    L_Vorschau->setFixedSize(BILD_BREITE / 4, BILD_HOEHE / 4);
    L_Vorschau->setFrameShape(QFrame::Box);
    raster->addWidget(OB_Datei, 0, 0);
    raster->addWidget(Cm_Datei, 0, 1);
    raster->addWidget(L_Datei, 1, 0, 1, 2);
    raster->addWidget(OB_Farbe, 2, 0);
    raster->addWidget(Cm_Farbe, 2, 1);
    raster->addWidget(L_Vorschau, 3, 0, 1, 2, Qt::AlignHCenter);
    OB_Farbe->setChecked(true);

    ComboMusik = new QComboBox;
    const std::vector<std::string> titel = musiktitel(e.spielordner);
    for (int t = 1; t <= static_cast<int>(formate::MUSIKDATEIEN.size()); ++t) {
        const QString datei = QString::fromLatin1(formate::musikdatei(t));
        const QString name = QString::fromStdString(titel[static_cast<std::size_t>(t)]);
        ComboMusik->addItem(name.isEmpty() ? QStringLiteral("%1 – %2").arg(t).arg(datei)
                                           : QStringLiteral("%1 – %2 (%3)").arg(t).arg(name, datei));
    }
    ComboMusik->setCurrentIndex(0);
    Spin_Monster = new QSpinBox;
    Spin_Monster->setRange(0, 15);
    Spin_Monster->setToolTip(QStringLiteral("0 = Monster ausgeschalten"));
    auto* unten = new QFormLayout;
    unten->addRow(QStringLiteral("Hintergrundmusik:"), ComboMusik);
    unten->addRow(QStringLiteral("Monsterlevel (0 = keine Monster):"), Spin_Monster);

    auto* knoepfe = new QDialogButtonBox;
    Cm_OK = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    Cm_Abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // Return is OK wherever the focus stands, also on the chooser buttons.
    Cm_OK->setDefault(true);
    for (QPushButton* k : {Cm_Datei, Cm_Farbe, Cm_Abbrechen}) k->setAutoDefault(false);

    auto* alles = new QVBoxLayout(this);
    alles->addLayout(form);
    alles->addWidget(bildgruppe);
    alles->addLayout(unten);
    alles->addWidget(knoepfe);
    alles->setSizeConstraint(QLayout::SetFixedSize);
    L_Art->setMinimumWidth(360);

    QObject::connect(nummer, &QLineEdit::textChanged, this, [this] { pruefen(); });
    QObject::connect(OB_Datei, &QRadioButton::toggled, this, [this] {
        vorschau_zeigen();
        pruefen();
    });
    QObject::connect(Cm_Datei, &QPushButton::clicked, this, [this] { bild_waehlen(); });
    QObject::connect(Cm_Farbe, &QPushButton::clicked, this, [this] { farbe_waehlen(); });
    QObject::connect(Cm_OK, &QPushButton::clicked, this, [this] { anlegen(); });
    QObject::connect(Cm_Abbrechen, &QPushButton::clicked, this, [this] { reject(); });
    vorschau_zeigen();
    pruefen();
}

Neufeld Neufelddialog::angaben() const {
    Neufeld a;
    a.nummer = nummer->text().trimmed().toInt();
    if (OB_Datei->isChecked()) {
        a.bild = feldbild_einpassen(gewaehltes_bild);
    } else {
        QImage einfarbig(BILD_BREITE, BILD_HOEHE, QImage::Format_RGB32);
        einfarbig.fill(farbe);
        a.bild = einfarbig;
    }
    a.musik = ComboMusik->currentIndex() + 1;
    a.monsterlevel = Spin_Monster->value();
    a.feldtyp = feldtyp;
    return a;
}

void Neufelddialog::pruefen() {
    const QString einwand = feldnummer_einwand(nummer->text(), vorhandene_felder(spielfeldordner(e_)));
    if (einwand.isEmpty()) {
        L_Art->setText(feldnummer_art(nummer->text().trimmed().toInt()));
        L_Art->setStyleSheet(QString());
    } else {
        L_Art->setText(einwand);
        L_Art->setStyleSheet(QStringLiteral("color: #b00000"));
    }
    const bool bild = !OB_Datei->isChecked() || !gewaehltes_bild.isNull();
    Cm_OK->setEnabled(einwand.isEmpty() && bild);
}

void Neufelddialog::vorschau_zeigen() {
    const QImage b = angaben().bild;
    L_Vorschau->setPixmap(QPixmap::fromImage(
        b.scaled(L_Vorschau->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void Neufelddialog::bild_waehlen() {
    const QString datei =
        e_.neufeldwahl.bilddatei
            ? e_.neufeldwahl.bilddatei(this)
            : QFileDialog::getOpenFileName(this, QStringLiteral("Bild für das neue Feld"), QDir::homePath(),
                                           QStringLiteral("Bilder (*.png *.jpg *.jpeg *.PNG *.JPG *.JPEG)"), nullptr,
                                           QFileDialog::DontUseNativeDialog);
    if (datei.isEmpty()) return;
    const QString name = QFileInfo(datei).fileName();
    // Read by the format its ending names, as every picture of the game.
    const QString endung = QFileInfo(datei).suffix().toLower();
    const char* format = endung == QLatin1String("png")                                   ? "PNG"
                         : endung == QLatin1String("jpg") || endung == QLatin1String("jpeg") ? "JPEG"
                                                                                             : nullptr;
    if (format == nullptr) {
        e_.meldung(QStringLiteral("%1 ist kein JPEG- oder PNG-Bild (Endung .jpg, .jpeg oder .png).").arg(name), TITEL);
        return;
    }
    const auto gelesen = plattform::datei_lesen(fs::path(datei.toStdString()));
    if (gelesen.fehler) {
        e_.meldung(QStringLiteral("Das Bild %1 konnte nicht gelesen werden (%2).").arg(name, fehlernennung(gelesen.fehler)),
                   TITEL);
        return;
    }
    const QImage b = QImage::fromData(gelesen.wert.data(), static_cast<int>(gelesen.wert.size()), format);
    if (b.isNull()) {
        e_.meldung(QStringLiteral("Das Bild %1 konnte nicht gelesen werden: es ist kein gültiges %2-Bild.")
                       .arg(name, QString::fromLatin1(format)),
                   TITEL);
        return;
    }
    gewaehltes_bild = b;
    L_Datei->setText(QStringLiteral("%1 (%2 × %3)").arg(name).arg(b.width()).arg(b.height()));
    OB_Datei->setChecked(true);
    vorschau_zeigen();
    pruefen();
}

void Neufelddialog::farbe_waehlen() {
    const QColor c = e_.neufeldwahl.farbe ? e_.neufeldwahl.farbe(this, farbe)
                                          : QColorDialog::getColor(farbe, this, QStringLiteral("Farbe des neuen Feldes"));
    if (!c.isValid()) return;
    farbe = c;
    OB_Farbe->setChecked(true);
    vorschau_zeigen();
    pruefen();
}

void Neufelddialog::anlegen() {
    pruefen();
    if (!Cm_OK->isEnabled()) return;
    const Neufeld a = angaben();
    const Anlegefehler f = feld_anlegen(spielfeldordner(e_), a);
    if (f) {
        const QString text =
            f.fehler == plattform::FEHLER_ORDNER_STATT_DATEI && f.datei == std::to_string(a.nummer)
                ? QStringLiteral("Feld %1 wurde nicht angelegt: Feld %1 gibt es schon.").arg(a.nummer)
                : QStringLiteral("Feld %1 wurde nicht angelegt: %2 konnte nicht geschrieben werden (%3). Es wurde "
                                 "nichts angelegt.")
                      .arg(a.nummer)
                      .arg(QString::fromStdString(f.datei), fehlernennung(f.fehler));
        e_.meldung(text, TITEL);
        pruefen();
        return;
    }
    Editor& e = e_;
    accept();  // deletes the dialog later; only the editor is used from here on
    levelliste_auffrischen(e);
    const bool offen = level_waehlen(e, a.nummer);
    const QString text = QStringLiteral("Feld %1 angelegt: %2, %3, %4, %5")
                             .arg(a.nummer)
                             .arg(QString::fromStdString(dateiname(a.nummer, ".fd")),
                                  QString::fromStdString(dateiname(a.nummer, ".jpg")),
                                  QString::fromStdString(dateiname(a.nummer, ".txts")),
                                  QString::fromStdString(dateiname(a.nummer, ".txtd")));
    e.L_Status->setText(offen ? text : text + QStringLiteral(" (nicht geöffnet)"));
    e.L_Status->setToolTip(e.L_Status->text());
}

Neufelddialog* neufelddialog(const Editor& e) {
    if (e.fenster == nullptr) return nullptr;
    for (Neufelddialog* d : e.fenster->findChildren<Neufelddialog*>())
        if (d->isVisible()) return d;
    return nullptr;
}

Neufelddialog* neufeld_oeffnen(Editor& e, int nummer, int knopf) {
    if (Neufelddialog* d = neufelddialog(e)) {
        d->raise();
        d->activateWindow();
        return d;
    }
    if (nummer == 0) nummer = freie_feldnummer(vorhandene_felder(spielfeldordner(e)));
    const formate::Layer* von = knopf > 0 && e.dok.feld_da ? &e.dok.felddaten[0] : nullptr;
    auto* d = new Neufelddialog(e, nummer, von, knopf);
    d->adjustSize();
    oberflaeche::ueber_die_mitte(d, e.fenster);
    d->show();
    return d;
}

bool neufeld_anbieten(Editor& e, int knopf, int ziel) {
    if (e.nur_lesen || e.ComboLevel->findText(QStringLiteral("Level %1").arg(ziel)) >= 0) return false;
    if (!feldnummer_einwand(QString::number(ziel), vorhandene_felder(spielfeldordner(e))).isEmpty()) return false;
    if (e.bestaetigen(QStringLiteral("Feld %1 gibt es noch nicht. Jetzt anlegen?").arg(ziel)))
        neufeld_oeffnen(e, ziel, knopf);
    return true;
}

}  // namespace editor
