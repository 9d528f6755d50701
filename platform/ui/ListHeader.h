#pragma once

#include <QHeaderView>
#include <QIcon>

namespace Platform {

// A list's column header that marks the sort column with the owner's own
// arrows (the skin's icons) at the left of its title, in place of the style's
// sort indicator. Without both arrows nothing is marked.
class CListHeader : public QHeaderView {
public:
    explicit CListHeader(QWidget* parent = nullptr);

    void SetSortArrows(const QIcon& ascending, const QIcon& descending);
    bool HasSortArrows() const { return !m_ascending.isNull() && !m_descending.isNull(); }
    // Column -1 marks none.
    void SetSortMark(int column, bool ascending);
    int SortColumn() const { return m_sortColumn; }
    bool IsAscending() const { return m_sortAscending; }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    void UpdateSection(int column);

    QIcon m_ascending;
    QIcon m_descending;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};

} // namespace Platform
