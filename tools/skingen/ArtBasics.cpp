/*
 * Supplies the shared drawing steps for the generated pictures: clear canvases, rounded paths,
 * gradients, text, colour arithmetic and stacked frames. Functions that paint work on the caller's
 * painter. Bevel and Text save and restore its state, while FillVertical changes nothing but the
 * pixels. Bevel is built from the path, gradient and colour helpers.
 */
#include "tools/skingen/ArtBasics.h"

#include <algorithm>

namespace SkinGen::Art {

QImage NewImage(QSize size, QColor fill) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QPainterPath Rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void FillVertical(QPainter& painter, const QPainterPath& path, QColor top, QColor bottom) {
    const QRectF bounds = path.boundingRect();
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillPath(path, gradient);
}

void Bevel(QPainter& painter, const QRectF& rect, double radius, QColor top, QColor bottom,
           QColor outline) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the centre of a one-pixel pen on pixel centres, so the outline
    // stays sharp and inside the rectangle.
    const QRectF face = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    FillVertical(painter, Rounded(face, radius), top, bottom);
    painter.setPen(QPen(Lighter(top, 36), 1));
    // Clipping to the upper half keeps the light inner line off the bottom edge. It must be lifted
    // before the outline is drawn, or that would lose its lower half.
    painter.setClipRect(QRectF(rect.left(), rect.top(), rect.width(), rect.height() / 2));
    painter.drawPath(Rounded(face.adjusted(1, 1, -1, -1), std::max(0.0, radius - 1)));
    painter.setClipping(false);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(Rounded(face, radius));
    painter.restore();
}

void Text(QPainter& painter, const QRectF& rect, const std::string& text, const SkinFont& font,
          QColor color, int flags) {
    painter.save();
    painter.setFont(font.Font());
    painter.setPen(color);
    painter.drawText(rect, flags, QString::fromStdString(text));
    painter.restore();
}

QColor Mix(QColor a, QColor b, double share) {
    // Adding 0.5 rounds to the nearest value: from 10 to 20 with share 0.45 gives int(15.0) = 15.
    auto blend = [share](int x, int y) { return int(x + (y - x) * share + 0.5); };
    return QColor(blend(a.red(), b.red()), blend(a.green(), b.green()), blend(a.blue(), b.blue()),
                  blend(a.alpha(), b.alpha()));
}

QColor Lighter(QColor color, int amount) {
    // A negative amount darkens. The clamp keeps each channel valid, so 240 + 36 becomes 255.
    auto add = [amount](int c) { return std::clamp(c + amount, 0, 255); };
    return QColor(add(color.red()), add(color.green()), add(color.blue()), color.alpha());
}

// Needs at least one frame, and all of them the size of the first, which sets the spacing.
QImage Strip(const std::vector<QImage>& frames) {
    const QSize frame = frames.front().size();
    QImage strip = NewImage({frame.width(), frame.height() * int(frames.size())});
    QPainter painter(&strip);
    for (size_t i = 0; i < frames.size(); ++i)
        painter.drawImage(0, int(i) * frame.height(), frames[i]);
    return strip;
}

} // namespace SkinGen::Art
