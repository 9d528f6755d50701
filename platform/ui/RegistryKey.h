#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSettings;

namespace Platform {

using DWORD = std::uint32_t;
using LONG = std::int32_t;

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

// Results.
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_DATA = 13;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;

// The client's key under the current user.
inline constexpr char OrbellePokerKey[] = "Software\\Orbelle Poker";

// A key of the current user's settings, kept in one file of the user's own,
// "$XDG_CONFIG_HOME/orbelle-poker/registry.conf" ("$HOME/.config/..." when the
// variable is unset or relative), made mode 0600 in a folder of mode 0700
// since it holds the remembered credentials.
//
// Every value keeps its type: a DWORD, a string or bytes are stored as
// "dword:0000002a", "sz:text" or "hex:0a1b", and a read of another type fails
// with ERROR_INVALID_DATA, leaving the caller's variable as it was. A value
// larger than the caller allows fails with ERROR_MORE_DATA. A value of a form
// this class does not know reads as REG_NONE. Writes reach the file at once.
//
// Value names are not empty (the key's default value is not kept) and do not
// contain "/" or "\" (ERROR_INVALID_PARAMETER). Objects
// are not shared between threads; several objects over the same key see each
// other's writes.
class CRegistryKey {
public:
    CRegistryKey();
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Opens the key (a path with "\" between its parts), creating it and the
    // file when missing. ERROR_ACCESS_DENIED when the file cannot be made.
    LONG Create(const std::string& path);
    void Close();
    bool IsOpen() const { return m_settings != nullptr; }

    // The type and size in bytes of a value: 4 for a DWORD, the UTF-8 bytes
    // and the terminator for a string.
    LONG QueryValue(const std::string& name, DWORD& type, std::size_t& size) const;
    LONG QueryDWORDValue(const std::string& name, DWORD& value) const;
    // REG_SZ or REG_EXPAND_SZ (not expanded) of at most maxLength UTF-16
    // units, the platform's characters.
    LONG QueryStringValue(const std::string& name, std::string& value, std::size_t maxLength) const;
    LONG QueryBinaryValue(const std::string& name, std::vector<std::uint8_t>& value,
                          std::size_t maxBytes) const;

    LONG SetDWORDValue(const std::string& name, DWORD value);
    // The text up to its first zero character.
    LONG SetStringValue(const std::string& name, const std::string& value);
    LONG SetBinaryValue(const std::string& name, const std::vector<std::uint8_t>& value);
    // ERROR_FILE_NOT_FOUND when there is no such value.
    LONG DeleteValue(const std::string& name);

    // The file every key lives in, from the environment.
    static std::string SettingsFile();

private:
    struct Stored;
    LONG Read(const std::string& name, Stored& stored) const;
    LONG Write(const std::string& name, DWORD type, const std::string& payload);
    LONG Flush();

    std::unique_ptr<QSettings> m_settings;
};

} // namespace Platform
