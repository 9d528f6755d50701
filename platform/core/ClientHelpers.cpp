/*
 * Builds and opens addresses of the site's pages, and holds small conversions for rounding, email
 * checks and lobby tabs. OpenSitePage takes its address from SitePageAddress, which reads the
 * settings file anew on each call and chains AppendUrlParameter three times. The two tab functions
 * share one letter table, whose order is the tab order.
 */
#include "platform/core/ClientHelpers.h"

#include "platform/core/IniFile.h"
#include "platform/core/ShellHelpers.h"
#include "platform/core/WaitCursorScope.h"

#include <chrono>
#include <cmath>
#include <regex>
#include <thread>

namespace Platform {

namespace {

constexpr const char* SiteSection = "PokerSite";
// A missing page falls back to the local machine, so that nothing outside is
// opened by accident.
constexpr const char* DefaultSitePage = "http://localhost/";

constexpr char TabGameTypes[] = {'H', 'O', 'P', 'S', 'T'};
constexpr int TabCount = sizeof TabGameTypes;

} // namespace

std::int64_t RoundHalfUp(double x) {
    // Differs from std::round on negative halves, which that function would take to -3 for -2.5.
    return static_cast<std::int64_t>(std::floor(x + 0.5));
}

bool IsValidEmail(const std::string& text) {
    // Static, so the pattern is compiled once, on the first call.
    static const std::regex pattern(
        R"(^[._a-zA-Z0-9]+@([a-zA-Z0-9-]+\.)+([a-zA-Z][a-zA-Z]|[a-zA-Z][a-zA-Z][a-zA-Z])$)");
    return std::regex_match(text, pattern);
}

std::string AppendUrlParameter(const std::string& address, const std::string& name,
                               const std::string& value) {
    // Looked up afresh per call, so chained calls give page?auth=abc&channel=clients&tz=120.
    const char separator = address.find('?') == std::string::npos ? '?' : '&';
    return address + separator + name + "=" + value;
}

int GameTypeToTabIndex(char gameType) {
    // Stops before the last entry: 'T' and unknown letters alike fall through to index 4.
    for (int i = 0; i < TabCount - 1; ++i)
        if (TabGameTypes[i] == gameType)
            return i;
    return TabCount - 1;
}

char TabIndexToGameType(int tabIndex) {
    return tabIndex >= 0 && tabIndex < TabCount ? TabGameTypes[tabIndex]
                                                : TabGameTypes[TabCount - 1];
}

std::string SitePageAddress(const std::string& settingsFile, const std::string& key,
                            const std::string& sessionAuth, int timeZoneMinutes) {
    const CIniFile settings(settingsFile);
    auto page = settings.GetString(SiteSection, key, DefaultSitePage);
    auto authName = settings.GetString(SiteSection, "AuthVariable", "auth");
    auto channelName = settings.GetString(SiteSection, "ChannelVariable", "channel");
    auto zoneName = settings.GetString(SiteSection, "TZVariable", "tz");
    page = AppendUrlParameter(page, authName, sessionAuth);
    page = AppendUrlParameter(page, channelName, "clients");
    return AppendUrlParameter(page, zoneName, std::to_string(timeZoneMinutes));
}

void OpenSitePage(const std::string& settingsFile, const std::string& key,
                  const std::string& sessionAuth, int timeZoneMinutes) {
    CWaitCursorScope waitCursor;
    OpenUrlInBrowser(SitePageAddress(settingsFile, key, sessionAuth, timeZoneMinutes));
    // Blocks the calling thread; waitCursor is destroyed after this, so its scope covers the
    // pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
}

} // namespace Platform
