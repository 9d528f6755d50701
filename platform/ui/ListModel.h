#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The most characters a list cell shows: the platform's item text buffer of
// 260 characters less its terminator.
inline constexpr int ListTextBufferSize = 260;

// A list over the owner's data, as a virtual report list: it holds no rows,
// only their count, and asks the owner for the text of each cell it shows
// and for each row's text colour, on demand. Sorting and filtering are the
// owner's: its own index decides which row a display row shows, and the
// count is set again after a change. Columns have a title and one alignment,
// which the header and the cells share (as header data with
// Qt::TextAlignmentRole, so SetListViewColumns sets both).
class CListModel : public QAbstractTableModel {
public:
    using CellText = std::function<std::string(int row, int column)>;
    using RowColor = std::function<std::optional<QColor>(int row)>;

    explicit CListModel(QObject* parent = nullptr);

    void SetCellText(CellText cellText) { m_cellText = std::move(cellText); }
    void SetRowColor(RowColor rowColor) { m_rowColor = std::move(rowColor); }

    // Rows below both the old and the new count keep their selection, as
    // the platform's list does; every shown text is asked for again.
    void SetItemCount(int count);
    int ItemCount() const { return m_count; }
    // The cells of those rows are asked for again (to redraw them).
    void RowsChanged(int first, int last);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = {}) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = {}) override;

    // The cell's text as shown, cut to the buffer.
    QString Text(int row, int column) const;
    std::optional<QColor> RowColorOf(int row) const;
    Qt::Alignment AlignmentOf(int column) const;

private:
    struct Column {
        QString title;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    std::vector<Column> m_columns;
    int m_count = 0;
    CellText m_cellText;
    RowColor m_rowColor;
};

} // namespace Platform
