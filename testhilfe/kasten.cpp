#include "testhilfe/kasten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace testhilfe {

namespace {

// Looks for the box each time the event loop comes round, until it is there;
// the rounds are bounded, so that a box that never opens leaves nothing running.
void nachsehen(std::shared_ptr<Kastenleser::Zustand> z) {
    QMetaObject::invokeMethod(
        qApp,
        [z] {
            if (z->aus || z->kasten.gezeigt) return;
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (++z->runden < 100000) nachsehen(z);
                return;
            }
            Kasten& k = z->kasten;
            k.gezeigt = true;
            k.symbol = box->icon();
            k.titel = box->windowTitle();
            k.text = box->text();
            for (QAbstractButton* b : box->buttons()) k.knoepfe << b->text().remove(QLatin1Char('&'));
            if (box->defaultButton()) k.standardknopf = box->defaultButton()->text().remove(QLatin1Char('&'));
            QTest::keyClick(box, z->taste);
        },
        Qt::QueuedConnection);
}

}  // namespace

Kastenleser::Kastenleser(Qt::Key taste) : zustand_(std::make_shared<Zustand>()) {
    zustand_->taste = taste;
    nachsehen(zustand_);
}

Kastenleser::~Kastenleser() { zustand_->aus = true; }

}  // namespace testhilfe
