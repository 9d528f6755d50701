// The slider, the list view and the status bar.
#include "GraphicFixture.h"
#include "platform/ui/WindowHelpers.h"
#include "skin/graphic/GraphicListViewControl.h"
#include "skin/graphic/GraphicSliderControl.h"
#include "skin/graphic/GraphicStatusBarControl.h"
#include "skin/graphic/ScrollNotification.h"

#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

using namespace GraphicTest;

namespace {

// The blue values 200, 240 and 0 differ from the pattern's fixed 64, so no background pixel can
// pass for a channel or thumb.
const QColor ChannelColor(40, 40, 200);
const QColor ThumbColor(240, 240, 240);
const QColor HotColor(250, 0, 0);

// A horizontal slider from 0 to 100 with a channel of 200 by 6 and a thumb of 12 by 20. It has no
// background image and no skin size, so the box comes from the channel; tests that need another
// layout replace the images before Apply.
struct SliderTest : testing::Test {
    OwnerWindow owner;
    QSlider* item = new QSlider(&owner);
    CGraphicSliderControl slider;
    Pictures pictures;

    SliderTest() {
        item->setGeometry(0, 0, 200, 30);
        item->setRange(0, 100);
        slider.SetOwner(&owner);
        slider.SetX(50);
        slider.SetY(100);
        pictures.Fill(slider.Image(ControlImage::Selected), 200, 6, ChannelColor);
        pictures.Fill(slider.Image(ControlImage::Focused), 12, 20, ThumbColor);
        pictures.Fill(slider.Image(ControlImage::Hot), 12, 20, HotColor);
    }
    void Apply() {
        ASSERT_TRUE(slider.SubclassWindow(item));
        owner.ShowExposed();
    }
    // Through a neighbouring point: a move to where the pointer already is
    // (left there by another test) is not delivered.
    void MoveMouse(QPoint to) {
        QTest::mouseMove(owner.windowHandle(), item->mapTo(&owner, to + QPoint(1, 1)));
        QTest::mouseMove(owner.windowHandle(), item->mapTo(&owner, to));
        // Lets the moves reach the slider before the test reads its hover state or cursor.
        QCoreApplication::processEvents();
    }
};

QIcon SolidIcon(QColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// A list of five rows and three equal columns, ready to sort. Nothing is attached until Apply, so
// a test can first empty the list or change its icons.
struct ListTest : testing::Test {
    OwnerWindow owner{400, 300};
    Platform::CListView* item = new Platform::CListView(&owner);
    CGraphicListViewControl list;

    ListTest() {
        Platform::SetListViewColumns(*item, {{1, "Table", 0}, {1, "Stakes", 0}, {1, "Players", 0}});
        item->Model().SetCellText([](int row, int column) {
            return "r" + std::to_string(row) + "c" + std::to_string(column);
        });
        item->SetItemCount(5);
        list.SetOwner(&owner);
        list.SetX(10);
        list.SetY(10);
        list.SetWidth(360);
        list.SetHeight(200);
        list.SetSortIcons(SolidIcon(Qt::green), SolidIcon(Qt::red));
        list.SetSortable(true);
    }
    void Apply() {
        ASSERT_TRUE(list.SubclassWindow(item));
        owner.ShowExposed();
    }
    void ClickColumn(int column) {
        QHeaderView& header = item->Header();
        // The header takes its mouse events on the viewport. The point lies 10 pixels inside the
        // section, clear of the border where a press would resize the column.
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(column) + 10, header.height() / 2));
    }
};

} // namespace

TEST_F(SliderTest, WithoutABackgroundTheBoxIsCentredOnTheChannelAtTheSkinsPlace) {
    Apply();
    // The channel's middle is at 100 + 6 / 2 = 103, and a box 28 high centred on it starts at 103
    // - 14 = 89. Inside the box the channel sits at (28 - 6) / 2 = 11 and the thumb at (28 - 20) /
    // 2 = 4.
    EXPECT_EQ(slider.GetBox(), QRect(50, 89, 200, 28));
    EXPECT_EQ(item->geometry(), QRect(50, 89, 200, 28));
    EXPECT_EQ(slider.ChannelRect(), QRect(0, 11, 200, 6));
    EXPECT_EQ(slider.ThumbRect(), QRect(0, 4, 12, 20));
    item->setValue(100);
    // The thumb's travel is the length less its own width: 200 - 12 = 188.
    EXPECT_EQ(slider.ThumbRect(), QRect(188, 4, 12, 20));
}

TEST_F(SliderTest, TheThumbIsHotOnlyUnderTheMouse) {
    Apply();
    // Halfway, the thumb covers 94 to 105, well away from the point at x 5 used as "not on the
    // thumb".
    item->setValue(50);
    const QRect thumb = slider.ThumbRect();
    EXPECT_TRUE(slider.HoverHitTest(thumb.center().x(), thumb.center().y()));
    EXPECT_FALSE(slider.HoverHitTest(5, 14));

    const QPoint thumbInOwner = item->mapTo(&owner, thumb.center());
    // Starts from the channel, so the thumb is known to be cold before the pointer enters it.
    MoveMouse(QPoint(5, 14));
    EXPECT_FALSE(slider.IsHovering());
    EXPECT_TRUE(SameColor(owner.Picture().pixelColor(thumbInOwner), ThumbColor));
    MoveMouse(thumb.center());
    EXPECT_TRUE(slider.IsHovering());
    EXPECT_TRUE(SameColor(owner.Picture().pixelColor(thumbInOwner), HotColor));
    EXPECT_EQ(item->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(SliderTest, EachPaintAsksForTheBackgroundOnceAndDrawsChannelAndThumbOverIt) {
    Apply();
    // Showing the window has already painted the slider; only the grab below should count.
    owner.pieces.clear();
    const QImage picture = owner.Picture();
    EXPECT_EQ(owner.pieces.size(), 1u);
    const QPoint at = item->geometry().topLeft();
    // The three points separate the layers: (100, 13) is on the channel at rows 11 to 16, (6, 6)
    // is on the thumb but above the channel, and (100, 2) is above both and shows the owner's
    // pattern.
    EXPECT_TRUE(SameColor(picture.pixelColor(at + QPoint(100, 13)), ChannelColor));
    EXPECT_TRUE(SameColor(picture.pixelColor(at + QPoint(6, 6)), ThumbColor));
    EXPECT_TRUE(
        SameColor(picture.pixelColor(at + QPoint(100, 2)), Pattern(at.x() + 100, at.y() + 2)));
}

TEST_F(SliderTest, AClickOnTheChannelMovesTheSliderAndTellsTheWindow) {
    Apply();
    item->setPageStep(10);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(150, 14));
    // Only some growth is required, because the style decides whether a click on the channel jumps
    // to the pointer or moves by a page.
    EXPECT_GT(item->value(), 0);
    ASSERT_FALSE(owner.scrolls.empty());
    EXPECT_EQ(owner.scrolls.front().message, WM_HSCROLL);
    EXPECT_EQ(owner.scrolls.back().wParam, Platform::MakeWParam(SB_ENDSCROLL, 0));
}

TEST_F(SliderTest, DraggingTheThumbFollowsTheMouse) {
    Apply();
    const QPoint start = slider.ThumbRect().center();
    QTest::mousePress(item, Qt::LeftButton, {}, start);
    // 94 is half of the 188 pixel travel, hence the value of 50 out of 100.
    QTest::mouseMove(item, start + QPoint(94, 0));
    QTest::mouseRelease(item, Qt::LeftButton, {}, start + QPoint(94, 0));
    EXPECT_EQ(item->value(), 50);
    ASSERT_FALSE(owner.scrolls.empty());
    EXPECT_EQ(owner.scrolls.back().wParam, Platform::MakeWParam(SB_ENDSCROLL, 0));
}

TEST_F(SliderTest, ImagesThatCannotBeMatchedStillGiveALayoutInsideTheSlider) {
    // The thumb is wider than the whole 200 pixel slider, which leaves it no room to travel.
    pictures.Fill(slider.Image(ControlImage::Focused), 400, 60, ThumbColor);
    pictures.Fill(slider.Image(ControlImage::Selected), 900, 6, ChannelColor);
    pictures.Fill(slider, 200, 10, QColor(1, 2, 3)); // a background keeps the skin's box
    // Set after the background is loaded, as loading fits the box to the picture's 200 by 10.
    slider.SetWidth(200);
    slider.SetHeight(30);
    Apply();
    item->setValue(100);
    EXPECT_EQ(item->geometry(), QRect(50, 100, 200, 30));
    // Even at the highest value the thumb stays at the left edge and is not pushed to a negative
    // position.
    EXPECT_EQ(slider.ThumbRect().left(), 0);
}

// The horizontal layout with its axes swapped: the channel's middle is at 50 + 6 / 2 = 53, so the
// 28 wide box starts at 53 - 14 = 39, and the thumb lies (28 - 20) / 2 = 4 inside it.
TEST_F(SliderTest, ANonZeroTagMakesItVertical) {
    slider.SetTag(1);
    item->setGeometry(0, 0, 30, 200);
    pictures.Fill(slider.Image(ControlImage::Selected), 6, 200, ChannelColor);
    pictures.Fill(slider.Image(ControlImage::Focused), 20, 12, ThumbColor);
    Apply();
    EXPECT_EQ(item->orientation(), Qt::Vertical);
    EXPECT_EQ(item->geometry(), QRect(39, 100, 28, 200));
    EXPECT_EQ(slider.ThumbRect(), QRect(4, 0, 20, 12)); // the lowest value at the top
}

TEST_F(ListTest, ColumnClicksSortNewColumnsAscendingAndTheSameOneReversed) {
    Apply();
    ClickColumn(0);
    ClickColumn(2);
    EXPECT_EQ(item->Header().SortColumn(), 2);
    EXPECT_TRUE(item->Header().IsAscending());
    ClickColumn(2);
    // Each click reports once: a new column starts ascending, and the second click on column 2
    // turns it round.
    EXPECT_EQ(owner.sorts, (std::vector<std::pair<int, bool>>{{0, true}, {2, true}, {2, false}}));
    EXPECT_EQ(item->Header().SortColumn(), 2);
    EXPECT_FALSE(item->Header().IsAscending());
}

TEST_F(ListTest, AClickOnAnEmptyListDoesNothing) {
    item->SetItemCount(0);
    Apply();
    ClickColumn(1);
    EXPECT_TRUE(owner.sorts.empty());
    // -1 means that no column is sorted; the list and its header must agree on it.
    EXPECT_EQ(list.GetSortColumn(), -1);
    EXPECT_EQ(item->Header().SortColumn(), -1);
}

TEST_F(ListTest, WithNoToggleTheSameColumnStaysAscending) {
    list.SetNoToggle(true);
    Apply();
    ClickColumn(1);
    ClickColumn(1);
    // The owner still hears of the second click, so the list can be sorted afresh in the same
    // order.
    EXPECT_EQ(owner.sorts, (std::vector<std::pair<int, bool>>{{1, true}, {1, true}}));
}

TEST_F(ListTest, AListWithoutBothIconsCannotSort) {
    // A null icon counts as missing, and it undoes the sortable state that the fixture set up.
    list.SetSortIcons(SolidIcon(Qt::green), QIcon());
    Apply();
    EXPECT_FALSE(list.IsSortable());
    EXPECT_FALSE(item->Header().sectionsClickable());
    // Calls the handler directly, since a header that can't be clicked would hide whether the list
    // itself refuses.
    list.OnColumnClick(1);
    EXPECT_TRUE(owner.sorts.empty());
}

TEST_F(ListTest, ApplyingTheSkinAgainKeepsASortableListSortable) {
    Apply();
    // Attaches the same item a second time. Exactly one sort for the click below shows that the
    // header's clicks aren't handled twice.
    ASSERT_TRUE(list.SubclassWindow(item));
    EXPECT_TRUE(list.IsSortable());
    EXPECT_TRUE(item->Header().HasSortArrows());
    ClickColumn(0);
    EXPECT_EQ(owner.sorts.size(), 1u);
}

TEST_F(ListTest, TheListTakesTheSkinsBoxAndPaintsNatively) {
    Apply();
    EXPECT_EQ(item->geometry(), QRect(10, 10, 360, 200));
    owner.pieces.clear();
    // Called for the paint it causes; the picture itself isn't needed.
    owner.Picture();
    EXPECT_TRUE(owner.pieces.empty());
}

TEST(GraphicStatusBar, FourPartsFromTheCaptionsWidthsAndTwoIconsEach) {
    OwnerWindow owner(600, 300);
    auto* item = new QStatusBar(&owner);
    QFont font("DejaVu Sans");
    // A size in pixels keeps the caption widths, and so the part edges, independent of the
    // screen's resolution.
    font.setPixelSize(13);
    item->setFont(font);
    CGraphicStatusBarControl bar;
    EXPECT_EQ(bar.GetBox().height(), 24);
    bar.SetY(276);
    bar.SetWidth(600);
    // 80 and 100 pixels wide in DejaVu Sans at 13 pixels.
    bar.SetCaptions("eeeeeeeeee", "xxxxxxxxxxxxx");
    ASSERT_TRUE(bar.SubclassWindow(item));
    // Each caption part is its text plus 32: 80 + 32 = 112 and 100 + 32 = 132. The remaining 600 -
    // 112 - 132 = 356 is split evenly between the two text parts, 178 each, which gives the edges
    // 112, 290, 422 and 600.
    EXPECT_EQ(bar.PartEdges(), (std::array<int, 4>{112, 290, 422, 600}));
    EXPECT_EQ(bar.Part(2).geometry(), QRect(290, 0, 132, 24));
    EXPECT_EQ(item->geometry(), QRect(0, 276, 600, 24));
}

// Setters may be called before there is a widget. They must neither fail nor leave anything
// behind: the edges stay zero and the list has no sort column.
TEST(GraphicStatusBar, CallsBeforeTheItemIsAttachedDoNothing) {
    CGraphicStatusBarControl bar;
    bar.SetState1(1);
    bar.SetText2("Connecting");
    bar.UpdateParts();
    EXPECT_EQ(bar.PartEdges(), (std::array<int, 4>{}));
    CGraphicListViewControl list;
    list.SetSortable(true);
    list.OnColumnClick(0);
    EXPECT_EQ(list.GetSortColumn(), -1);
}

TEST(GraphicStatusBar, StatesShowTheirIconsAndTextsTheirToolTips) {
    OwnerWindow owner(600, 300);
    auto* item = new QStatusBar(&owner);
    CGraphicStatusBarControl bar;
    bar.SetWidth(600);
    // Copies of a QIcon share its cache key, so comparing keys tells which of the three icons a
    // part holds without looking at pixels.
    const QIcon good = SolidIcon(Qt::green), bad = SolidIcon(Qt::red),
                unknown = SolidIcon(Qt::gray);
    bar.SetIcons(good, bad, unknown);
    bar.SetCaptions("Lobby", "Game");
    ASSERT_TRUE(bar.SubclassWindow(item));
    EXPECT_EQ(bar.Part(0).Text(), "Lobby");
    // Before a state is set, both caption parts show the unknown icon.
    EXPECT_EQ(bar.Part(0).Icon().cacheKey(), unknown.cacheKey());
    EXPECT_EQ(bar.Part(2).Icon().cacheKey(), unknown.cacheKey());

    // 3 follows 2 so that the unknown icon has to replace the bad one; a state other than 1 or 2
    // falls back to it, as 0 does.
    const std::pair<int, const QIcon*> states[] = {
        {1, &good}, {2, &bad}, {3, &unknown}, {0, &unknown}};
    for (const auto& [state, icon] : states) {
        bar.SetState1(state);
        EXPECT_EQ(bar.Part(0).Icon().cacheKey(), icon->cacheKey()) << state;
    }
    bar.SetState2(2);
    EXPECT_EQ(bar.Part(2).Icon().cacheKey(), bad.cacheKey());
    bar.SetText1("Connected to lobby.example");
    bar.SetText2(std::string("Not connected"));
    // Parts 0 and 2 hold the captions with their icons, parts 1 and 3 the texts, which are
    // repeated as tool tips.
    EXPECT_EQ(bar.Part(1).Text(), "Connected to lobby.example");
    EXPECT_EQ(bar.Part(1).toolTip(), "Connected to lobby.example");
    EXPECT_EQ(bar.Part(3).toolTip(), "Not connected");
}
