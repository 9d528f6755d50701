// The templates over the project's default skin, read by the skin manager.
#include "DialogsTestSupport.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Screenshot.h"
#include "skin/CashierGraphics.h"

#include <QPalette>
#include <gtest/gtest.h>
#include <memory>

using namespace Platform;
using namespace DialogsTest;

namespace {

class DefaultSkin : public ::testing::Test {
protected:
    void SetUp() override { TheSkinResources.Load(SKIN_SOURCE_DIR); }
    void TearDown() override { TheSkinResources.Release(); }
};

bool SameIcon(const QIcon& a, const QIcon& b, int size) {
    return a.pixmap(size, size).toImage() == b.pixmap(size, size).toImage();
}

// The cashier laid out over its skin background: the balances in the upper
// panel, the deposit in the lower one and the buttons in the bottom strip.
// The resource is smaller than the background; fitting grows it around its
// centre.
class CashierDialog : public CPokerDlgT<CashierDialog, 401> {
public:
    CashierDialog() : CPokerDlgT(Resource()), m_graphics(TheSkinResources.ReadCashierScreen()) {}
    void OnInitDialog(LPARAM) { InitPokerDialog(); }
    const CCashierGraphics* GetScreenGraphics() const { return m_graphics.get(); }
    bool OnIdle() override { return false; }
    void EndDialog(int code) override { CWindowCore::EndDialog(code); }

    static const CDialogResource& Resource() {
        static const CDialogResource resource{
            401,
            300,
            200,
            "Cashier",
            {
                {4001, DialogItemKind::Static, 16, 14, 120, 8, "Balance"},
                {4002, DialogItemKind::Static, 16, 32, 80, 8, "Play money:"},
                {4003, DialogItemKind::Static, 100, 32, 80, 8, "1,000.00"},
                {4004, DialogItemKind::Static, 16, 48, 80, 8, "Real money:"},
                {4005, DialogItemKind::Static, 100, 48, 80, 8, "250.00"},
                {4006, DialogItemKind::Static, 16, 104, 80, 8, "Deposit amount:"},
                {4007, DialogItemKind::Edit, 100, 102, 100, 12, "50.00"},
                {4008, DialogItemKind::CheckBox, 100, 122, 140, 10, "Remember my card"},
                {IDOK, DialogItemKind::DefPushButton, 180, 212, 70, 16, "Deposit"},
                {IDCLOSE, DialogItemKind::PushButton, 256, 212, 70, 16, "Close"},
            }};
        return resource;
    }

private:
    std::unique_ptr<CCashierGraphics> m_graphics;
};

} // namespace

TEST_F(DefaultSkin, AWindowWithoutScreenIconsShowsTheSkinsClientIcon) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const std::string file = std::string(SKIN_SOURCE_DIR) + "icons/client.ico";
    for (auto [size, pixels] : {std::pair{IconSize::Big, 32}, std::pair{IconSize::Small, 16}}) {
        const QIcon shown = GetWindowIcon(dialog, size);
        EXPECT_TRUE(SameIcon(shown, LoadIconFile(file, pixels), pixels)) << pixels;
        EXPECT_FALSE(SameIcon(shown, LoadResourceIcon(ProgramIconId, size), pixels)) << pixels;
    }
}

// What a person sees of a skinned window fitted to its background.
TEST_F(DefaultSkin, TheCashierFitsItsSkinBackground) {
    CashierDialog dialog;
    const QSize resource = dialog.size();
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::WindowText, QColor(0xEE, 0xF2, 0xF6)); // the skin's text colour
    dialog.setPalette(palette);
    ASSERT_TRUE(dialog.Create());
    ASSERT_NE(dialog.GetBackground(), nullptr);
    EXPECT_NE(resource, QSize(520, 400));
    EXPECT_EQ(dialog.size(), QSize(520, 400));
    dialog.show();
    EXPECT_TRUE(SaveWindowPng(dialog, std::string(TEST_OUTPUT_DIR) + "/skinned-dialog.png"));
}
