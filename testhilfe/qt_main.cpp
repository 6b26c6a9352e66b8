// Runs every test of a test program inside one QApplication. Tests run
// headless: without a platform set, the offscreen platform is used.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "oberflaeche/qtplugins.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    oberflaeche::qt_plugins_festlegen();  // the plugins the programs load
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
