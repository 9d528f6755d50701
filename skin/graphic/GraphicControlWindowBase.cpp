/*
 * Puts a skinned look over a Qt widget by filtering its events. Attach installs the filter,
 * ApplySkin pushes font, place, mask and text to the widget, and each paint event is then answered
 * by composing background, state image and text off screen. Enter, move and leave events keep the
 * hover flag, which feeds CurrentState and the hand cursor. The control's box and the widget's
 * geometry differ by the offsets, so methods that cross between them convert. ApplySkin needs an
 * attached widget.
 */
#include "skin/graphic/GraphicControlWindowBase.h"

#include "platform/ui/Cursors.h"
#include "skin/PainterContext.h"
#include "skin/graphic/GraphicControlOwner.h"

#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Disabled, then hot, then focused; the normal image otherwise.
constexpr StateImageRule BaseStateOrder[] = {
    {GraphicDisabled, ControlImage::Disabled},
    {GraphicHovering, ControlImage::Hot},
    {GraphicFocused, ControlImage::Focused},
};

} // namespace

// Copies the description and the two hover settings only. A QObject cannot be copied, so that base
// is built anew, and the attachment stays with the original.
CGraphicControlWindowBase::CGraphicControlWindowBase(const CGraphicControlWindowBase& other)
    : QObject(), CGraphicControl(other), m_trackHover(other.m_trackHover),
      m_handCursor(other.m_handCursor) {}

CGraphicControlWindowBase&
CGraphicControlWindowBase::operator=(const CGraphicControlWindowBase& other) {
    if (&other == this)
        return *this;
    // An attached widget stays attached but does not get the new description until ApplySkin runs
    // again.
    CGraphicControl::operator=(other);
    m_trackHover = other.m_trackHover;
    m_handCursor = other.m_handCursor;
    return *this;
}

CGraphicControlWindowBase::~CGraphicControlWindowBase() {
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    // Puts the item's own cursor back, as the item can outlive this object.
    ShowHandCursor(false);
}

bool CGraphicControlWindowBase::Attach(QWidget* item) {
    if (!item)
        return false;
    m_window = item;
    item->installEventFilter(this);
    // Without tracking Qt sends moves only while a button is held, and HoverHitTest could not
    // follow the pointer.
    item->setMouseTracking(m_trackHover);
    OnAttached();
    return true;
}

void CGraphicControlWindowBase::SetTrackHover(bool on) {
    m_trackHover = on;
    if (m_window)
        m_window->setMouseTracking(on);
}

void CGraphicControlWindowBase::ApplySkin() {
    QWidget& item = *m_window;
    if (const QFont* font = GetFont().GetHandle())
        item.setFont(*font);
    if (m_cx < 1)
        m_cx = item.width();
    if (m_cy < 1)
        m_cy = item.height();
    const int h = GetHOffset();
    const int v = GetVOffset();
    // The item is inset by the offsets on each side: a box at x 10, 100 wide, with an offset of 3
    // gives an item at 13, 94 wide.
    item.setGeometry(m_x + h, m_y + v, m_cx - 2 * h, m_cy - 2 * v);
    if (std::optional<QRegion> region = TakeRegion()) {
        // The region is in box coordinates, while a mask counts from the item's corner.
        item.setMask(region->translated(-h, -v));
        m_shaped = true;
    }
    const std::string text = GetText();
    SetWindowText(text.empty() ? nullptr : text.c_str());
}

void CGraphicControlWindowBase::SetWindowText(const char* text) {
    // The qualified call only stores the text. This class's own SetText leads back to
    // SetWindowText and would recurse.
    CGraphicText::SetText(text);
    if (!m_window)
        return;
    SetNativeText(QString::fromStdString(GetText()));
    Redraw();
}

void CGraphicControlWindowBase::SetText(const char* text) {
    SetWindowText(text);
}

bool CGraphicControlWindowBase::ShowWindow(bool show) {
    if (!m_window)
        return false;
    const bool wasVisible = m_window->isVisible();
    m_window->setVisible(show);
    const int h = GetHOffset();
    const int v = GetVOffset();
    // Reaches past the item to cover the whole box: x 10, width 100 and offset 3 repaint the
    // parent from 7 to 116.
    if (!show && (h || v) && m_window->parentWidget())
        m_window->parentWidget()->update(QRect(m_x - h, m_y - v, m_cx + 3 * h, m_cy + 3 * v));
    return wasVisible;
}

// The rectangle is the item's, not the box's. The fields are worked back from it as the reverse of
// ApplySkin: an item at 13, 94 wide, with an offset of 3 gives a box at 10, 100 wide.
bool CGraphicControlWindowBase::SetWindowPos(const QRect& rect, unsigned flags) {
    if (!m_window)
        return false;
    QRect target = m_window->geometry();
    if (!(flags & SWP_NOMOVE))
        target.moveTopLeft(rect.topLeft());
    if (!(flags & SWP_NOSIZE))
        target.setSize(rect.size());
    m_window->setGeometry(target);
    // Read back because Qt may hold the size to the widget's minimum or maximum.
    const QRect actual = m_window->geometry();
    const int h = GetHOffset();
    const int v = GetVOffset();
    bool changed = false;
    const auto follow = [&changed](int& field, int value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    if (!(flags & SWP_NOMOVE)) {
        follow(m_x, actual.x() - h);
        follow(m_y, actual.y() - v);
    }
    if (!(flags & SWP_NOSIZE)) {
        follow(m_cx, actual.width() + 2 * h);
        follow(m_cy, actual.height() + 2 * v);
    }
    if (changed)
        Redraw();
    return true;
}

// The result tells whether the item was disabled before, not whether the call worked. The alpha is
// set even with no item attached.
bool CGraphicControlWindowBase::EnableControl(bool enable) {
    SetAlpha(enable ? 255 : 127);
    if (!m_window)
        return false;
    const bool wasDisabled = !m_window->isEnabled();
    m_window->setEnabled(enable);
    if (wasDisabled)
        Redraw();
    return wasDisabled;
}

bool CGraphicControlWindowBase::HoverHitTest(int, int) const {
    return true;
}

unsigned CGraphicControlWindowBase::CurrentState() const {
    unsigned state = 0;
    if (!m_window)
        return state;
    if (!m_window->isEnabled())
        state |= GraphicDisabled;
    if (m_hovering)
        state |= GraphicHovering;
    if (m_window->hasFocus())
        state |= GraphicFocused;
    return state;
}

std::span<const StateImageRule> CGraphicControlWindowBase::StateOrder() const {
    return BaseStateOrder;
}

const CGraphicImage& CGraphicControlWindowBase::ChooseImage(std::span<const StateImageRule> order,
                                                            unsigned state) const {
    // The first rule whose state is set and whose image is loaded wins. A disabled, hovered
    // control without a disabled image shows its hot one.
    for (const StateImageRule& rule : order)
        if ((state & rule.state) && Image(rule.image).IsLoaded())
            return Image(rule.image);
    return Image(ControlImage::Normal);
}

const CGraphicImage& CGraphicControlWindowBase::GetStateImage() const {
    return ChooseImage(StateOrder(), CurrentState());
}

void CGraphicControlWindowBase::DrawText(QPainter& painter) {
    DrawTextAt(0, 0, painter);
}

void CGraphicControlWindowBase::PaintBackground(Controls::CPainterContext& dc) {
    CGraphicControlOwner* owner = GetOwner();
    // The owner's picture is needed only where the control's own look may leave part of the box
    // uncovered.
    if (!owner || !(IsTransparent() || m_shaped))
        return;
    owner->PaintBackground({m_x, m_y}, {0, 0}, m_cx, m_cy, dc);
}

void CGraphicControlWindowBase::Paint(QPainter& painter) {
    Compose(painter, [this](Controls::CPainterContext& dc) {
        PaintBackground(dc);
        GetStateImage().DrawAt(0, 0, dc);
        DrawText(dc.Painter());
    });
}

void CGraphicControlWindowBase::Compose(
    QPainter& target, const std::function<void(Controls::CPainterContext&)>& layers) {
    if (m_cx <= 0 || m_cy <= 0)
        return;
    const qreal ratio = target.device() ? target.device()->devicePixelRatioF() : 1.0;
    // The surface holds the whole box in device pixels, so a 100 x 20 box at ratio 1.5 gets 150 x
    // 30; the layers still draw in box units.
    QImage surface(QSize(m_cx, m_cy) * ratio, QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::transparent);
    {
        // The inner block ends this painter before the surface is drawn to the target.
        QPainter painter(&surface);
        if (m_window)
            painter.setFont(m_window->font());
        Controls::CPainterContext dc(painter);
        layers(dc);
    }
    // The item begins at the offsets within the box, so the picture is moved back by them and the
    // margin falls outside.
    target.drawImage(QPoint(-GetHOffset(), -GetVOffset()), surface);
}

void CGraphicControlWindowBase::Redraw() {
    // repaint draws at once, unlike update, which queues the paint.
    if (m_window && m_window->isVisible())
        m_window->repaint();
}

bool CGraphicControlWindowBase::OnPaintEvent() {
    QPainter painter(m_window);
    Paint(painter);
    return true;
}

bool CGraphicControlWindowBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // True stops the event here, so the widget's own painting does not run over the skin. The
        // mouse cases fall through to false and still reach the widget.
        return OnPaintEvent();
    case QEvent::Enter:
        OnMouseMove(static_cast<QEnterEvent*>(event)->position().toPoint());
        break;
    case QEvent::MouseMove:
        OnMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::Leave:
        OnMouseLeave();
        break;
    default:
        break;
    }
    return false;
}

void CGraphicControlWindowBase::OnMouseMove(const QPoint& position) {
    if (!m_trackHover)
        return;
    const bool inside = HoverHitTest(position.x(), position.y());
    // Repaints only when the pointer crosses the edge of the hit area, not on each move.
    if (inside == m_hovering)
        return;
    m_hovering = inside;
    ShowHandCursor(inside && m_handCursor);
    m_window->update();
}

void CGraphicControlWindowBase::OnMouseLeave() {
    if (!m_trackHover || !m_hovering)
        return;
    m_hovering = false;
    ShowHandCursor(false);
    m_window->update();
}

// The item's own cursor (an edit's I-beam, say) comes back when the hand goes.
void CGraphicControlWindowBase::ShowHandCursor(bool show) {
    // A repeated request must stop here: a second show would save the hand as the item's own
    // cursor.
    if (show == m_showsHand)
        return;
    m_showsHand = show;
    if (show) {
        m_itemCursor.reset();
        // cursor() also returns one inherited from the parent, so it is saved only when the item
        // set its own. Otherwise unsetCursor brings the inheritance back.
        if (m_window->testAttribute(Qt::WA_SetCursor))
            m_itemCursor = m_window->cursor();
        m_window->setCursor(Platform::LoadSystemCursor(Platform::SystemCursor::Hand));
    } else if (m_itemCursor) {
        m_window->setCursor(*m_itemCursor);
    } else {
        m_window->unsetCursor();
    }
}
