/*
 * Paints a push button by turning its state into a frame row and an opacity, then drawing the
 * caption over that frame. Mouse and keyboard clicks end in Qt's clicked signal, whose one handler
 * sends the window its command. Create stores the shaped flag, which OnLoaded reads to cut the
 * outline.
 */
#include "skin/controls/ButtonControl.h"

#include "platform/core/WindowMessages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCore.h"
#include "skin/PainterContext.h"

#include <QKeyEvent>
#include <QRegion>
#include <array>

namespace Controls {

namespace {

struct CFrameLook {
    int row;
    std::uint8_t alpha;
};

// By state: normal, disabled, hovered, pressed or checked.
constexpr std::array<CFrameLook, 4> Looks = {{{0, 255}, {3, 255}, {1, 255}, {2, 255}}};
// The disabled look of a disabled-transparent button.
constexpr CFrameLook TransparentDisabledLook = {0, 153};

QRegion ToRegion(const CRegionRects& rects) {
    QRegion region;
    for (const CRect& rect : rects)
        region += QRect(rect.x, rect.y, rect.cx, rect.cy);
    return region;
}

} // namespace

CButtonControl::CButtonControl() : CControlWindow({true, true}) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this,
            [this] { Platform::SendCommand(*this, Platform::BN_CLICKED); });
}

bool CButtonControl::Create(QWidget* parent, int id, IControlsBackground* background, bool shaped) {
    m_shaped = shaped;
    return CControlWindow::Create(parent, id, background);
}

void CButtonControl::SetChecked(bool checked) {
    m_checked = checked;
}

int CButtonControl::GetState() const {
    // Down or checked outranks disabled: a checked button that is also disabled reports 3 and is
    // drawn from row 2 at full opacity.
    if (isDown() || m_checked)
        return StateActive;
    return CControlWindow::GetState();
}

void CButtonControl::OnLoaded() {
    if (!m_shaped)
        return;
    if (const auto rects = Frames().CreateFrameRegion(0, 0))
        setMask(ToRegion(*rects));
}

void CButtonControl::SetText(const std::string& text) {
    CControlWindow::SetText(text);
    update();
}

void CButtonControl::PaintControl(CPainterContext& dc, const QRect& rect) {
    const int state = GetState();
    // A disabled button (state 1) takes row 0 at alpha 153, 60% of 255, when disabled-transparent,
    // as that strip has no row 3; otherwise row 3 at 255.
    const CFrameLook look = state == StateDisabled && m_disabledTransparent
                                ? TransparentDisabledLook
                                : Looks[static_cast<std::size_t>(state)];
    DrawFrame({0, 0}, 0, look.row, dc, look.alpha);
    DrawCaption(dc.Painter(), rect);
}

void CButtonControl::DrawCaption(QPainter& painter, const QRect& rect) const {
    // The shift follows isDown, not the state, so a checked button that is not held keeps its
    // caption centred.
    DrawText(painter, isDown() ? rect.translated(1, 1) : rect, 1);
}

void CButtonControl::keyPressEvent(QKeyEvent* event) {
    if (Platform::IsDialogEnterKey(*event))
        click();
    else
        CControlWindow::keyPressEvent(event);
}

} // namespace Controls
