#pragma once

#include <cstdint>

// The numbers by which windows talk to each other. Windows keep the system's
// message numbers, command ids and parameter packing, so that a handler reads
// the same wParam and lParam wherever the message came from.
namespace Platform {

using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// System messages that travel through post and send.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
// The left button went down: wParam the buttons and keys held (MK_), lParam
// the client point (x low word, y high word).
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr UINT WM_USER = 0x0400;

// The client's own messages.
inline constexpr UINT WM_DAV_REQUEST_DONE = WM_USER + 200; // 1224
inline constexpr UINT WM_TRACK_MESSAGEBOX = 1311;
inline constexpr UINT WM_TABLE_CREATED = 1386;
inline constexpr UINT WM_TIMER_QUESTION_ANSWER = 1847;
inline constexpr UINT WM_CONNECTION_EVENT = 2796;

// wParam of WM_SYSCOMMAND.
inline constexpr WPARAM SC_CLOSE = 0xF060;

// Dialog command ids and message-box results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCLOSE = 8;

// Notification code of a clicked button in the high word of WM_COMMAND's wParam.
inline constexpr int BN_CLICKED = 0;
// The same of a drop-down list whose chosen item the user changed.
inline constexpr int CBN_SELCHANGE = 1;

constexpr WPARAM MakeWParam(std::uint16_t low, std::uint16_t high) {
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}
constexpr std::uint16_t LoWord(std::uintptr_t value) {
    return static_cast<std::uint16_t>(value & 0xFFFF);
}
constexpr std::uint16_t HiWord(std::uintptr_t value) {
    return static_cast<std::uint16_t>((value >> 16) & 0xFFFF);
}

} // namespace Platform
