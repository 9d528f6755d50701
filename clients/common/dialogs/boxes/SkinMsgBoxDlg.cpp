/*
 * Shows one text in a modal box drawn from the skin. The constructor builds the plain controls,
 * then reads the skin's button, label and pictures, so a read error surfaces before any window
 * opens. On opening, the window is sized to the picture and the skinned controls take over the
 * plain ones. Painting then uses the same picture for the whole window and for the fragments asked
 * for through PaintBackground.
 */
#include "clients/common/dialogs/boxes/SkinMsgBoxDlg.h"

#include "skin/PainterContext.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/DialogResource.h"
#include "skin/graphic/ControlSkinReader.h"

#include <QPainter>

namespace {

const CDialogResource& MessageBoxResource() {
    static const CDialogResource resource{
        CSkinMsgBoxDlg::IDD,
        187,
        103,
        "Message From Server",
        {
            {Platform::IDOK, DialogItemKind::PushButton, 71, 76, 50, 14, "OK"},
            {CSkinMsgBoxDlg::IDC_MESSAGE, DialogItemKind::Static, 6, 24, 172, 38, "Static"},
        }};
    return resource;
}

} // namespace

CSkinMsgBoxDlg::CSkinMsgBoxDlg() {
    MessageBoxResource().Build(*this);
    ReadControlSkin(TheSkinResources, ScreenName, false, "btnok", m_ok, this);
    ReadControlSkin(TheSkinResources, ScreenName, false, "lblmsg", m_message, this);
    // Set here once; the painting, icon and sizing code uses the pointer without checking it.
    m_graphics = TheSkinResources.ReadDialogGraphics(true, ScreenName);
}

CSkinMsgBoxDlg::~CSkinMsgBoxDlg() {
    DestroyIcons();
}

// The text goes to the skinned label itself, so it can be set before the window opens.
void CSkinMsgBoxDlg::SetMessage(const std::string& text) {
    m_message.SetWindowText(text.c_str());
}

// Draws the cx by cy piece of the picture found at src to dst, so it matches what paintEvent draws
// there.
void CSkinMsgBoxDlg::PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                                     Controls::CPainterContext& dc) {
    m_graphics->DrawFragment(dst.x(), dst.y(), src.x(), src.y(), cx, cy, dc);
}

bool CSkinMsgBoxDlg::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                          Platform::LPARAM, Platform::LRESULT& result) {
    switch (message) {
    case Platform::WM_INITDIALOG:
        OnInitDialog();
        result = 1;
        return true;
    case Platform::WM_COMMAND: {
        const int id = Platform::LoWord(wParam);
        // The layout has no Cancel button, but a cancel command closes the box just as OK does.
        if (id != Platform::IDOK && id != Platform::IDCANCEL)
            return false;
        EndDialog(id);
        result = 0;
        return true;
    }
    default:
        return false;
    }
}

void CSkinMsgBoxDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Controls::CPainterContext dc(painter);
    m_graphics->Draw(dc);
}

// Centring comes before the resize, which keeps the window's centre. The controls are taken over
// last, when the window has its final size.
void CSkinMsgBoxDlg::OnInitDialog() {
    CenterWindow();
    SetScreenIcons();
    FitToPicture();
    m_ok.SubclassWindow(*this, Platform::IDOK);
    m_message.SubclassWindow(*this, IDC_MESSAGE);
}

void CSkinMsgBoxDlg::SetScreenIcons() {
    if (!m_graphics->GetBigIcon().isNull() && !m_graphics->GetSmallIcon().isNull())
        SetIcons(m_graphics->GetBigIcon(), m_graphics->GetSmallIcon());
    else
        LoadSkinIcons(CSkinResources::IconClient);
}

// The client area takes the picture's size around the window's centre; the
// halves truncate towards zero, so an odd pixel falls on the right and bottom.
void CSkinMsgBoxDlg::FitToPicture() {
    // For a window 280 wide and a picture 301 wide, dw is 21: the left edge moves 10 to the left
    // and the right edge 11 to the right. A smaller picture gives negative differences and shrinks
    // the window the same way.
    const int dw = m_graphics->GetWidth() - width();
    const int dh = m_graphics->GetHeight() - height();
    if (dw == 0 && dh == 0)
        return;
    const QRect client = geometry();
    setGeometry(client.x() - dw / 2, client.y() - dh / 2, client.width() + dw,
                client.height() + dh);
}

void ShowSkinMessageBox(const std::string& text) {
    CSkinMsgBoxDlg box;
    box.SetMessage(text);
    box.RunModal(Platform::GetActiveWindowWidget());
}
