#pragma once

#include <cstdint>

// The edit-style bits that callers pass to the rich-text panes and fields.
inline constexpr std::uint32_t ES_MULTILINE = 0x0004;
inline constexpr std::uint32_t ES_PASSWORD = 0x0020;
inline constexpr std::uint32_t ES_AUTOVSCROLL = 0x0040;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr std::uint32_t ES_NOHIDESEL = 0x0100;
inline constexpr std::uint32_t ES_READONLY = 0x0800;
inline constexpr std::uint32_t ES_DISABLENOSCROLL = 0x2000;
inline constexpr std::uint32_t ES_SAVESEL = 0x8000;
