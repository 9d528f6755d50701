// Runs a GUI test binary inside one application with the user-interface
// thread's message loop (offscreen unless the run names a platform), with
// one known font so that text metrics are fixed, and with the settings file
// in a folder of the run's own so that no test writes the user's settings.
#include "platform/ui/Application.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageLoop.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Platform::CApplication app(argc, argv);
    QTemporaryDir settings;
    ::setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
    const auto family = Platform::LoadFontFile(TEST_FONT_FILE);
    if (family.isEmpty()) {
        std::cerr << "cannot load " << TEST_FONT_FILE << '\n';
        return 1;
    }
    QFont font(family);
    font.setPixelSize(12);
    QApplication::setFont(font);
    Platform::CMessageLoop loop;
    return RUN_ALL_TESTS();
}
