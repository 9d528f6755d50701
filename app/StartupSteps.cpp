/*
 * Fills process-wide values from the registry, the skin and the cache folder, and wipes the
 * remembered password at the end of the run. The functions that touch session values hold
 * SessionValuesLock while they do.
 */
#include "app/StartupSteps.h"

#include "net/ClientConfig.h"
#include "net/CriticalSectionLock.h"
#include "net/DavServices.h"
#include "net/PasswordCipher.h"
#include "net/SessionValues.h"
#include "platform/ui/RegistryKey.h"
#include "skin/SkinResources.h"
#include "skin/graphic/GraphicButtonControl.h"

#include <algorithm>

namespace {

constexpr const char* LastSessionAuthValue = "LastSessionAuth";
// Far above any token; a larger value is not one.
constexpr std::size_t MaxSessionAuthBytes = 64 * 1024;

} // namespace

void LoadLastSessionAuth() {
    using namespace Platform;
    CRegistryKey key;
    if (key.Create(OrbellePokerKey) != ERROR_SUCCESS)
        return;
    DWORD type = REG_NONE;
    std::size_t size = 0;
    if (key.QueryValue(LastSessionAuthValue, type, size) != ERROR_SUCCESS || type != REG_BINARY)
        return;
    std::vector<std::uint8_t> bytes;
    if (key.QueryBinaryValue(LastSessionAuthValue, bytes, MaxSessionAuthBytes) != ERROR_SUCCESS)
        return;
    std::string text = CPasswordCipher().Decrypt(bytes);
    // Cuts the text at its first zero byte: "ab\0\0" becomes "ab". Without one, find returns npos,
    // the largest size, and the length stays.
    text.resize(std::min(text.size(), text.find('\0')));
    // Taken only now, so the lock is not held during the registry reads and the decryption.
    CCriticalSectionLock lock(&SessionValuesLock);
    ClientConfig.lastSessionAuth = std::move(text);
}

void ApplyAppearanceOptions() {
    g_HandOverButtons = TheSkinResources.ReadSkinOption("appearance", "HandOverButtons") == "true";
}

void CreateCacheFolders() {
    DavServices.Open(UserCacheFolder());
}

void WipeRememberedPassword() {
    CCriticalSectionLock lock(&SessionValuesLock);
    // Writes through volatile are not optimised away, though the memory is freed right after. They
    // must precede clear, which sets the size to 0.
    volatile std::uint8_t* bytes = RememberedPasswordBlob.data();
    for (std::size_t i = 0; i < RememberedPasswordBlob.size(); ++i)
        bytes[i] = 0;
    RememberedPasswordBlob.clear();
    RememberedPasswordBlob.shrink_to_fit();
}
