// The checks measure text in DejaVu Sans, paint with Qt and make the skinned
// controls, so they need the window layer's application and that one font.
#include "platform/ui/Application.h"
#include "platform/ui/MessageLoop.h"

#include <QFontDatabase>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Platform::CApplication application(argc, argv);
    Platform::CMessageLoop loop;
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        if (QFontDatabase::addApplicationFont(QString("/usr/share/fonts/truetype/dejavu/") + file) <
            0) {
            std::fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
            return 1;
        }
    return RUN_ALL_TESTS();
}
