#include "clients/common/dialogs/ChipStackImage.h"
#include "clients/common/dialogs/tests/TableFixture.h"
#include "skin/table/ChipSkin.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>
#include <numeric>

using chips::Stack;

namespace {

int Sum(const std::vector<Stack>& stacks) {
    int sum = 0;
    for (const auto& stack : stacks)
        sum = std::accumulate(stack.begin(), stack.end(), sum);
    return sum;
}

// Compositing onto the cleared picture moves colours by a / 256, so an
// opaque chip may come out a unit darker.
bool IsChip(QRgb pixel, int index) {
    const QColor chip = FixtureColor::Chip(index);
    return qAlpha(pixel) == 255 && std::abs(qRed(pixel) - chip.red()) <= 1 &&
           std::abs(qGreen(pixel) - chip.green()) <= 1 && std::abs(qBlue(pixel) - chip.blue()) <= 1;
}

} // namespace

TEST(ChipStacks, ChoosesAndJoinsStacks) {
    const Stack tens(9, 10000000);
    const struct {
        int amount, preferred;
        std::vector<Stack> stacks;
    } cases[] = {
        // Three piles of the preferred value, made of two 100-cent chips.
        {600, 200, {{100, 100}, {100, 100}, {100, 100}}},
        // Nine piles would be too many: the greedy split.
        {1800, 200, {{500, 500, 500}, {100, 100, 100}}},
        // The 50 (first of the smallest) joins the 25, its smaller neighbour.
        {385, 200, {{100, 100, 100}, {25, 50}, {5, 5}}},
        {0, 200, {}},
        {-5, 200, {}},
        // A preferred value of two kinds of chip takes no shortcut.
        {300, 150, {{100, 100, 100}}},
        {150, 0, {{100}, {50}}},
        // Four equal smallest stacks: the first joins its right neighbour.
        {113000000, 200, {{10000000, 100000000}, {2500000}, {500000}}},
        // Both neighbours equal: the smallest joins the left one.
        {34200000,
         0,
         {{2500000, 10000000, 10000000, 10000000}, {500000, 500000, 500000}, {100000, 100000}}},
        // Joins would exceed eight chips: four stacks stay.
        {360000000, 90000000, {tens, tens, tens, tens}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chips::BuildChipStacks(c.amount, c.preferred), c.stacks) << c.amount;
}

TEST(ChipStacks, ALargeAmountKeepsItsValueAndStopsJoining) {
    for (const int amount : {2147483647, 987654321, 99999}) {
        const auto stacks = chips::BuildChipStacks(amount, 200);
        EXPECT_EQ(Sum(stacks), amount);
        if (stacks.size() < 4)
            continue;
        // Every stack and its smaller neighbour would make more than eight.
        for (std::size_t s = 0; s < stacks.size(); ++s) {
            std::size_t smallestNeighbour = s == 0 ? 1 : s - 1;
            if (s + 1 < stacks.size() && stacks[s + 1].size() < stacks[smallestNeighbour].size())
                smallestNeighbour = s + 1;
            if (stacks[s].size() <= stacks[smallestNeighbour].size()) {
                EXPECT_GT(stacks[s].size() + stacks[smallestNeighbour].size(), 8u) << amount;
            }
        }
    }
}

TEST(ChipStacks, JoiningNeedsALowerSource) {
    std::vector<Stack> stacks{{1}, {5}};
    EXPECT_THROW(chips::joinFromTo(stacks, 1, 0), std::logic_error);
    EXPECT_THROW(chips::joinFromTo(stacks, 1, 1), std::logic_error);
    chips::joinFromTo(stacks, 0, 1);
    EXPECT_EQ(stacks, (std::vector<Stack>{{5, 1}}));
}

class ChipImages : public ::testing::Test {
protected:
    ChipImages() : m_graphics(nullptr, 2) { m_skin.Fill(m_graphics); }
    const CChipSkin& Skin() { return m_graphics.GetChipSkin(); }
    int TextHeight() {
        QFont font = *Skin().font.font;
        return QFontMetrics(font).height();
    }
    static QRgb Pixel(const CChipStackImage& stack, int x, int y) {
        const std::uint8_t* p = stack.ImageRef().Image()->PixelAt(x, y);
        return qRgba(p[2], p[1], p[0], p[3]);
    }

    CFixtureSkin m_skin;
    CTableGraphics m_graphics;
};

TEST_F(ChipImages, SizesForOneToFourStacks) {
    const int text = TextHeight();
    const struct {
        int amount, preferred, stacks, width, height;
    } cases[] = {
        {100, 0, 1, 12, 8},
        {150, 0, 2, 2 + 2 * 12, 8},
        {600, 200, 3, (4 * 12) / 2 + (4 * 2) / 2 - 2, 3 + 8 + 4},
        {360000000, 90000000, 4, (5 * 12) / 2 + (5 * 2) / 2 - 2, 8 * 3 + 8 + 4},
    };
    for (const auto& c : cases) {
        const CChipStackImage stack(c.amount, -1, c.preferred, Skin());
        ASSERT_EQ(stack.Stacks().size(), static_cast<std::size_t>(c.stacks));
        EXPECT_EQ(stack.Width(), c.width) << c.amount;
        EXPECT_EQ(stack.Height(), c.height + 1 + text) << c.amount;
        EXPECT_EQ(stack.BaseOffset(), c.height) << c.amount;
    }
    // A shadow wider than a chip widens the picture and centres the chips.
    m_graphics.ChipSkin().shadow.Create(18, 4);
    const CChipStackImage wide(100, -1, 0, Skin());
    EXPECT_EQ(wide.Width(), 18);
    EXPECT_EQ(qAlpha(Pixel(wide, 2, 4)), 0);
    EXPECT_TRUE(IsChip(Pixel(wide, 3, 4), 4));
    EXPECT_TRUE(IsChip(Pixel(wide, 14, 4), 4));
    EXPECT_EQ(qAlpha(Pixel(wide, 15, 4)), 0);
}

TEST_F(ChipImages, RendersTheStripFramesInTwoRowsAndOpaqueText) {
    // Stacks {100 x 3}, {25, 50}, {5, 5}: the middle one in the back row.
    const CChipStackImage stack(385, -1, 200, Skin());
    const int baseY = stack.BaseOffset() - 8;
    EXPECT_TRUE(IsChip(Pixel(stack, 1, baseY + 7), 4));  // 100, front left
    EXPECT_TRUE(IsChip(Pixel(stack, 1, baseY - 6), 4));  // its third chip
    EXPECT_TRUE(IsChip(Pixel(stack, 24, baseY + 7), 1)); // 5, front right
    EXPECT_TRUE(IsChip(Pixel(stack, 16, baseY - 7), 3)); // 50 on the 25, back
    EXPECT_EQ(qAlpha(Pixel(stack, 1, 0)), 0);

    // The amount: only fully transparent pixels or the exact colour, opaque.
    int textPixels = 0;
    for (int y = stack.Height() - TextHeight(); y < stack.Height(); ++y)
        for (int x = 0; x < stack.Width(); ++x) {
            const QRgb pixel = Pixel(stack, x, y);
            if (qAlpha(pixel) == 0)
                continue;
            EXPECT_EQ(pixel, FixtureColor::Amount.rgba()) << x << "," << y;
            ++textPixels;
        }
    EXPECT_GT(textPixels, 10);
}

TEST_F(ChipImages, ABlackAmountLeavesTheBackgroundTransparent) {
    m_graphics.ChipSkin().font.color = 0;
    const CChipStackImage stack(385, -1, 200, Skin());
    EXPECT_EQ(qAlpha(Pixel(stack, 0, stack.Height() - 1)), 0);
    EXPECT_EQ(qAlpha(Pixel(stack, stack.Width() - 1, stack.Height() - 2)), 0);
}

TEST_F(ChipImages, NothingForNoAmountAndDrawnAboveItsBase) {
    const CChipStackImage none(0, -1, 200, Skin());
    EXPECT_TRUE(none.IsEmpty());
    QImage target(60, 60, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QPainter painter(&target);
    none.Draw(10, 40, painter);
    const CChipStackImage one(100, -1, 0, Skin());
    one.Draw(10, 40, painter);
    painter.end();
    EXPECT_TRUE(IsChip(target.pixel(10, 39), 4));
    EXPECT_TRUE(IsChip(target.pixel(10, 32), 4));
    EXPECT_EQ(target.pixel(10, 31), QColor(Qt::black).rgb());
    EXPECT_EQ(target.pixel(9, 39), QColor(Qt::black).rgb());
}

TEST_F(ChipImages, ThePictureGoesWithItsLastHolder) {
    const int live = CChipImageRef::LiveImages();
    CChipImageRef sprite;
    {
        const CChipStackImage stack(600, -1, 200, Skin());
        EXPECT_EQ(CChipImageRef::LiveImages(), live + 1);
        sprite = stack.ImageRef();
        EXPECT_EQ(sprite.UseCount(), 2);
        CChipImageRef copy = sprite;
        EXPECT_EQ(copy.UseCount(), 3);
    }
    EXPECT_EQ(sprite.UseCount(), 1);
    EXPECT_EQ(CChipImageRef::LiveImages(), live + 1);
    ASSERT_NE(sprite.Image(), nullptr);
    EXPECT_GT(sprite.Image()->GetWidth(), 0);
    sprite = sprite; // self-assignment keeps it
    EXPECT_EQ(sprite.UseCount(), 1);
    sprite.Release();
    EXPECT_EQ(CChipImageRef::LiveImages(), live);
    EXPECT_FALSE(sprite);
}
