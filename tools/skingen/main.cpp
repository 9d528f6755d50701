// Writes the default skin into a folder, and with --preview also pictures
// of every window composed from it.
#include "tools/skingen/PreviewComposer.h"
#include "tools/skingen/SkinGenerator.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    // The third argument is read only once the count is known to be 4. Wrong usage returns 2, a
    // failed run 1.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: %s <skin folder> [--preview <folder>]\n", argv[0]);
        return 2;
    }
    // The platform is chosen while QGuiApplication is constructed, so this must come first. A
    // value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Fonts can be added only once the application exists, and a negative id means failure.
    if (QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") < 0 ||
        QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf") <
            0) {
        std::fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
        return 1;
    }
    try {
        const auto files = SkinGen::CSkinGenerator::Generate(argv[1]);
        std::printf("%zu files written to %s\n", files.size(), argv[1]);
        // The composer works from the folder just filled, so it has to follow Generate.
        if (argc == 4)
            SkinGen::CPreviewComposer(argv[1]).WriteAll(argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
