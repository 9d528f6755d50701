#pragma once

class QKeyEvent;

namespace Platform {

// True for a typed key that a digits-only edit refuses: a printable
// character that is not a digit, without Control, Alt or Meta. Text set by
// code or pasted is not filtered, so the owner checks it again on OK.
bool IsRefusedByDigitsOnlyEdit(const QKeyEvent& event);

} // namespace Platform
