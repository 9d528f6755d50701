/*
 * Works out where a slider's thumb, channel and groove lie and answers the slider's style queries
 * from that one result. PartsOf calculates along and across the axis and turns to real coordinates
 * at the end, so both orientations share the formulas. Queries about other controls and metrics go
 * to the proxied style.
 */
#include "skin/graphic/GraphicSliderStyle.h"

#include <QStyleOptionSlider>
#include <algorithm>

namespace {

// A rectangle given along and across the axis, as the slider lies.
QRect Oriented(bool vertical, int along, int across, int length, int thickness) {
    return vertical ? QRect(across, along, thickness, length)
                    : QRect(along, across, length, thickness);
}

} // namespace

void CGraphicSliderStyle::SetSizes(QSize thumb, QSize channel) {
    m_thumb = thumb;
    m_channel = channel;
}

QSize CGraphicSliderStyle::ThumbSize(const QStyleOptionSlider& option) const {
    const bool vertical = option.orientation == Qt::Vertical;
    // The qualified calls go past this class's own pixelMetric, which calls ThumbSize and would
    // recurse without end.
    if (m_thumb.isEmpty())
        return {QProxyStyle::pixelMetric(PM_SliderLength, &option),
                QProxyStyle::pixelMetric(PM_SliderThickness, &option)};
    // Width now means along the axis: a vertical slider's thumb image 20 wide and 12 high becomes
    // 12 by 20.
    return vertical ? m_thumb.transposed() : m_thumb;
}

CGraphicSliderStyle::Parts CGraphicSliderStyle::PartsOf(const QStyleOptionSlider& option) const {
    const bool vertical = option.orientation == Qt::Vertical;
    const int length = vertical ? option.rect.height() : option.rect.width();
    const int thickness = vertical ? option.rect.width() : option.rect.height();
    const QSize thumb = ThumbSize(option);
    const QSize channel = m_channel.isEmpty() ? QSize(std::max(0, length - thumb.width()), 0)
                                              : (vertical ? m_channel.transposed() : m_channel);

    // With length 200, channel 160 and thumb 20, the channel starts at 20 and the thumb travels
    // from 10 to 170. Position 50 of 0 to 100 puts it at 90, its centre at 100.
    const int channelStart = (length - channel.width()) / 2;
    // The thumb's centre runs from one end of the channel to the other, kept
    // inside the slider.
    const int first = std::max(0, channelStart - thumb.width() / 2);
    // The outer max keeps travel from going negative when the thumb is longer than the slider; the
    // thumb then stays at first.
    const int last = std::max(first, std::min(length - thumb.width(),
                                              channelStart + channel.width() - thumb.width() / 2));
    const int travel = last - first;
    const int at =
        first + sliderPositionFromValue(option.minimum, option.maximum, option.sliderPosition,
                                        travel, option.upsideDown);
    Parts parts;
    parts.channel = Oriented(vertical, channelStart, (thickness - channel.height()) / 2,
                             channel.width(), channel.height());
    parts.thumb =
        Oriented(vertical, at, (thickness - thumb.height()) / 2, thumb.width(), thumb.height());
    // QSlider takes the thumb's length off the groove when it maps pixels to values, so the groove
    // is one thumb longer than the travel.
    parts.groove = Oriented(vertical, first, 0, travel + thumb.width(), thickness);
    return parts;
}

QRect CGraphicSliderStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                          SubControl part, const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider)
        return QProxyStyle::subControlRect(control, option, part, widget);
    switch (part) {
    case SC_SliderHandle:
        return PartsOf(*slider).thumb;
    case SC_SliderGroove:
        return PartsOf(*slider).groove;
    default:
        // Other parts, such as tick marks, get an empty rectangle.
        return {};
    }
}

int CGraphicSliderStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                     const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (slider && (metric == PM_SliderLength || metric == PM_SliderThickness)) {
        const QSize thumb = ThumbSize(*slider);
        return metric == PM_SliderLength ? thumb.width() : thumb.height();
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
