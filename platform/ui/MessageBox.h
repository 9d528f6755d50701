#pragma once

#include <string>

class QWidget;

namespace Platform {

// Buttons (low four bits) and icons (next four) of a message box.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
inline constexpr unsigned MB_ICONHAND = MB_ICONERROR;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;

// Shows a message box and returns the button chosen (IDOK, IDCANCEL, IDYES,
// IDNO, IDRETRY). With an owner it blocks that window only; without one it
// blocks nothing. The box is a window with a handle while it is open, so
// GetActiveWindow names it and EndDialog ends it from outside; tests answer
// it through the modal hook. The close box and Escape give IDCANCEL where
// the box has that button, IDOK on an OK box, and nothing on a Yes/No box.
int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned type);

} // namespace Platform
