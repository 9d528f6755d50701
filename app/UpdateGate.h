#pragma once

#include <functional>
#include <string>

// Opens an address in the browser; true when started.
using UrlOpener = std::function<bool(const std::string&)>;

// The setup program's address: the folder address, a slash unless it ends
// with one (an empty text gets one too), "OrbellePokerSetup.exe".
std::string SetupProgramUrl(std::string folderUrl);

// An installation is complete when "Loader.ini" lies in the program's folder.
// Without it the player is asked whether to install the new version; Yes
// opens the setup program's address ("URL" of section "Update" in
// "Client.ini" there, "http://" by default) with the opener. False, whatever
// the answer, when the start must stop.
bool PassUpdateGate(const std::string& programFolder, const UrlOpener& openUrl);
