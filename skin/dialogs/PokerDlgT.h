#pragma once

#include "platform/core/WindowMessaging.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Window.h"
#include "skin/PainterContext.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/DialogResource.h"
#include "skin/dialogs/FakeDlg.h"
#include "skin/dialogs/PokerIconDlg.h"
#include "skin/image/Image.h"

#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

// What the dialog reads of its window's screen graphics: the background
// picture (null when the skin has none) with its size, and the big and small
// window icons (null icons when the skin has none). The graphics object
// keeps all of them; the dialog never frees one.
template <class G>
concept PokerDialogGraphics = requires(const G& graphics) {
    { graphics.GetBitmap() } -> std::convertible_to<const Controls::CImage*>;
    { graphics.GetBigIcon() } -> std::convertible_to<QIcon>;
    { graphics.GetSmallIcon() } -> std::convertible_to<QIcon>;
};

// The base of the skinned main windows (lobby 801, table 1601, cashier 401,
// tournament lobby 1701): a dialog laid out from its resource that takes the
// size of its skin background around its centre, its icons from the skin,
// paints the background, hands Enter, Escape and Tab to the window before
// dialog navigation, keeps the message boxes it has open, and closes through
// CFakeDlg::EndDialog alone, modal or not.
//
// T derives from CPokerDlgT<T, IDD> and provides, where the template can
// call them (public, or with the template as friend):
// - OnInitDialog (LPARAM), for WM_INITDIALOG, which calls InitPokerDialog;
// - GetScreenGraphics () -> pointer to its PokerDialogGraphics, or null;
// - OnIdle () (Platform::IIdleHandler), its idle work;
// and may hide the defaults of OnEraseBkgnd, OnDialogKey and
// GetStatusBarHeight, and override EndDialog. T's ProcessWindowMessage
// handles its own messages and then calls this one.
//
// Controls are placed once from the resource and the skin; nothing lays
// them out again, so resizing the window keeps each where it was put.
template <class T, int IDD>
class CPokerDlgT : public Platform::CDialog,
                   public CPokerIconDlg<T>,
                   public Platform::IMessageFilter,
                   public Platform::IIdleHandler,
                   public CFakeDlg {
public:
    static constexpr int DialogId = IDD;

    explicit CPokerDlgT(const CDialogResource& resource) { resource.Build(*this); }
    ~CPokerDlgT() {
        // T removes them when its window goes; a window object deleted
        // without that must not stay behind in the loop.
        if (auto* loop = Platform::CMessageLoop::Current()) {
            loop->RemoveMessageFilter(this);
            loop->RemoveIdleHandler(this);
        }
        this->DestroyIcons();
    }

    // Called early in T's OnInitDialog.
    void InitPokerDialog() {
        m_trackedBoxes.clear();
        CenterWindow();
        const auto* graphics = Self().GetScreenGraphics();
        if (graphics && !graphics->GetBigIcon().isNull() && !graphics->GetSmallIcon().isNull())
            this->SetIcons(graphics->GetBigIcon(), graphics->GetSmallIcon());
        else
            this->LoadSkinIcons(CSkinResources::IconClient);
        if (auto* loop = Platform::CMessageLoop::Current()) {
            loop->AddMessageFilter(this);
            loop->AddIdleHandler(this);
        }
        FitToBackground();
    }

    // The client area takes the background's size (plus T's status bar),
    // growing or shrinking evenly on both sides so that the window's centre
    // stays where it was. Without a background nothing changes.
    void FitToBackground() {
        const auto* graphics = Self().GetScreenGraphics();
        using Graphics = std::remove_cvref_t<decltype(*graphics)>;
        static_assert(PokerDialogGraphics<Graphics>);
        m_background = graphics ? graphics->GetBitmap() : nullptr;
        if (!m_background)
            return;
        m_backgroundWidth = m_background->GetWidth();
        m_backgroundHeight = m_background->GetHeight();
        const int dx = m_backgroundWidth - width();
        const int dy = m_backgroundHeight - height() + Self().GetStatusBarHeight();
        if (dx == 0 && dy == 0)
            return;
        const QRect client = geometry();
        setGeometry(client.x() - dx / 2, client.y() - dy / 2, client.width() + dx,
                    client.height() + dy);
    }

    // The default background: the skin's picture at the top-left corner, or
    // the button-face colour without one.
    void OnEraseBkgnd(Controls::CPainterContext& dc) {
        if (!m_background) {
            dc.Painter().fillRect(rect(), palette().color(QPalette::Button));
            return;
        }
        m_background->Draw(Controls::CPoint{0, 0},
                           Controls::CRect(0, 0, m_backgroundWidth, m_backgroundHeight), dc, 255);
    }
    // True when the window used the key.
    bool OnDialogKey(int) { return false; }
    // The height below the background that the window keeps for itself.
    int GetStatusBarHeight() const { return 0; }

    // Enter, Escape and Tab pressed in this window without Ctrl or Alt go to
    // OnDialogKey first; what it leaves, and every other key, goes on to the
    // control and the dialog's own navigation.
    bool PreTranslateMessage(const Platform::CKeyMessage& message) override {
        if (!message.target || message.target->window() != this)
            return false;
        if (message.modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        switch (message.virtualKey) {
        case Platform::VK_RETURN:
        case Platform::VK_ESCAPE:
        case Platform::VK_TAB:
            return Self().OnDialogKey(message.virtualKey);
        default:
            return false;
        }
    }

    // Destroys the window; the code is not used. Modal windows end their
    // dialog instead (Platform::CWindowCore::EndDialog).
    void EndDialog(int) override { DestroyWindow(); }

    // A message box owned by this window, tracked while it is open so that
    // EndMessageBoxes can end it.
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) {
        // Handled by the box's own loop, while the box is the active window.
        Platform::PostMessage(Handle(), Platform::WM_TRACK_MESSAGEBOX);
        QPointer<QWidget> alive(this);
        const int result = Platform::MessageBox(this, text, caption, type);
        if (alive && !m_trackedBoxes.empty())
            m_trackedBoxes.pop_back();
        return result;
    }

    // Ends every tracked box that is still open with the code, newest first.
    void EndMessageBoxes(int code) {
        std::vector<Platform::WindowHandle> boxes;
        boxes.swap(m_trackedBoxes);
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if (Platform::IsWindow(*it))
                Platform::EndDialog(*it, code);
    }

    const std::vector<Platform::WindowHandle>& GetTrackedBoxes() const { return m_trackedBoxes; }
    const Controls::CImage* GetBackground() const { return m_background; }

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override {
        switch (message) {
        case Platform::WM_INITDIALOG:
            Self().OnInitDialog(lParam);
            result = 1;
            return true;
        case Platform::WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) != Platform::SC_CLOSE)
                return false;
            EndDialog(Platform::IDCANCEL);
            result = 0;
            return true;
        case Platform::WM_TRACK_MESSAGEBOX:
            m_trackedBoxes.push_back(Platform::GetActiveWindow());
            result = 0;
            return true;
        case Platform::WM_COMMAND:
            result = 0;
            return OnCommand(Platform::LoWord(wParam), Platform::HiWord(wParam));
        default:
            return false;
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Controls::CPainterContext dc(painter);
        Self().OnEraseBkgnd(dc);
    }

private:
    T& Self() { return static_cast<T&>(*this); }
    const T& Self() const { return static_cast<const T&>(*this); }

    // Enter, Escape and the dialog's own OK and Cancel never close a main
    // window by themselves; the close command does.
    bool OnCommand(int id, int code) {
        if ((id == Platform::IDOK || id == Platform::IDCANCEL) && code == 0)
            return true;
        if (id != Platform::IDCLOSE)
            return false;
        EndDialog(Platform::IDCANCEL);
        return true;
    }

    const Controls::CImage* m_background = nullptr;
    int m_backgroundWidth = 0;
    int m_backgroundHeight = 0;
    // Oldest first.
    std::vector<Platform::WindowHandle> m_trackedBoxes;
};
