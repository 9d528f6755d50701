// The walk through res.xml with the real controls: every node a window
// loads becomes a shown control of its kind, at its box, from its strip.
#include "platform/ui/Window.h"
#include "skin/controls/ButtonControl.h"
#include "skin/controls/CheckBoxControl.h"
#include "skin/controls/ControlsBackground.h"
#include "skin/controls/EditControl.h"
#include "skin/controls/HyperlinkControl.h"
#include "skin/controls/ImgLabelControl.h"
#include "skin/controls/LabelControl.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/res/ResProvider.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Skin = std::string(SKIN_SOURCE_DIR) + "/";

enum class Kind { Button, Tab, Link, Label, ImageLabel, Edit, Check };

struct Lookup {
    const char* path;
    Kind kind;
};

// What each window loads from res.xml, and as which control.
struct WindowLookups {
    const char* background; // the picture under the window's controls
    std::vector<Lookup> controls;
};

const std::vector<WindowLookups>& Windows() {
    static const std::vector<WindowLookups> windows{
        {"images/login/background.png",
         {{"/login/form/lbl_forgot", Kind::Link},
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

// Makes the control of that kind on the window and loads it; the control
// and whether it loaded.
std::pair<std::unique_ptr<QWidget>, bool> Load(Res::CResProvider& provider, const Lookup& lookup,
                                               QWidget& window,
                                               Controls::IControlsBackground& background) {
    auto make = [&](auto control, auto create) {
        create(*control);
        const bool loaded = TryLoadControl(provider, lookup.path, *control);
        return std::pair<std::unique_ptr<QWidget>, bool>(std::move(control), loaded);
    };
    switch (lookup.kind) {
    case Kind::Button:
    case Kind::Tab:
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
    }
    return {};
}

TEST(SkinControlsWalk, EveryNodeLoadsAsItsControlAtItsBox) {
    Res::CResProvider provider;
    provider.Initialize();
    provider.Load(Skin + "res.xml");
    for (const auto& windowLookups : Windows()) {
        Controls::CControlsBackground background;
        background.Picture().LoadPng(Skin + windowLookups.background);
        Platform::CWindow window;
        window.resize(background.Picture().GetWidth(), background.Picture().GetHeight());
        for (const auto& lookup : windowLookups.controls) {
            auto [control, loaded] = Load(provider, lookup, window, background);
            EXPECT_TRUE(loaded) << lookup.path;
            EXPECT_FALSE(control->isHidden()) << lookup.path;
            const auto& box = provider.GetNode(lookup.path)->Positions().First();
            if (lookup.kind != Kind::Check) { // a check box takes the size of its caption
                EXPECT_EQ(control->geometry(), QRect(box.x, box.y, box.w, box.h)) << lookup.path;
            }
        }
    }
}

} // namespace
