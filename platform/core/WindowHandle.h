#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Platform {

// Names one window for post and send. Handles are never reused, so a handle
// kept after its window is gone names nothing: posts to it are dropped and
// sends to it return at once. Copyable, comparable, safe to pass to any thread.
class WindowHandle {
public:
    constexpr WindowHandle() = default;
    static constexpr WindowHandle FromValue(std::uint64_t value) { return WindowHandle(value); }

    constexpr std::uint64_t Value() const { return m_value; }
    constexpr bool IsNull() const { return m_value == 0; }
    constexpr explicit operator bool() const { return m_value != 0; }
    friend constexpr bool operator==(WindowHandle, WindowHandle) = default;

private:
    constexpr explicit WindowHandle(std::uint64_t value) : m_value(value) {}
    std::uint64_t m_value = 0;
};

} // namespace Platform

template <> struct std::hash<Platform::WindowHandle> {
    std::size_t operator()(Platform::WindowHandle handle) const noexcept {
        return std::hash<std::uint64_t>{}(handle.Value());
    }
};
