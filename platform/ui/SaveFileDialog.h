#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace Platform {

struct CSaveFileOptions {
    std::string title;
    // Name and pattern of each filter, such as {"Web Page (*.html)", "*.html"}.
    std::vector<std::pair<std::string, std::string>> filters;
    std::string defaultExtension; // without the dot; added to a name without one
    std::string initialPath;      // a folder or a file name
    bool overwritePrompt = false; // ask before an existing file is chosen
};

// Asks for the name of a file to write. The dialog is a window of this layer,
// modal to its owner only (Qt's static dialogs block the whole program), so
// tests answer it through the modal hook like every other dialog; so is the
// overwrite question, owned by the dialog. The chosen path, or nothing when
// the player cancels.
std::optional<std::string> GetSaveFileName(QWidget* owner, const CSaveFileOptions& options);

} // namespace Platform
