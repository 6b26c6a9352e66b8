#pragma once
// Small game folders for the editor's tests and the editor window driven by
// real mouse events on the virtual clock.
#include <QImage>
#include <QAbstractButton>
#include <QComboBox>
#include <QStringList>
#include <QMouseEvent>
#include <QTest>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/raster.h"
#include "formats/feld.h"
#include "testhilfe/spielordner.h"

namespace editortest {

// A game folder: Spielfeld/<n>/feld<n>.fd and .jpg for the fields given, and Spielfeld/editor.
// While it lives, XDG_CONFIG_HOME is a temporary folder of its own, so that
// the field the editor remembers per game folder starts empty and stays out
// of the user's configuration.
class Ordner {
public:
    Ordner() : alte_konfig_(qgetenv("XDG_CONFIG_HOME")), hatte_konfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        std::filesystem::create_directories(pfad() / "Spielfeld" / "editor");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(konfig_.pfad().string()));
    }
    ~Ordner() {
        if (hatte_konfig_) qputenv("XDG_CONFIG_HOME", alte_konfig_);
        else qunsetenv("XDG_CONFIG_HOME");
    }
    Ordner(const Ordner&) = delete;
    Ordner& operator=(const Ordner&) = delete;
    const std::filesystem::path& konfig() const { return konfig_.pfad(); }
    const std::filesystem::path& pfad() const { return temp_.pfad(); }
    std::filesystem::path programmordner() const { return pfad() / "Spielfeld" / "editor"; }
    // Field n from a field file (and a picture of 800 × 613 in one colour unless `bild` is false).
    void feld(int n, const formate::Felddatei& f, bool bild = true) {
        const std::string zahl = std::to_string(n);
        std::filesystem::create_directories(pfad() / "Spielfeld" / zahl);
        (void)formate::feld_schreiben(pfad() / "Spielfeld" / zahl / ("feld" + zahl + ".fd"), f);
        if (bild) {
            QImage b(800, 613, QImage::Format_RGB32);
            b.fill(QColor(40, 120, 40));
            b.save(QString::fromStdString((pfad() / "Spielfeld" / zahl / ("feld" + zahl + ".jpg")).string()), "JPEG");
        }
    }
    std::vector<std::uint8_t> lesen(const std::string& relativ) const { return temp_.lesen(relativ); }
    void schreiben(const std::string& relativ, const std::vector<std::uint8_t>& b) { temp_.schreiben(relativ, b); }

private:
    testhilfe::TempOrdner temp_, konfig_;
    QByteArray alte_konfig_;
    bool hatte_konfig_;
};

// The editor window on a game folder: the virtual clock, silent media, the
// questions (also the Ja/Nein one before a damaged file is written over)
// answered from `antworten` (Nein when empty) and recorded.
class Fenster {
public:
    explicit Fenster(const Ordner& o, bool nur_lesen = false) {
        editor::Startoptionen s;
        s.programmordner = o.programmordner();
        s.nur_lesen = nur_lesen;
        s.uhr = &uhr;
        s.medien.stumm = true;
        s.fragen = [this](const QString& f) {
            fragen.push_back(f);
            if (antworten.empty()) return editor::Antwort::Nein;
            const editor::Antwort a = antworten.front();
            antworten.pop_front();
            return a;
        };
        // The question before a damaged file is written over: "Ja" only when the next answer is Ja.
        s.bestaetigen = [this](const QString& f) {
            fragen.push_back(f);
            if (antworten.empty()) return false;
            const editor::Antwort a = antworten.front();
            antworten.pop_front();
            return a == editor::Antwort::Ja;
        };
        s.meldung = [this](const QString& text, const QString& titel) { meldungen.emplace_back(text, titel); };
        s.beenden = [this] { ++beendet; };
        e_ = editor::editor_oeffnen(s);
        editor::bild_abwarten(*e_);  // the field picture, decoded beside the window's thread
    }
    editor::Editor& e() { return *e_; }
    // A real mouse press on cell n (1 to 800).
    void klicken(int n, Qt::MouseButton knopf = Qt::LeftButton) {
        const QPoint mitte = e_->raster->rechteck(n).center();
        QTest::mousePress(e_->raster, knopf, Qt::NoModifier, mitte);
        QTest::mouseRelease(e_->raster, knopf, Qt::NoModifier, mitte);
    }
    // A click on a button; an option button is hit on its circle.
    void druecken(QAbstractButton* k) {
        const bool option = k->isCheckable() && k->autoExclusive();
        QTest::mouseClick(k, Qt::LeftButton, Qt::NoModifier,
                          option ? QPoint(6, k->height() / 2) : QPoint(k->width() / 2, k->height() / 2));
    }
    // Cell n of row r (0 to 24) and column c (0 to 31).
    static int zelle(int c, int r) { return r * 32 + c + 1; }

    plattform::VirtuelleUhr uhr;
    std::deque<editor::Antwort> antworten;
    std::vector<QString> fragen;
    std::vector<std::pair<QString, QString>> meldungen;
    int beendet = 0;

private:
    std::unique_ptr<editor::Editor> e_;
};

// The entries of the level list, in its order.
inline QStringList levelliste(const editor::Editor& e) {
    QStringList l;
    for (int i = 0; i < e.ComboLevel->count(); ++i) l << e.ComboLevel->itemText(i);
    return l;
}

}  // namespace editortest
