/*
 * Presents the owner's data as a flat table: the model stores columns and a row count and calls
 * the owner back for texts and row colours. Qt reads them through data, while CListItemDelegate
 * calls Text, RowColorOf and AlignmentOf directly. Inserting or removing rows or columns happens
 * between Qt's begin and end calls, which keep attached views and their selection in step.
 */
#include "platform/ui/ListModel.h"

#include <QBrush>

namespace Platform {

CListModel::CListModel(QObject* parent) : QAbstractTableModel(parent) {}

// Rows come and go at the end only: from 5 to 3 removes rows 3 and 4, from 3 to 5 inserts them. A
// negative count becomes 0.
void CListModel::SetItemCount(int count) {
    count = std::max(count, 0);
    if (count > m_count) {
        beginInsertRows({}, m_count, count - 1);
        m_count = count;
        endInsertRows();
    } else if (count < m_count) {
        beginRemoveRows({}, count, m_count - 1);
        m_count = count;
        endRemoveRows();
    }
    // Runs for an unchanged count too, since the owner's index may now put other data in the same
    // rows.
    RowsChanged(0, m_count - 1);
}

void CListModel::RowsChanged(int first, int last) {
    // Clamping lets callers pass a range that reaches outside the list; an empty list gives last =
    // -1 and emits nothing.
    first = std::max(first, 0);
    last = std::min(last, m_count - 1);
    if (first <= last && !m_columns.empty())
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

int CListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_count;
}

int CListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QString CListModel::Text(int row, int column) const {
    // These checks mean the owner's callback is asked only for rows and columns that exist.
    if (!m_cellText || row < 0 || row >= m_count || column < 0 || column >= columnCount())
        return {};
    QString text = QString::fromStdString(m_cellText(row, column));
    // Cuts a text of 300 UTF-16 units to 259.
    text.truncate(ListTextBufferSize - 1);
    return text;
}

std::optional<QColor> CListModel::RowColorOf(int row) const {
    if (!m_rowColor || row < 0 || row >= m_count)
        return std::nullopt;
    return m_rowColor(row);
}

Qt::Alignment CListModel::AlignmentOf(int column) const {
    if (column < 0 || column >= columnCount())
        return Qt::AlignLeft | Qt::AlignVCenter;
    return m_columns[column].alignment;
}

QVariant CListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlignmentOf(index.column()));
    case Qt::ForegroundRole:
        if (const auto color = RowColorOf(index.row()))
            return QBrush(*color);
        return {};
    default:
        return {};
    }
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(AlignmentOf(section));
    return {};
}

bool CListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                               int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return false;
    auto& column = m_columns[section];
    // Both roles write the title, because the default role here is EditRole while headerData reads
    // it back as DisplayRole.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        column.title = value.toString();
    else if (role == Qt::TextAlignmentRole)
        column.alignment = value.value<Qt::Alignment>();
    else
        return false;
    emit headerDataChanged(orientation, section, section);
    // The cells share the column's alignment, so they need a repaint as well.
    RowsChanged(0, m_count - 1);
    return true;
}

bool CListModel::insertColumns(int column, int count, const QModelIndex& parent) {
    // A column equal to the count is allowed and appends.
    if (parent.isValid() || column < 0 || column > columnCount() || count <= 0)
        return false;
    // Qt takes an inclusive range: 2 columns at 1 are announced as 1 to 2.
    beginInsertColumns({}, column, column + count - 1);
    m_columns.insert(m_columns.begin() + column, count, Column{});
    endInsertColumns();
    return true;
}

bool CListModel::removeColumns(int column, int count, const QModelIndex& parent) {
    if (parent.isValid() || column < 0 || count <= 0 || column + count > columnCount())
        return false;
    beginRemoveColumns({}, column, column + count - 1);
    m_columns.erase(m_columns.begin() + column, m_columns.begin() + column + count);
    endRemoveColumns();
    return true;
}

} // namespace Platform
