#pragma once

#include "clients/common/dialogs/ChipImageRef.h"
#include "clients/common/dialogs/Chips.h"

#include <vector>

struct CChipSkin;
class QPainter;

// The picture of one amount on the table: chip stacks in one or two
// staggered rows with the amount written under them. Built once, immutable;
// the picture is shared with the sprites that move it.
class CChipStackImage {
public:
    // An amount below 1 gives no picture.
    CChipStackImage(int amount, int moneyLetter, int preferred, const CChipSkin& skin);

    // (x, y) is the left end of the bottom of the chips.
    void Draw(int x, int y, QPainter& painter) const;
    bool IsEmpty() const { return !m_image; }
    const CChipImageRef& ImageRef() const { return m_image; }
    int Width() const { return m_image ? m_image.Image()->GetWidth() : 0; }
    int Height() const { return m_image ? m_image.Image()->GetHeight() : 0; }
    // From the bottom of the chips up to the top of the picture.
    int BaseOffset() const { return m_baseOffset; }
    int Amount() const { return m_amount; }
    const std::vector<chips::Stack>& Stacks() const { return m_stacks; }

private:
    void Render(const CChipSkin& skin);
    void RenderStack(Controls::CImage& image, const chips::Stack& stack, int x, int y,
                     const CChipSkin& skin) const;
    void RenderAmount(Controls::CImage& image, const CChipSkin& skin) const;

    std::vector<chips::Stack> m_stacks;
    CChipImageRef m_image;
    int m_textHeight = 0;
    int m_amount;
    int m_moneyLetter;
    int m_preferred;
    int m_baseOffset = 0;
};

// Left edge of a picture of that width aligned at x: 0 centre, 1 left,
// 2 right.
int AlignedLeft(int x, int width, int align);
