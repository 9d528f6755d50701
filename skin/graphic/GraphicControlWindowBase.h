#pragma once

#include "skin/graphic/GraphicControl.h"

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>

class QPainter;

namespace Controls {
class CPainterContext;
}

// The flags of SetWindowPos that keep a window's place or size.
inline constexpr unsigned SWP_NOSIZE = 0x0001;
inline constexpr unsigned SWP_NOMOVE = 0x0002;

// What a control's look depends on; one rule of a kind's state-image order
// picks its image when the state has the flag and the image holds a bitmap.
enum GraphicControlState : unsigned {
    GraphicDisabled = 1,
    GraphicHovering = 2,
    GraphicFocused = 4,
    GraphicPressed = 8,
    GraphicReadOnly = 16,
};
struct StateImageRule {
    unsigned state;
    ControlImage image;
};

// The window part of every graphic control: it attaches to an existing item
// widget of its owner window and takes over its look and hover (an event
// filter on the item) while the widget keeps its own behaviour. It never
// creates or destroys the item; the item's parent is the owner window, in
// whose client coordinates the description's box lies.
//
// Layout with offsets: the item is inset from the box by hoffset and voffset
// on each side, and every paint composes one surface of the whole box whose
// origin is the box's corner (the owner's background from the box's corner,
// the state image and the text at the origin), drawn at (-hoffset, -voffset)
// of the item; the item's mask is the image's region moved the same way. So
// each layer lies on the owner's picture where the skin put it.
class CGraphicControlWindowBase : public QObject, public CGraphicControl {
public:
    CGraphicControlWindowBase() = default;
    ~CGraphicControlWindowBase() override;

    // Null before SubclassWindow and once the item is gone.
    QWidget* Widget() const { return m_window; }
    // The item exists and is not hidden (its parent may be).
    bool IsShown() const { return m_window && !m_window->isHidden(); }

    // Stores the text (empty for null), puts it in the item and repaints.
    void SetWindowText(const char* text);
    using CGraphicControl::SetText;
    // Every change of the description's text reaches the item.
    void SetText(const char* text) override;
    // Returns whether the item was visible. Hiding a control with offsets
    // repaints the parent around the box.
    bool ShowWindow(bool show);
    // Places the item (SWP_NOMOVE, SWP_NOSIZE keep parts of it) and the box
    // with it; false when there is no item.
    bool SetWindowPos(const QRect& rect, unsigned flags = 0);
    // Image alpha 255 or 127, the item enabled or not; repainted at once when
    // it was disabled. Returns whether it was disabled.
    bool EnableControl(bool enable);

    bool IsHovering() const { return m_hovering; }
    bool GetTrackHover() const { return m_trackHover; }
    void SetTrackHover(bool on);
    bool GetHandCursor() const { return m_handCursor; }
    void SetHandCursor(bool on) { m_handCursor = on; }

    // Where the pointer makes the control hot, in the item's coordinates.
    virtual bool HoverHitTest(int x, int y) const;

protected:
    // A copy takes the description and the settings (hover tracking, hand
    // cursor) and is attached to no window, so no item or event filter ever
    // has two controls. Assigning keeps the target's own window;
    // SubclassWindow applies the new description to it.
    CGraphicControlWindowBase(const CGraphicControlWindowBase& other);
    CGraphicControlWindowBase& operator=(const CGraphicControlWindowBase& other);

    // Font, place and size, region and text of the description.
    virtual void ApplySkin();
    virtual const CGraphicImage& GetStateImage() const;
    // The text layer, in the box's coordinates.
    virtual void DrawText(QPainter& painter);
    // The owner's piece under the box, where the image lets it show.
    virtual void PaintBackground(Controls::CPainterContext& dc);
    // Background, state image and text composed in one surface, then drawn
    // on the item's painter.
    virtual void Paint(QPainter& painter);
    // Installs the filter; false when the item is missing.
    bool Attach(QWidget* item);
    virtual void OnAttached() {}
    // The item's text as its own kind holds it.
    virtual void SetNativeText(const QString& text) = 0;
    // The item's paint event: true when the control painted it all.
    virtual bool OnPaintEvent();

    virtual unsigned CurrentState() const;
    virtual std::span<const StateImageRule> StateOrder() const;

    // The surface of the box: layers draws into it, then it goes onto the
    // item at (-hoffset, -voffset).
    void Compose(QPainter& target, const std::function<void(Controls::CPainterContext&)>& layers);
    // Repainted at once when visible.
    void Redraw();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    const CGraphicImage& ChooseImage(std::span<const StateImageRule> order, unsigned state) const;
    void OnMouseMove(const QPoint& position);
    void OnMouseLeave();
    void ShowHandCursor(bool show);

    QPointer<QWidget> m_window;
    bool m_hovering = false;
    bool m_trackHover = true;
    bool m_handCursor = true;
    bool m_shaped = false;               // the image's region went to the item
    std::optional<QCursor> m_itemCursor; // the item's own cursor under the hand
    bool m_showsHand = false;
};
