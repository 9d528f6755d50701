#pragma once

#include "skin/graphic/GraphicControlWindow.h"
#include "skin/graphic/GraphicSliderStyle.h"

#include <QSlider>
#include <memory>

class QStyleOptionSlider;

// The skinned slider of the bet amount: a QSlider drawn from the skin's
// images (normal: the slider's background, focused: the thumb, hot: the
// thumb under the mouse, selected: the channel). Tag 0 lies horizontal,
// any other vertical. Position, range, keys and dragging are the slider's
// own; each move is told to the window as WM_HSCROLL or WM_VSCROLL.
class CGraphicSliderControl : public CGraphicControlWindow<QSlider> {
public:
    CGraphicSliderControl();
    ~CGraphicSliderControl() override;

    bool IsVertical() const { return GetTag() != 0; }
    // Over the thumb only.
    bool HoverHitTest(int x, int y) const override;

    // In the slider's own coordinates.
    QRect ThumbRect() const;
    QRect ChannelRect() const;

protected:
    void ApplySkin() override;
    void Paint(QPainter& painter) override;
    void OnAttached() override;

private:
    // A slider without a background image is as long as its item and as
    // thick as its thumb and 8 pixels, centred on a channel at the skin's
    // place.
    void FitBoxToChannel();
    // The owner's piece and the background image, once per paint.
    void PaintSliderBackground(Controls::CPainterContext& dc);
    CGraphicSliderStyle::Parts Parts() const;
    QStyleOptionSlider Option() const;

    std::unique_ptr<CGraphicSliderStyle> m_style = std::make_unique<CGraphicSliderStyle>();
};
