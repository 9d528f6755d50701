/*
 * Walks through the images of an .ico file, keeps the one that Better ranks highest for the wanted
 * size, and scales it to a square unless it already is one of that size. Failures, exceptions
 * included, end as a null icon.
 */
#include "platform/ui/Icons.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace Platform {

namespace {

// Exact first, then the smallest larger image, then the largest smaller one.
bool Better(const QImage& candidate, const QImage& best, int size) {
    // For size 32 and images of 16, 48, 64 and 24: 16 is taken first, 48 replaces it, and 64 and
    // 24 both lose to 48.
    if (best.isNull())
        return true;
    // Only widths count, and on a tie the earlier image stays.
    const int have = best.width();
    const int offer = candidate.width();
    if (have == size)
        return false;
    if (offer == size)
        return true;
    if (have > size)
        return offer > size && offer < have;
    return offer > have;
}

QImage BestImage(const std::string& path, int size) {
    QImageReader reader(QString::fromStdString(path), "ico");
    reader.setDecideFormatFromContent(false);
    QImage best;
    const int count = reader.imageCount();
    for (int i = 0; i < count && reader.jumpToImage(i); ++i) {
        const QImage image = reader.read();
        if (!image.isNull() && Better(image, best, size))
            best = image;
    }
    return best;
}

} // namespace

QIcon LoadIconFile(const std::string& path, int size) noexcept {
    try {
        const QImage image = BestImage(path, size);
        if (image.isNull() || size <= 0)
            return {};
        const QImage sized =
            image.size() == QSize(size, size)
                ? image
                : image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return QIcon(QPixmap::fromImage(sized));
    } catch (...) {
        return {};
    }
}

} // namespace Platform
