#include "editor/sperre.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QWidget>

namespace editor {

namespace fs = std::filesystem;

namespace {

// The request to bring the window forward, one line.
constexpr char NACH_VORN[] = "nach-vorn\n";

QString laufzeitordner() {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir(QString::fromLocal8Bit(xdg)).exists()) return QString::fromLocal8Bit(xdg);
    return QDir::tempPath();
}

}  // namespace

QString sperrname(const fs::path& spielordner) {
    std::error_code ec;
    fs::path kanonisch = fs::weakly_canonical(fs::absolute(spielordner, ec), ec);
    if (ec) kanonisch = spielordner;
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(kanonisch.string()), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("morvandel-editor-") + QString::fromLatin1(hash.left(24));
}

QString sperrdatei(const fs::path& spielordner) {
    return laufzeitordner() + QLatin1Char('/') + sperrname(spielordner) + QStringLiteral(".lock");
}

Sperre::~Sperre() {
    if (dienst) dienst->close();
    if (datei) datei->unlock();
}

std::unique_ptr<Sperre> sperre_nehmen(const fs::path& spielordner) {
    auto s = std::make_unique<Sperre>();
    s->datei = std::make_unique<QLockFile>(sperrdatei(spielordner));
    // Never stale by age (an editor may stay open for days); stale only when
    // the process named in the lock no longer runs, which tryLock finds itself.
    s->datei->setStaleLockTime(0);
    if (!s->datei->tryLock(0)) {
        if (s->datei->error() != QLockFile::LockFailedError) return nullptr;
        // The holder may have gone between the look and the try.
        if (!s->datei->removeStaleLockFile() || !s->datei->tryLock(0)) return nullptr;
    }
    const QString name = sperrname(spielordner);
    // A socket left by a killed editor is in the way of the new one.
    QLocalServer::removeServer(name);
    s->dienst = std::make_unique<QLocalServer>();
    s->dienst->setSocketOptions(QLocalServer::UserAccessOption);
    Sperre* roh = s.get();
    QObject::connect(s->dienst.get(), &QLocalServer::newConnection, s->dienst.get(), [roh] {
        while (QLocalSocket* k = roh->dienst->nextPendingConnection()) {
            QObject::connect(k, &QLocalSocket::disconnected, k, &QObject::deleteLater);
            QObject::connect(k, &QLocalSocket::readyRead, k, [roh, k] {
                if (!k->readAll().contains("nach-vorn") || roh->fenster == nullptr) return;
                roh->fenster->showNormal();
                roh->fenster->raise();
                roh->fenster->activateWindow();
            });
        }
    });
    (void)s->dienst->listen(name);  // without it the lock still holds; only the request finds nobody
    return s;
}

bool nach_vorn_bitten(const fs::path& spielordner) {
    QLocalSocket k;
    k.connectToServer(sperrname(spielordner));
    if (!k.waitForConnected(2000)) return false;
    k.write(NACH_VORN);
    const bool geschrieben = k.waitForBytesWritten(2000);
    k.disconnectFromServer();
    return geschrieben;
}

Zweitwahl zweitfrage_stellen(const QString& frage) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("FeldDatenEditor"), frage);
    QPushButton* vorn = box.addButton(QStringLiteral("Nach vorn holen"), QMessageBox::AcceptRole);
    QPushButton* lesen = box.addButton(QStringLiteral("Nur lesen öffnen"), QMessageBox::ActionRole);
    QPushButton* ab = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(vorn);
    box.setEscapeButton(ab);
    box.exec();
    if (box.clickedButton() == vorn) return Zweitwahl::NachVorn;
    if (box.clickedButton() == lesen) return Zweitwahl::NurLesen;
    return Zweitwahl::Abbrechen;
}

Startwahl start_waehlen(const fs::path& spielordner, const Zweitfrage& frage) {
    Startwahl w;
    w.sperre = sperre_nehmen(spielordner);
    if (w.sperre) return w;
    switch (frage(ZWEITFRAGE)) {
    case Zweitwahl::NachVorn:
        // Reached or not, this editor opens nothing: the first one is there.
        (void)nach_vorn_bitten(spielordner);
        w.beenden = true;
        break;
    case Zweitwahl::NurLesen: w.nur_lesen = true; break;
    case Zweitwahl::Abbrechen: w.beenden = true; break;
    }
    return w;
}

}  // namespace editor
