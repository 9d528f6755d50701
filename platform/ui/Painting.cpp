/*
 * Draws images and text with a QPainter, following the DT_ flags for text. DrawText and
 * MeasureText share prefix handling, line splitting and line height, so with the same font, flags
 * and width they agree on the number of lines and the total height. A change to the layout belongs
 * in the shared helpers, or the two would drift apart.
 */
#include "platform/ui/Painting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace Platform {

namespace {

// "Save && &Exit" becomes "Save & Exit". An "&" at the very end has nothing to mark and is kept.
QString StripPrefixes(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i; // "&x" shows x, "&&" shows "&"
        result += text[i];
    }
    return result;
}

QString Prepared(const QString& text, unsigned flags) {
    return (flags & DT_NOPREFIX) ? text : StripPrefixes(text);
}

int LineHeight(const QFontMetrics& metrics, unsigned flags) {
    return (flags & DT_EXTERNALLEADING) ? metrics.lineSpacing() : metrics.height();
}

// The lines as drawn: one when single-line (breaks shown as they are), else
// split at breaks and, with word breaks, wrapped to the width.
QStringList LayoutLines(const QFontMetrics& metrics, const QString& text, unsigned flags,
                        int width) {
    // Each line feed becomes a space, and DT_WORDBREAK has no effect on a single line.
    if (flags & DT_SINGLELINE)
        return {QString(text).replace('\n', ' ')};
    QStringList lines;
    for (const auto& paragraph : text.split('\n')) {
        QString line = paragraph;
        line.remove('\r');
        // A width of 0, the default in MeasureText, turns wrapping off instead of breaking after
        // every word.
        if (!(flags & DT_WORDBREAK) || width <= 0) {
            lines << line;
            continue;
        }
        QString current;
        for (const auto& word : line.split(' ')) {
            QString candidate = current.isEmpty() ? word : current + ' ' + word;
            // Greedy wrap: at width 100, a word of 60 followed by one of 50 closes the first line
            // and starts the next. A word wider than the box gets a line to itself and is not
            // split, because an empty current line is not flushed here.
            if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                lines << current;
                current = word;
            } else {
                current = candidate;
            }
        }
        lines << current;
    }
    return lines;
}

} // namespace

QImage CreateSurface(int width, int height) {
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new pixels uninitialised, so they must be filled before anything is blended
    // onto them.
    image.fill(Qt::transparent);
    return image;
}

QColor FromColorRef(std::uint32_t colorRef) {
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

bool DrawBitmap(QPainter& painter, int x, int y, const QImage& image, const QRect& source,
                bool transparent, int alpha) {
    const QRect part = source.intersected(image.rect());
    if (image.isNull() || part.isEmpty())
        return false;
    // Moves the target by what clipping cut off at the left and top: with x 10 and a source
    // starting at -5, the visible part starts at 0 and is drawn at 15.
    const QPoint at(x + part.x() - source.x(), y + part.y() - source.y());
    painter.save();
    if (transparent) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
    } else {
        // Replaces the target pixels, their alpha included; the alpha argument is not used in this
        // mode.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
    painter.drawImage(at, image, part);
    painter.restore();
    return true;
}

void DrawText(QPainter& painter, const QString& text, const QRect& box, unsigned flags) {
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(painter.font());
    const auto lines = LayoutLines(metrics, Prepared(text, flags), flags, box.width());
    const int lineHeight = LineHeight(metrics, flags);
    const int height = lineHeight * static_cast<int>(lines.size());
    int top = box.top();
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            top = box.top() + (box.height() - height) / 2;
        else if (flags & DT_BOTTOM)
            top = box.bottom() + 1 - height;
    }
    painter.save();
    if (!(flags & DT_NOCLIP))
        painter.setClipRect(box, Qt::IntersectClip);
    const bool ellipsis = flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS);
    for (const auto& raw : lines) {
        // Measured first: most lines fit, and eliding costs another layout.
        QString line = raw;
        int width = metrics.horizontalAdvance(line);
        if (ellipsis && width > box.width()) {
            line = metrics.elidedText(raw, Qt::ElideRight, box.width());
            width = metrics.horizontalAdvance(line);
        }
        int left = box.left();
        if (flags & DT_CENTER)
            left = box.left() + (box.width() - width) / 2;
        else if (flags & DT_RIGHT)
            left = box.right() + 1 - width;
        // drawText takes the baseline, not the top of the line, so the ascent is added.
        painter.drawText(QPoint(left, top + metrics.ascent()), line);
        top += lineHeight;
    }
    painter.restore();
}

QSize MeasureText(const QFont& font, const QString& text, unsigned flags, int boxWidth) {
    if (text.isEmpty())
        return {0, 0};
    const QFontMetrics metrics(font);
    const auto lines = LayoutLines(metrics, Prepared(text, flags), flags, boxWidth);
    int width = 0;
    // The result is the widest line as laid out, which can be narrower than boxWidth, or wider
    // when one word exceeds it.
    for (const auto& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, LineHeight(metrics, flags) * static_cast<int>(lines.size())};
}

} // namespace Platform
