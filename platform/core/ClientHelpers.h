#pragma once

#include <cstdint>
#include <string>

// Small helpers that the client's windows share. They keep no state.
namespace Platform {

// floor(x + 0.5): halves go up, so -2.5 gives -2.
std::int64_t RoundHalfUp(double x);

// A name of letters, digits, "." and "_", the at sign, one or more labels of
// letters, digits and "-" each followed by ".", and a final label of two or
// three letters; nothing else.
bool IsValidEmail(const std::string& text);

// The address, "?" (or "&" when it already has a "?"), name, "=", value;
// nothing is escaped.
std::string AppendUrlParameter(const std::string& address, const std::string& name,
                               const std::string& value);

// Lobby tabs in the order hold'em, omaha, omaha hi/lo, stud, stud hi/lo; every
// other letter or index falls on the last tab.
int GameTypeToTabIndex(char gameType);
char TabIndexToGameType(int tabIndex);

// The page of the service's site named by key in section "PokerSite" of the
// settings file, with the session's token, the channel "clients" and the time
// zone (minutes east of UTC) appended under the parameter names of that
// section ("AuthVariable", "ChannelVariable", "TZVariable").
std::string SitePageAddress(const std::string& settingsFile, const std::string& key,
                            const std::string& sessionAuth, int timeZoneMinutes);

// Opens that page in the browser under the wait cursor, then waits 1500 ms.
void OpenSitePage(const std::string& settingsFile, const std::string& key,
                  const std::string& sessionAuth, int timeZoneMinutes);

} // namespace Platform
