/*
 * Runs windows built on the dialog template and checks their size, background, keys, commands,
 * message boxes and icons. Expected rectangles go through CDialogUnits, so the checks hold pixels
 * derived from the resource rather than fixed numbers. Graphics filled before Create are picked up
 * during initialisation; graphics filled later need a FitToBackground call. The recording window
 * from the support header keeps the keys, end codes and unhandled commands that reach it, and the
 * tests compare those lists. Modal runs and message boxes block, so their checks sit in a hook
 * called while the box is open.
 */
#include "DialogsTestSupport.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Screenshot.h"
#include "skin/LobbyGraphics.h"
#include "skin/graphic/GraphicButtonControl.h"

#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Platform;
using namespace DialogsTest;

TEST(PokerDlg, ControlsComeFromTheResourceAtTheirDialogUnitRectangles) {
    // Create is not called here: the controls must already exist once the constructor returns.
    TestDialog dialog;
    EXPECT_EQ(dialog.size(), CDialogUnits::ToPixels(0, 0, 200, 100).size());
    EXPECT_EQ(dialog.windowTitle(), "Table");
    for (const auto& item : TestResource().items) {
        QWidget* control = FindControl(dialog, item.id);
        ASSERT_NE(control, nullptr) << item.id;
        EXPECT_EQ(control->geometry(),
                  CDialogUnits::ToPixels(item.x, item.y, item.width, item.height))
            << item.id;
    }
    // The geometry check would pass for any widget, so the cast proves that an Edit item becomes a
    // line edit.
    EXPECT_NE(dynamic_cast<QLineEdit*>(FindControl(dialog, 1002)), nullptr);
}

// A skinned button over the resource's OK button: a skin box without width
// and height keeps the resource's size, and fitting the window to its
// background moves it nowhere.
TEST(PokerDlg, ASkinnedControlKeepsTheResourceSizeAndItsPlace) {
    // With no background yet, GetBitmap returns null and Create leaves the window at the
    // resource's size.
    TestGraphics graphics;
    TestDialog dialog(&graphics);
    ASSERT_TRUE(dialog.Create());
    CGraphicButtonControl ok;
    ok.SetX(30);
    ok.SetY(40);
    // Zero stands for "not given by the skin", so only the position of the box is applied.
    ok.SetWidth(0);
    ok.SetHeight(0);
    ASSERT_TRUE(ok.SubclassWindow(dialog, IDOK));
    // The corner comes from the skin box in pixels; only the size is taken from the resource's OK
    // button.
    const QRect placed(QPoint(30, 40), CDialogUnits::ToPixels(86, 80, 50, 14).size());
    EXPECT_EQ(FindControl(dialog, IDOK)->geometry(), placed);
    // The background arrives after Create, so nothing has fitted the window to it until the
    // explicit call below.
    graphics.SetBackground(600, 400);
    dialog.FitToBackground();
    EXPECT_EQ(dialog.size(), QSize(600, 400));
    EXPECT_EQ(FindControl(dialog, IDOK)->geometry(), placed);
}

TEST(PokerDlg, FitToBackgroundKeepsTheCentreAndEveryControlInPlace) {
    const QSize client = CDialogUnits::ToPixels(0, 0, 200, 100).size();
    struct Case {
        int width, height, statusBar;
        // A negative margin moves that edge inwards, so the left and right values add up to the
        // change in width.
        QMargins moved; // left, top, right, bottom edges outwards
    };
    // The growth is halved towards zero and the far edge takes the odd pixel: 101 gives 50 left
    // and 51 right, -101 gives -50 and -51. The status bar adds to the height, so 31 + 20 = 51
    // gives 25 above and 26 below.
    const Case cases[] = {
        {client.width(), client.height(), 0, {0, 0, 0, 0}},
        {client.width() + 101, client.height(), 0, {50, 0, 51, 0}},
        {client.width() - 101, client.height(), 0, {-50, 0, -51, 0}},
        {client.width(), client.height() + 31, 20, {0, 25, 0, 26}},
    };
    for (const Case& c : cases) {
        // Each case needs its own window, as fitting changes the geometry the next case would
        // start from.
        TestGraphics graphics;
        TestDialog dialog(&graphics);
        dialog.statusBarHeight = c.statusBar;
        ASSERT_TRUE(dialog.Create());
        const QRect before = dialog.geometry();
        ASSERT_EQ(before.size(), client); // no background yet: the resource's size
        EXPECT_EQ(dialog.GetBackground(), nullptr);
        graphics.SetBackground(c.width, c.height);
        dialog.FitToBackground();
        // Comparing the whole rectangle checks size and position together; a window that grew only
        // to the right would fail.
        EXPECT_EQ(dialog.geometry(), before.marginsAdded(c.moved)) << c.width << "x" << c.height;
        // The same address is expected: the window hands out the graphics' own image, not a copy.
        EXPECT_EQ(dialog.GetBackground(), &graphics.background);
        EXPECT_EQ(FindControl(dialog, 1002)->geometry(), CDialogUnits::ToPixels(70, 6, 120, 12));
    }
}

TEST(PokerDlg, InitialisationFitsTheBackgroundCentredOnTheOwner) {
    TestGraphics graphics;
    // Set before Create, so that OnInitDialog, through InitPokerDialog, finds it and no separate
    // fit is needed.
    graphics.SetBackground(500, 320);
    CDialog owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.Create();
    TestDialog dialog(&graphics);
    ASSERT_TRUE(dialog.Create(&owner));
    EXPECT_EQ(dialog.size(), QSize(500, 320));
    // Centres are whole pixels, so halving may leave the two one pixel apart.
    EXPECT_LE(std::abs(dialog.frameGeometry().center().x() - owner.frameGeometry().center().x()),
              1);
    EXPECT_LE(std::abs(dialog.frameGeometry().center().y() - owner.frameGeometry().center().y()),
              1);
}

TEST(PokerDlg, EnterEscapeAndTabWithoutCtrlOrAltGoToTheWindowFirst) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    QWidget* edit = FindControl(dialog, 1002);
    TestDialog other;
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                               Qt::ControlModifier, Qt::AltModifier,
                                               Qt::ControlModifier | Qt::AltModifier};
    // Space and a letter are here as keys the window must not be asked about, whatever the
    // modifier.
    for (int key : {VK_RETURN, VK_ESCAPE, VK_TAB, VK_SPACE, int('A')}) {
        for (auto modifier : modifiers) {
            for (bool used : {false, true}) {
                dialog.dialogKeys.clear();
                dialog.useDialogKeys = used;
                const bool dialogKey = key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB;
                // Shift is left out of the mask on purpose: Shift+Tab is still offered to the
                // window, while Ctrl+Tab and Alt+Tab are not.
                const bool asked =
                    dialogKey && !(modifier & (Qt::ControlModifier | Qt::AltModifier));
                const bool consumed = dialog.PreTranslateMessage({edit, key, modifier});
                // Comparing the full list also catches a key that is offered twice.
                EXPECT_EQ(dialog.dialogKeys, asked ? std::vector<int>{key} : std::vector<int>{})
                    << key << " " << modifier;
                // Being asked is not enough: when OnDialogKey returns false, the message counts as
                // not consumed and goes on to its normal handling.
                EXPECT_EQ(consumed, asked && used) << key << " " << modifier;
            }
        }
    }
    // Keys of another window are not this one's.
    dialog.dialogKeys.clear();
    // useDialogKeys is still true from the last pass, so a false result here means the window was
    // not asked, not that it declined.
    EXPECT_FALSE(dialog.PreTranslateMessage({&other, VK_RETURN, Qt::NoModifier}));
    EXPECT_TRUE(dialog.dialogKeys.empty());
}

TEST(PokerDlg, RealKeysReachTheWindowAndEscapeNeverClosesIt) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    // Real key events need a shown window and a focused control, unlike the direct
    // PreTranslateMessage calls of the previous test.
    dialog.show();
    auto* edit = FindControl(dialog, 1002);
    dialog.activateWindow();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.dialogKeys, std::vector<int>{VK_RETURN});
    // Not used by the window: the dialog's own OK and Cancel, swallowed.
    dialog.useDialogKeys = false;
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.dialogKeys, (std::vector<int>{VK_RETURN, VK_ESCAPE, VK_RETURN}));
    // With Ctrl the window is not asked.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    // The count stays at three, so the Ctrl key press did not reach OnDialogKey.
    EXPECT_EQ(dialog.dialogKeys.size(), 3u);
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_TRUE(dialog.endCodes.empty());
    // Nothing was passed on either: an OK or Cancel raised by the unused keys stops inside the
    // template.
    EXPECT_TRUE(dialog.passedCommands.empty());
}

TEST(PokerDlg, OkAndCancelAreSwallowedCloseEndsOthersPass) {
    struct Case {
        int id;
        int code;
        bool closes;
        bool passes;
    };
    // IDOK and IDCANCEL are swallowed only with notification code 0; with code 1 they pass like
    // any other command. IDCLOSE closes with either code.
    const Case cases[] = {
        {IDOK, 0, false, false},    {IDCANCEL, 0, false, false}, {IDOK, 1, false, true},
        {IDCANCEL, 1, false, true}, {IDCLOSE, 0, true, false},   {IDCLOSE, 1, true, false},
        {40106, 0, false, true},
    };
    for (const Case& c : cases) {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create());
        // The id goes in the low word and the notification code in the high word, as WM_COMMAND
        // expects.
        const WPARAM wParam = MakeWParam(std::uint16_t(c.id), std::uint16_t(c.code));
        SendMessage(dialog.Handle(), WM_COMMAND, wParam);
        EXPECT_EQ(dialog.IsWindow(), !c.closes) << c.id << "/" << c.code;
        // Closing reports IDCANCEL although the command was IDCLOSE. The recording override
        // forwards to the base, so the window really goes away while the object stays readable.
        EXPECT_EQ(dialog.endCodes, c.closes ? std::vector<int>{IDCANCEL} : std::vector<int>{})
            << c.id << "/" << c.code;
        // A command is recorded only if the template's own handler returned false, so an empty
        // list means it was handled there.
        EXPECT_EQ(dialog.passedCommands,
                  c.passes ? std::vector<WPARAM>{wParam} : std::vector<WPARAM>{})
            << c.id << "/" << c.code;
    }
}

TEST(PokerDlg, TheCloseBoxEndsTheDialogWithCancel) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    dialog.close(); // as the window system's close box does
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(dialog.endCodes, std::vector<int>{IDCANCEL});

    // A second window is needed, because the first one no longer exists after its close.
    TestDialog other;
    ASSERT_TRUE(other.Create());
    SendMessage(other.Handle(), WM_SYSCOMMAND, 0xF020); // minimise: not a close
    EXPECT_TRUE(other.IsWindow());
}

namespace {

// A cashier-like window: modal, so closing ends its dialog with the code.
class ModalDialog : public CPokerDlgT<ModalDialog, 401> {
public:
    // The modal window shares the small test resource, so its edit with id 1002 is available to
    // the hook.
    ModalDialog() : CPokerDlgT(TestResource()) {}
    void OnInitDialog(LPARAM) { InitPokerDialog(); }
    const TestGraphics* GetScreenGraphics() const { return nullptr; }
    bool OnIdle() override { return false; }
    // Goes straight to the core's EndDialog, which ends the modal loop and makes the code the
    // result of RunModal.
    void EndDialog(int code) override { CWindowCore::EndDialog(code); }
};

} // namespace

TEST(PokerDlg, AModalWindowClosesTheSameWaysWithItsCode) {
    for (bool closeBox : {false, true}) {
        ModalDialog dialog;
        CDialog owner;
        owner.Create();
        // Runs inside RunModal while the dialog is open. It has to end the dialog on both paths,
        // or RunModal would not return.
        HookScope hook([&](const CModalView& view) {
            // A failed ASSERT leaves only this lambda, not the test around it.
            ASSERT_EQ(view.widget, &dialog);
            QTest::keyClick(FindControl(dialog, 1002), Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible()); // Escape does not end it
            if (closeBox)
                dialog.close();
            else
                SendMessage(dialog.Handle(), WM_COMMAND, MakeWParam(IDCLOSE, 0));
        });
        // The close box and the IDCLOSE command must give the same result code.
        EXPECT_EQ(dialog.RunModal(&owner), IDCANCEL) << closeBox;
        EXPECT_FALSE(dialog.IsWindow());
    }
}

TEST(PokerDlg, OpenBoxesAreTrackedAndEndedNewestFirst) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.show();

    // One box: tracked while open, gone once answered.
    {
        // The block ends this hook before the second one is set; the scope's destructor clears the
        // hook instead of restoring an earlier one, so overlapping scopes would lose the newer
        // hook.
        HookScope hook([&](const CModalView& view) {
            // Queued messages are run first, so that the tracked list is up to date when it is
            // compared.
            CMessageLoop::Current()->PumpQueued();
            EXPECT_EQ(dialog.GetTrackedBoxes(), std::vector<WindowHandle>{view.handle});
            EndDialog(view.handle, IDOK);
        });
        EXPECT_EQ(dialog.MessageBox("Seat taken.", "Table", MB_OK), IDOK);
        EXPECT_TRUE(dialog.GetTrackedBoxes().empty());
    }

    // Two nested boxes, both ended with one code.
    std::vector<WindowHandle> opened;
    int innerResult = 0;
    // This hook is entered twice. The first box opens the second from within it; the second entry
    // ends both, so the inner MessageBox returns before the outer one can.
    HookScope hook([&](const CModalView& view) {
        CMessageLoop::Current()->PumpQueued();
        opened.push_back(view.handle);
        // Both lists run from oldest to newest, so this checks the order of tracking as well as
        // its content.
        EXPECT_EQ(dialog.GetTrackedBoxes(), opened);
        if (opened.size() == 1)
            innerResult = dialog.MessageBox("Second", "Table", MB_YESNO);
        else
            dialog.EndMessageBoxes(IDCANCEL);
    });
    EXPECT_EQ(dialog.MessageBox("First", "Table", MB_OKCANCEL), IDCANCEL);
    // The inner box offers Yes and No only, yet returns IDCANCEL: the code given to
    // EndMessageBoxes is passed on as it is.
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(dialog.GetTrackedBoxes().empty());
    EXPECT_TRUE(dialog.IsWindow());
    // Nothing left to end.
    dialog.EndMessageBoxes(IDCANCEL);
}

TEST(PokerDlg, TheDefaultBackgroundIsTheSkinPictureOrTheButtonFace) {
    TestGraphics graphics;
    TestDialog plain(&graphics);
    ASSERT_TRUE(plain.Create());
    const QImage face = CaptureWindow(plain);
    // A pixel near the corner lies clear of the controls, the first of which starts at 7, 7 dialog
    // units.
    EXPECT_EQ(QColor(face.pixel(2, 2)), plain.palette().color(QPalette::Button));

    // Equal top and bottom colours make the gradient flat, so every pixel has one known value.
    graphics.SetBackground(320, 200, QColor(200, 10, 10), QColor(200, 10, 10));
    TestDialog skinned(&graphics);
    ASSERT_TRUE(skinned.Create());
    const QImage image = CaptureWindow(skinned);
    EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(200, 10, 10));
    // Close to the far corner of the 320 by 200 picture, to show that it covers the whole window.
    EXPECT_EQ(QColor(image.pixel(317, 197)), QColor(200, 10, 10));
}

namespace {

// A lobby-like window over the skin's own lobby graphics.
class LobbyDialog : public CPokerDlgT<LobbyDialog, 801> {
public:
    // The graphics are kept by reference and must outlive the dialog. Resource is static, so it
    // can be called here before the object is built.
    explicit LobbyDialog(const CLobbyGraphics& graphics)
        : CPokerDlgT(Resource()), m_graphics(graphics) {}
    void OnInitDialog(LPARAM) { InitPokerDialog(); }
    const CLobbyGraphics* GetScreenGraphics() const { return &m_graphics; }
    bool OnIdle() override { return false; }

    static const CDialogResource& Resource() {
        static const CDialogResource resource{
            801,
            250,
            150,
            "Orbelle Poker",
            {
                {1101, DialogItemKind::Static, 60, 40, 60, 8, "Player name:"},
                {1102, DialogItemKind::Edit, 124, 38, 110, 12, "guest"},
                {1103, DialogItemKind::Static, 60, 58, 60, 8, "Password:"},
                {1104, DialogItemKind::PasswordEdit, 124, 56, 110, 12, "secret"},
                {1105, DialogItemKind::CheckBox, 124, 74, 110, 10, "Remember password"},
                {IDOK, DialogItemKind::DefPushButton, 124, 94, 50, 14, "Login"},
                {IDCLOSE, DialogItemKind::PushButton, 184, 94, 50, 14, "Exit"},
            }};
        return resource;
    }

private:
    const CLobbyGraphics& m_graphics;
};

// A felt-green skin background with a rail and a lighter table, as a PNG.
std::string WriteBackground(const QTemporaryDir& folder, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(24, 70, 44));
    gradient.setColorAt(1, QColor(8, 32, 18));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(QColor(120, 72, 30), 10));
    painter.setBrush(QColor(36, 110, 64));
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(12, 12, -12, -12), 60, 60);
    // Painting must be finished before the image is saved.
    painter.end();
    const std::string path = folder.filePath("lobby.png").toStdString();
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    return path;
}

std::string WriteIcon(const QTemporaryDir& folder, QColor colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    // The colour names the file without its "#", so the blue and the yellow icon do not overwrite
    // each other.
    const QString path = folder.filePath(colour.name().mid(1) + ".ico");
    EXPECT_TRUE(QImageWriter(path, "ico").write(image));
    return path.toStdString();
}

} // namespace

// The skin's lobby graphics serve the template as they are: background,
// size and icons.
TEST(PokerDlg, TheSkinsLobbyGraphicsServeTheTemplate) {
    // Declared first, so the files are still there for as long as the graphics and the dialog
    // live.
    QTemporaryDir folder;
    CLobbyGraphics graphics;
    graphics.Load(WriteBackground(folder, QSize(460, 300)), false);
    graphics.LoadBigIcon(WriteIcon(folder, Qt::blue));
    graphics.LoadSmallIcon(WriteIcon(folder, Qt::yellow));
    LobbyDialog dialog(graphics);
    // The skin's texts are light on its dark felt.
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::WindowText, QColor(240, 230, 200));
    dialog.setPalette(palette);
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(460, 300));
    // Two colours tell the icons apart; a big icon used in both places would fail the next check.
    EXPECT_EQ(CentreOf(GetWindowIcon(dialog, IconSize::Big), 32), QColor(Qt::blue).rgb());
    EXPECT_EQ(CentreOf(GetWindowIcon(dialog, IconSize::Small), 16), QColor(Qt::yellow).rgb());
    const QImage picture = CaptureWindow(dialog);
    // PixelAt yields blue, green, red, so the indices run 2, 1, 0 for QColor. Pixel 3, 3 lies
    // outside the painted rail.
    EXPECT_EQ(QColor(picture.pixel(3, 3)),
              QColor(graphics.GetBitmap()->PixelAt(3, 3)[2], graphics.GetBitmap()->PixelAt(3, 3)[1],
                     graphics.GetBitmap()->PixelAt(3, 3)[0]));
}
