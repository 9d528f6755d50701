// The program's tests run its body in-process on an offscreen application
// with one known font, and keep the user's settings, cache and runtime
// folders inside a folder of the run's own.
#include "platform/ui/Application.h"

#include <QFontDatabase>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    char pattern[] = "/tmp/app-tests-XXXXXX";
    const char* home = ::mkdtemp(pattern);
    if (!home)
        return 1;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string folder = std::string(home) + "/" + name;
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        ::setenv(name, folder.c_str(), 1);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int result = 1;
    {
        Platform::CApplication application(argc, argv);
        if (QFontDatabase::addApplicationFont(TEST_FONT_FILE) < 0) {
            fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
        } else {
            QApplication::setFont(QFont("DejaVu Sans", 9));
            result = RUN_ALL_TESTS();
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
