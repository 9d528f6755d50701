/*
 * Checks a list view that keeps no rows of its own: it knows a count and asks its owner for the
 * text and colour of the cells it needs. The fixture plays the owner, mapping display rows to
 * source rows through m_index, and records in m_asked which rows were requested. Tests change the
 * owner's data, tell the view through Redraw or SetItemCount, and then read the model, the
 * selection or a picture of the widget. Header tests look for the arrow colours in a grabbed
 * image.
 */
#include "platform/ui/ListView.h"

#include "UiTestSupport.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/WindowHelpers.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <set>

using namespace Platform;
using namespace UiTest;

namespace {

constexpr int RowCount = 10000;

// An arrow of one colour, pointing up or down, as a skin draws its icons.
QIcon Arrow(QColor color, bool up) {
    // Drawn without an outline or smoothing, so the triangle is filled with exactly the given
    // colour, which Shows needs to find it.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QPolygon triangle = up ? QPolygon({QPoint(8, 3), QPoint(14, 12), QPoint(2, 12)})
                                 : QPolygon({QPoint(2, 4), QPoint(14, 4), QPoint(8, 13)});
    painter.drawPolygon(triangle);
    return QIcon(pixmap);
}

// The owner of a lobby-like list: rows as received, its own display index,
// and a record of the cells the list asked for.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The products stay within int and spread the stakes evenly: 7919 shares no factor with
        // 1000, so each value from 0 to 999 comes up ten times in the 10000 rows. Row 1 gets 919,
        // row 2 gets 838.
        for (int i = 0; i < RowCount; ++i)
            m_stakes.push_back((i * 7919) % 1000);
        m_index.resize(RowCount);
        // Starts with each display row showing the source row of the same number.
        std::iota(m_index.begin(), m_index.end(), 0);
        m_view.Model().SetCellText([this](int row, int column) { return Cell(row, column); });
        m_view.Model().SetRowColor([this](int row) -> std::optional<QColor> {
            return m_index[row] == m_openTable ? std::optional<QColor>(QColor(0, 0, 255))
                                               : std::nullopt;
        });
        m_view.resize(420, 300);
        // A width of 0 marks a column to be hidden; Money keeps its place as column 2, so the
        // numbers of the others do not shift.
        SetListViewColumns(m_view, {{165, "Table", LVCFMT_LEFT},
                                    {65, "Stakes", LVCFMT_RIGHT},
                                    {0, "Money", LVCFMT_LEFT},
                                    {35, "Plrs", LVCFMT_CENTER}});
        // Set last, when the callbacks and the columns are in place.
        m_view.SetItemCount(RowCount);
    }

    std::string Cell(int row, int column) {
        // Noted on each request, including those made through Shown, so a test clears the set
        // before it counts.
        m_asked.insert(row);
        // The row is used unchecked, so the item count must not exceed the size of m_index.
        const int source = m_index[row];
        switch (column) {
        case 0:
            return source == m_longRow ? std::string(300, 'W') : "Table " + std::to_string(source);
        case 1:
            return std::to_string(m_stakes[source]);
        case 2:
            return "Play money";
        default:
            return std::to_string(source % 10) + "/10";
        }
    }

    QString Shown(int row, int column) {
        return m_view.Model().data(m_view.Model().index(row, column)).toString();
    }

    // Paints the list as the screen would and returns the rows it asked for.
    std::set<int> Paint() {
        // Forgets earlier requests, so the result holds just the rows this one drawing needed.
        m_asked.clear();
        m_view.grab();
        return m_asked;
    }

    CListView m_view;
    std::vector<int> m_stakes;
    std::vector<int> m_index;
    std::set<int> m_asked;
    // This and m_longRow are source rows, not display rows, so they follow their table when the
    // index is reordered; -1 matches none.
    int m_openTable = -1;
    int m_longRow = -1;
};

Qt::Alignment Horizontal(const QVariant& alignment) {
    // Drops the vertical part, which would make a comparison with a plain left or right fail.
    return alignment.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
}

// Whether any pixel of the rectangle has that colour.
bool Shows(const QImage& image, QRect box, QColor color) {
    // Clipped to the image, so a section that reaches past its edge does not read pixels outside
    // it.
    box &= image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

TEST_F(ListViewTest, TenThousandRowsCostOnlyTheRowsOnScreen) {
    SKIP_UNDER_THREAD_SANITIZER();
    EXPECT_EQ(m_view.Model().rowCount(), RowCount);
    EXPECT_TRUE(m_asked.empty()) << "setting the count asked for " << m_asked.size() << " rows";

    const std::set<int> top = Paint();
    // Stops here when nothing was drawn, since the ends of an empty set must not be read below.
    ASSERT_FALSE(top.empty());
    EXPECT_LT(top.size(), 40u);
    EXPECT_LT(*top.rbegin(), 40);

    m_view.scrollToBottom();
    const std::set<int> bottom = Paint();
    ASSERT_FALSE(bottom.empty());
    EXPECT_LT(bottom.size(), 40u);
    // The rows asked for lie at the end alone, from 9961 on, so scrolling down did not walk
    // through those between.
    EXPECT_GT(*bottom.begin(), RowCount - 40);
    EXPECT_EQ(*bottom.rbegin(), RowCount - 1);
    // Typing does not search the owner's rows.
    m_asked.clear();
    QTest::keyClicks(&m_view, "Table 5");
    EXPECT_TRUE(m_asked.empty());

    // Three pixels above the lower edge, which after scrolling to the bottom lies in the last row.
    const QModelIndex last = m_view.indexAt(QPoint(5, m_view.viewport()->height() - 3));
    EXPECT_EQ(last.row(), RowCount - 1);
    EXPECT_EQ(Shown(last.row(), 0), "Table 9999");
}

TEST_F(ListViewTest, TheOwnersIndexDecidesWhatEachRowShows) {
    // Sorted by stake, highest first, by reordering the index alone.
    std::stable_sort(m_index.begin(), m_index.end(),
                     [this](int a, int b) { return m_stakes[a] > m_stakes[b]; });
    // The count is unchanged, so the view has to be told that the rows now show something else.
    m_view.Redraw();
    EXPECT_EQ(Shown(0, 1), "999");
    EXPECT_EQ(Shown(RowCount - 1, 1), "0");

    m_view.SelectRow(10);
    EXPECT_EQ(m_view.SelectedRow(), 10);
    // A filter that keeps half the rows: a row still shown stays selected.
    m_index.resize(RowCount / 2);
    m_view.SetItemCount(RowCount / 2);
    EXPECT_EQ(m_view.Model().rowCount(), RowCount / 2);
    // The selection belongs to the display row, not to the table shown in it: row 10 is below 5000
    // and stays, but a count of 5 removes it.
    EXPECT_EQ(m_view.SelectedRow(), 10);
    m_view.SetItemCount(5);
    EXPECT_EQ(m_view.SelectedRow(), -1);

    // Growing the list again does not bring the lost selection back, so a new row is selected, the
    // last one; the view must also scroll to it.
    m_view.SetItemCount(RowCount / 2);
    m_view.SelectRow(RowCount / 2 - 1);
    EXPECT_EQ(m_view.SelectedRow(), RowCount / 2 - 1);
    EXPECT_TRUE(m_view.viewport()->rect().intersects(
        m_view.visualRect(m_view.Model().index(RowCount / 2 - 1, 0))));
    // -1 clears the current row as well as the selection.
    m_view.SelectRow(-1);
    EXPECT_EQ(m_view.SelectedRow(), -1);
    EXPECT_FALSE(m_view.currentIndex().isValid());
}

TEST_F(ListViewTest, ColumnsShareOneAlignmentAndNoWidthHidesOne) {
    // A reference to the view's own model, so it shows the new columns after they are replaced
    // further down.
    const auto& model = m_view.Model();
    const Qt::Alignment expected[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft,
                                      Qt::AlignHCenter};
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        // Title and cells are checked against the same value, as both should come from the one
        // column format.
        EXPECT_EQ(Horizontal(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)),
                  expected[column]);
        EXPECT_EQ(Horizontal(model.data(model.index(7, column), Qt::TextAlignmentRole)),
                  expected[column]);
    }
    EXPECT_TRUE(m_view.header()->isSectionHidden(2));
    EXPECT_FALSE(m_view.header()->isSectionHidden(1));

    // New columns (another tab) show the column again.
    SetListViewColumns(
        m_view,
        {{100, "Player", LVCFMT_LEFT}, {100, "City", LVCFMT_LEFT}, {60, "Cash", LVCFMT_RIGHT}});
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_FALSE(m_view.header()->isSectionHidden(2));
    EXPECT_EQ(Horizontal(model.data(model.index(0, 2), Qt::TextAlignmentRole)), Qt::AlignRight);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Cash");
}

TEST_F(ListViewTest, RowColoursAndLongTextsComeFromTheOwner) {
    m_openTable = 3;
    // The owner returns 300 letters for this row, more than the text buffer holds, so the cut can
    // be seen.
    m_longRow = 4;
    const auto& model = m_view.Model();
    EXPECT_EQ(model.data(model.index(3, 1), Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0, 0, 255));
    // An invalid value means the row has no colour of its own and the view uses its default.
    EXPECT_FALSE(model.data(model.index(2, 1), Qt::ForegroundRole).isValid());
    // Cut to the platform's text buffer.
    EXPECT_EQ(Shown(4, 0), QString(ListTextBufferSize - 1, 'W'));
    // Nothing past the count is asked for.
    m_asked.clear();
    // Row 10000 is the first past the end. Passing it on would index m_index out of range, so the
    // model has to answer by itself.
    EXPECT_TRUE(model.Text(RowCount, 0).isEmpty());
    EXPECT_TRUE(m_asked.empty());
}

TEST_F(ListViewTest, ACutTextShowsWhollyAsItsTip) {
    m_longRow = 1;
    m_view.show();
    const QModelIndex cut = m_view.Model().index(1, 0);
    const QModelIndex whole = m_view.Model().index(2, 0);
    // The tip gives what the model holds, which is the text cut to the buffer and not all 300
    // letters; it is needed because even that does not fit 165 pixels. Table 2 fits and gets no
    // tip.
    EXPECT_EQ(m_view.CutTextTip(cut), QString(ListTextBufferSize - 1, 'W'));
    EXPECT_TRUE(m_view.CutTextTip(whole).isEmpty());

    const QPoint inside = m_view.visualRect(cut).center();
    // Stands in for a resting mouse: the event takes the position both within the viewport and on
    // the screen.
    QHelpEvent help(QEvent::ToolTip, inside, m_view.viewport()->mapToGlobal(inside));
    QApplication::sendEvent(m_view.viewport(), &help);
    EXPECT_TRUE(WaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), QString(ListTextBufferSize - 1, 'W'));
    // Tips are shared by the whole application, so this one is hidden before other tests run.
    QToolTip::hideText();
    m_view.hide();
}

TEST_F(ListViewTest, TheHeaderMarksTheSortColumnWithTheOwnersArrows) {
    SKIP_UNDER_THREAD_SANITIZER();
    // Two strong colours that the plain header does not show, so finding one tells which arrow was
    // drawn.
    const QColor up(255, 0, 0);
    const QColor down(0, 160, 0);
    auto& header = m_view.Header();
    auto section = [&](int column) {
        // Asks the header for the column's current place and width, so the hidden column 2 needs
        // no special care.
        return QRect(header.sectionViewportPosition(column), 0, header.sectionSize(column),
                     header.height());
    };
    auto headerImage = [&] { return header.grab().toImage(); };
    m_view.show();

    header.SetSortMark(1, true);
    EXPECT_FALSE(Shows(headerImage(), header.rect(), up)) << "no arrows, no mark";

    // The mark set earlier is kept, so it appears on column 1 as soon as there are arrows to draw
    // it with.
    header.SetSortArrows(Arrow(up, true), Arrow(down, false));
    QImage image = headerImage();
    EXPECT_TRUE(Shows(image, section(1), up));
    EXPECT_FALSE(Shows(image, section(0), up));
    EXPECT_FALSE(Shows(image, header.rect(), down));

    // Moving the mark must also clear the old one, hence the search for the up colour over the
    // whole header.
    header.SetSortMark(3, false);
    image = headerImage();
    EXPECT_TRUE(Shows(image, section(3), down));
    EXPECT_FALSE(Shows(image, header.rect(), up));
    EXPECT_EQ(header.SortColumn(), 3);
    EXPECT_FALSE(header.IsAscending());

    // Column -1 takes the mark away although the arrows stay set.
    header.SetSortMark(-1, true);
    image = headerImage();
    EXPECT_FALSE(Shows(image, header.rect(), up));
    EXPECT_FALSE(Shows(image, header.rect(), down));
}

TEST_F(ListViewTest, AClickOnATitleReachesTheOwner) {
    std::vector<int> clicked;
    QObject::connect(&m_view.Header(), &QHeaderView::sectionClicked,
                     [&clicked](int column) { clicked.push_back(column); });
    m_view.show();
    auto& header = m_view.Header();
    // Ten pixels inside the Stakes title, clear of the border where a press would start to resize
    // the column.
    const QPoint onStakes(header.sectionViewportPosition(1) + 10, header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, onStakes);
    EXPECT_EQ(clicked, std::vector<int>{1});

    m_view.SetColumnsClickable(false);
    // The same click again: the list still holds one entry, so titles that are not clickable
    // report nothing.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, onStakes);
    EXPECT_EQ(clicked, std::vector<int>{1});
    m_view.hide();
}

TEST_F(ListViewTest, Screenshot) {
    SKIP_UNDER_THREAD_SANITIZER();
    // Puts the special cases into one picture: a coloured row 2, a selected row 4, a cut text in
    // row 5 and a sort mark on Stakes. Only the saving is checked, not the look.
    m_openTable = 2;
    m_longRow = 5;
    m_view.Header().SetSortArrows(Arrow(QColor(40, 40, 40), true),
                                  Arrow(QColor(40, 40, 40), false));
    m_view.Header().SetSortMark(1, true);
    m_view.SelectRow(4);
    const std::string path = PicturePath("ui-test-list");
    ASSERT_TRUE(SaveWindowPng(m_view, path)) << path;
}
