/*
 * Keeps typed registry values as text in an INI file through QSettings. Create comes first: it
 * prepares the file and enters the key's group, and without it reads and writes return
 * ERROR_INVALID_HANDLE. Setters encode the value, and Write adds the type prefix and saves at
 * once. Queries go through Read, which decodes the text into a Stored, and they fill the caller's
 * variables only on success.
 */
#include "platform/ui/RegistryKey.h"

#include <QSettings>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Platform {

namespace {

constexpr char FolderName[] = "orbelle-poker";
constexpr char FileName[] = "registry.conf";

// How each type is written in the file, before its payload.
struct StoredForm {
    DWORD type;
    const char* prefix;
};
// No prefix is the beginning of another, so Read can stop at the first match.
constexpr StoredForm StoredForms[] = {
    {REG_SZ, "sz:"},
    {REG_EXPAND_SZ, "expand_sz:"},
    {REG_BINARY, "hex:"},
    {REG_DWORD, "dword:"},
};

const char* PrefixOf(DWORD type) {
    for (const auto& form : StoredForms)
        if (form.type == type)
            return form.prefix;
    return "";
}

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// QSettings treats a slash in a key as a step into a group, so a name with a separator would reach
// values outside this key.
bool ValidName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

// Makes the folder (0700) and the file (0600) before Qt writes to it: Qt
// keeps the mode of a file that exists when it saves it again.
bool PrepareFile(const std::filesystem::path& file) {
    std::error_code error;
    // An existing folder is no error here. The chmod below then sets the mode of the last folder
    // only, not of parents made on the way.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error || ::chmod(file.parent_path().c_str(), 0700) != 0)
        return false;
    // There is no O_TRUNC, so values already in the file survive. The mode given here applies only
    // to a new file; the fchmod below also sets it on an existing one.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Bytes from pairs of hex digits; false when the text is not that.
bool FromHex(const std::string& text, std::string& bytes) {
    // "4a6f" gives the two bytes of "Jo", and empty text gives no bytes and succeeds. On failure
    // bytes may hold the pairs decoded so far, so use it only after true.
    if (text.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

std::string ToHex(const std::uint8_t* data, std::size_t size) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(Digits[data[i] >> 4]);
        text.push_back(Digits[data[i] & 15]);
    }
    return text;
}

} // namespace

// A value as the platform holds it: its type and its data bytes (a DWORD as
// four little-endian bytes, a string without its terminator).
struct CRegistryKey::Stored {
    DWORD type = REG_NONE;
    std::string bytes;

    // Strings count the terminator that bytes leaves out: "abc" has size 4.
    std::size_t Size() const {
        const bool text = type == REG_SZ || type == REG_EXPAND_SZ;
        return bytes.size() + (text ? 1 : 0);
    }
};

CRegistryKey::CRegistryKey() = default;
CRegistryKey::~CRegistryKey() = default;

// XDG_CONFIG_HOME wins over HOME, and a relative path in either is ignored. With neither usable
// the result is empty, which Create reports as ERROR_ACCESS_DENIED.
std::string CRegistryKey::SettingsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (IsAbsolute(config))
        base = config;
    else if (IsAbsolute(home))
        base = std::filesystem::path(home) / ".config";
    else
        return {};
    return (base / FolderName / FileName).string();
}

LONG CRegistryKey::Create(const std::string& path) {
    // Closing first means that a failed Create leaves the key closed, not still on its former
    // path.
    Close();
    const std::string file = SettingsFile();
    if (file.empty() || !PrepareFile(file))
        return ERROR_ACCESS_DENIED;
    m_settings = std::make_unique<QSettings>(QString::fromStdString(file), QSettings::IniFormat);
    std::string group = path;
    // Registry paths use backslashes and QSettings groups use slashes: "Software\App" becomes the
    // nested group "Software/App".
    std::replace(group.begin(), group.end(), '\\', '/');
    m_settings->beginGroup(QString::fromStdString(group));
    return ERROR_SUCCESS;
}

void CRegistryKey::Close() {
    m_settings.reset();
}

LONG CRegistryKey::Read(const std::string& name, Stored& stored) const {
    if (!m_settings)
        return ERROR_INVALID_HANDLE;
    if (!ValidName(name))
        return ERROR_INVALID_PARAMETER;
    const QVariant value = m_settings->value(QString::fromStdString(name));
    if (!value.isValid())
        return ERROR_FILE_NOT_FOUND;
    stored = Stored{};
    // QSettings reads an unquoted comma list in an INI file as a string list. Such a value exists
    // but has no known form, so it succeeds as REG_NONE, and the typed queries then answer
    // ERROR_INVALID_DATA.
    if (value.typeId() != QMetaType::QString)
        return ERROR_SUCCESS;
    const std::string text = value.toString().toStdString();
    for (const auto& form : StoredForms) {
        const std::string_view prefix = form.prefix;
        if (text.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string payload = text.substr(prefix.size());
        std::string bytes;
        // A payload that does not fit its prefix changes nothing, so stored stays REG_NONE. For a
        // DWORD, "0000012c" decodes to 00 00 01 2c and is reversed to 2c 01 00 00, the
        // little-endian order Stored promises.
        if (form.type == REG_SZ || form.type == REG_EXPAND_SZ)
            stored = {form.type, std::move(payload)};
        else if (form.type == REG_BINARY && FromHex(payload, bytes))
            stored = {REG_BINARY, std::move(bytes)};
        else if (form.type == REG_DWORD && payload.size() == 8 && FromHex(payload, bytes))
            stored = {REG_DWORD, std::string(bytes.rbegin(), bytes.rend())}; // written big-endian
        break;
    }
    return ERROR_SUCCESS;
}

LONG CRegistryKey::QueryValue(const std::string& name, DWORD& type, std::size_t& size) const {
    Stored stored;
    const LONG result = Read(name, stored);
    if (result == ERROR_SUCCESS) {
        type = stored.type;
        size = stored.Size();
    }
    return result;
}

LONG CRegistryKey::QueryDWORDValue(const std::string& name, DWORD& value) const {
    Stored stored;
    if (const LONG result = Read(name, stored); result != ERROR_SUCCESS)
        return result;
    if (stored.type != REG_DWORD || stored.bytes.size() != 4)
        return ERROR_INVALID_DATA;
    DWORD read = 0;
    // Starts at the most significant byte, which is last: 2c 01 00 00 gives 0x12c, or 300,
    // whatever the byte order of the machine.
    for (int i = 3; i >= 0; --i)
        read = (read << 8) | static_cast<std::uint8_t>(stored.bytes[i]);
    value = read;
    return ERROR_SUCCESS;
}

LONG CRegistryKey::QueryStringValue(const std::string& name, std::string& value,
                                    std::size_t maxLength) const {
    Stored stored;
    if (const LONG result = Read(name, stored); result != ERROR_SUCCESS)
        return result;
    if (stored.type != REG_SZ && stored.type != REG_EXPAND_SZ)
        return ERROR_INVALID_DATA;
    // The length is counted in UTF-16 units without a terminator, not in the UTF-8 bytes held: "é"
    // counts as 1 although it takes two bytes.
    if (static_cast<std::size_t>(QString::fromStdString(stored.bytes).size()) > maxLength)
        return ERROR_MORE_DATA;
    value = std::move(stored.bytes);
    return ERROR_SUCCESS;
}

LONG CRegistryKey::QueryBinaryValue(const std::string& name, std::vector<std::uint8_t>& value,
                                    std::size_t maxBytes) const {
    Stored stored;
    if (const LONG result = Read(name, stored); result != ERROR_SUCCESS)
        return result;
    if (stored.type != REG_BINARY)
        return ERROR_INVALID_DATA;
    if (stored.bytes.size() > maxBytes)
        return ERROR_MORE_DATA;
    value.assign(stored.bytes.begin(), stored.bytes.end());
    return ERROR_SUCCESS;
}

LONG CRegistryKey::Write(const std::string& name, DWORD type, const std::string& payload) {
    if (!m_settings)
        return ERROR_INVALID_HANDLE;
    if (!ValidName(name))
        return ERROR_INVALID_PARAMETER;
    // setValue changes only the settings in memory; Flush brings them to the file and reports
    // whether that worked.
    m_settings->setValue(QString::fromStdString(name),
                         QString::fromStdString(PrefixOf(type) + payload));
    return Flush();
}

LONG CRegistryKey::SetDWORDValue(const std::string& name, DWORD value) {
    // Most significant byte first, so the file shows the number as usually written: 300 is stored
    // as "dword:0000012c". Read reverses this order, so the two must change together.
    const std::uint8_t bigEndian[] = {
        static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
        static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    return Write(name, REG_DWORD, ToHex(bigEndian, 4));
}

LONG CRegistryKey::SetStringValue(const std::string& name, const std::string& value) {
    // Passing c_str() ends the stored string at its first null character.
    return Write(name, REG_SZ, value.c_str());
}

LONG CRegistryKey::SetBinaryValue(const std::string& name, const std::vector<std::uint8_t>& value) {
    // An empty vector is stored as the bare prefix and reads back as REG_BINARY of size 0.
    return Write(name, REG_BINARY, ToHex(value.data(), value.size()));
}

LONG CRegistryKey::DeleteValue(const std::string& name) {
    if (!m_settings)
        return ERROR_INVALID_HANDLE;
    if (!ValidName(name))
        return ERROR_INVALID_PARAMETER;
    const QString key = QString::fromStdString(name);
    // QSettings::remove does not tell whether the key existed, so a missing value has to be found
    // out first.
    if (!m_settings->contains(key))
        return ERROR_FILE_NOT_FOUND;
    m_settings->remove(key);
    return Flush();
}

// Needs an open key; Write and DeleteValue check that before calling. Any QSettings error, a
// format error included, is returned as ERROR_ACCESS_DENIED.
LONG CRegistryKey::Flush() {
    m_settings->sync();
    return m_settings->status() == QSettings::NoError ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

} // namespace Platform
