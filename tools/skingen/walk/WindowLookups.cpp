/*
 * Two tables list the controls to look up, and two functions turn one table entry into a live
 * control. Screens() groups skin controls by screen, and ReadEntry() builds the graphic control
 * that an entry's reader calls for and fills it from the skin. ResWindows() groups resource paths
 * under a window's background image, and LoadResControl() creates the widget for a path's kind and
 * then tries to load it. The tables hold only names and kinds; the functions receive the skin,
 * provider, window and owner from the caller.
 */
#include "tools/skingen/walk/WindowLookups.h"

#include "skin/SkinResources.h"
#include "skin/controls/ButtonControl.h"
#include "skin/controls/CheckBoxControl.h"
#include "skin/controls/EditControl.h"
#include "skin/controls/HyperlinkControl.h"
#include "skin/controls/ImgLabelControl.h"
#include "skin/controls/LabelControl.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/graphic/ControlSkinReader.h"
#include "skin/graphic/GraphicActionButtonControl.h"
#include "skin/graphic/GraphicListViewControl.h"
#include "skin/graphic/GraphicStatusBarControl.h"
#include "skin/richedit/EditStyles.h"
#include "skin/richedit/GraphicRichEdit.h"
#include "skin/richedit/RichEdit.h"

namespace SkinWalk {

namespace {

// The edit styles the login gives its name and password fields.
constexpr std::uint32_t NameFieldStyles = ES_SAVESEL | ES_NOHIDESEL | ES_AUTOHSCROLL;
// Built on the name field's styles, so a style added there reaches the password field as well; the
// two differ only by ES_PASSWORD.
constexpr std::uint32_t PasswordFieldStyles = NameFieldStyles | ES_PASSWORD;

// The tournament lobby's state views: a caption and a value label for each
// line of the view of each letter.
void AddStateViews(std::vector<ControlEntry>& controls) {
    // Each pair is a view's letter and its number of lines. The counts add up to 41, and with two
    // labels a line that makes 82 entries.
    const std::pair<char, int> views[] = {{'a', 7}, {'r', 8}, {'s', 8},
                                          {'u', 9}, {'c', 7}, {'n', 2}};
    // The line number stands between prefix and letter: {'n', 2} gives lblcap1n, lblinfo1n,
    // lblcap2n and lblinfo2n. The letter is appended to a string that already holds the number;
    // adding it to i first would be integer arithmetic and yield a different name.
    for (const auto& [letter, count] : views)
        for (int i = 1; i <= count; ++i)
            for (const char* prefix : {"lblcap", "lblinfo"})
                controls.push_back({prefix + std::to_string(i) + letter});
}

// A row holds the screen's name, the flag that ReadEntry() passes on as inSkin, and the controls.
// An entry names a reader only where the plain control read is not enough; the others are left to
// the default of ControlEntry.
std::vector<ScreenLookups> MakeScreens() {
    constexpr Reader List = Reader::List;
    constexpr Reader Action = Reader::ActionButton;
    std::vector<ScreenLookups> screens{
        {"lobbyscreen",
         true,
         {{"chkhidefull"},
          {"chkshowreg"},
          {"lsttables", List},
          {"lstdetails", List},
          {"lbltablename"},
          {"lbltableinfo"},
          {"lbltables"},
          {"lblcaptables"},
          {"lblonline"},
          {"lblcaponline"},
          {"lblseated"},
          {"lblcapseated"},
          {"lblcaptime"},
          {"lbltime"},
          {"statusbar", Reader::StatusBar}}},
        {"cashierscreen",
         true,
         {{"lblcapinfo"},
          {"lblcapuserid"},
          {"lbluserid"},
          {"lblcapname"},
          {"lblname"},
          {"lblcapcity"},
          {"lblcity"},
          {"lblcapemail"},
          {"lblemail"},
          {"lblcapstatus"},
          {"lblcapreal"},
          {"lblreal"},
          {"lblcapplay"},
          {"lblplay"},
          {"lblplaymoneynote"}}},
        {"tournamentlobbyscreen",
         true,
         {{"lsttables", List},
          {"lstdetails", List},
          {"lstresults", List},
          {"lblinfo"},
          {"lblcapresults"},
          {"lblresultstitle"},
          {"lbltables"},
          {"lblcaptables"},
          {"lblonline"},
          {"lblcaponline"},
          {"lblseated"},
          {"lblcapseated"},
          {"lbltime"},
          {"lblcaptime"}}},
        {"tablescreen",
         true,
         {{"btnleave"},
          {"btngoto"},
          {"btnback"},
          {"chatscroll"},
          {"chatwindow"},
          {"chatedit"},
          {"cashlabel"},
          {"cashslider"},
          {"btnaction1", Action},
          {"btnaction2", Action},
          {"btnaction3", Action},
          {"btnaction4", Action},
          {"chksitout"},
          {"chkante"},
          {"chkblind"},
          {"chkmuck"},
          {"chkcheckfold"},
          {"chkfold"},
          {"chkcheckcallany"},
          {"chkcheckcall"},
          {"chkbetraiseany"},
          {"chkbetraise"},
          {"lblcurhand"},
          {"lblprevhand"}}},
        {"aboutscreen", false, {{"btnleave"}, {"infowindow", Reader::RichEdit}, {"lblversion"}}},
        {"tourskinmsgbox", false, {{"lblmsg"}, {"btnok"}}},
    };
    // The index counts rows from zero, so 2 is tournamentlobbyscreen, whose 14 entries grow to 96.
    // A row inserted or moved ahead of it would send the state labels to another screen, so change
    // the index along with the order.
    AddStateViews(screens[2].controls);
    return screens;
}

} // namespace

// The table is built on the first call and kept until the program ends, so callers may hold on to
// the reference and to entries inside it.
const std::vector<ScreenLookups>& Screens() {
    static const std::vector<ScreenLookups> screens = MakeScreens();
    return screens;
}

// The caller owns the returned control, which is never null. Nothing in the result tells whether
// the skin had the entry, so a caller that needs to know must examine the control itself.
std::unique_ptr<CGraphicControl> ReadEntry(const CSkinResources& skin, const ScreenLookups& screen,
                                           const ControlEntry& entry, CGraphicControlOwner* owner) {
    switch (entry.reader) {
    case Reader::List: {
        auto list = std::make_unique<CGraphicListViewControl>();
        ReadListViewSkin(skin, screen.screen, screen.inSkin, entry.name, *list, owner);
        return list;
    }
    case Reader::StatusBar: {
        auto bar = std::make_unique<CGraphicStatusBarControl>();
        ReadStatusBarSkin(skin, screen.screen, screen.inSkin, entry.name, *bar, owner);
        return bar;
    }
    case Reader::ActionButton: {
        auto button = std::make_unique<CGraphicActionButtonControl>();
        ReadControlSkin(skin, screen.screen, screen.inSkin, entry.name, *button, owner);
        // An action button takes two reads: the common one above, for this screen, and then this
        // one, which is given the name alone and so cannot tell apart equal names on different
        // screens.
        skin.ReadActionButtonSkin(entry.name, *button);
        return button;
    }
    case Reader::RichEdit: {
        auto pane = std::make_unique<CGraphicRichEdit>();
        ReadControlSkin(skin, screen.screen, screen.inSkin, entry.name, *pane, owner);
        return pane;
    }
    // Plain controls leave the switch and are built below it, as would a reader value that has no
    // case of its own.
    case Reader::Control:
        break;
    }
    auto control = std::make_unique<CGraphicControl>();
    ReadControlSkin(skin, screen.screen, screen.inSkin, entry.name, *control, owner);
    return control;
}

// Built once, like Screens(). The kind beside each path decides which widget class
// LoadResControl() creates, so it has to suit the resource at that path.
const std::vector<ResWindow>& ResWindows() {
    static const std::vector<ResWindow> windows{
        {"images/login/background.png",
         {{"/login/form/edt_username", Kind::NameField},
          {"/login/form/edt_password", Kind::PasswordField},
          {"/login/form/lbl_forgot", Kind::Link},
          {"/login/form/lbl_signup", Kind::Link},
          {"/login/form/btn_cancel", Kind::Button},
          {"/login/form/btn_login", Kind::Button},
          {"/login/form/chk_box", Kind::Check}}},
        {"images/lobby/background.png",
         {{"/mainlobby/gtype_tabs/holdem", Kind::Tab},
          {"/mainlobby/gtype_tabs/omaha", Kind::Tab},
          {"/mainlobby/gtype_tabs/omaha_hl", Kind::Tab},
          {"/mainlobby/gtype_tabs/7stud", Kind::Tab},
          {"/mainlobby/gtype_tabs/stud_hl", Kind::Tab},
          {"/mainlobby/gtype_tabs/sit_n_go", Kind::Tab},
          {"/mainlobby/gtype_tabs/tournament", Kind::Tab},
          {"/mainlobby/mtype_tabs/play_money", Kind::Tab},
          {"/mainlobby/mtype_tabs/trip_chips", Kind::Tab},
          {"/mainlobby/mtype_tabs/all", Kind::Tab},
          {"/mainlobby/form/btn_goto", Kind::Button},
          {"/mainlobby/form/btn_waitlist", Kind::Button},
          {"/mainlobby/form/btn_cashier", Kind::Button},
          {"/mainlobby/form/btn_login", Kind::Button}}},
        {"images/cashier/background.png",
         {{"/cashier/btn_exit_cashier", Kind::Button},
          {"/cashier/btn_reload_play_chips", Kind::Button},
          {"/cashier/btn_buy_real_chips", Kind::Button}}},
        {"images/tournlobby/background.png",
         {{"/tournlobby/form/btn_goto", Kind::Button},
          {"/tournlobby/form/btn_register", Kind::Button},
          {"/tournlobby/form/btn_unregister", Kind::Button},
          {"/tournlobby/form/btn_takeseat", Kind::Button},
          {"/tournlobby/form/btn_cashier", Kind::Button},
          {"/tournlobby/form/btn_lobby", Kind::Button},
          {"/tournlobby/form/img_caption_sitngo", Kind::ImageLabel},
          {"/tournlobby/form/img_caption_tournament", Kind::ImageLabel}}},
        {"images/table/background.png",
         {{"/table/combination_hint/high", Kind::ImageLabel},
          {"/table/combination_hint/low", Kind::ImageLabel},
          {"/table/form/hint_sitdown", Kind::ImageLabel},
          {"/table/controls/next_blind_title", Kind::Label},
          {"/table/controls/next_blind", Kind::Label},
          {"/table/controls/level_time_title", Kind::Label},
          {"/table/controls/level_time", Kind::Label},
          {"/table/controls/break_time_title", Kind::Label},
          {"/table/controls/break_time", Kind::Label},
          {"/table/controls/cash_edit", Kind::Edit},
          {"/table/controls/game_type", Kind::Label},
          {"/table/controls/room_name", Kind::Label},
          {"/table/controls/stakes", Kind::Label}}},
    };
    return windows;
}

// Returns the widget together with whether its resource loaded. A failed load still hands back the
// created widget, so check the flag and not just the pointer. The caller owns the widget; if
// Create makes the window its Qt parent, release the widget before the window goes, since a Qt
// parent deletes its children.
std::pair<std::unique_ptr<QWidget>, bool>
LoadResControl(Res::CResProvider& provider, const ResLookup& lookup, QWidget& window,
               Controls::IControlsBackground& background) {
    // Shared by all kinds: create first, load second, then wrap. The control keeps its concrete
    // type until TryLoadControl has been called and becomes a plain QWidget pointer only in the
    // returned pair. The load result is stored in its own statement, so the control is no longer
    // needed when it is moved from.
    auto make = [&](auto control, auto create) {
        create(*control);
        const bool loaded = TryLoadControl(provider, lookup.path, *control);
        return std::pair<std::unique_ptr<QWidget>, bool>(std::move(control), loaded);
    };
    switch (lookup.kind) {
    case Kind::Button:
    case Kind::Tab:
        // Buttons and tabs share one class, and the last argument sets them apart: true for
        // /mainlobby/gtype_tabs/holdem, false for /login/form/btn_login.
        return make(std::make_unique<Controls::CButtonControl>(),
                    [&](auto& c) { c.Create(&window, 1, &background, lookup.kind == Kind::Tab); });
    case Kind::Link:
        return make(std::make_unique<Controls::CHyperlinkControl>(),
                    [&](auto& c) { c.Create(&window, 1, &background); });
    case Kind::Label:
        return make(std::make_unique<Controls::CLabelControl>(),
                    [&](auto& c) { c.Create(&window, 1, &background); });
    case Kind::ImageLabel:
        return make(std::make_unique<Controls::CImgLabelControl>(),
                    [&](auto& c) { c.Create(&window, 1, &background); });
    case Kind::Edit:
        return make(std::make_unique<Controls::CEditControl>(),
                    [&](auto& c) { c.Create(&window, 1, &background, true); });
    case Kind::Check:
        return make(std::make_unique<Controls::CCheckBoxControl>(),
                    [&](auto& c) { c.Create(&window, 1, &background); });
    case Kind::NameField:
    case Kind::PasswordField:
        // Both login fields are rich edits made by the same call; only the style set chosen from
        // the kind differs.
        return make(std::make_unique<Controls::CRichEdit>(), [&](auto& c) {
            c.Create(&window, 1, &background, 0,
                     lookup.kind == Kind::PasswordField ? PasswordFieldStyles : NameFieldStyles);
        });
    }
    // Reached only by a kind without a case above. The empty pair holds a null pointer and false.
    return {};
}

} // namespace SkinWalk
