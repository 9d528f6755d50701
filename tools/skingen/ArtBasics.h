#pragma once

#include "tools/skingen/SkinFont.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <string>

// Small drawing helpers shared by every picture of the skin.
namespace SkinGen::Art {

QImage NewImage(QSize size, QColor fill = Qt::transparent);
QPainterPath Rounded(const QRectF& rect, double radius);
void FillVertical(QPainter& painter, const QPainterPath& path, QColor top, QColor bottom);
// A rounded face with a light top edge and a dark outline, the look of
// every button, tab and plate.
void Bevel(QPainter& painter, const QRectF& rect, double radius, QColor top, QColor bottom,
           QColor outline);
void Text(QPainter& painter, const QRectF& rect, const std::string& text, const SkinFont& font,
          QColor color, int flags = Qt::AlignCenter);
QColor Mix(QColor a, QColor b, double share); // share of b
QColor Lighter(QColor color, int amount);
// A strip of frames stacked top to bottom, as the controls cut them.
QImage Strip(const std::vector<QImage>& frames);

} // namespace SkinGen::Art
