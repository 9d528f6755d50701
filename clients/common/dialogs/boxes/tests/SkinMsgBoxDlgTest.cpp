// The skinned server notice over a small skin file and over the default
// skin.
#include "clients/common/dialogs/boxes/SkinMsgBoxDlg.h"

#include "BoxesTestSupport.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Screenshot.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/DialogIcons.h"
#include "skin/tests/SkinFiles.h"
#include "skin/tests/SkinTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>
#include <optional>

using namespace BoxesTest;

namespace {

// LoadSkin paints the whole picture in this colour, so a pixel that differs from it was drawn by a
// control.
const QColor Background(30, 60, 90);
const QColor TextColour(250, 250, 250);

// The resource's client area before the box fits itself to its picture.
QSize ResourceClientSize() {
    // Converted at run time rather than written in pixels, since dialog units depend on the font.
    return {Platform::CDialogUnits::ToPixelsX(187), Platform::CDialogUnits::ToPixelsY(103)};
}

// Each test writes a skin into m_folder, loads it into the global TheSkinResources and runs a box
// over m_owner. The global skin and the icon loader are reset on both sides of a test, so nothing
// carries over to the next one.
class SkinMessageBox : public ::testing::Test {
protected:
    void SetUp() override {
        TheSkinResources.Release();
        // Green stands for the client icons; the icon file LoadSkin writes is red, so the colour
        // tells which source a box used.
        SetSkinIconLoader([](int, IconSize size) {
            return size == IconSize::Big ? SolidIcon(Qt::green, 32) : SolidIcon(Qt::green, 16);
        });
    }
    void TearDown() override {
        TheSkinResources.Release();
        SetSkinIconLoader({});
    }

    static QIcon SolidIcon(QColor colour, int size) {
        QPixmap pixmap(size, size);
        pixmap.fill(colour);
        return QIcon(pixmap);
    }

    // A skin file whose message box screen has a picture of that size, the
    // label at (10, 20) 120 x 40 and the button at (40, 70) 60 x 20.
    void LoadSkin(QSize picture, bool withIcon = true, const std::string& screen = "",
                  const std::string& controls = "") {
        // Tests call this repeatedly in a loop; the skin of the previous round is dropped before
        // its files are overwritten.
        TheSkinResources.Release();
        m_folder.Write("img/msgbox/back.png",
                       PngBytes(picture.width(), picture.height(), Background));
        m_folder.Write("img/msgbox/ok.png", PngBytes(60, 20, Qt::darkGray));
        m_folder.Write("icons/box.ico", IcoBytes(Qt::red));
        const std::string defaultControls =
            R"(<lblmsg X="10" Y="20" W="120" H="40" align="CENTER" valign="CENTER"/>
               <btnok X="40" Y="70" W="60" H="20" text="OK" img="ok.png"/>)";
        // A given screen replaces the whole element, so controls counts only while screen is
        // empty. The tag's first piece stops before its closing bracket to let the icon attribute
        // in; without the icon the bracket follows directly.
        const std::string defaultScreen = std::string(R"(<tourskinmsgbox img="back.png")") +
                                          (withIcon ? R"( icon="box.ico")" : "") +
                                          R"(><resource type="img" path="msgbox"/>
                 <controls textcolor="#FAFAFA" fontname="DejaVu Sans" fontsize="9"
                           fontweight="normal" fontstyle="normal">)" +
                                          (controls.empty() ? defaultControls : controls) +
                                          "</controls></tourskinmsgbox>";
        m_folder.Write("Resources.xml", "<skinfile>" + MinimalResources +
                                            (screen.empty() ? defaultScreen : screen) +
                                            "</skinfile>");
        // Comes last, since the files have to be on disk before they are read.
        TheSkinResources.Load(m_folder.Path());
    }

    // Runs a box over the owner; inside its loop, look at it and then end it
    // (unless look did). The box's result.
    int Run(CSkinMsgBoxDlg& box, const std::function<void(CSkinMsgBoxDlg&)>& look) {
        // 99 is the result of a box that look left open. It differs from IDOK and IDCANCEL, so a
        // test can tell "nothing closed it" from a real answer.
        HookScope hook([&](const Platform::CModalView& view) {
            look(box);
            // If look has closed the box, a second EndDialog must not replace its result.
            if (box.IsWindow())
                Platform::EndDialog(view.handle, 99);
        });
        return box.RunModal(&m_owner);
    }

    CSkinFolder m_folder;
    AnswerOwner m_owner;
};

// The client area becomes the picture; odd differences leave the centring's
// place where halves truncated towards zero put it.
TEST_F(SkinMessageBox, TheClientAreaTakesThePictureAroundTheCentre) {
    const QSize resource = ResourceClientSize();
    // Filled by the first row, whose picture has the resource's own size. That row must stay
    // first, as the other rows measure their shift from this place.
    std::optional<QRect> centred;
    const struct {
        // The shift is minus half the difference, cut towards zero: 3 gives -1, -3 gives 1, and 1
        // or -1 gives 0. Rounding down instead would turn -1 into a shift of 1 and -3 into 2.
        int dw, dh, shiftX, shiftY;
    } cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {-1, -1, 0, 0}, {3, -3, -1, 1}, {100, 30, -50, -15}};
    for (const auto& c : cases) {
        const QSize picture = resource + QSize(c.dw, c.dh);
        LoadSkin(picture);
        CSkinMsgBoxDlg box;
        QRect shown;
        // geometry() leaves out the window frame, so the size can be compared with the picture
        // directly.
        Run(box, [&](CSkinMsgBoxDlg& b) { shown = b.geometry(); });
        if (!centred) {
            // The resource's own size: where the centring on the owner put it.
            centred = shown;
            const QPoint offset = shown.center() - m_owner.geometry().center();
            EXPECT_LE(offset.manhattanLength(), 2);
        }
        EXPECT_EQ(shown.size(), picture) << c.dw << "," << c.dh;
        EXPECT_EQ(shown.topLeft(), centred->topLeft() + QPoint(c.shiftX, c.shiftY))
            << c.dw << "," << c.dh;
    }
}

TEST_F(SkinMessageBox, ShowsTheScreensIconsWhenItHasBothElseTheSkinsClientIcons) {
    for (const bool withIcon : {true, false}) {
        LoadSkin({200, 120}, withIcon);
        CSkinMsgBoxDlg box;
        QIcon big;
        Run(box, [&](CSkinMsgBoxDlg& b) { big = GetWindowIcon(b, IconSize::Big); });
        const QImage image = big.pixmap(32, 32).toImage();
        // Red can only come from the screen's own icon file, green only from the loader set in
        // SetUp.
        EXPECT_EQ(QColor(image.pixel(16, 16)), withIcon ? QColor(Qt::red) : QColor(Qt::green))
            << withIcon;
    }
}

// The label shows the server's text in its own box; a long text never
// reaches the picture around it.
TEST_F(SkinMessageBox, ALongTextStaysInsideTheLabel) {
    LoadSkin({200, 120});
    // 40 times 32 characters make 1280, far more than a 120 x 40 label can show. The tags and the
    // ampersand must come back from GetText() unchanged.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "Seat <b>reserved</b> & waiting. ";
    CSkinMsgBoxDlg box;
    box.SetMessage(text);
    QImage picture;
    Run(box, [&](CSkinMsgBoxDlg& b) { picture = Platform::CaptureWindow(b); });
    // The window has ended by now, but the box object still holds its label.
    EXPECT_EQ(box.GetMessageLabel().GetText(), text);
    EXPECT_EQ(box.GetMessageLabel().GetBox(), QRect(10, 20, 120, 40));
    ASSERT_EQ(picture.size(), QSize(200, 120));
    // The same places as in LoadSkin's default controls; the two have to be changed together.
    const QRect label(10, 20, 120, 40);
    const QRect button(40, 70, 60, 20);
    int outside = 0;
    int textPixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Pixels fall into three groups: (10, 20) is in the label and counts as text if it
            // differs from the background, (40, 70) is in the button and is skipped because the
            // button has a picture of its own, and (0, 0) has to be plain background.
            const QColor pixel = picture.pixelColor(x, y);
            if (label.contains(x, y))
                textPixels += pixel.rgb() != Background.rgb();
            else if (!button.contains(x, y))
                outside += pixel.rgb() != Background.rgb();
        }
    EXPECT_EQ(outside, 0);
    // Guards the check before it: a label that drew nothing would leave the outside clean too.
    EXPECT_GT(textPixels, 200);
}

TEST_F(SkinMessageBox, OkEnterAndEscapeCloseItAClickOnTheBackgroundDoesNot) {
    LoadSkin({200, 120});
    // The click at (180, 5) lies right of the label, which ends at x 129, and above the button,
    // which starts at y 70. Its 99 comes from Run, meaning that the click itself closed nothing.
    const struct {
        const char* what;
        std::function<void(CSkinMsgBoxDlg&)> act;
        int result;
    } cases[] = {
        {"OK", [](CSkinMsgBoxDlg& b) { Click(b, Platform::IDOK); }, Platform::IDOK},
        {"Enter", [](CSkinMsgBoxDlg& b) { QTest::keyClick(&b, Qt::Key_Return); }, Platform::IDOK},
        {"Escape", [](CSkinMsgBoxDlg& b) { QTest::keyClick(&b, Qt::Key_Escape); },
         Platform::IDCANCEL},
        {"the background",
         [](CSkinMsgBoxDlg& b) { QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(180, 5)); }, 99},
    };
    // A fresh box for each row, since the row before has ended its own.
    for (const auto& c : cases) {
        CSkinMsgBoxDlg box;
        EXPECT_EQ(Run(box, c.act), c.result) << c.what;
        EXPECT_FALSE(box.IsWindow()) << c.what;
    }
}

// Modal to the active window alone: another table keeps its input.
TEST_F(SkinMessageBox, ShowSkinMessageBoxBlocksTheActiveWindowOnly) {
    LoadSkin({200, 120});
    AnswerOwner other;
    m_owner.activateWindow();
    // ShowSkinMessageBox is given no owner and takes the active window. Activation arrives through
    // the event loop, so it has to be awaited first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_owner));
    // The checks sit inside the hook; without this flag a box that never ran would pass.
    bool seen = false;
    HookScope hook([&](const Platform::CModalView& view) {
        seen = true;
        EXPECT_EQ(view.caption, "Message From Server");
        EXPECT_EQ(Platform::CWindowCore::FromWidget(view.widget)->Owner(), &m_owner);
        EXPECT_TRUE(Platform::IsWindowBlocked(m_owner));
        EXPECT_FALSE(Platform::IsWindowBlocked(other));
        // Ends the modal loop, without which ShowSkinMessageBox would not return.
        QTest::keyClick(view.widget, Qt::Key_Escape);
    });
    ShowSkinMessageBox("The table closes in 5 minutes.");
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Platform::IsWindowBlocked(m_owner));
}

TEST_F(SkinMessageBox, ASkinWithoutTheScreenOrItsControlsThrowsTheReadError) {
    // An empty string asks LoadSkin for its default. The second row thus keeps the normal screen
    // and replaces only the controls, leaving out the label.
    const struct {
        const char* what;
        std::string screen;
        std::string controls;
        std::string detail;
    } cases[] = {
        {"no screen", "<aboutscreen/>", "", "Node <tourskinmsgbox> not found."},
        {"no label", "", R"(<btnok X="1" Y="1" W="2" H="2"/>)",
         "Cannot initialize control: the <lblmsg> tag not found."},
    };
    for (const auto& c : cases) {
        LoadSkin({200, 120}, true, c.screen, c.controls);
        const std::string error = ReadError(m_folder.SkinFile(), c.detail);
        // Construction alone has to throw, before a window is run; ShowSkinMessageBox must let the
        // same error through to its caller.
        EXPECT_EQ(Outcome([] { CSkinMsgBoxDlg box; }), error) << c.what;
        EXPECT_EQ(Outcome([] { ShowSkinMessageBox("text"); }), error) << c.what;
    }
}

// Checks only that the picture could be saved; how the box looks on the real skin is left to
// whoever opens the PNG.
TEST_F(SkinMessageBox, PictureOnTheDefaultSkin) {
    TheSkinResources.Load(SKIN_SOURCE_DIR);
    HookScope hook([&](const Platform::CModalView& view) {
        EXPECT_TRUE(Platform::SaveWindowPng(*view.widget, TEST_OUTPUT_DIR "/skin-message-box.png"));
        Platform::EndDialog(view.handle, Platform::IDOK);
    });
    ShowSkinMessageBox("The tournament starts in 5 minutes.\n"
                       "Your table will open by itself.");
}

} // namespace
