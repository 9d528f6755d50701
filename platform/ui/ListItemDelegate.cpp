/*
 * Paints a cell in two layers: the style's item panel, then one line of text taken directly from
 * CListModel. The colour comes from the palette group that fits the item's state, unless the owner
 * colours the row and it is not selected. TextBox sets the margins both for painting and for
 * CListView's test whether a text is cut, so the two agree.
 */
#include "platform/ui/ListItemDelegate.h"

#include "platform/ui/ListModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace Platform {

namespace {

QPalette::ColorGroup GroupOf(const QStyleOptionViewItem& option) {
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

const QStyle& StyleOf(const QWidget* widget) {
    return widget != nullptr ? *widget->style() : *QApplication::style();
}

} // namespace

CListItemDelegate::CListItemDelegate(const CListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model) {}

QRect CListItemDelegate::TextBox(const QRect& cell, const QWidget* widget) {
    // The margin the style keeps on each side of an item's text.
    const int margin =
        StyleOf(widget).pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return cell.adjusted(margin, 0, -margin, 0);
}

void CListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // The option is const, so the index goes into a copy.
    QStyleOptionViewItem panel(option);
    panel.index = index;
    StyleOf(option.widget)
        .drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, option.widget);
    const QString text = m_model.Text(index.row(), index.column());
    if (text.isEmpty())
        return;
    const QPalette::ColorGroup group = GroupOf(option);
    QColor color = option.palette.color(group, QPalette::Text);
    // Selection is tested first: a selected row takes the highlight's text colour, whatever the
    // owner gives it.
    if (option.state & QStyle::State_Selected)
        color = option.palette.color(group, QPalette::HighlightedText);
    else if (const auto own = m_model.RowColorOf(index.row()))
        color = *own;
    const QRect box = TextBox(option.rect, option.widget);
    // The painter is the caller's, so its pen and font are put back afterwards.
    painter->save();
    painter->setPen(color);
    painter->setFont(option.font);
    painter->drawText(box, static_cast<int>(m_model.AlignmentOf(index.column())),
                      option.fontMetrics.elidedText(text, Qt::ElideRight, box.width()));
    painter->restore();
}

} // namespace Platform
