#pragma once

#include <QStyledItemDelegate>

namespace Platform {

class CListModel;

// Paints a list cell straight from the owner's text and colour: the style's
// item panel (selection), then the text in the column's alignment, cut with
// an ellipsis. It asks the model once per cell, where Qt's own delegate asks
// for a dozen roles and lays the text out, which would make every repaint of
// a busy lobby list allocate and format far more than it shows.
class CListItemDelegate : public QStyledItemDelegate {
public:
    CListItemDelegate(const CListModel& model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Where a cell's text goes within its rectangle.
    static QRect TextBox(const QRect& cell, const QWidget* widget);

private:
    const CListModel& m_model;
};

} // namespace Platform
