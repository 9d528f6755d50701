/*
 * Builds, fits and closes the skinned about box. The constructor creates the resource's controls
 * and reads their skin entries and the background picture; WM_INITDIALOG then places the window,
 * binds the controls to their skins and creates the text pane. A control whose entry failed
 * carries a tag from the first stage to the second, which leaves it out. Button, mouse and key
 * input all end in EndDialog.
 */
#include "clients/common/dialogs/history/AboutDlg.h"

#include "platform/ui/MessageBox.h"
#include "protocol/Constants.h"
#include "skin/PainterContext.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/DialogResource.h"
#include "skin/graphic/ControlSkinReader.h"
#include "skin/richedit/EditStyles.h"

#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>

using namespace Platform;

namespace {

constexpr char Screen[] = "aboutscreen";
constexpr int FailedTag = -1;
constexpr int LeaveTextMargin = 2;
constexpr std::uint32_t PaneStyle =
    ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_SAVESEL | ES_DISABLENOSCROLL;

// Built on the first call and then shared. The information pane is missing from the items because
// CreatePane makes it later.
const CDialogResource& Resource() {
    static const CDialogResource resource{
        CAboutDlg::DialogId,
        186,
        95,
        "",
        {
            {IDOK, DialogItemKind::DefPushButton, 68, 74, 50, 14, "OK"},
            {CAboutDlg::IDC_VERSION, DialogItemKind::Static, 7, 58, 172, 8, "Version"},
        }};
    return resource;
}

} // namespace

CAboutDlg::CAboutDlg() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Resource().Build(*this);
    ReadControl("btnleave", m_leave);
    m_leave.SetMargin(LeaveTextMargin);
    // Read into a plain description: the pane takes a text given to it as
    // its shown plain text, and the skin's RTF would not stay in its
    // description.
    CGraphicControl info;
    ReadControl("infowindow", info);
    // Assigns only the base part of the pane. A failed read's tag comes along with it, which
    // OnInitDialog checks.
    static_cast<CGraphicControl&>(m_pane) = info;
    m_pane.SetFocusable(false);
    m_pane.EnableContextMenu(false);
    ReadControl("lblversion", m_version);
    // Set after the skin entry is read, so that the client's version is the text that stays.
    m_version.SetText(ClientVersionText.c_str());
    // Outside any try, so a failure here leaves the constructor. The painting and sizing methods
    // use m_graphics without a null check and rely on this.
    m_graphics = TheSkinResources.ReadDialogGraphics(true, Screen);
}

CAboutDlg::~CAboutDlg() {
    DestroyIcons();
}

// Catches the failure for each control separately, so one bad entry does not cost the others.
void CAboutDlg::ReadControl(const char* element, CGraphicControl& control) {
    try {
        ReadControlSkin(TheSkinResources, Screen, false, element, control, this);
    } catch (const std::exception&) {
        control.SetTag(FailedTag);
    }
}

void CAboutDlg::PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                                Controls::CPainterContext& dc) {
    // DrawFragment takes the destination before the source, the reverse of this method's
    // parameters.
    m_graphics->DrawFragment(dst.x(), dst.y(), src.x(), src.y(), cx, cy, dc);
}

bool CAboutDlg::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    result = 0;
    if (message == WM_INITDIALOG) {
        OnInitDialog();
        result = 1;
        return true;
    }
    if (message != WM_COMMAND)
        return false;
    const int id = LoWord(wParam);
    if (id != IDOK && id != IDCANCEL)
        return false;
    EndDialog(id);
    return true;
}

void CAboutDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Controls::CPainterContext dc(painter);
    m_graphics->DrawAt(0, 0, dc);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        EndDialog(IDOK);
}

// Clicks on the pane close the box rather than select its text.
bool CAboutDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_pane && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        EndDialog(IDOK);
        // The press is consumed here, so the pane does not handle it after the box has ended.
        return true;
    }
    return CDialog::eventFilter(watched, event);
}

void CAboutDlg::OnInitDialog() {
    // Centring goes first: FitToBackground keeps the centre it finds while changing the size.
    CenterWindow();
    SetScreenIcons();
    FitToBackground();
    AttachControls();
    // Without a readable entry the box runs on with no pane and no error message.
    if (m_pane.GetTag() == FailedTag)
        return;
    if (!CreatePane()) {
        MessageBox(this, "Cannot show about dialog:\nan unknown error occurred.", "Orbelle Poker",
                   MB_OK | MB_ICONSTOP);
        EndDialog(IDCANCEL);
        return;
    }
    // Where the two overlap, the button has to stay on top to be seen and clicked.
    if (QWidget* button = m_leave.Widget())
        m_pane.stackUnder(button);
    m_pane.installEventFilter(this);
}

void CAboutDlg::SetScreenIcons() {
    // Both sizes must be there; a screen with only one gets the client icons for both.
    if (!m_graphics->GetBigIcon().isNull() && !m_graphics->GetSmallIcon().isNull())
        SetIcons(m_graphics->GetBigIcon(), m_graphics->GetSmallIcon());
    else
        LoadSkinIcons(CSkinResources::IconClient);
}

// The client area takes the picture's size around the window's centre.
void CAboutDlg::FitToBackground() {
    if (!m_graphics->IsLoaded())
        return;
    const QRect before = geometry();
    const int width = m_graphics->GetWidth();
    const int height = m_graphics->GetHeight();
    // For example, a window at x 100 and 300 wide has center().x() 249, so a picture 400 wide puts
    // it at 49.
    setGeometry(before.center().x() - width / 2, before.center().y() - height / 2, width, height);
}

void CAboutDlg::AttachControls() {
    m_leave.SubclassWindow(*this, IDOK);
    m_version.SubclassWindow(*this, IDC_VERSION);
    // A button without a skin is hidden; a click on the box or Escape still closes it.
    if (m_leave.GetTag() < 0)
        m_leave.ShowWindow(false);
}

bool CAboutDlg::CreatePane() {
    return m_pane.Create(*this, PaneStyle, nullptr, IDC_INFO_PANE);
}
