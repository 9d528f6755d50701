/*
 * Holds the layout of the skin's windows as two sets of tables: ScreenEntry lists for
 * "Resources.xml" and ResWindow lists for res.xml. Small helper functions fill in the entries, one
 * builder per window collects them, and MakeScreens() and MakeResWindows() join the results, which
 * Screens() and ResWindows() build once and keep. Most windows appear in both sets under different
 * names but with the same folder and size, and their controls share one picture, so a box moved in
 * one set has to be checked against the other and against the panels painted in SceneArt.
 */
#include "tools/skingen/ScreenLayout.h"

#include "tools/skingen/Palette.h"
#include "tools/skingen/TableGeometry.h"

#include <stdexcept>

namespace SkinGen {

namespace {

using namespace Palette;
using K = ControlKind;
using R = ResKind;

const SkinFont Small{7.5, false};
const SkinFont SmallBold{7.5, true};
const SkinFont Body{9, false};
const SkinFont BodyBold{9, true};
const SkinFont Title{10.5, true};

// The braces fill ControlEntry by position, so a field added to the struct has to be added here
// and in Of() at the same place. The last two values are group and actions; valign is left out and
// keeps its default of 1.
ControlEntry Label(std::string name, QRect box, std::string text, SkinFont font = Body,
                   QColor color = Text, int align = 1, std::string sample = {}) {
    return {std::move(name),   K::Label, box, std::move(text), font, color, align,
            std::move(sample), {},       {}};
}

// A text of two lines (the tournament's particulars) starts at the top.
ControlEntry TopLabel(std::string name, QRect box, SkinFont font, std::string sample) {
    // Label() has no parameter for the vertical alignment, so it is set on the finished entry.
    auto entry = Label(std::move(name), box, {}, font, Text, 1, std::move(sample));
    entry.valign = 0;
    return entry;
}

ControlEntry Caption(std::string name, QRect box, std::string text) {
    return Label(std::move(name), box, std::move(text), Small, TextMuted, 1);
}

// The text stays empty because the window supplies the number; the sample stands for the widest
// value the box has to hold.
ControlEntry Counter(std::string name, QRect box, std::string sample) {
    return Label(std::move(name), box, {}, BodyBold, Gold, 1, std::move(sample));
}

// Builds the kinds other than Label. The parameters differ from Label(): there is no align, which
// is fixed at 1 for left, and the sample follows the colour directly. Button() and Action() set
// align to 0 for centre afterwards.
ControlEntry Of(K kind, std::string name, QRect box, std::string text = {}, SkinFont font = Body,
                QColor color = Text, std::string sample = {}, std::string group = {}) {
    return {std::move(name),  kind, box, std::move(text), font, color, 1, std::move(sample),
            std::move(group), {}};
}

ControlEntry Button(std::string name, QRect box, std::string text, std::string group = {}) {
    auto entry = Of(K::Button, std::move(name), box, std::move(text), BodyBold, ButtonText, {},
                    std::move(group));
    entry.align = 0;
    return entry;
}

// The caption depends on which of the actions is offered, so the text is empty and a long raise
// serves as the sample. The index becomes part of the name: 1 gives "btnaction1".
ControlEntry Action(int index, QRect box, std::vector<std::string> actions) {
    auto entry = Of(K::ActionButton, "btnaction" + std::to_string(index), box, {}, BodyBold,
                    ActionText, "Raise $1,000.00", "turn");
    entry.align = 0;
    entry.actions = std::move(actions);
    return entry;
}

// The caption and value labels of the tournament lobby's six state views:
// only one view shows at a time, so they share their places.
void AddStateViews(std::vector<ControlEntry>& controls) {
    struct View {
        char letter;
        std::vector<std::string> captions;
    };
    // The letter ends the control names of its view, and the position of a caption in its list
    // gives the row number. The empty second caption of 's' is therefore a place holder: removing
    // it would shift the later rows up and renumber their labels.
    const std::vector<View> views{
        {'a',
         {"Start:", "Registration:", "Max. players:", "Speed:", "Level time:", "Break time:",
          "Playing time:"}},
        {'r',
         {"Start:", "Seating in:", "Max. players:", "Registered:", "Speed:", "Level time:",
          "Break time:", "Playing time:"}},
        {'s',
         {"Start:", "",
          "Max. players:", "Seated:", "Speed:", "Level time:", "Break time:", "Playing time:"}},
        {'u',
         {"Start:", "Level:", "Level time:", "Registered:", "Seated:", "Stakes:", "Next stakes:",
          "Largest stack:", "Smallest stack:"}},
        {'c',
         {"Start:", "Finished:", "Players:", "Prize pool:", "1st place:", "2nd place:",
          "3rd place:"}},
        {'n', {"Start:", "Cancelled by:"}},
    };
    for (const auto& view : views)
        for (size_t i = 0; i < view.captions.size(); ++i) {
            // Rows are 24 apart. In view 'u' the third caption, i = 2, lands at y = 302 + 48 = 350
            // as "lblcap3u" with its value in "lblinfo3u". The ninth and longest row starts at 494
            // and ends at 514, still inside the panel that SceneArt paints down to 532.
            const int y = 302 + 24 * int(i);
            const std::string index = std::to_string(i + 1) + view.letter;
            controls.push_back(
                Label("lblcap" + index, {422, y, 168, 20}, view.captions[i], Body, TextMuted));
            // The value gets the same long date as its sample in every row, whatever the row
            // shows, so the width is judged by one common worst case.
            auto value = Label("lblinfo" + index, {594, y, 176, 20}, {}, BodyBold, Text, 1,
                               "12/31/2026 11:59 PM");
            controls.push_back(value);
        }
}

// The two check boxes have the same box on purpose and carry the group "filter". The counters
// stand in columns 72 apart, from x = 478 to 694, with the caption at y = 10 and the value at y =
// 28, which keeps both inside the 56 pixel header. The status bar begins at y = 560, exactly where
// the background picture ends.
std::vector<ControlEntry> LobbyControls() {
    std::vector<ControlEntry> controls{
        Of(K::Check, "chkhidefull", {560, 106, 224, 20}, "Hide full tables", Body, Text, {},
           "filter"),
        Of(K::Check, "chkshowreg", {560, 106, 224, 20}, "Registering only", Body, Text, {},
           "filter"),
        Of(K::List, "lsttables", {18, 140, 516, 344}, {}, Body, ListText),
        Of(K::List, "lstdetails", {554, 186, 228, 298}, {}, Body, ListText),
        Label("lbltablename", {552, 138, 232, 20}, {}, BodyBold, Gold, 1, "Royal Flush Lounge 12"),
        Label("lbltableinfo", {552, 160, 232, 18}, {}, Small, TextMuted, 1,
              "Hold'em $1/$2 No Limit"),
        Counter("lbltables", {478, 28, 64, 18}, "1234"),
        Caption("lblcaptables", {478, 10, 64, 16}, "Tables"),
        Counter("lblonline", {550, 28, 64, 18}, "12345"),
        Caption("lblcaponline", {550, 10, 64, 16}, "Online"),
        Counter("lblseated", {622, 28, 64, 18}, "12345"),
        Caption("lblcapseated", {622, 10, 64, 16}, "Seated"),
        Caption("lblcaptime", {694, 10, 92, 16}, "Server time"),
        Counter("lbltime", {694, 28, 92, 18}, "23:59:59"),
        Of(K::StatusBar, "statusbar", {0, 560, 800, 22}, {}, Small, ListText),
    };
    return controls;
}

// The header is painted without a title, so its left part up to x = 280 belongs to the caption
// images of TournamentForm(). "lblinfo" fits between those and the first counter, from 300 to 472.
// "lblresultstitle" is aligned right, away from the "Players" label that shares its row.
std::vector<ControlEntry> TournamentLobbyControls() {
    std::vector<ControlEntry> controls{
        Of(K::List, "lsttables", {22, 130, 366, 146}, {}, Body, ListText),
        Of(K::List, "lstdetails", {412, 130, 366, 146}, {}, Body, ListText),
        Of(K::List, "lstresults", {22, 318, 366, 206}, {}, Body, ListText),
        TopLabel("lblinfo", {300, 12, 172, 40}, Small, "#1234 Omaha Hi/Lo Pot Limit"),
        Label("lblcapresults", {20, 292, 120, 20}, "Players", BodyBold, Gold),
        Label("lblresultstitle", {140, 292, 250, 20}, {}, BodyBold, Text, 2,
              "Sunday Million Freeroll"),
        Counter("lbltables", {478, 28, 64, 18}, "1234"),
        Caption("lblcaptables", {478, 10, 64, 16}, "Tables"),
        Counter("lblonline", {550, 28, 64, 18}, "12345"),
        Caption("lblcaponline", {550, 10, 64, 16}, "Players"),
        Counter("lblseated", {622, 28, 64, 18}, "12345"),
        Caption("lblcapseated", {622, 10, 64, 16}, "Seated"),
        Counter("lbltime", {694, 28, 92, 18}, "23:59:59"),
        Caption("lblcaptime", {694, 10, 92, 16}, "Server time"),
    };
    // The state views fill the fourth panel, at the lower right, which has no list of its own.
    AddStateViews(controls);
    return controls;
}

std::vector<ControlEntry> CashierControls() {
    // The note's text contains two %s to be filled in later, so its sample repeats the sentence
    // with amounts in their place and shows the real width.
    std::vector<ControlEntry> controls{
        Label("lblcapinfo", {24, 20, 472, 22}, "Personal Information", Title, Gold),
        Label("lblcapstatus", {24, 158, 472, 22}, "Account Status", Title, Gold),
        Label("lblplaymoneynote", {24, 244, 472, 20}, "Reload play chips below %s, %s at a time.",
              Small, TextMuted, 1, "Reload play chips below $1,000.00, $1,000.00 at a time."),
    };
    // One line of the form: the caption and the value share y and differ only in their x range, 24
    // to 144 and 150 to 496. The y values jump from 118 to 190 because the account rows lie in the
    // second panel.
    struct Row {
        const char* caption;
        const char* captionText;
        const char* value;
        int y;
        const char* sample;
    };
    const Row rows[] = {
        {"lblcapuserid", "User ID:", "lbluserid", 52, "MaximilianSmith1"},
        {"lblcapname", "Full Name:", "lblname", 74, "Maximilian Alexander Smith-Jones"},
        {"lblcapcity", "City:", "lblcity", 96, "San Francisco"},
        {"lblcapemail", "E-mail:", "lblemail", 118, "maximilian.smith@example.com"},
        {"lblcapreal", "Real Money:", "lblreal", 190, "$1,234,567.89"},
        {"lblcapplay", "Play Money:", "lblplay", 212, "1,234,567.89"},
    };
    for (const auto& row : rows) {
        controls.push_back(
            Label(row.caption, {24, row.y, 120, 18}, row.captionText, Body, TextMuted));
        controls.push_back(
            Label(row.value, {150, row.y, 346, 18}, {}, BodyBold, Text, 1, row.sample));
    }
    return controls;
}

std::vector<ControlEntry> TableControls() {
    // Controls of the bottom bar are placed relative to BarTop and move with it. The x values are
    // literals, as are the places of the controls in the window's upper corners.
    const int bar = CTableGeometry::BarTop;
    std::vector<ControlEntry> controls{
        Button("btnleave", {886, 36, 106, 26}, "Leave"),
        Button("btngoto", {886, 6, 106, 26}, "Lobby"),
        Button("btnback", {692, bar + 80, 112, 40}, "I'm Back", "turn"),
        Of(K::ScrollBar, "chatscroll", {476, bar + 28, 16, 98}),
        Of(K::Rich, "chatwindow", {12, bar + 28, 464, 98}, {}, Small, Text,
           "Dealer: Maximilian wins $1,234.56"),
        Of(K::Edit, "chatedit", {12, bar + 130, 480, 24}, {}, Body, Text),
        Label("cashlabel", {508, bar + 50, 60, 24}, "Amount", Small, TextMuted),
        // A slider without a background picture lies on its channel: the
        // channel's top, so that the thumb sits in the middle of the row
        // between the check boxes and the action buttons.
        Of(K::Slider, "cashslider", {572, bar + 59, 250, 20}),
    };
    // Actions offered together land on different buttons: fold, check or
    // call, bet or raise, and sitting out each have their own; the blinds,
    // waits and showdown choices share them the same way.
    const int top = bar + 80;
    // The four buttons are 116 wide and 120 apart, from x = 508 to 984. No action name occurs in
    // two lists; a new action belongs on a button whose other actions cannot be offered at the
    // same moment.
    controls.push_back(Action(1, {508, top, 116, 40}, {"fold", "ante", "smallblind", "show"}));
    controls.push_back(
        Action(2, {628, top, 116, 40}, {"check", "call", "bringin", "bigblind", "muck"}));
    controls.push_back(Action(3, {748, top, 116, 40}, {"bet", "raise", "wait", "wait-bb", "hide"}));
    controls.push_back(Action(4, {868, top, 116, 40}, {"sitout"}));
    // Entries without a sample or group use "" and not a null pointer, because the loop below
    // turns these fields into std::string, which must not be built from null.
    struct Box {
        const char* name;
        QRect box;
        const char* text;
        const char* sample;
        const char* group;
    };
    // The first four boxes have a row of their own above the action buttons. The other six lie on
    // the same strip as those buttons, in three columns 158 apart and two rows 24 apart, the "any"
    // choices below; like the buttons they carry the group "turn".
    const Box boxes[] = {
        {"chksitout", {508, bar + 26, 150, 20}, "Sit out next hand", "", ""},
        {"chkante", {662, bar + 26, 100, 20}, "Auto Ante", "", ""},
        {"chkblind", {766, bar + 26, 106, 20}, "Auto Blind", "", ""},
        {"chkmuck", {876, bar + 26, 116, 20}, "Muck Losing", "", ""},
        {"chkcheckfold", {508, top, 156, 20}, "Check/Fold", "", "turn"},
        {"chkfold", {508, top + 24, 156, 20}, "Fold", "", "turn"},
        {"chkcheckcallany", {666, top + 24, 156, 20}, "Check/Call Any", "", "turn"},
        {"chkcheckcall", {666, top, 156, 20}, "Check/Call", "Call $1,234.56", "turn"},
        {"chkbetraiseany", {824, top + 24, 156, 20}, "Raise Any", "", "turn"},
        {"chkbetraise", {824, top, 156, 20}, "Bet/Raise", "Raise $1,234.56", "turn"},
    };
    for (const auto& box : boxes)
        controls.push_back(
            Of(K::Check, box.name, box.box, box.text, Small, Text, box.sample, box.group));
    // The hand numbers stand in the window's upper left corner, outside the bar, so their y does
    // not depend on BarTop.
    controls.push_back(
        Label("lblcurhand", {8, 24, 166, 16}, {}, Small, TextMuted, 1, "Hand #1234567890"));
    controls.push_back(
        Label("lblprevhand", {8, 42, 118, 16}, {}, Small, TextMuted, 1, "Last #1234567890"));
    return controls;
}

// The element is the key for Screen(); it often differs from the folder, as with "tourskinmsgbox"
// and "msgbox". The size also sets the size of the painted background, so for the lobby, cashier
// and tournament lobby it must equal the size in MakeResWindows() and the background box in the
// form.
std::vector<ScreenEntry> MakeScreens() {
    return {
        {"lobbyscreen", false, "lobby", {800, 560}, LobbyControls()},
        {"tournamentlobbyscreen", false, "tournlobby", {800, 600}, TournamentLobbyControls()},
        {"cashierscreen", false, "cashier", {520, 400}, CashierControls()},
        {"tablescreen", false, "table", CTableGeometry::Size, TableControls()},
        {"aboutscreen",
         true,
         "about",
         {420, 300},
         {Of(K::Rich, "infowindow", {24, 84, 372, 144}, {}, Body, Text),
          Label("lblversion", {24, 234, 372, 18}, "Version", Small, TextMuted, 0,
                "Version 1.4.2006-12-08"),
          Button("btnleave", {160, 260, 100, 28}, "OK")}},
        {"tourskinmsgbox",
         true,
         "msgbox",
         {380, 190},
         {Label("lblmsg", {20, 52, 340, 74}, {}, Body, Text, 0, "You have been moved to table 12."),
          Button("btnok", {140, 146, 100, 28}, "OK")}},
    };
}

// The align codes are those of res.xml, so the default 1 means centre here, while 1 in a
// ControlEntry means left. The font goes through Whole(), unlike in the helpers above, which keep
// sizes such as 7.5. Sample and group stay empty, and callers set them on the finished entry where
// needed.
ResControl Res(std::string path, R kind, QRect box, std::string text, std::string file,
               SkinFont font = BodyBold, QColor color = ButtonText, int align = 1) {
    return {std::move(path),
            kind,
            box,
            std::move(text),
            font.Whole(),
            color,
            std::move(file),
            align,
            1,
            {},
            {}};
}

// The picture's file name is empty, and the text is aligned left unless the caller says otherwise.
// The sample comes before align and font, so a caller that wants another alignment has to pass a
// sample as well, even an empty one.
ResControl ResLabel(std::string path, QRect box, std::string text, QColor color, std::string sample,
                    int align = 0, SkinFont font = Small) {
    auto control = Res(std::move(path), R::Label, box, std::move(text), {}, font, color, align);
    control.sample = std::move(sample);
    return control;
}

std::vector<ResControl> LobbyForm() {
    std::vector<ResControl> controls{
        Res("form/background", R::Picture, {0, 0, 800, 560}, {}, "background.png")};
    const char* tabs[][2] = {{"holdem", "Hold'em"},       {"omaha", "Omaha"},
                             {"omaha_hl", "Omaha Hi/Lo"}, {"7stud", "7 Card Stud"},
                             {"stud_hl", "Stud Hi/Lo"},   {"tournament", "Tournaments"},
                             {"sit_n_go", "Sit && Go"}};
    // The bounds of this loop and the ones below are literals and have to change with their
    // arrays. The tabs are 104 wide and 110 apart, so the seventh starts at 16 + 660 = 676 and
    // ends at 780 in a window 800 wide.
    for (int i = 0; i < 7; ++i)
        controls.push_back(Res(std::string("gtype_tabs/") + tabs[i][0], R::Tab,
                               {16 + i * 110, 64, 104, 30}, tabs[i][1], "tab.png"));
    const char* money[][2] = {
        {"play_money", "Play Money"}, {"trip_chips", "Real Money"}, {"all", "All"}};
    for (int i = 0; i < 3; ++i)
        controls.push_back(Res(std::string("mtype_tabs/") + money[i][0], R::Tab,
                               {18 + i * 100, 104, 96, 24}, money[i][1], "tab_small.png", Small));
    const char* buttons[][2] = {{"btn_goto", "Open Table"},
                                {"btn_waitlist", "Wait List"},
                                {"btn_cashier", "Cashier"},
                                {"btn_login", "Login"}};
    // The buttons form two pairs, one at each side of the window, so their positions are listed
    // instead of computed. They end at y = 540, inside the lower panel painted by
    // SceneArt::Lobby().
    const int xs[] = {18, 146, 536, 664};
    for (int i = 0; i < 4; ++i)
        controls.push_back(Res(std::string("form/") + buttons[i][0], R::Button,
                               {xs[i], 506, 120, 34}, buttons[i][1], "button.png"));
    return controls;
}

// The edit fields start at x = 120 to leave room for the captions that SceneArt::Login() paints
// into the background. Moving a field means moving its caption there too.
std::vector<ResControl> LoginForm() {
    std::vector<ResControl> controls{
        Res("form/background", R::Picture, {0, 0, 380, 280}, {}, "background.png"),
        Res("form/lbl_forgot", R::Link, {120, 188, 220, 16}, "Forgot your password?", {}, Small,
            Gold),
        Res("form/lbl_signup", R::Link, {120, 208, 220, 16}, "Create a new account", {}, Small,
            Gold),
        Res("form/btn_login", R::Button, {66, 240, 120, 32}, "Login", "button.png"),
        Res("form/btn_cancel", R::Button, {196, 240, 120, 32}, "Cancel", "button.png"),
        Res("form/edt_username", R::Edit, {120, 86, 224, 26}, {}, "edit.png", Body, ListText),
        Res("form/edt_password", R::Edit, {120, 122, 224, 26}, {}, "edit.png", Body, ListText),
        Res("form/chk_box", R::Check, {120, 160, 224, 20}, {}, "check.png", Small, Text),
    };
    // Relies on the check box being the last entry above; a control appended after it would
    // receive the sample instead.
    controls.back().sample = "Remember password"; // the dialog's own caption
    return controls;
}

// The paths have no "form/" in front, unlike the buttons and backgrounds of the other windows.
std::vector<ResControl> CashierForm() {
    return {
        Res("background", R::Picture, {0, 0, 520, 400}, {}, "background.png"),
        Res("btn_reload_play_chips", R::Button, {24, 340, 150, 34}, "Reload Play Chips",
            "button_wide.png"),
        Res("btn_buy_real_chips", R::Button, {186, 340, 150, 34}, "Buy Real Chips",
            "button_wide.png"),
        Res("btn_exit_cashier", R::Button, {370, 340, 126, 34}, "Close", "button.png"),
    };
}

std::vector<ResControl> TournamentForm() {
    std::vector<ResControl> controls{
        Res("form/background", R::Picture, {0, 0, 800, 600}, {}, "background.png")};
    const char* buttons[][2] = {{"btn_goto", "Go to Table"},      {"btn_register", "Register"},
                                {"btn_unregister", "Unregister"}, {"btn_takeseat", "Take Seat"},
                                {"btn_cashier", "Cashier"},       {"btn_lobby", "Lobby"}};
    // The step of 127 puts the sixth button at 20 + 635 = 655, ending at 775, inside the panel
    // that ends at 788.
    for (int i = 0; i < 6; ++i)
        controls.push_back(Res(std::string("form/") + buttons[i][0], R::Button,
                               {20 + i * 127, 546, 120, 34}, buttons[i][1], "button.png"));
    // Both captions use the same box and picture file, in the header strip that the background
    // leaves without a title.
    controls.push_back(Res("form/img_caption_sitngo", R::ImageLabel, {20, 10, 260, 40},
                           "Sit & Go Tournament", "caption.png", Title, Gold));
    controls.push_back(Res("form/img_caption_tournament", R::ImageLabel, {20, 10, 260, 40},
                           "Scheduled Tournament", "caption.png", Title, Gold));
    return controls;
}

// The status labels share one row at bar + 6, above the check boxes and the chat. The amount row
// is split between both sets: the label and slider come from TableControls(), and the edit field
// at x = 830 follows the slider's end at 822.
std::vector<ResControl> TableForm() {
    const int bar = CTableGeometry::BarTop;
    std::vector<ResControl> controls{
        ResLabel("controls/room_name", {12, bar + 6, 220, 16}, {}, Text,
                 "Royal Flush Lounge 12 [private]"),
        ResLabel("controls/game_type", {236, bar + 6, 120, 16}, {}, TextMuted, "Omaha Hi/Lo"),
        ResLabel("controls/stakes", {360, bar + 6, 132, 16}, {}, Gold, "$1,000/$2,000", 2),
        ResLabel("controls/next_blind_title", {508, bar + 6, 84, 16}, "Next blinds:", TextMuted,
                 {}),
        ResLabel("controls/next_blind", {594, bar + 6, 90, 16}, {}, Text, "$400/$800"),
        ResLabel("controls/level_time_title", {688, bar + 6, 50, 16}, "Level:", TextMuted, {}),
        ResLabel("controls/level_time", {740, bar + 6, 60, 16}, {}, Text, "59:59"),
        ResLabel("controls/break_time_title", {804, bar + 6, 70, 16}, "Break in:", TextMuted, {}),
        ResLabel("controls/break_time", {876, bar + 6, 112, 16}, {}, Text, "59:59"),
        Res("controls/cash_edit", R::Edit, {830, bar + 50, 90, 24}, {}, "cash_edit.png", Body,
            ListText),
        Res("combination_hint/high", R::ImageLabel, {508, bar + 128, 236, 24}, {}, "hint.png",
            SmallBold, Gold, 1),
        Res("combination_hint/low", R::ImageLabel, {752, bar + 128, 236, 24}, {}, "hint.png",
            SmallBold, Gold, 1),
        Res("form/hint_sitdown", R::ImageLabel, {508, bar + 80, 472, 40},
            "Left click on an available seat to sit down", "hint_sitdown.png", BodyBold, Gold, 1),
    };
    // The indices count from zero and mean the two combination hints, while back() means the
    // sit-down hint. An entry inserted before them shifts the indices, and one appended at the end
    // changes what back() refers to.
    controls[10].sample = controls[11].sample = "Full House, Kings over Queens";
    controls.back().group = "turn";
    return controls;
}

std::vector<ResWindow> MakeResWindows() {
    return {
        {"login", "login", {380, 280}, LoginForm()},
        {"mainlobby", "lobby", {800, 560}, LobbyForm()},
        {"cashier", "cashier", {520, 400}, CashierForm()},
        {"tournlobby", "tournlobby", {800, 600}, TournamentForm()},
        {"table", "table", CTableGeometry::Size, TableForm()},
    };
}

} // namespace

// The list is built on the first call and stays unchanged until the program ends, so references
// into it can be kept.
const std::vector<ScreenEntry>& Screens() {
    static const auto screens = MakeScreens();
    return screens;
}

// Compares the names exactly, including case, and throws for an unknown one, so callers can use
// the result without a check.
const ScreenEntry& Screen(const std::string& element) {
    for (const auto& screen : Screens())
        if (screen.element == element)
            return screen;
    throw std::out_of_range("no screen " + element);
}

const std::vector<ResWindow>& ResWindows() {
    static const auto windows = MakeResWindows();
    return windows;
}

// Searches by the window's name, not its folder: the lobby is "mainlobby" here although its folder
// is "lobby".
const ResWindow& ResWindowNamed(const std::string& name) {
    for (const auto& window : ResWindows())
        if (window.name == name)
            return window;
    throw std::out_of_range("no res.xml window " + name);
}

ChatColours TableChatColours() {
    return {Text, ChatDealer, ChatNotice};
}

} // namespace SkinGen
