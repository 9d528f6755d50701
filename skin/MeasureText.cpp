/*
 * Measures a text through the platform's calculate-only draw mode and hands the Qt size back as a
 * CSize.
 */
#include "skin/MeasureText.h"

#include "platform/ui/Painting.h"

#include <QFont>
#include <QString>

namespace Controls {

CSize MeasureText(const QFont& font, const std::string& text) {
    const QSize size =
        Platform::MeasureText(font, QString::fromStdString(text), Platform::DT_CALCRECT);
    return {size.width(), size.height()};
}

} // namespace Controls
