/*
 * Lets the start go on only when a marker file is found, and otherwise offers the way to the setup
 * program. The settings file is read only after a Yes.
 */
#include "app/UpdateGate.h"

#include "app/ProgramTexts.h"
#include "platform/core/IniFile.h"
#include "platform/core/WindowMessages.h"
#include "platform/ui/MessageBox.h"

#include <filesystem>

namespace {

constexpr const char* LoaderFileName = "Loader.ini";
constexpr const char* SetupProgramName = "OrbellePokerSetup.exe";

std::string UpdateQuestion() {
    return std::string("Your version of the ") + ProductCaption +
           " have to be updated.\nWould you like to install the new version to continue playing?";
}

} // namespace

std::string SetupProgramUrl(std::string folderUrl) {
    // Empty is tested first, as back() needs a character. "dir" and "dir/" both give
    // "dir/OrbellePokerSetup.exe".
    if (folderUrl.empty() || folderUrl.back() != '/')
        folderUrl += '/';
    return folderUrl + SetupProgramName;
}

bool PassUpdateGate(const std::string& programFolder, const UrlOpener& openUrl) {
    std::error_code error;
    // With the error_code this form reports no failure by exception; a lookup that fails counts as
    // a missing file.
    if (std::filesystem::exists(programFolder + LoaderFileName, error))
        return true;
    const int answer = Platform::MessageBox(nullptr, UpdateQuestion(), ProductCaption,
                                            Platform::MB_YESNO | Platform::MB_ICONINFORMATION);
    if (answer == Platform::IDYES) {
        const CIniFile settings(programFolder + ClientIniName);
        // The opener's result is not used: the start stops either way.
        openUrl(SetupProgramUrl(settings.GetString("Update", "URL", "http://")));
    }
    return false;
}
