#pragma once

#include "platform/ui/ListHeader.h"
#include "platform/ui/ListModel.h"

#include <QTreeView>

namespace Platform {

// A report list over the owner's data (its own CListModel): full-row single
// selection that stays shown without the focus, rows of one height, no
// widget or item per row, so a list of any length costs only the rows on
// screen. The header marks the sort column with the owner's arrows; a click
// on a title reaches the owner through the header's sectionClicked signal,
// and the owner sorts its index, sets the mark and redraws. A cell whose text is cut short shows
// the whole text as its tooltip. Columns are set with SetListViewColumns.
class CListView : public QTreeView {
public:
    explicit CListView(QWidget* parent = nullptr);

    CListModel& Model() { return *m_model; }
    const CListModel& Model() const { return *m_model; }
    CListHeader& Header() { return *m_header; }

    void SetItemCount(int count) { m_model->SetItemCount(count); }
    int ItemCount() const { return m_model->ItemCount(); }
    // The texts of every shown row are asked for again.
    void Redraw();

    // The selected display row, -1 when none.
    int SelectedRow() const;
    // Selects and focuses the row and scrolls it into view; -1 (or a row past
    // the count) leaves no row selected or focused.
    void SelectRow(int row);

    // Whether a title click is a button (a list that cannot sort has none).
    void SetColumnsClickable(bool clickable);

    // The whole text of a cell when it does not fit its column; else empty.
    QString CutTextTip(const QModelIndex& index) const;

    // No type-ahead: finding a row by its text would ask the owner for every
    // row's text at each key, and the owner keeps no such search.
    void keyboardSearch(const QString&) override {}

protected:
    bool viewportEvent(QEvent* event) override;
    // A selected row that goes leaves nothing selected (Qt would select a
    // neighbour).
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    // Both are the view's children.
    CListModel* m_model;
    CListHeader* m_header;
};

} // namespace Platform
