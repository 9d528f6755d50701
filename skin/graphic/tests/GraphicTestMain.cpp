// The graphic-control tests need a QApplication (the controls are widgets),
// one known font, so that text metrics are fixed, and the built-in action
// texts.
#include "protocol/TextConverter.h"

#include <QApplication>
#include <QFontDatabase>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (QFontDatabase::addApplicationFont(TEST_FONT_FILE) < 0) {
        fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
        return 1;
    }
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    QApplication::setFont(font);
    InitTextConverters();
    return RUN_ALL_TESTS();
}
