#include "platform/ui/WindowHelpers.h"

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

namespace Platform {

namespace {

const char* const FlashingProperty = "platformFlashing";
const char* const WatchedProperty = "platformFlashWatched";

// Ends a window's flashing when it is activated.
class CFlashWatcher : public QObject {
public:
    explicit CFlashWatcher(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate)
            SetWindowFlashing(*static_cast<QWidget*>(watched), false);
        return false;
    }
};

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

void SetWindowFlashing(QWidget& window, bool on) {
    auto& top = *window.window();
    if (on == IsWindowFlashing(top))
        return;
    top.setProperty(FlashingProperty, on);
    if (!on) {
        // Qt has no call that stops an alert; a short one replaces it.
        if (auto* handle = top.windowHandle())
            handle->alert(1);
        return;
    }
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
    combo.addItem(QString::fromStdString(playMoneyText), 'P');
    combo.addItem(QString::fromStdString(realMoneyText), 'R');
    combo.setCurrentIndex(0);
}

QRegion RegionFromAlpha(const QImage& image, int minAlpha) {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QRegion region;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int runStart = -1;
        for (int x = 0; x <= pixels.width(); ++x) {
            const bool inside = x < pixels.width() && qAlpha(row[x]) >= minAlpha;
            if (inside && runStart < 0)
                runStart = x;
            else if (!inside && runStart >= 0) {
                region += QRect(runStart, y, x - runStart, 1);
                runStart = -1;
            }
        }
    }
    return region;
}

void SetWindowShape(QWidget& window, const QImage& image) {
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    window.setMask(RegionFromAlpha(image));
}

} // namespace Platform
