/*
 * Builds fonts from a face, height, weight and slant, and registers font files with Qt's
 * application fonts.
 */
#include "platform/ui/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace Platform {

QFont CreateFont(const std::string& face, int height, int weight, bool italic) {
    QFont font(QString::fromStdString(face));
    font.setStyleStrategy(QFont::PreferAntialias);
    // Qt takes weights from 1 to 1000, so larger values are capped.
    font.setWeight(weight <= 0 ? QFont::Normal
                               : static_cast<QFont::Weight>(std::min(weight, 1000)));
    font.setItalic(italic);
    if (height == 0)
        return font;
    const int pixels = std::abs(height);
    font.setPixelSize(pixels);
    if (height > 0) {
        // A cell height: shrink the em until ascent plus descent fit.
        QFontMetrics metrics(font);
        // Scales by wanted over measured height: 20 wanted and 25 measured give 20 * 20 / 25 = 16.
        // The floor of 1 keeps the size valid, as setPixelSize needs more than 0.
        if (metrics.height() > pixels)
            font.setPixelSize(std::max(1, pixels * pixels / metrics.height()));
    }
    return font;
}

QString LoadFontFile(const std::string& path) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
    if (id < 0)
        return {};
    const auto families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

} // namespace Platform
