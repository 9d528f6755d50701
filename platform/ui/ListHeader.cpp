/*
 * Keeps the sort column, its direction and two arrow icons, and puts the matching arrow into the
 * style option when that section is painted. It only marks the column and sorts nothing.
 */
#include "platform/ui/ListHeader.h"

#include <QStyleOptionHeader>

namespace Platform {

CListHeader::CListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSortIndicatorShown(false);
    setStretchLastSection(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CListHeader::SetSortArrows(const QIcon& ascending, const QIcon& descending) {
    m_ascending = ascending;
    m_descending = descending;
    viewport()->update();
}

void CListHeader::SetSortMark(int column, bool ascending) {
    const int old = m_sortColumn;
    m_sortColumn = column < 0 ? -1 : column;
    m_sortAscending = ascending;
    // The old section is repainted too, or its arrow would stay on screen.
    UpdateSection(old);
    UpdateSection(m_sortColumn);
}

void CListHeader::UpdateSection(int column) {
    // The column can be -1, for no mark.
    if (column >= 0 && column < count())
        updateSection(column);
}

void CListHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    // The base call fills the option, so the icon has to be set after it.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (logicalIndex != m_sortColumn || !HasSortArrows())
        return;
    option->icon = m_sortAscending ? m_ascending : m_descending;
    option->iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace Platform
