#include "skin/MeasureText.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace Controls {

CSize MeasureText(const QFont& font, const std::string& text) {
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop,
                                                         QString::fromStdString(text));
    return {bounds.width(), bounds.height()};
}

} // namespace Controls
