// The table graphics object: its starting values, its lists by seat, the
// checks on indices from outside and its completion from res.xml.
#include "TableFixture.h"
#include "skin/res/ResException.h"
#include "skin/res/ResProvider.h"
#include "skin/tests/SkinFiles.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// No skin is read here: these values are what remains wherever a skin gives none.
TEST(TableGraphics, StartsWithTheProductsValues) {
    const CTableGraphics graphics(nullptr, 3);
    EXPECT_EQ(graphics.GetSeatCount(), 3);
    EXPECT_FALSE(graphics.IsTransparent());
    EXPECT_FALSE(graphics.GetMarkCombination());
    EXPECT_EQ(graphics.GetCombinationAlpha(), 95);
    EXPECT_TRUE(graphics.GetDivideHidden());
    EXPECT_TRUE(graphics.GetDisplayBetAmounts());
    EXPECT_FALSE(graphics.GetStudLayout());
    EXPECT_TRUE(graphics.IsBackgroundDirty());
    EXPECT_EQ(graphics.GetTableCardSpace(), 3);
    EXPECT_EQ(graphics.GetDownCardSpace(), 8);
    EXPECT_EQ(graphics.GetUpCardSpace(), 23);
    EXPECT_EQ(graphics.GetPotCount(), 0);
    // Colours keep red in the low byte, so 0x0000C3 is a red of 195, not a blue.
    const std::pair<CTableCaption, CTableCaption> captions[] = {
        {graphics.GetAllInText(), {0x0000C3, "All In"}},
        {graphics.GetNoCashText(), {0x0000C3, "No Cash"}},
        {graphics.GetSitOutText(), {0x000000, "Sitting out"}},
        {graphics.GetAutoPlayText(), {0x00009C, "Auto Play"}},
    };
    for (const auto& [caption, expected] : captions) {
        EXPECT_EQ(caption.color, expected.color) << expected.text;
        EXPECT_EQ(caption.text, expected.text);
    }
    // Indices start at 0, so this is the last of the three seats; it exists at once, with empty
    // rectangles and no picture.
    const CGraphicSeat& seat = graphics.GetSeat(2);
    EXPECT_EQ(seat.GetWidth(), 0);
    EXPECT_EQ(seat.GetMoneyTextRect().GetHeight(), 0);
    EXPECT_FALSE(seat.GetAvatar().IsLoaded());
    EXPECT_TRUE(seat.GetAvatar().IsTransparent());
    EXPECT_EQ(seat.GetAvatar().GetAlpha(), 255);
}

TEST(TableGraphics, RefusesSeatsPotsAndCardsThatAreNotThere) {
    CTableGraphics graphics(nullptr, 2);
    graphics.AddPotPosition({4, 5});
    EXPECT_EQ(graphics.GetPotPosition(0).GetY(), 5);
    EXPECT_THROW(graphics.GetPotPosition(1), std::out_of_range);
    EXPECT_THROW(graphics.GetPotPosition(-1), std::out_of_range);
    // With two seats, 2 is the first index past the end. Every setter has to check for itself, as
    // each is called directly with the index.
    for (const int seat : {-1, 2, 255}) {
        EXPECT_THROW(graphics.GetSeat(seat), std::out_of_range) << seat;
        EXPECT_THROW(graphics.SetSeatNickText(seat, "x"), std::out_of_range);
        EXPECT_THROW(graphics.SetSeatStatusText(seat, "x"), std::out_of_range);
        EXPECT_THROW(graphics.SetSeatMoneyText(seat, "x"), std::out_of_range);
        EXPECT_THROW(graphics.SetSeatMoneyColor(seat, 0), std::out_of_range);
        EXPECT_THROW(graphics.SetSeatMoneyRect(seat, {}), std::out_of_range);
        EXPECT_THROW(graphics.SetSeatMoneyFont(seat, {}), std::out_of_range);
        EXPECT_THROW(graphics.SetSeatBetText(seat, "x"), std::out_of_range);
    }
    // Card codes come from the server's game state.
    for (const int card : {-1, 52, 1000})
        EXPECT_THROW(graphics.GetCardFace(card), std::out_of_range) << card;
    // Addresses are compared, so both calls must give the same object and not just equal pictures.
    // The first index is the code modulo 4 and the second the code divided by 4: 7 gives 3 and 1,
    // and 51 gives 3 and 12, the last card.
    EXPECT_EQ(&graphics.GetCardFace(0), &graphics.CardImage(0, 0));
    EXPECT_EQ(&graphics.GetCardFace(7), &graphics.CardImage(3, 1));
    EXPECT_EQ(&graphics.GetCardFace(51), &graphics.CardImage(3, 12));
    // A negative count is refused by the constructor with the same exception type as a bad index.
    EXPECT_THROW(CTableGraphics(nullptr, -1), std::out_of_range);
}

TEST(TableGraphics, SetsTheTextsOfTheTableAndItsSeats) {
    CTableGraphics graphics(nullptr, 2);
    graphics.SetStakes(25, 100, -1);
    // Amounts are in hundredths. A zero whole part is left out, so 25 gives ".25", and a zero
    // fraction goes with its point, so 100 gives "1".
    EXPECT_EQ(graphics.Stakes().GetText(), ".25/1");
    graphics.SetPotValue(1250, -1);
    // The fraction keeps both digits: 1250 is "12.50", not "12.5".
    EXPECT_EQ(graphics.PotValue().GetText(), "12.50");
    graphics.SetBetValue(-5, -1);
    // The sign stands before the point, and 5 is padded to two digits.
    EXPECT_EQ(graphics.BetValue().GetText(), "-.05");
    graphics.SetSeatNickText(1, "Ann");
    graphics.SetSeatStatusText(1, "Fold");
    graphics.SetSeatMoneyText(1, "3");
    graphics.SetSeatMoneyColor(1, 0x0000FF);
    // The order is x, y, width, height, so the height checked below is the 4.
    graphics.SetSeatMoneyRect(1, {1, 2, 3, 4});
    graphics.SetSeatBetText(1, "2");
    EXPECT_EQ(graphics.NickText(1).GetText(), "Ann");
    EXPECT_EQ(graphics.ActionText(1).GetText(), "Fold");
    EXPECT_EQ(graphics.MoneyText(1).GetText(), "3");
    EXPECT_EQ(graphics.MoneyText(1).GetTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(graphics.MoneyText(1).GetHeight(), 4);
    EXPECT_EQ(graphics.BetText(1).GetText(), "2");
    // Seat 0 was not touched, so the texts set for seat 1 must not show up here.
    EXPECT_EQ(graphics.NickText(0).GetText(), "");
}

// res.xml's "table/tablegraphics" beside three pictures.
class ResTableGraphics : public testing::Test {
protected:
    // The sizes fit the cuts: 28 x 8 makes 14 columns by 4 rows, and 28 x 2 makes 14 columns in
    // one row. The shadow is half transparent so that its alpha channel can be checked.
    ResTableGraphics() {
        m_folder.Write("second.png", PngBytes(28, 8, Qt::gray));
        m_folder.Write("chips.png", PngBytes(28, 2, Qt::red));
        m_folder.Write("shadow.png", PngBytes(3, 2, QColor(0, 0, 0, 128)));
    }
    // Loads a res.xml with that "chips" node into a provider of its own.
    std::string Load(const std::string& chips) {
        // The chips text lands beside a valid "cards" node, so an error can come only from the
        // chips part.
        m_folder.Write("res.xml", R"(<res-set name="root"><res-set name="table">
          <res-set name="tablegraphics">
            <res name="cards"><file name="second_set" src="second.png"/></res>)" +
                                      chips + "</res-set></res-set></res-set>");
        // The provider ends with this call while the tests look at m_graphics afterwards, so the
        // graphics must not depend on it.
        Res::CResProvider provider;
        provider.Initialize();
        provider.Load(m_folder.Path() + "res.xml");
        // Only the reading of the graphics is turned into text. An exception from the provider's
        // own loading above leaves this function and fails the test.
        return Outcome([&] {
            CTableGraphics::LoadResTableGraphics(provider, "table/tablegraphics", m_graphics);
        });
    }

    CSkinFolder m_folder;
    CTableGraphics m_graphics{nullptr, 2};
};

// The five spacings all differ, so swapped fields show up, and the -4 shows that a negative
// spacing is kept.
const std::string Chips = R"(<res name="chips">
    <file name="chips" src="chips.png"/><file name="chip_shadow" src="shadow.png"/>
    <style name="amount" font-name="DejaVu Sans" font-size="9" color="#0000FF"/>
    <params name="p" chip_v_spacing="3" chip_h_spacing="-4" col_v_spacing="5"
            shadow_v_spacing="6" sum_v_spacing="7"/></res>)";

TEST_F(ResTableGraphics, ReadsTheSecondCardSetAndTheChipSkin) {
    ASSERT_EQ(Load(Chips), "nothing");
    EXPECT_EQ(m_graphics.GetSecondSet().GetRows(), 4);
    EXPECT_EQ(m_graphics.GetSecondSet().GetColumns(), 14);
    // 28 pixels over 14 columns.
    EXPECT_EQ(m_graphics.GetSecondSet().GetFrameWidth(), 2);
    const CChipSkin& skin = m_graphics.GetChipSkin();
    EXPECT_EQ(skin.chips.GetColumns(), 14);
    EXPECT_EQ(skin.chips.GetRows(), 1);
    EXPECT_EQ(skin.shadow.GetWidth(), 3);
    EXPECT_TRUE(skin.shadow.HasAlpha());
    ASSERT_TRUE(skin.font.font.has_value());
    EXPECT_EQ(skin.font.font->family(), "DejaVu Sans");
    // The skin's #0000FF is blue, which is the high byte here.
    EXPECT_EQ(skin.font.color, 0xFF0000u);
    EXPECT_EQ(skin.chipVSpacing, 3);
    EXPECT_EQ(skin.chipHSpacing, -4);
    EXPECT_EQ(skin.colVSpacing, 5);
    EXPECT_EQ(skin.shadowVSpacing, 6);
    EXPECT_EQ(skin.sumVSpacing, 7);
}

TEST_F(ResTableGraphics, AnythingMissingIsTheProvidersError) {
    // Each case gets further than the one before: no chips node, then no shadow file, then
    // parameters that stop after the first spacing. The last also lacks the style, yet the missing
    // attribute is what gets reported.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Child node chips could not be found in /root/table/tablegraphics"},
        {R"(<res name="chips"><file name="chips" src="chips.png"/></res>)",
         "Node with name 'chip_shadow' could not be found in the collection"},
        {R"(<res name="chips"><file name="chips" src="chips.png"/>
              <file name="chip_shadow" src="shadow.png"/><params name="p" chip_v_spacing="1"/>
            </res>)",
         "Attribute with name 'chip_h_spacing' not found"},
    };
    // The cases share one graphics object, so each error must appear whatever the earlier failures
    // left in it.
    for (const auto& [chips, error] : cases) {
        SCOPED_TRACE(chips);
        EXPECT_EQ(Load(chips), error);
    }
}

} // namespace
