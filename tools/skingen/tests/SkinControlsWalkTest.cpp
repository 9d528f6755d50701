// The walk through res.xml with the real controls: every node a window
// loads becomes a shown control of its kind, at its box, from its strip.
#include "platform/ui/Window.h"
#include "skin/controls/ControlsBackground.h"
#include "skin/res/ResProvider.h"
#include "tools/skingen/walk/WindowLookups.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace SkinWalk;

const std::string Skin = std::string(SKIN_SOURCE_DIR) + "/";

TEST(SkinControlsWalk, EveryNodeLoadsAsItsControlAtItsBox) {
    Res::CResProvider provider;
    provider.Initialize();
    provider.Load(Skin + "res.xml");
    for (const auto& windowLookups : ResWindows()) {
        Controls::CControlsBackground background;
        background.Picture().LoadPng(Skin + windowLookups.background);
        Platform::CWindow window;
        window.resize(background.Picture().GetWidth(), background.Picture().GetHeight());
        for (const auto& lookup : windowLookups.controls) {
            auto [control, loaded] = LoadResControl(provider, lookup, window, background);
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
