/*
 * Joins CListModel, CListHeader and CListItemDelegate into a flat list on top of QTreeView. Row
 * numbers are display rows, which the owner maps to its data. Redraws go through the model's
 * change signal, and tooltips are worked out here from the same text and text box that the
 * delegate paints with.
 */
#include "platform/ui/ListView.h"

#include "platform/ui/ListItemDelegate.h"

#include <QHelpEvent>
#include <QToolTip>

namespace Platform {

CListView::CListView(QWidget* parent)
    : QTreeView(parent), m_model(new CListModel(this)), m_header(new CListHeader(this)) {
    setHeader(m_header);
    setModel(m_model);
    setItemDelegate(new CListItemDelegate(*m_model, this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The view measures one row and reuses its height, so a long list needs no size query per row.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideRight);
    setSortingEnabled(false);
    // Comes after setSortingEnabled, which also sets whether titles can be clicked.
    SetColumnsClickable(true);
}

void CListView::Redraw() {
    m_model->RowsChanged(0, m_model->ItemCount() - 1);
}

int CListView::SelectedRow() const {
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void CListView::SelectRow(int row) {
    if (row < 0 || row >= m_model->ItemCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

void CListView::SetColumnsClickable(bool clickable) {
    m_header->setSectionsClickable(clickable);
}

QString CListView::CutTextTip(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    const QString text = m_model->Text(index.row(), index.column());
    const QRect box = CListItemDelegate::TextBox(visualRect(index), this);
    // A text 120 pixels wide in a box of 100 gives a tip; one of exactly 100 does not.
    return fontMetrics().horizontalAdvance(text) > box.width() ? text : QString();
}

void CListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    const int current = currentIndex().row();
    const int selected = SelectedRow();
    // Cleared before the base class sees the removal, so it finds no current row to move to a
    // neighbour. With nothing selected both values are -1 and match no range.
    if ((current >= start && current <= end) || (selected >= start && selected <= end))
        selectionModel()->clear();
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

bool CListView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTreeView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    // Off the cells the index is invalid and the tip empty, which hides a tip still showing.
    const QString tip = CutTextTip(index);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    return true;
}

} // namespace Platform
