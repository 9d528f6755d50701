// The table screen reader: what "tablescreen" fills, the card pictures, the
// pots and chips, and what a broken skin raises.
#include "TableFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a freshly built m_skin, so what one test sets, removes or appends never reaches
// another. Where a test needs several starting points, it builds further CTableSkin objects of its
// own.
class TableScreen : public testing::Test {
protected:
    CTableSkin m_skin;
};

TEST_F(TableScreen, ReadsTheWholeScreen) {
    // Read gives its outcome as text: "nothing" when nothing was raised, otherwise the message. A
    // failed read leaves no graphics, so this has to be an ASSERT: the lines after it would have
    // nothing to look at.
    ASSERT_EQ(m_skin.Read(2), "nothing");
    CTableGraphics& graphics = m_skin.Graphics();
    EXPECT_EQ(graphics.GetSeatCount(), 2);
    EXPECT_TRUE(graphics.IsLoaded());
    EXPECT_FALSE(graphics.IsTransparent());
    EXPECT_FALSE(graphics.GetSmallIcon().isNull());
    EXPECT_FALSE(graphics.GetBigIcon().isNull());
    EXPECT_EQ(graphics.GetTable().GetX(), 5);
    EXPECT_EQ(graphics.GetTable().GetPath(), m_skin.ScreenFolder() + "table.png");
    EXPECT_EQ(graphics.GetDealOrigin().GetPoint(), QPoint(300, 20));
    EXPECT_EQ(graphics.GetDealerButton().GetPath(), m_skin.ScreenFolder() + "dealer.png");
    EXPECT_EQ(graphics.GetCongratulation().GetPoint(), QPoint(1, 2));
    EXPECT_EQ(graphics.GetLog().GetPoint(), QPoint(3, 4));
    EXPECT_TRUE(graphics.GetLog().IsLoaded());
    EXPECT_EQ(graphics.Stakes().GetText(), "Stakes");
    EXPECT_EQ(graphics.Stakes().GetHAlign(), 1);
    EXPECT_EQ(graphics.Stakes().GetTextColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(graphics.BetLabel().GetText(), "Bet");
    EXPECT_EQ(graphics.SidePotValue().GetWidth(), 5);
    EXPECT_EQ(graphics.GetCardsPoint().GetPoint(), QPoint(200, 150));
    // The three spaces have different values, so an attribute stored in the wrong field would show
    // up here.
    EXPECT_EQ(graphics.GetTableCardSpace(), 4);
    EXPECT_EQ(graphics.GetDownCardSpace(), 9);
    EXPECT_EQ(graphics.GetUpCardSpace(), 24);
    // Counted from zero, 51 is the last of 52 cards, so this looks at the far end of the deck.
    EXPECT_EQ(graphics.GetCardFace(51).GetPath(), m_skin.ScreenFolder() + "cards/face.png");
    EXPECT_EQ(graphics.GetCardBack().GetHeight(), 3);
    EXPECT_EQ(graphics.GetSecondSet().GetColumns(), 14);
    EXPECT_EQ(graphics.GetPotCount(), 2);
    // Pot positions count from zero, so index 1 is the second of the two pots.
    EXPECT_EQ(graphics.GetPotPosition(1).GetPoint(), QPoint(3, 4));
    EXPECT_EQ(graphics.GetPotsAlign(), 2);
    EXPECT_EQ(graphics.GetRackPoint().GetPoint(), QPoint(7, 8));
    EXPECT_EQ(graphics.GetRackAlign(), 1);
    // The loop below dereferences font handles, so the test stops here if the chips font is not
    // valid.
    ASSERT_TRUE(graphics.ChipsFont().IsValid());
    // The colour and font given once on the chips element must reach the bet text of each of the
    // two seats.
    for (int seat = 0; seat < 2; ++seat) {
        EXPECT_EQ(graphics.BetText(seat).GetTextColor(), QColor(0, 255, 0));
        EXPECT_EQ(graphics.BetText(seat).GetFont().GetHandle()->family(), "DejaVu Sans");
    }
    EXPECT_EQ(graphics.GetNaAvatarPath(), m_skin.ScreenFolder() + "avatars/na.png");
    EXPECT_EQ(graphics.GetLoadingAvatarPath(), m_skin.ScreenFolder() + "avatars/loading.png");
}

// Two ways to have no screen to read: resources into which no skin was read, and a skin whose
// tablescreen element is gone. The first raises an error without a detail, the second names the
// node.
TEST_F(TableScreen, NeedsACurrentSkin) {
    CSkinResources empty;
    // Outcome runs the call and turns what it raises into text, so that errors and success can be
    // compared as strings.
    EXPECT_EQ(Outcome([&] { empty.ReadTableScreen(nullptr, 2); }),
              ReadError(empty.GetSkinFile(), ""));
    m_skin.Remove("");
    EXPECT_EQ(m_skin.Read(2), m_skin.Error("Node <tablescreen> not found."));
}

// The icon attribute is optional: without it the read still succeeds and both icons stay null.
TEST_F(TableScreen, WithoutAnIconThereAreNoIcons) {
    m_skin.Remove("", "icon");
    ASSERT_EQ(m_skin.Read(2), "nothing");
    EXPECT_TRUE(m_skin.Graphics().GetSmallIcon().isNull());
    EXPECT_TRUE(m_skin.Graphics().GetBigIcon().isNull());
}

// The same skin is read three times with changed options, so each read must take its values from
// the current state of the skin and not from the read before.
TEST_F(TableScreen, ReadsTheCardOptions) {
    m_skin.Set("cards", "markcombination", "1");
    m_skin.Set("cards", "dividehidden", "0");
    m_skin.Set("cards", "combinationalpha", "255");
    ASSERT_EQ(m_skin.Read(2), "nothing");
    EXPECT_TRUE(m_skin.Graphics().GetMarkCombination());
    EXPECT_FALSE(m_skin.Graphics().GetDivideHidden());
    EXPECT_EQ(m_skin.Graphics().GetCombinationAlpha(), 255);

    m_skin.Set("cards", "markcombination", "0");
    // A missing dividehidden counts as true, not as "0". Code that treats absence as zero would
    // turn the option off here.
    m_skin.Remove("cards", "dividehidden");
    ASSERT_EQ(m_skin.Read(2), "nothing");
    EXPECT_FALSE(m_skin.Graphics().GetMarkCombination());
    EXPECT_TRUE(m_skin.Graphics().GetDivideHidden());

    // The value 255 was accepted above and 300 is refused, so a number that is too large is
    // neither cut to the limit nor wrapped around.
    m_skin.Set("cards", "combinationalpha", "300");
    EXPECT_EQ(m_skin.Read(2), m_skin.Error("Out of present range."));
    // The two reads before this one succeeded, so this also shows that a failing read does not
    // leave the earlier graphics in place.
    EXPECT_FALSE(m_skin.HasGraphics());
}

// Cards are taken in document order and a later one of the same type wins. That holds for a face,
// the back and the second set alike.
TEST_F(TableScreen, ACardGivenAgainReplacesItsPicture) {
    m_skin.Append("cards", R"(<card type="D3" img="alt.png"/><card type="SB" img="alt.png"/>
                              <card type="SECSET" img="second2.png"/>)");
    // Append only names the file; the picture has to exist by the time Read loads it. It is 56
    // pixels wide because the second set is divided into 14 columns, which gives the frame width
    // of 4 checked below.
    m_skin.WritePng("res/img/blue/table/cards/second2.png", 56, 8, Qt::gray);
    ASSERT_EQ(m_skin.Read(2), "nothing");
    CTableGraphics& graphics = m_skin.Graphics();
    // D3 is found at (1, 1): ranks start at 2, so rank 3 has index 1. The width of 3 is that of
    // alt.png.
    EXPECT_EQ(graphics.CardImage(1, 1).GetWidth(), 3);
    // The size the image reports and the size of its bitmap must both follow the replacement.
    EXPECT_EQ(graphics.CardImage(1, 1).GetBitmap()->GetWidth(), 3);
    EXPECT_EQ(graphics.GetCardBack().GetWidth(), 3);
    EXPECT_EQ(graphics.GetSecondSet().GetFrameWidth(), 4);
    // A card that is not given again keeps its first picture, which is 2 wide.
    EXPECT_EQ(graphics.CardImage(1, 2).GetWidth(), 2);
}

// Ranks end at 14 and start above 1, and the suit letter must be upper case. The img attribute is
// required even for a type whose picture is not loaded: L without img raises, while LOGO2 with a
// file that does not exist passes.
TEST_F(TableScreen, CardTypes) {
    struct CCase {
        const char* card;
        // Selects one of three checks: null means the read succeeds, an empty text means the
        // picture fails to load, and other text is the detail of the read error.
        const char* detail;
    } cases[] = {
        {R"(<card type="C15" img="face.png"/>)", "Invalid card 'C15'."},
        {R"(<card type="C1" img="face.png"/>)", "Invalid card 'C1'."},
        {R"(<card type="X5" img="face.png"/>)", "Invalid card 'X5'."},
        {R"(<card type="c5" img="face.png"/>)", "Invalid card 'c5'."},
        {R"(<card type="" img="face.png"/>)", "Invalid <card> node."},
        {R"(<card type="C5"/>)", "Invalid pointer"},
        {R"(<card type="L"/>)", "Invalid pointer"},
        {R"(<card img="face.png"/>)", "Invalid pointer"},
        {R"(<card type="C5" img="missing.png"/>)", ""},
        // Other elements and later cards of other types change nothing.
        {R"(<cardx type="X"/><!--c--><card type="LOGO2" img="gone.png"/>)", nullptr},
    };
    // A new skin for each case keeps one bad card from failing the cases after it.
    for (const CCase& test : cases) {
        SCOPED_TRACE(test.card);
        CTableSkin skin;
        skin.Append("cards", test.card);
        const std::string outcome = skin.Read(2);
        // The null test must come first, because the next branch dereferences detail. In the last
        // branch, rfind with position 0 can match only at the start of the outcome, so just the
        // beginning of the message is compared and the reason after it stays open.
        if (!test.detail)
            EXPECT_EQ(outcome, "nothing");
        else if (*test.detail)
            EXPECT_EQ(outcome, skin.Error(test.detail));
        else
            EXPECT_EQ(
                outcome.rfind("Error loading " + skin.ScreenFolder() + "cards/missing.png", 0), 0u)
                << outcome;
    }
}

// The second set reports its failure as a load error with path and reason, not as an error of the
// skin file. The file alt.png exists but is 3 pixels wide, less than one pixel for each of the 14
// columns, so it fails at a later stage than gone.png.
TEST_F(TableScreen, ASecondSetThatDoesNotLoadIsTheImageError) {
    const std::pair<const char*, const char*> cases[] = {
        {"alt.png", "CreateDIBSection failed"},
        {"gone.png", "No such file or directory"},
    };
    for (const auto& [file, reason] : cases) {
        CTableSkin skin;
        skin.Set("cards/card[SECSET]", "img", file);
        EXPECT_EQ(skin.Read(2),
                  "Error loading " + skin.ScreenFolder() + "cards/" + file + ".\n" + reason);
    }
}

// One missing face is enough to fail the read, and the back has a message of its own. The name in
// brackets picks the card by its type.
TEST_F(TableScreen, EveryCardAndTheBackMustBeThere) {
    CTableSkin noBack;
    noBack.Remove("cards/card[SBACK]");
    EXPECT_EQ(noBack.Read(2), noBack.Error("Card back image has not been configured properly."));
    CTableSkin noAce;
    noAce.Remove("cards/card[T14]");
    EXPECT_EQ(noAce.Read(2), noAce.Error("Card images have not been configured properly."));
    // "SECSET" is never the back, any other S type is.
    CTableSkin backFromSecset;
    backFromSecset.Remove("cards/card[SBACK]");
    // A type of just "S" is enough to make a card the back; the width of 3 below shows that
    // alt.png was taken.
    backFromSecset.Append("cards", R"(<card type="S" img="alt.png"/>)");
    ASSERT_EQ(backFromSecset.Read(2), "nothing");
    EXPECT_EQ(backFromSecset.Graphics().GetCardBack().GetWidth(), 3);
    CTableSkin onlySecset;
    // SECSET is still in the skin here, and the read fails all the same because it cannot stand in
    // for the back.
    onlySecset.Remove("cards/card[SBACK]");
    EXPECT_EQ(onlySecset.Read(2),
              onlySecset.Error("Card back image has not been configured properly."));
}

// A cards resource without a path is not an error: the pictures are looked for directly in the
// screen folder. A seat layout's own resource behaves differently and raises when its path is
// missing.
TEST_F(TableScreen, ACardsFolderThatIsBrokenIsTheScreenFolder) {
    m_skin.Remove("cards/resource", "path");
    // The pictures must now lie one level higher, next to table.png, or the read would fail on the
    // first of them.
    m_skin.WritePng("res/img/blue/table/face.png", 1, 1, Qt::red);
    m_skin.WritePng("res/img/blue/table/back.png", 1, 1, Qt::red);
    // A width of 14 gives each of the 14 columns one pixel, so the second set can still be
    // divided.
    m_skin.WritePng("res/img/blue/table/second.png", 14, 4, Qt::red);
    ASSERT_EQ(m_skin.Read(2), "nothing");
    EXPECT_EQ(m_skin.Graphics().GetCardBack().GetPath(), m_skin.ScreenFolder() + "back.png");
}

// The count attribute decides how many child nodes are visited, and they are taken in order
// without a look at their names. A count above the number of nodes raises; zero or a negative
// count gives no pots.
TEST_F(TableScreen, PotsAreTheFirstChildNodesWhateverTheyAre) {
    m_skin.Set("chips/pots", "count", "0");
    ASSERT_EQ(m_skin.Read(2), "nothing");
    EXPECT_EQ(m_skin.Graphics().GetPotCount(), 0);

    m_skin.Set("chips/pots", "count", "3");
    // The element has two pots, so the third step finds no node.
    EXPECT_EQ(m_skin.Read(2), m_skin.Error(""));

    CTableSkin comment;
    // Each removal takes out one pot, so two are needed to empty the element.
    comment.Remove("chips/pots/pot");
    comment.Remove("chips/pots/pot");
    comment.Append("chips/pots", R"(<!-- first --><a X="1" Y="2"/>)");
    // With a count of 1 only the XML comment is visited. It is a child node like any other but has
    // no X or Y, so the read fails before it gets to the element behind it.
    comment.Set("chips/pots", "count", "1");
    EXPECT_EQ(comment.Read(2), comment.Error("Invalid pointer"));
    comment.Set("chips/pots", "count", "2");
    // A negative count visits no node at all, so the comment that raised above does no harm now.
    comment.Set("chips/pots", "count", "-1");
    ASSERT_EQ(comment.Read(2), "nothing");
    EXPECT_EQ(comment.Graphics().GetPotCount(), 0);
}

// The font attributes work as a group: with one missing, neither font nor colour reaches the bet
// texts and the read still succeeds. The textcolor attribute is not part of the group; without it
// the font is set and the text is black.
TEST_F(TableScreen, ChipsWithoutTheFourFontAttributesKeepTheBetTextsAsTheyAre) {
    m_skin.Remove("chips", "fontsize");
    ASSERT_EQ(m_skin.Read(2), "nothing");
    EXPECT_FALSE(m_skin.Graphics().BetText(1).GetFont().IsValid());
    // The skin still has its textcolor here, yet the colour stays black because the whole step is
    // skipped.
    EXPECT_EQ(m_skin.Graphics().BetText(1).GetTextColor(), QColor(Qt::black));

    CTableSkin black;
    black.Remove("chips", "textcolor");
    ASSERT_EQ(black.Read(2), "nothing");
    EXPECT_TRUE(black.Graphics().BetText(0).GetFont().IsValid());
    EXPECT_EQ(black.Graphics().BetText(0).GetTextColor(), QColor(Qt::black));
}

// Every element and attribute the screen needs, missing, with what the
// read raises; under AddressSanitizer each failure also shows nothing leaks.
TEST_F(TableScreen, EachMissingRequiredPartFailsTheRead) {
    struct CCase {
        const char* path;
        // Left empty to take away the whole element, which is then named in the message. A missing
        // attribute gives "Invalid pointer" instead, without saying which one it was.
        const char* attribute;
        const char* detail;
    } cases[] = {
        {"", "img", "Invalid pointer"},
        {"table", "", "Node <table> not found."},
        {"widow", "", "Node <widow> not found."},
        {"widow", "Y", "Invalid pointer"},
        {"dealerbutton", "", "Node <dealerbutton> not found."},
        {"dealerbutton", "img", "Invalid pointer"},
        {"congratulation", "", "Node <congratulation> not found."},
        {"log", "", "Node <log> not found."},
        {"log", "X", "Invalid pointer"},
        {"stakes", "", "Node <stakes> not found."},
        {"potlabel", "", "Node <potlabel> not found."},
        {"potvalue", "", "Node <potvalue> not found."},
        {"betlabel", "", "Node <betlabel> not found."},
        {"betvalue", "", "Node <betvalue> not found."},
        {"sidepotvalue", "", "Node <sidepotvalue> not found."},
        {"cards", "", "Node <cards> not found."},
        {"cards", "upcardspace", "Invalid pointer"},
        {"chips", "", "Node <chips> not found."},
        {"chips/pots", "", "Node <pots> not found."},
        {"chips/pots", "count", "Invalid pointer"},
        {"chips/rack", "", "Node <rack> not found."},
        {"seats", "", "Node <seats> not found."},
        {"players", "", "Node <players> not found."},
        {"avatars", "", "Node <avatars> not found."},
        {"avatars/resource", "", "Node <resource type=\"img\"> not found."},
        {"avatars/na_avatar", "", "Node <na_avatar> not found."},
        {"avatars/loading_avatar", "src", "Invalid pointer"},
    };
    for (const CCase& test : cases) {
        SCOPED_TRACE(std::string(test.path) + " " + test.attribute);
        // Each case starts from a complete skin, so the part taken away is the sole cause of the
        // error.
        CTableSkin skin;
        skin.Remove(test.path, test.attribute);
        EXPECT_EQ(skin.Read(2), skin.Error(test.detail));
        // However far the read came before it failed, no partly filled graphics may remain.
        EXPECT_FALSE(skin.HasGraphics());
    }
}

// The background is read straight into one graphics object, without the rest of the screen, so
// that the same object goes through the read twice.
TEST_F(TableScreen, ReadingTheBackgroundTwiceKeepsOnePictureOfEach) {
    CTableGraphics graphics(nullptr, 2);
    ASSERT_EQ(Outcome([&] { m_skin.Skin().ReadTableBackground(graphics); }), "nothing");
    // The new files have other sizes than the first ones, so the width of 7 and the height of 9
    // below can only come from the second read.
    m_skin.WritePng("res/img/blue/table/bg.png", 7, 1, Qt::red);
    m_skin.WritePng("res/img/blue/table/table.png", 1, 9, Qt::red);
    ASSERT_EQ(Outcome([&] { m_skin.Skin().ReadTableBackground(graphics); }), "nothing");
    EXPECT_EQ(graphics.GetBitmap()->GetWidth(), 7);
    EXPECT_EQ(graphics.GetTable().GetBitmap()->GetHeight(), 9);
    EXPECT_FALSE(graphics.IsTransparent());
}

} // namespace
