/*
 * Writes paragraphs and runs read from RTF into a Qt text document at the given cursor. Both kinds
 * of insertion move the cursor on, so the text comes out in document order.
 */
#include "skin/richedit/RtfTextDocument.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

Qt::Alignment AlignmentOf(RtfAlign align) {
    switch (align) {
    case RtfAlign::Center:
        return Qt::AlignHCenter;
    case RtfAlign::Right:
        return Qt::AlignRight;
    case RtfAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

QTextCharFormat FormatOf(const CRtfCharFormat& run, const QTextCharFormat& base) {
    QTextCharFormat format = base;
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    // Without a positive size the base's own size stays. RTF counts in half points, so 19 gives
    // 9.5 points.
    if (run.halfPoints > 0)
        format.setFontPointSize(run.halfPoints / 2.0);
    if (run.color)
        format.setForeground(QColor::fromRgb(static_cast<QRgb>(*run.color)));
    return format;
}

} // namespace

void InsertRtfDocument(QTextCursor& cursor, const CRtfDocument& document,
                       const QTextCharFormat& base) {
    bool first = true;
    for (const auto& paragraph : document.paragraphs) {
        QTextBlockFormat block = cursor.blockFormat();
        block.setAlignment(AlignmentOf(paragraph.align));
        // The first paragraph reuses the cursor's block; inserting one here would leave an extra
        // block above the text.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, base);
        first = false;
        for (const auto& run : paragraph.runs)
            cursor.insertText(QString::fromStdString(run.text), FormatOf(run.format, base));
    }
}
