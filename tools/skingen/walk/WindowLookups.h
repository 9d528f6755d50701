#pragma once

// What each window of the client looks up in the skin, as a table: the
// screens and control entries of "Resources.xml" with the reader each goes
// through, and the res.xml nodes with the control each becomes. The skin's
// walk test and its load benchmark both run it.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class CGraphicControl;
class CGraphicControlOwner;
class CSkinResources;

namespace Controls {
class IControlsBackground;
}
namespace Res {
class CResProvider;
}

namespace SkinWalk {

// The control reader an entry goes through.
enum class Reader { Control, List, StatusBar, ActionButton, RichEdit };

struct ControlEntry {
    std::string name;
    Reader reader = Reader::Control;
};

// A screen of "Resources.xml": in the current skin, or under the document
// element (inSkin false).
struct ScreenLookups {
    const char* screen;
    bool inSkin;
    std::vector<ControlEntry> controls;
};
const std::vector<ScreenLookups>& Screens();

// Runs the entry's reader into a new control of its kind, which it returns;
// the reader's error passes through.
std::unique_ptr<CGraphicControl> ReadEntry(const CSkinResources& skin, const ScreenLookups& screen,
                                           const ControlEntry& entry, CGraphicControlOwner* owner);

// NameField and PasswordField are the login's one-line rich edits.
enum class Kind { Button, Tab, Link, Label, ImageLabel, Edit, Check, NameField, PasswordField };

struct ResLookup {
    const char* path;
    Kind kind;
};

// A window built from res.xml: the picture under its controls, and the
// nodes it loads.
struct ResWindow {
    const char* background;
    std::vector<ResLookup> controls;
};
const std::vector<ResWindow>& ResWindows();

// The control of that kind made on the window and loaded from its node;
// whether it loaded.
std::pair<std::unique_ptr<QWidget>, bool> LoadResControl(Res::CResProvider& provider,
                                                         const ResLookup& lookup, QWidget& window,
                                                         Controls::IControlsBackground& background);

} // namespace SkinWalk
