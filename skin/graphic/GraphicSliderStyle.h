#pragma once

#include <QProxyStyle>
#include <QSize>

class QStyleOptionSlider;

// The geometry of a skinned slider, given to the slider as its style so that
// its own mouse and key handling work on the parts the skin draws: a thumb
// of the thumb image's size whose centre travels the length of the channel
// image, both centred across the slider and the channel also along it. The
// sizes are computed, never searched for, so any pair of images gives a
// layout. Without an image a part takes the native size (thumb) or the
// slider's length less a thumb (channel).
class CGraphicSliderStyle : public QProxyStyle {
public:
    struct Parts {
        QRect channel;
        QRect thumb;
        QRect groove; // where the thumb travels, as the slider maps pixels to values
    };

    // Empty sizes for missing images.
    void SetSizes(QSize thumb, QSize channel);
    Parts PartsOf(const QStyleOptionSlider& option) const;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    // Along and across the slider's axis.
    QSize ThumbSize(const QStyleOptionSlider& option) const;

    QSize m_thumb;
    QSize m_channel;
};
