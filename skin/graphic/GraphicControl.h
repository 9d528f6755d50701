#pragma once

#include "skin/GraphicImageText.h"

#include <QColor>
#include <QRect>
#include <array>
#include <string>

class CGraphicControlOwner;

// The looks of a control besides its normal image, in the skin's order.
enum class ControlImage { Normal, Disabled, Hot, Focused, Selected };

// The description of a skinned control, filled by the skin reader from one
// control element: the box, text and normal image of its base, then its
// owner, offsets, tag, three more texts and colours and four state images.
// Both alignments start centred.
class CGraphicControl : public CGraphicImageText {
public:
    CGraphicControl();
    ~CGraphicControl() override = default;
    // Every field, the four state images included; a copy owns its pixels
    // and regions.
    CGraphicControl(const CGraphicControl&) = default;
    CGraphicControl& operator=(const CGraphicControl&) = default;

    // The box in the owner's client coordinates (the image has a width and
    // height of its own).
    QRect GetBox() const { return {m_x, m_y, m_cx, m_cy}; }

    CGraphicControlOwner* GetOwner() const { return m_owner; }
    void SetOwner(CGraphicControlOwner* owner) { m_owner = owner; }

    int GetHOffset() const { return m_hoffset; }
    int GetVOffset() const { return m_voffset; }
    void SetOffsets(int hoffset, int voffset) {
        m_hoffset = hoffset;
        m_voffset = voffset;
    }

    // Its meaning is the kind's: an opaque edit (1), a vertical slider (not
    // 0); -1 marks a control whose skin entry could not be read.
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    std::string& Text2() { return m_text2; }
    std::string& Text3() { return m_text3; }
    std::string& Text4() { return m_text4; }
    QColor GetTextColor2() const { return m_textColor2; }
    QColor GetTextColor3() const { return m_textColor3; }
    void SetTextColor2(QColor color) { m_textColor2 = color; }
    void SetTextColor3(QColor color) { m_textColor3 = color; }

    // Normal is the description's own image.
    CGraphicImage& Image(ControlImage which);
    const CGraphicImage& Image(ControlImage which) const;

private:
    CGraphicControlOwner* m_owner = nullptr;
    int m_hoffset = 0;
    int m_voffset = 0;
    int m_tag = 0;
    std::string m_text2;
    std::string m_text3;
    std::string m_text4;
    QColor m_textColor2;
    QColor m_textColor3;
    std::array<CGraphicImage, 4> m_stateImages; // disabled, hot, focused, selected
};
