// The players block: the player pictures, the time bars and money boxes
// placed from the seats' info image points, the seats' texts and captions.
#include "TableFixture.h"

#include <gtest/gtest.h>

namespace {

class TablePlayers : public testing::Test {
protected:
    CTableSkin m_skin;
};

TEST_F(TablePlayers, ReadsTheTenPictures) {
    ASSERT_EQ(m_skin.Read(2), "nothing");
    CTableGraphics& graphics = m_skin.Graphics();
    // All ten elements name the same file, so this proves that each picture was loaded from the
    // players folder, not that each came from its own element.
    for (CGraphicImage* image :
         {&graphics.ActiveImage(), &graphics.FoldedImage(), &graphics.OwnActiveImage(),
          &graphics.OwnFoldedImage(), &graphics.TurnMarkImage(), &graphics.LoadBarBgImage(),
          &graphics.LoadBarImage(), &graphics.OwnLoadBarBgImage(), &graphics.OwnLoadBarImage(),
          &graphics.DisconnectedLoadBarImage()})
        EXPECT_EQ(image->GetPath(), m_skin.ScreenFolder() + "players/p.png");
}

TEST_F(TablePlayers, PlacesTimeBarsAndMoneyBoxesFromTheInfoImagePoints) {
    ASSERT_EQ(m_skin.Read(2), "nothing");
    // Seat 0's info image point is (100, 200), its own one (105, 205).
    const CGraphicSeat& first = m_skin.Graphics().GetSeat(0);
    // The bars' X and Y are offsets from the info image point: 5, 40 added to 100, 200 gives 105,
    // 240.
    EXPECT_EQ(first.GetLoadBarPoint().GetPoint(), QPoint(105, 240));
    EXPECT_EQ(first.GetLoadBarBgPoint().GetPoint(), QPoint(101, 202));
    // The own bars count from the own point instead: 3, 4 added to 105, 205 gives 108, 209.
    EXPECT_EQ(first.GetOwnLoadBarBgPoint().GetPoint(), QPoint(108, 209));
    EXPECT_EQ(first.GetOwnLoadBarPoint().GetPoint(), QPoint(111, 212));
    // Seat 1's is (40, 300).
    const CGraphicSeat& second = m_skin.Graphics().GetSeat(1);
    // The same offset of 5, 40 from another seat's point, so the bars follow each seat.
    EXPECT_EQ(second.GetLoadBarPoint().GetPoint(), QPoint(45, 340));
    const CGraphicRect& money = second.GetMoneyTextRect();
    // 10, 20 added to 40, 300; width and height come from the element unchanged.
    EXPECT_EQ(QRect(money.GetX(), money.GetY(), money.GetWidth(), money.GetHeight()),
              QRect(50, 320, 80, 16));
    // The own box starts from seat 1's own point, 45, 305, and adds 12, 22.
    const CGraphicRect& own = second.GetOwnMoneyTextRect();
    EXPECT_EQ(QRect(own.GetX(), own.GetY(), own.GetWidth(), own.GetHeight()),
              QRect(57, 327, 82, 18));
}

TEST_F(TablePlayers, NickAndActionTextsAreCentredVertically) {
    // A valign in the skin has no effect: the text still reports 0 below.
    m_skin.Set("players/nicktext", "valign", "TOP");
    ASSERT_EQ(m_skin.Read(2), "nothing");
    CTableGraphics& graphics = m_skin.Graphics();
    const CGraphicText& nick = graphics.NickText(1);
    // The offset may be negative: -20 from 300 puts the nick above the info image, at 280.
    EXPECT_EQ(QRect(nick.GetX(), nick.GetY(), nick.GetWidth(), nick.GetHeight()),
              QRect(40, 280, 70, 14));
    EXPECT_EQ(nick.GetVAlign(), 0);
    EXPECT_EQ(nick.GetHAlign(), 0);
    EXPECT_EQ(nick.GetTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(nick.GetFont().GetHandle()->family(), "DejaVu Sans");
    const CGraphicText& action = graphics.ActionText(0);
    // Seat 0 this time: 0, 50 added to 100, 200.
    EXPECT_EQ(QRect(action.GetX(), action.GetY(), action.GetWidth(), action.GetHeight()),
              QRect(100, 250, 70, 14));
    EXPECT_EQ(action.GetVAlign(), 0);
    EXPECT_EQ(action.GetTextColor(), QColor(0, 0, 255));
    EXPECT_EQ(graphics.MoneyText(0).GetVAlign(), 0);
    // The skin writes red first while the number has it in the low byte, so #FFFF00 becomes
    // 0x00FFFF.
    EXPECT_EQ(graphics.GetMoneyColor(), 0x00FFFFu);
    EXPECT_EQ(graphics.GetOwnMoneyColor(), 0x00FF00u);
    EXPECT_TRUE(graphics.GetMoneyFont().IsValid());
    EXPECT_TRUE(graphics.GetOwnMoneyFont().IsValid());
}

TEST_F(TablePlayers, CaptionsTakeWhatTheSkinGives) {
    ASSERT_EQ(m_skin.Read(2), "nothing");
    CTableGraphics& graphics = m_skin.Graphics();
    // "allintext" with only "text" keeps its red.
    EXPECT_EQ(graphics.GetAllInText().text, "ALL-IN");
    EXPECT_EQ(graphics.GetAllInText().color, 0x0000C3u);
    EXPECT_EQ(graphics.GetNoCashText().text, "Broke");
    EXPECT_EQ(graphics.GetNoCashText().color, 0x00FF00u);
    // "autoplaytext" without a colour is ignored whole.
    EXPECT_EQ(graphics.GetAutoPlayText().text, "Auto Play");
    EXPECT_EQ(graphics.GetAutoPlayText().color, 0x00009Cu);
    EXPECT_EQ(graphics.GetSitOutText().text, "Sitting out");

    // The colour was all that kept the caption from being used; with it the text "Robot" counts as
    // well.
    m_skin.Set("players/autoplaytext", "textcolor", "#010203");
    m_skin.Remove("players/allintext");
    // This element is complete, yet the caption keeps its default text and colour, as the last two
    // checks show.
    m_skin.Append("players", R"(<sitouttext textcolor="#FFFFFF" text="Away"/>)");
    // The second read replaces the graphics object, so the reference taken above must not be used
    // from here on.
    ASSERT_EQ(m_skin.Read(2), "nothing");
    EXPECT_EQ(m_skin.Graphics().GetAutoPlayText().text, "Robot");
    EXPECT_EQ(m_skin.Graphics().GetAutoPlayText().color, 0x030201u);
    EXPECT_EQ(m_skin.Graphics().GetAllInText().text, "All In");
    EXPECT_EQ(m_skin.Graphics().GetSitOutText().text, "Sitting out");
    EXPECT_EQ(m_skin.Graphics().GetSitOutText().color, 0u);
}

TEST_F(TablePlayers, EachMissingRequiredPartFailsTheRead) {
    // An empty attribute removes the whole element. The two kinds of loss have different messages:
    // a missing element is named, a missing attribute is just "Invalid pointer".
    struct CCase {
        const char* path;
        const char* attribute;
        const char* detail;
    } cases[] = {
        {"players/active", "", "Node <active> not found."},
        {"players/loadbar_disconnected", "img", "Invalid pointer"},
        {"players/own_loadbar", "Y", "Invalid pointer"},
        {"players/nicktext", "", "Node <nicktext> not found."},
        {"players/moneytext", "textcolor", "Invalid pointer"},
        {"players/ownmoneytext", "H", "Invalid pointer"},
        {"players/actiontext", "fontstyle", "Invalid pointer"},
    };
    for (const CCase& test : cases) {
        SCOPED_TRACE(std::string(test.path) + " " + test.attribute);
        // A new skin for each case, because a removal stays in the loaded document and would mask
        // the next one.
        CTableSkin skin;
        skin.Remove(test.path, test.attribute);
        EXPECT_EQ(skin.Read(2), skin.Error(test.detail));
    }
    CTableSkin badSize;
    // The attribute is there but is no number, which gives a third message.
    badSize.Set("players/nicktext", "fontsize", "big");
    EXPECT_EQ(badSize.Read(2), badSize.Error("Type mismatch."));
    CTableSkin missingPicture;
    missingPicture.Set("players/turn_mark", "img", "gone.png");
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the message and leaves the reason after the path open.
    EXPECT_EQ(missingPicture.Read(2).rfind(
                  "Error loading " + missingPicture.ScreenFolder() + "players/gone.png", 0),
              0u);
}

} // namespace
