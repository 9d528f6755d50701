// The tests need a QApplication (the table is a widget) and one known font,
// so that text metrics are the same on every machine.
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
    if (QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") < 0) {
        fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
