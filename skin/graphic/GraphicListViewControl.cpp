/*
 * Keeps a list's sort column and order in step with its header's mark. A header click reaches
 * OnColumnClick, which updates the fields and the mark before it calls the owner, so the owner
 * reads the new order.
 */
#include "skin/graphic/GraphicListViewControl.h"

#include "skin/graphic/GraphicListViewControlOwner.h"

CGraphicListViewControl::CGraphicListViewControl() {
    SetTrackHover(false);
}

void CGraphicListViewControl::SetSortIcons(const QIcon& ascending, const QIcon& descending) {
    m_sortAscendingIcon = ascending;
    m_sortDescendingIcon = descending;
}

void CGraphicListViewControl::OnAttached() {
    connect(&Window()->Header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnColumnClick(column); });
}

void CGraphicListViewControl::ApplySkin() {
    CGraphicControlWindow::ApplySkin();
    Platform::CListView& list = *Window();
    const bool icons = !m_sortAscendingIcon.isNull() && !m_sortDescendingIcon.isNull();
    // This only narrows the flag: once cleared for a missing icon, it stays false until
    // SetSortable sets it again.
    m_sortable = m_sortable && icons;
    if (m_sortable)
        list.Header().SetSortArrows(m_sortAscendingIcon, m_sortDescendingIcon);
    else
        list.Header().SetSortArrows({}, {});
    list.SetColumnsClickable(m_sortable);
}

void CGraphicListViewControl::SetSort(int column, bool ascending) {
    m_sortColumn = column;
    m_ascending = ascending;
    if (Window())
        Window()->Header().SetSortMark(column, ascending);
}

void CGraphicListViewControl::OnColumnClick(int column) {
    if (!m_sortable || !Window() || Window()->ItemCount() == 0)
        return;
    // From column -1, a click on column 2 gives 2 ascending and a second click 2 descending. With
    // no-toggle the second changes nothing, but the owner is still told.
    if (column != m_sortColumn) {
        m_sortColumn = column;
        m_ascending = true;
    } else if (!m_noToggle) {
        m_ascending = !m_ascending;
    }
    Window()->Header().SetSortMark(m_sortColumn, m_ascending);
    if (auto* owner = dynamic_cast<CGraphicListViewControlOwner*>(GetOwner()))
        owner->OnListViewSort(this, true);
}
