#pragma once

#include "platform/ui/ListView.h"
#include "skin/graphic/GraphicControlWindow.h"

#include <QIcon>

// A lobby list: the window layer's list view over the owner's rows (no
// widget per row), placed and given its font by the skin, painted natively.
// A sortable list with both sort icons marks its sort column with them; a
// click on a column title of a list with rows sorts by that column (a new
// column ascending, the same one reversed unless no-toggle is set), and the
// owner, a CGraphicListViewControlOwner, sorts its rows.
class CGraphicListViewControl : public CGraphicControlWindow<Platform::CListView> {
public:
    CGraphicListViewControl();

    // The skin's "iconsortasc" and "iconsortdesc".
    void SetSortIcons(const QIcon& ascending, const QIcon& descending);
    const QIcon& GetSortAscendingIcon() const { return m_sortAscendingIcon; }
    const QIcon& GetSortDescendingIcon() const { return m_sortDescendingIcon; }
    // Set by the owning window before the skin is applied.
    void SetSortable(bool sortable) { m_sortable = sortable; }
    bool IsSortable() const { return m_sortable; }
    void SetNoToggle(bool noToggle) { m_noToggle = noToggle; }

    int GetSortColumn() const { return m_sortColumn; }
    // Sets the sort column (-1 none) and order, and the header's mark, as
    // when a list's columns change.
    void SetSort(int column, bool ascending);
    bool IsAscending() const { return m_ascending; }

    void OnColumnClick(int column);

protected:
    // A list lacking either icon cannot sort: no arrows, no clickable titles.
    // The icons stay, so applying the skin again keeps a sortable list so.
    void ApplySkin() override;
    void OnAttached() override;
    bool OnPaintEvent() override { return false; }

private:
    QIcon m_sortAscendingIcon;
    QIcon m_sortDescendingIcon;
    bool m_sortable = false;
    bool m_noToggle = false;
    int m_sortColumn = -1;
    bool m_ascending = true;
};
