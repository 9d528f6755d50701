#pragma once

#include <QImage>
#include <QRegion>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QTreeView;
class QWidget;

// Helpers that the client's windows share. User-interface thread only.
namespace Platform {

// A minimised window is restored; then the window comes to the front and is
// activated unless it is the active window already.
void BringWindowToFront(QWidget& window);

// Shows the text as it stands: server and player texts are never taken for
// rich text (Qt guesses that from a "<" otherwise).
void SetStaticText(QLabel& label, const std::string& text);

// Moves a child window by dx, dy in its parent's coordinates and puts it on
// top of its siblings.
void MoveWindowBy(QWidget& child, int dx, int dy);

// The warning beep of a refused entry. Tests put a hook in its place (an
// empty hook restores the beep).
void MessageBeep();
void SetBeepHook(std::function<void()> hook);

// On: the window asks for attention until it is activated. Off: it stops.
void SetWindowFlashing(QWidget& window, bool on);
bool IsWindowFlashing(const QWidget& window);

// List-view column alignments.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

struct CListColumn {
    int weight;
    std::string text;
    int format; // LVCFMT_
};

// Replaces the columns of the view's model (which must allow inserting and
// removing columns and setting header data) with these; each takes its
// weight's share of the view's width less a vertical scroll bar and 4 pixels,
// rounded half up; a weight of 0 hides its column. The alignment reaches the
// cells too where the model takes it from the header (CListModel does).
void SetListViewColumns(QTreeView& view, const std::vector<CListColumn>& columns);

// The money-type choices: play money (item data 80, 'P') then real money
// (item data 82, 'R') with the texts given; the first is selected.
void FillMoneyTypeCombo(QComboBox& combo, const std::string& playMoneyText,
                        const std::string& realMoneyText);

// The pixels whose alpha is at least minAlpha, in image coordinates.
QRegion RegionFromAlpha(const QImage& image, int minAlpha = 5);

// A frameless window shaped like the image's opaque part.
void SetWindowShape(QWidget& window, const QImage& image);

} // namespace Platform
