/*
 * Gives windows small Qt helpers for attention, text, columns and shape, mostly free functions
 * that act on the widget passed in. Flashing is kept as dynamic properties on the top-level
 * widget, which the setter, the query and an activation watcher share. The beep replacement is one
 * process-wide hook. A window shape goes from image pixels through an alpha scan into a band
 * builder, whose rectangles become the region used as the mask.
 */
#include "platform/ui/WindowHelpers.h"

#include "platform/core/AlphaRuns.h"
#include "platform/core/ClientHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace Platform {

namespace {

const char* const FlashingProperty = "platformFlashing";
const char* const WatchedProperty = "platformFlashWatched";

// Ends a window's flashing when it is activated.
class CFlashWatcher : public QObject {
public:
    // The window is the parent, so Qt deletes the watcher with it and nobody else needs to hold
    // the pointer.
    explicit CFlashWatcher(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate)
            SetWindowFlashing(*static_cast<QWidget*>(watched), false);
        // The event is only observed; returning true would keep the activation from the window
        // itself.
        return false;
    }
};

// LVCFMT_LEFT and unknown values both take the default branch.
Qt::Alignment AlignmentOf(int format) {
    switch (format) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

void BringWindowToFront(QWidget& window) {
    // Restoring alone leaves the window behind others and inactive, and its
    // flashing, which ends on activation, going on.
    if (window.isMinimized())
        window.showNormal();
    if (!window.isActiveWindow()) {
        window.raise();
        window.activateWindow();
    }
}

void SetStaticText(QLabel& label, const std::string& text) {
    label.setTextFormat(Qt::PlainText);
    label.setText(QString::fromStdString(text));
}

void MoveWindowBy(QWidget& child, int dx, int dy) {
    child.move(child.pos() + QPoint(dx, dy));
    child.raise();
}

namespace {

std::function<void()>& BeepHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

void MessageBeep() {
    if (const auto& hook = BeepHook())
        hook();
    else
        QApplication::beep();
}

void SetBeepHook(std::function<void()> hook) {
    BeepHook() = std::move(hook);
}

void SetWindowFlashing(QWidget& window, bool on) {
    auto& top = *window.window();
    // Makes repeated calls harmless: the watcher calls in on every activation, and a window that
    // is not flashing leaves here without a new alert.
    if (on == IsWindowFlashing(top))
        return;
    top.setProperty(FlashingProperty, on);
    if (!on) {
        // Qt has no call that stops an alert; a short one replaces it.
        if (auto* handle = top.windowHandle())
            handle->alert(1);
        return;
    }
    // The watcher stays installed after flashing ends, so this mark keeps a second round from
    // adding another one.
    if (!top.property(WatchedProperty).toBool()) {
        top.setProperty(WatchedProperty, true);
        new CFlashWatcher(top);
    }
    QApplication::alert(&top, 0);
}

bool IsWindowFlashing(const QWidget& window) {
    return window.window()->property(FlashingProperty).toBool();
}

void SetListViewColumns(QTreeView& view, const std::vector<CListColumn>& columns) {
    auto* model = view.model();
    if (!model)
        return;
    const int scrollBar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    const int available = view.width() - scrollBar - 4;
    int weights = 0;
    for (const auto& column : columns)
        weights += column.weight;
    // Each width is its weight times this scale: with 100 pixels available, weights 1 and 2 give
    // 33 and 67. A total of 0 would divide by zero, so the scale is then 0.
    const double scale = weights > 0 ? static_cast<double>(available) / weights : 0.0;
    model->removeColumns(0, model->columnCount());
    model->insertColumns(0, static_cast<int>(columns.size()));
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const auto& column = columns[i];
        model->setHeaderData(i, Qt::Horizontal, QString::fromStdString(column.text));
        model->setHeaderData(i, Qt::Horizontal, QVariant::fromValue(AlignmentOf(column.format)),
                             Qt::TextAlignmentRole);
        view.header()->resizeSection(i, static_cast<int>(RoundHalfUp(column.weight * scale)));
        // A column of no width is hidden, so it cannot be dragged open.
        view.header()->setSectionHidden(i, column.weight == 0);
    }
}

void FillMoneyTypeCombo(QComboBox& combo, const std::string& playMoneyText,
                        const std::string& realMoneyText) {
    // The char promotes to int, so the item data is a number, not a string.
    combo.addItem(QString::fromStdString(playMoneyText), 'P');
    combo.addItem(QString::fromStdString(realMoneyText), 'R');
    combo.setCurrentIndex(0);
}

namespace {

// The rows of a region as QRegion keeps them: a row whose runs repeat those of
// the row above joins its band.
class CBandBuilder {
public:
    // Runs must arrive row by row, since a change of y is what closes the row before.
    void Add(int x, int y, int width) {
        if (y != m_rowY)
            StartRow(y);
        m_row.emplace_back(x, y, width, 1);
    }
    // The last row has no successor to close it, so a row of -1 does. The bands are moved out,
    // which ends the builder's use.
    std::vector<QRect> Take() {
        StartRow(-1);
        return std::move(m_bands);
    }

private:
    // Files the finished row, then opens row y. If rows 0 and 1 both hold a run at x 2 of width 3,
    // row 1 only stretches the first rectangle to height 2; a run of width 4 in row 2 starts a new
    // band.
    void StartRow(int y) {
        // A skipped row breaks the adjacency test, so equal runs across a gap stay apart. The size
        // test must precede the comparison, which reads as many rectangles from the band as the
        // row has.
        const bool continues = m_rowY == m_bandBottom + 1 && m_row.size() == m_bandSize &&
                               std::equal(m_row.begin(), m_row.end(), m_bands.end() - m_bandSize,
                                          [](const QRect& a, const QRect& b) {
                                              return a.x() == b.x() && a.width() == b.width();
                                          });
        if (continues) {
            // QRect's bottom is inclusive, so it is the row number itself.
            for (auto band = m_bands.end() - m_bandSize; band != m_bands.end(); ++band)
                band->setBottom(m_rowY);
            m_bandBottom = m_rowY;
        } else if (!m_row.empty()) {
            m_bands.insert(m_bands.end(), m_row.begin(), m_row.end());
            m_bandSize = m_row.size();
            m_bandBottom = m_rowY;
        }
        m_row.clear();
        m_rowY = y;
    }

    std::vector<QRect> m_bands;
    std::size_t m_bandSize = 0; // rectangles in the last band
    // With the starting row of -1, the first call compares an empty row with an empty band and
    // changes no rectangle.
    int m_bandBottom = -2;      // its last row
    std::vector<QRect> m_row;   // the runs of the row under way
    int m_rowY = -1;
};

} // namespace

// The scan gives the runs banded and sorted, so the region takes them all in
// one step; adding them one by one rebuilt it each time.
QRegion RegionFromAlpha(const QImage& image, int minAlpha) {
    // Both formats hold alpha in the same place, and premultiplying leaves it unchanged, so
    // neither needs a converted copy.
    const bool argb = image.format() == QImage::Format_ARGB32 ||
                      image.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage pixels = argb ? image : image.convertToFormat(QImage::Format_ARGB32);
    CBandBuilder bands;
    // The clamp comes before the narrowing: 300 would otherwise wrap to 44 and let faint pixels
    // in.
    ForEachAlphaRun(pixels.constBits(), pixels.width(), pixels.height(),
                    static_cast<std::size_t>(pixels.bytesPerLine()),
                    static_cast<std::uint8_t>(std::clamp(minAlpha, 0, 255)),
                    [&](int x, int y, int width) { bands.Add(x, y, width); });
    const std::vector<QRect> rects = bands.Take();
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

void SetWindowShape(QWidget& window, const QImage& image) {
    // Changing a window flag hides a visible window, so it has to be shown again afterwards.
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    window.setMask(RegionFromAlpha(image));
}

} // namespace Platform
