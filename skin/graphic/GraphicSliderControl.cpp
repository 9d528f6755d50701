/*
 * Paints a slider from skin images while the widget keeps its own input handling. ApplySkin hands
 * the image sizes to a style object and installs it on the widget. Painting and hover testing take
 * their rectangles from that same style, so the thumb that is drawn is also the one the mouse
 * grabs.
 */
#include "skin/graphic/GraphicSliderControl.h"

#include "skin/PainterContext.h"
#include "skin/graphic/ScrollNotification.h"

#include <QStyleOptionSlider>

namespace {

QSize SizeOf(const CGraphicImage& image) {
    return image.IsLoaded() ? QSize(image.GetWidth(), image.GetHeight()) : QSize();
}

} // namespace

CGraphicSliderControl::CGraphicSliderControl() = default;

CGraphicSliderControl::~CGraphicSliderControl() {
    // A widget does not own the style set on it, and m_style dies with this control, so an item
    // that lives on must let go of it first.
    if (Window())
        Window()->setStyle(nullptr);
}

void CGraphicSliderControl::OnAttached() {
    ForwardScrollActions(*Window());
}

void CGraphicSliderControl::ApplySkin() {
    SetTransparent(true);
    TakeRegion();
    QSlider& slider = *Window();
    slider.setOrientation(IsVertical() ? Qt::Vertical : Qt::Horizontal);
    // The lowest value at the top, as the system's vertical track bar has it.
    slider.setInvertedAppearance(IsVertical());
    // The keys follow the turned axis: Up lowers the value and so moves the thumb up.
    slider.setInvertedControls(IsVertical());
    slider.setTickPosition(QSlider::NoTicks);
    slider.setFocusPolicy(Qt::ClickFocus);
    // The box must be fitted before the base call below, which places the item by it.
    if (!IsLoaded() && Image(ControlImage::Selected).IsLoaded())
        FitBoxToChannel();
    m_style->SetSizes(SizeOf(Image(ControlImage::Focused)), SizeOf(Image(ControlImage::Selected)));
    slider.setStyle(m_style.get());
    CGraphicControlWindow::ApplySkin();
}

// The skin's position is the channel's corner, and the box grows around it. Lying horizontal at
// (50, 30) with an item 200 wide, a 160x6 channel and a thumb 20 high, the box becomes 200x28 at
// (30, 19); centring the channel in it leads back to (50, 30).
void CGraphicSliderControl::FitBoxToChannel() {
    const bool vertical = IsVertical();
    const QSize channel = SizeOf(Image(ControlImage::Selected));
    const CGraphicImage& thumb = Image(ControlImage::Focused);
    int& start = vertical ? m_y : m_x;
    int& length = vertical ? m_cy : m_cx;
    int& side = vertical ? m_x : m_y;
    int& thickness = vertical ? m_cx : m_cy;
    length = vertical ? Window()->height() : Window()->width();
    start -= (length - (vertical ? channel.height() : channel.width())) / 2;
    thickness = (vertical ? thumb.GetWidth() : thumb.GetHeight()) + 8;
    side -= (thickness - (vertical ? channel.width() : channel.height())) / 2;
}

QStyleOptionSlider CGraphicSliderControl::Option() const {
    const QSlider& slider = *Window();
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    // Must agree with the option QSlider builds for itself, or the drawn thumb and the dragged one
    // part ways. ApplySkin inverts a vertical slider, which gives false here and puts the minimum
    // at the top.
    option.upsideDown =
        slider.orientation() == Qt::Horizontal
            ? slider.invertedAppearance() != (slider.layoutDirection() == Qt::RightToLeft)
            : !slider.invertedAppearance();
    return option;
}

CGraphicSliderStyle::Parts CGraphicSliderControl::Parts() const {
    // Without an item the rectangles are empty, so no point hits the thumb.
    return Window() ? m_style->PartsOf(Option()) : CGraphicSliderStyle::Parts();
}

QRect CGraphicSliderControl::ThumbRect() const {
    return Parts().thumb;
}

QRect CGraphicSliderControl::ChannelRect() const {
    return Parts().channel;
}

bool CGraphicSliderControl::HoverHitTest(int x, int y) const {
    return ThumbRect().contains(x, y);
}

void CGraphicSliderControl::PaintSliderBackground(Controls::CPainterContext& dc) {
    PaintBackground(dc);
    const CGraphicImage& background = Image(ControlImage::Normal);
    if (IsVertical())
        background.DrawAt((m_cx - background.GetWidth()) / 2, 0, dc);
    else
        background.DrawAt(0, (m_cy - background.GetHeight()) / 2, dc);
}

void CGraphicSliderControl::Paint(QPainter& painter) {
    const CGraphicSliderStyle::Parts parts = Parts();
    // The parts are in item coordinates, the surface starts at the box's corner. With an hoffset
    // of 4, a thumb at x 10 is drawn at 14, and Compose moves it back to 10.
    const QPoint toBox(GetHOffset(), GetVOffset());
    Compose(painter, [&](Controls::CPainterContext& dc) {
        PaintSliderBackground(dc);
        const QPoint channel = parts.channel.topLeft() + toBox;
        Image(ControlImage::Selected).DrawAt(channel.x(), channel.y(), dc);
        const CGraphicImage& hot = Image(ControlImage::Hot);
        const CGraphicImage& thumb =
            IsHovering() && hot.IsLoaded() ? hot : Image(ControlImage::Focused);
        const QPoint at = parts.thumb.topLeft() + toBox;
        thumb.DrawAt(at.x(), at.y(), dc);
    });
}
