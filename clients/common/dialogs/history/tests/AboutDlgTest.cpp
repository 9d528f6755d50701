// The about box over the default skin and variants of its "aboutscreen".
#include "clients/common/dialogs/history/AboutDlg.h"

#include "HistoryTestSupport.h"
#include "clients/common/dialogs/history/HistoryCommands.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "skin/SkinResources.h"
#include "skin/richedit/EditStyles.h"
#include "skin/richedit/TextEngineFactory.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using namespace Platform;
using namespace HistoryTest;
namespace fs = std::filesystem;

namespace {

// The text expected in the version label. The skin variants put a different text there, so a match
// shows that the skin's text was not used.
constexpr char Version[] = "1.4.2006-12-08";

enum class Variant { Full, WithoutLeaveButton, WithoutInfoWindow };

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The default skin's "Resources.xml" with its "aboutscreen" changed: the
// version label says something else, and one control may be missing. The
// skin's folders are links to the default skin's.
std::string AboutScreenVariant(Variant variant) {
    std::string xml = ReadText(fs::path(SKIN_SOURCE_DIR) / "Resources.xml");
    const auto begin = xml.find("<aboutscreen");
    const auto end = xml.find("</aboutscreen>");
    // The edits below work on this section alone, so a control of the same name on another screen
    // stays as it is. xml is not changed meanwhile, which keeps begin and end valid for the final
    // replace.
    std::string screen = xml.substr(begin, end - begin);
    // Group 1 keeps the tag up to the quote that opens the text, and the rest of the match is the
    // old text. text="1.0" becomes text="Version 0.0 beta".
    screen = std::regex_replace(screen, std::regex(R"((<lblversion[^>]*text=")[^"]*)"),
                                "$1Version 0.0 beta");
    if (variant == Variant::WithoutLeaveButton)
        screen = std::regex_replace(screen, std::regex(R"(<btnleave[^>]*/>)"), "");
    if (variant == Variant::WithoutInfoWindow)
        screen = std::regex_replace(screen, std::regex(R"(<infowindow[^>]*/>)"), "");
    return xml.replace(begin, end - begin, screen);
}

class AboutBox : public ::testing::Test {
protected:
    void LoadSkin(Variant variant) {
        const fs::path folder = m_folder.path().toStdString();
        for (const char* sub : {"images", "icons", "sounds", "texts"})
            fs::create_directory_symlink(fs::path(SKIN_SOURCE_DIR) / sub, folder / sub);
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete before Load reads it.
        std::ofstream(folder / "Resources.xml", std::ios::binary) << AboutScreenVariant(variant);
        TheSkinResources.Load(folder.string() + "/");
    }
    // The skin and the text engine factory are global. Without this reset a later test would start
    // with them, and the test that needs no skin loaded would fail.
    void TearDown() override {
        TheSkinResources.Release();
        SetTextEngineFactory({});
    }

private:
    // Destroyed after TearDown, so the skin is released before its folder is removed.
    QTemporaryDir m_folder;
};

// Runs the box modally; step acts on it once its loop runs.
int RunBox(const std::function<void(CAboutDlg&)>& step) {
    // The script has to exist before ShowAboutBox, which blocks until the box ends; step is
    // expected to end it. Modal windows of another class are ignored.
    ModalScript script([&](const CModalView& view) {
        if (auto* box = dynamic_cast<CAboutDlg*>(view.widget))
            step(*box);
    });
    return ShowAboutBox(nullptr);
}

} // namespace

TEST_F(AboutBox, ShowsTheClientVersionWhateverTheSkinSays) {
    LoadSkin(Variant::Full);
    CAboutDlg box;
    ASSERT_TRUE(box.Create());
    EXPECT_EQ(box.GetVersionLabel().GetText(), Version);
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(AboutBox, TakesThePictureSizeAroundItsCentre) {
    LoadSkin(Variant::Full);
    CAboutDlg box;
    ASSERT_TRUE(box.Create());
    // The box is as large as the picture. The pane checked below leaves 24 pixels free on both
    // sides: 24 + 372 + 24 = 420.
    EXPECT_EQ(box.size(), QSize(420, 300)); // the picture of the default skin
    ASSERT_NE(box.GetPane(), nullptr);
    CGraphicRichEdit& pane = *box.GetPane();
    EXPECT_EQ(pane.geometry(), QRect(24, 84, 372, 144));
    EXPECT_EQ(pane.focusPolicy(), Qt::NoFocus);
    // The mask limits the check to these three style bits; others may be set as well.
    EXPECT_EQ(pane.Style() & (ES_READONLY | ES_DISABLENOSCROLL | ES_MULTILINE),
              ES_READONLY | ES_DISABLENOSCROLL | ES_MULTILINE);
    EXPECT_NE(pane.GetPlainText().find("Orbelle Poker"), std::string::npos) << pane.GetPlainText();
    // The box was never shown, so isVisible would be false for its children. isVisibleTo asks
    // whether the button would appear along with the box.
    EXPECT_TRUE(box.GetLeaveButton().Widget()->isVisibleTo(&box));
}

TEST_F(AboutBox, AClickAnywhereEndsWithOk) {
    LoadSkin(Variant::Full);
    // The pane, the label and the button are widgets of their own and receive their clicks
    // themselves, so each is tried besides the bare background.
    const std::vector<std::pair<const char*, std::function<void(CAboutDlg&)>>> clicks = {
        {"background",
         [](CAboutDlg& box) {
             QTest::mouseClick(&box, Qt::LeftButton, {}, {5, 5});
         }},
        {"pane",
         [](CAboutDlg& box) {
             QTest::mouseClick(box.GetPane(), Qt::LeftButton, {}, {20, 20});
         }},
        {"version",
         [](CAboutDlg& box) {
             QTest::mouseClick(box.GetVersionLabel().Widget(), Qt::LeftButton, {}, {3, 3});
         }},
        {"button",
         [](CAboutDlg& box) { QTest::mouseClick(box.GetLeaveButton().Widget(), Qt::LeftButton); }},
    };
    // A click ends the box, so RunBox makes a new one for each case.
    for (const auto& [where, click] : clicks)
        EXPECT_EQ(RunBox(click), IDOK) << where;
}

TEST_F(AboutBox, EscapeEndsWithCancel) {
    LoadSkin(Variant::Full);
    EXPECT_EQ(RunBox([](CAboutDlg& box) { QTest::keyClick(&box, Qt::Key_Escape); }), IDCANCEL);
}

TEST_F(AboutBox, WithoutLeaveButtonTheButtonHidesAndAClickStillCloses) {
    LoadSkin(Variant::WithoutLeaveButton);
    {
        // The block ends this box before RunBox makes another.
        CAboutDlg box;
        ASSERT_TRUE(box.Create());
        // The widget exists even when the skin has no such button; it has the tag -1 and stays
        // hidden.
        EXPECT_EQ(box.GetLeaveButton().GetTag(), -1);
        EXPECT_FALSE(box.GetLeaveButton().Widget()->isVisibleTo(&box));
        EXPECT_NE(box.GetPane(), nullptr);
    }
    EXPECT_EQ(RunBox([](CAboutDlg& box) {
                  QTest::mouseClick(&box, Qt::LeftButton, {}, {5, 5});
              }),
              IDOK);
}

TEST_F(AboutBox, WithoutInfoWindowThereIsNoPane) {
    LoadSkin(Variant::WithoutInfoWindow);
    CAboutDlg box;
    ASSERT_TRUE(box.Create());
    EXPECT_EQ(box.GetPane(), nullptr);
    // Unlike the missing button, which is only hidden, a missing pane has no control at all.
    EXPECT_EQ(FindControl(box, CAboutDlg::IDC_INFO_PANE), nullptr);
    EXPECT_TRUE(box.GetLeaveButton().Widget()->isVisibleTo(&box));
    EXPECT_EQ(box.GetVersionLabel().GetText(), Version);
}

TEST_F(AboutBox, APaneThatCannotBeMadeEndsTheBoxWithItsMessage) {
    LoadSkin(Variant::Full);
    // A factory that returns no document makes the creation of the pane fail.
    SetTextEngineFactory([] { return std::unique_ptr<QTextDocument>(); });
    ModalScript script;
    EXPECT_EQ(ShowAboutBox(nullptr), IDCANCEL);
    // Exactly one message: the failure is not reported a second time by ShowAboutBox. The
    // assertion also guards the index below.
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text, "Cannot show about dialog:\nan unknown error occurred.");
    EXPECT_EQ(script.boxes[0].caption, "Orbelle Poker");
    EXPECT_EQ(script.boxes[0].type, MB_OK | MB_ICONSTOP);
}

// Runs outside the fixture and loads nothing, so reading the box from the skin fails. The wording
// of the error is left open; it only has to be there.
TEST(AboutBoxWithoutSkin, TheReadErrorShowsUnderTheProductTitle) {
    ModalScript script;
    EXPECT_EQ(ShowAboutBox(nullptr), IDCANCEL);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].caption, "Orbelle Poker");
    EXPECT_EQ(script.boxes[0].type, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(script.boxes[0].text.empty());
}

// What a person sees of the about box on the default skin.
TEST(AboutBoxDefaultSkin, Screenshot) {
    TheSkinResources.Load(SKIN_SOURCE_DIR);
    {
        // The inner block destroys the box before the skin it was built from is released.
        CAboutDlg box;
        ASSERT_TRUE(box.Create());
        box.show();
        EXPECT_TRUE(SaveWindowPng(box, std::string(TEST_OUTPUT_DIR) + "/about.png"));
    }
    TheSkinResources.Release();
}
