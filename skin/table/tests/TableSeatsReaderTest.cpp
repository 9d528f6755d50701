// The seats block: the layout for the seat count, one record per seat, and
// the skin's avatar pictures.
#include "TableFixture.h"

#include <gtest/gtest.h>

namespace {

// Gives each test its own skin, so changes to the seats block stay within the test that makes
// them.
class TableSeats : public testing::Test {
protected:
    CTableSkin m_skin;
};

TEST_F(TableSeats, MatchesSeatsByIdxWhateverTheirOrder) {
    ASSERT_EQ(m_skin.Read(2), "nothing");
    CTableGraphics& graphics = m_skin.Graphics();
    EXPECT_EQ(graphics.GetSeatLayout().GetPoint(), QPoint(11, 12));
    EXPECT_EQ(graphics.GetSeatLayout().GetPath(), m_skin.ScreenFolder() + "seats/layout2.png");
    // The first "seat" with idx 1 wins; the one with idx 4 is not used.
    const CGraphicSeat& first = graphics.GetSeat(0);
    // Seat index 0 belongs to idx 1, so the skin counts from one and the graphics from zero.
    EXPECT_EQ(first.GetX(), 10);
    EXPECT_EQ(first.GetY(), 10);
    EXPECT_EQ(first.GetWidth(), 80);
    EXPECT_EQ(first.GetHeight(), 60);
    // The points of this seat all have different coordinates, so two elements read into each
    // other's place would be noticed.
    EXPECT_EQ(first.GetCardsPoint().GetPoint(), QPoint(11, 11));
    EXPECT_EQ(first.GetShownCardsPoint().GetPoint(), QPoint(12, 12));
    EXPECT_EQ(first.GetOwnCardsPoint().GetPoint(), QPoint(13, 13));
    EXPECT_EQ(first.GetChipsPoint().GetPoint(), QPoint(14, 14));
    EXPECT_EQ(first.GetOwnChipsPoint().GetPoint(), QPoint(15, 15));
    EXPECT_EQ(first.GetAvatar().GetPoint(), QPoint(16, 16));
    EXPECT_EQ(first.GetDealerButtonPoint().GetPoint(), QPoint(17, 17));
    EXPECT_EQ(first.GetInfoImagePoint().GetPoint(), QPoint(100, 200));
    EXPECT_EQ(first.GetOwnInfoImagePoint().GetPoint(), QPoint(105, 205));
    EXPECT_EQ(first.GetTurnMarkPoint().GetPoint(), QPoint(18, 18));
    // The left and top edges belong to the seat. The right edge does not: 10 + 80 = 90 is the
    // first x outside.
    EXPECT_TRUE(first.HitTest(10, 10));
    EXPECT_FALSE(first.HitTest(90, 10));
    EXPECT_EQ(graphics.GetSeat(1).GetX(), 300);
}

// One seat has the alignments that are not zero and the other has the zeros, which shows that they
// are kept for each seat and each kind separately.
TEST_F(TableSeats, AlignmentsInAnyLetterCase) {
    ASSERT_EQ(m_skin.Read(2), "nothing");
    const CGraphicSeat& second = m_skin.Graphics().GetSeat(1);
    EXPECT_EQ(second.GetCardsAlign(), 1);
    EXPECT_EQ(second.GetShownCardsAlign(), 2);
    EXPECT_EQ(second.GetChipsAlign(), 2);
    const CGraphicSeat& first = m_skin.Graphics().GetSeat(0);
    EXPECT_EQ(first.GetCardsAlign(), 0);
    EXPECT_EQ(first.GetShownCardsAlign(), 0);
    EXPECT_EQ(first.GetChipsAlign(), 0);
}

TEST_F(TableSeats, TheLayoutOfThreeSeatsHasItsOwnFolderAndStartsAtTheCorner) {
    ASSERT_EQ(m_skin.Read(3), "nothing");
    CTableGraphics& graphics = m_skin.Graphics();
    EXPECT_EQ(graphics.GetSeatCount(), 3);
    // This layout is placed at (0, 0), unlike the one for two seats at (11, 12).
    EXPECT_EQ(graphics.GetSeatLayout().GetPoint(), QPoint(0, 0));
    EXPECT_EQ(graphics.GetSeatLayout().GetPath(),
              m_skin.ScreenFolder() + "seats/three/layout3.png");
    // The seats stand at x = 10, 20 and 30, so a seat stored under the wrong index would show.
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(graphics.GetSeat(seat).GetX(), 10 * (seat + 1));
}

TEST_F(TableSeats, ASeatCountWithoutALayoutCannotBeRead) {
    // The count is a byte from the server.
    for (const int count : {0, 1, 6, 10, 255}) {
        SCOPED_TRACE(count);
        // The message repeats the count asked for: a read for 6 seats names the node config
        // numseats="6". No neighbouring layout is used in its place.
        EXPECT_EQ(m_skin.Read(count), m_skin.Error("Node <config numseats=\"" +
                                                   std::to_string(count) + "\"> not found."));
        EXPECT_FALSE(m_skin.HasGraphics());
    }
}

// The number after config picks the layout by its seat count and the one after seat picks the
// record by its idx. Missing elements are named in the error, missing attributes give "Invalid
// pointer".
TEST_F(TableSeats, EachMissingPartOfALayoutFailsTheRead) {
    struct CCase {
        const char* path;
        const char* attribute;
        // Null marks the one case in which the read must still succeed, because a second seat with
        // the same idx takes over.
        const char* detail;
    } cases[] = {
        {"seats/config[2]/seat[1]", "", nullptr},
        {"seats/config[2]", "img", "Invalid pointer"},
        {"seats/config[2]/seat[2]", "", "Node <seat idx=\"2\"> not found."},
        {"seats/config[2]/seat[2]", "W", "Invalid pointer"},
        {"seats/config[2]/seat[2]/turnmark", "", "Node <turnmark> not found."},
        {"seats/config[2]/seat[2]/avatar", "", "Node <avatar> not found."},
        {"seats/config[2]/seat[2]/cards", "X", "Invalid pointer"},
        {"seats/config[2]/seat[2]/infoimg", "Y", "Invalid pointer"},
        {"seats/config[3]/resource", "path", "Invalid pointer"},
    };
    for (const CCase& test : cases) {
        SCOPED_TRACE(std::string(test.path) + " " + test.attribute);
        CTableSkin skin;
        skin.Remove(test.path, test.attribute);
        // A part taken from the layout for three seats matters only when three seats are read, so
        // the count follows the path of the case.
        const int count = std::string(test.path).find("[3]") != std::string::npos ? 3 : 2;
        const std::string outcome = skin.Read(count);
        if (test.detail) {
            EXPECT_EQ(outcome, skin.Error(test.detail));
        } else {
            // The first of two seats with idx 1 gone, the second one counts.
            ASSERT_EQ(outcome, "nothing");
            // The second record with idx 1 is told apart by its x of 999; the first one had 10.
            EXPECT_EQ(skin.Graphics().GetSeat(0).GetX(), 999);
        }
    }
    CTableSkin notANumber;
    // An attribute that is there but holds no number raises a different error from one that is
    // missing.
    notANumber.Set("seats/config[2]/seat[2]", "X", "left");
    EXPECT_EQ(notANumber.Read(2), notANumber.Error("Type mismatch."));
}

// As with the cards, a seats resource without a path falls back to the screen folder instead of
// raising.
TEST_F(TableSeats, ABrokenSeatsFolderIsTheScreenFolder) {
    m_skin.Remove("seats/resource", "path");
    // Written where the fallback looks for it; without this file the layout picture could not be
    // found.
    m_skin.WritePng("res/img/blue/table/layout2.png", 1, 1, Qt::white);
    ASSERT_EQ(m_skin.Read(2), "nothing");
    EXPECT_EQ(m_skin.Graphics().GetSeatLayout().GetPath(), m_skin.ScreenFolder() + "layout2.png");
}

TEST_F(TableSeats, TheAvatarFolderHasOneSeparatorWhateverThePathEndsWith) {
    std::string folder;
    CSkinResources::Node avatars;
    m_skin.Skin().ReadAvatarSkinBase(folder, avatars);
    EXPECT_EQ(folder, m_skin.ScreenFolder() + "avatars/");
    EXPECT_STREQ(avatars.name(), "avatars");
    // The C++ literal stands for a path that ends in one backslash, so the folder already brings a
    // separator of its own.
    m_skin.Set("resource", "path", "table\\");
    // The same variables are used again, so the call must replace the folder and not append to it.
    m_skin.Skin().ReadAvatarSkinBase(folder, avatars);
    // The folder can hold a backslash now, so it goes through FilePath before it is compared with
    // the forward-slash form.
    EXPECT_EQ(CSkinResources::FilePath(folder), m_skin.ScreenFolder() + "avatars/");
}

// A picture is chosen by four values together: seat count, seat index, avatar number and gender.
// If they match nothing, or the matched file does not load, the image ends up empty and nothing is
// raised.
TEST_F(TableSeats, DefaultAvatarsBySeatCountAndIndex) {
    CGraphicImage image;
    // Seat index 0 is the "img" with "n" 0.
    m_skin.Skin().DefaultAvatarPath(2, 0, 1, 'M', image);
    EXPECT_EQ(image.GetPath(), m_skin.ScreenFolder() + "avatars/m1/s2_0.png");
    m_skin.Skin().DefaultAvatarPath(2, 1, 1, 'M', image);
    EXPECT_EQ(image.GetWidth(), 6);
    // No match anywhere: no picture and no error.
    struct CCase {
        // Each row differs from an existing picture in one respect: avatar number, gender, seat
        // count, an index past the last seat and a negative index.
        int seats, index, avatar;
        char gender;
    } misses[] = {{2, 0, 3, 'M'}, {2, 0, 1, 'F'}, {6, 0, 1, 'M'}, {2, 2, 1, 'M'}, {2, -1, 1, 'M'}};
    for (const CCase& miss : misses) {
        // A picture that exists is loaded before each miss. Without it, an image left untouched
        // would look the same as one that was cleared.
        m_skin.Skin().DefaultAvatarPath(2, 1, 1, 'M', image);
        ASSERT_TRUE(image.IsLoaded());
        EXPECT_EQ(Outcome([&] {
                      m_skin.Skin().DefaultAvatarPath(miss.seats, miss.index, miss.avatar,
                                                      miss.gender, image);
                  }),
                  "nothing");
        EXPECT_FALSE(image.IsLoaded()) << miss.avatar << miss.gender << miss.seats << miss.index;
    }
    // A picture that does not load is no picture either.
    m_skin.Set("avatars/avatar[1]/seats/img[0]", "src", "missing.png");
    m_skin.Skin().DefaultAvatarPath(2, 0, 1, 'M', image);
    EXPECT_FALSE(image.IsLoaded());
}

// A miss is silent, but once an entry matches, its path and src attributes are required. Avatar 2
// matches and lacks one of them; avatar 1 loses its src below.
TEST_F(TableSeats, AMatchedAvatarWithoutPathOrSrcIsAReadError) {
    CGraphicImage image;
    EXPECT_EQ(Outcome([&] { m_skin.Skin().DefaultAvatarPath(2, 0, 2, 'F', image); }),
              m_skin.Error("Invalid pointer"));
    m_skin.Remove("avatars/avatar[1]/seats/img[0]", "src");
    EXPECT_EQ(Outcome([&] { m_skin.Skin().DefaultAvatarPath(2, 0, 1, 'M', image); }),
              m_skin.Error("Invalid pointer"));
    EXPECT_FALSE(image.IsLoaded());
}

} // namespace
