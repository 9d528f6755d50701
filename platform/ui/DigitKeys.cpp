/*
 * Tells from a key event's modifiers and text whether a digits-only edit turns it away.
 */
#include "platform/ui/DigitKeys.h"

#include <QKeyEvent>
#include <algorithm>

namespace Platform {

bool IsRefusedByDigitsOnlyEdit(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    // Keys without printable text, such as arrows and Backspace, pass.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c < '0' || c > '9'; });
}

} // namespace Platform
