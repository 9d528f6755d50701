/*
 * Renders an amount of money once into an off-screen picture, which Draw then only blits. The
 * constructor splits the amount into stacks and measures the text, and Render sizes the picture
 * from both, paints the chips and then the amount. With three or more stacks, those at odd indexes
 * form a raised back row, so the size helpers and the drawing loops must agree on that layout.
 */
#include "clients/common/dialogs/ChipStackImage.h"

#include "protocol/Money.h"
#include "skin/PainterContext.h"
#include "skin/table/ChipSkin.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

// Red sits in the lowest byte, so 0xFF8000 gives red 0, green 128, blue 255.
QColor ColorOf(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The amount is drawn without anti-aliasing: every pixel of the text then
// has exactly the amount colour, and the alpha repair below leaves no fringe.
QFont AmountFont(const CChipSkin& skin) {
    QFont font = skin.font.font.value_or(QFont());
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

int StackHeight(const chips::Stack& stack, int v, int fh) {
    return (static_cast<int>(stack.size()) - 1) * v + fh;
}

// In two rows the back stacks sit half a step to the right. With fw 20 and h 2, three stacks need
// 40 + 4 - 2 = 42 pixels, and a fourth, starting at 33, makes it 53.
int ImageWidth(int n, int fw, int h, int shadowWidth) {
    const int chipsWidth =
        n > 2 ? ((n + 1) * fw) / 2 + ((n + 1) * h) / 2 - h : (n - 1) * h + n * fw;
    return chipsWidth + std::max(0, shadowWidth - fw);
}

int ChipsHeight(const std::vector<chips::Stack>& stacks, int v, int fh, int colLift) {
    int height = 0;
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        // Only back-row stacks are lifted, so a short one can still set the height.
        const int lift = stacks.size() > 2 && i % 2 == 1 ? colLift : 0;
        height = std::max(height, StackHeight(stacks[i], v, fh) + lift);
    }
    return height;
}

} // namespace

int AlignedLeft(int x, int width, int align) {
    switch (align) {
    case 0:
        return x - width / 2;
    case 2:
        return x - width;
    default:
        return x;
    }
}

CChipStackImage::CChipStackImage(int amount, int moneyLetter, int preferred, const CChipSkin& skin)
    : m_amount(amount), m_moneyLetter(moneyLetter), m_preferred(preferred) {
    if (amount < 1)
        return;
    m_stacks = chips::BuildChipStacks(amount, preferred);
    // Measured with the same font RenderAmount draws with, and needed before Render, which
    // reserves this height under the chips.
    m_textHeight = QFontMetrics(AmountFont(skin)).height();
    Render(skin);
}

void CChipStackImage::Render(const CChipSkin& skin) {
    const int fw = skin.chips.GetFrameWidth();
    const int fh = skin.chips.GetFrameHeight();
    const int n = static_cast<int>(m_stacks.size());
    const int width = ImageWidth(n, fw, skin.chipHSpacing, skin.shadow.GetWidth());
    const int height = ChipsHeight(m_stacks, skin.chipVSpacing, fh, skin.colVSpacing) +
                       skin.sumVSpacing + m_textHeight;
    auto image = std::make_unique<Controls::CImage>(true);
    image->Create(width, height); // cleared to transparent
    m_baseOffset = height - skin.sumVSpacing - m_textHeight;

    // Half of the width a wider shadow adds goes to the left of the chips.
    const int x0 = std::max(0, (skin.shadow.GetWidth() - fw) / 2);
    const int baseY = m_baseOffset - fh;
    const int step = fw + skin.chipHSpacing;
    const bool twoRows = n > 2;
    // The back row is painted first so that the front stacks cover it.
    if (twoRows)
        for (int i = 1, x = x0 + step / 2; i < n; i += 2, x += step)
            RenderStack(*image, m_stacks[static_cast<std::size_t>(i)], x, baseY - skin.colVSpacing,
                        skin);
    for (int i = 0, x = x0; i < n; i += twoRows ? 2 : 1, x += step)
        RenderStack(*image, m_stacks[static_cast<std::size_t>(i)], x, baseY, skin);
    RenderAmount(*image, skin);
    m_image = CChipImageRef(std::move(image));
}

void CChipStackImage::RenderStack(Controls::CImage& image, const chips::Stack& stack, int x, int y,
                                  const CChipSkin& skin) const {
    for (const int value : stack) {
        if (const auto* frame = skin.chips.GetFrame(chips::ChipIndex(value), 0))
            image.BlendImage(x, y, *frame);
        // The next chip goes higher even when a frame is absent, so the stack keeps its height.
        y -= skin.chipVSpacing;
    }
}

void CChipStackImage::RenderAmount(Controls::CImage& image, const CChipSkin& skin) const {
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    {
        // The QImage wraps the picture's own pixels without copying, and the inner block ends the
        // painter before the loop below reads them.
        QImage target(image.GetBits(), width, height, image.GetStride(),
                      QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        painter.setFont(AmountFont(skin));
        painter.setPen(ColorOf(skin.font.color));
        painter.drawText(QRect(0, height - m_textHeight, width, m_textHeight),
                         Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(FormatMoney(m_amount, m_moneyLetter)));
    }
    // Where the text has the exact amount colour it is made fully opaque. A
    // transparent pixel carries no colour, so a black amount colour does not
    // blacken the whole band.
    const QColor color = ColorOf(skin.font.color);
    for (int y = std::max(0, height - (m_textHeight - 1)); y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.PixelAt(x, y);
            // Bytes run blue, green, red, alpha.
            if (pixel[3] != 0 && pixel[0] == color.blue() && pixel[1] == color.green() &&
                pixel[2] == color.red())
                pixel[3] = 255;
        }
}

void CChipStackImage::Draw(int x, int y, QPainter& painter) const {
    if (!m_image)
        return;
    Controls::CPainterContext dc(painter);
    // Shifting up by m_baseOffset puts the bottom of the chips at y, with the amount below it.
    m_image.Image()->Draw(x, y - m_baseOffset, dc, 255);
}
