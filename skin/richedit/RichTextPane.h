#pragma once

#include "platform/ui/Window.h"
#include "skin/richedit/EditMenu.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QTextDocument;

// A text pane on a QTextDocument: a child window of its own that draws the
// document over a background, wraps words, selects with the mouse, copies,
// shows the edit menus, detects links and opens them, and scrolls (wheel,
// WM_VSCROLL, or the scroll bar a subclass drives). The chat and the about
// text are read-only panes; an editable one takes keys as a plain editor.
//
// The document comes from the text-engine factory when the window is
// created; when there is none, creation fails and every operation does
// nothing and gives 0, false or "". User-interface thread only.
class CRichTextPane : public Platform::CWindow {
public:
    // Opens a link; the browser opener unless a test sets its own.
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);

    // How long the wait cursor shows after a link was opened.
    static constexpr unsigned LinkWaitMilliseconds = 2000;

    CRichTextPane();
    ~CRichTextPane() override;

    // A child window of parent at the rectangle with the edit styles (ES_);
    // false when no text engine could be made.
    bool CreatePane(QWidget& parent, const QRect& rect, int id, std::uint32_t style);
    bool HasEngine() const { return m_document != nullptr; }
    std::uint32_t Style() const { return m_style; }

    // The font and colour of text that brings no format of its own.
    void SetDefaultFormat(const QFont& font, QColor color);
    void SetFocusable(bool focusable);
    bool IsFocusable() const { return m_focusable; }
    void EnableContextMenu(bool enable) { m_contextMenuOff = !enable; }

    // The whole text, as plain text.
    void SetText(const std::string& text);
    std::string GetPlainText() const;
    // The whole text, from RTF; returns the length of what was put in.
    int SetRtfText(const std::string& rtf);
    // Plain text (never read as markup) at the end in the insertion format;
    // returns the position it went to. A multi-line pane then shows its end,
    // and the focus stays where it is.
    int AppendText(const std::string& text, bool canUndo = false);
    void SetInsertionFormat(QColor color, bool bold);
    int GetTextLength() const;
    // Links detected in text put in from now on open on a click; false
    // without an engine.
    bool EnableAutoUrlDetect(bool enable);

    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    // -1 as end: to the end; (-1, -1): no selection, caret at the end.
    void SetSel(int start, int end);
    bool HasSelection() const;
    std::string GetSelectedText() const;
    void ShowContextMenu(QPoint screenPoint);

    // Vertical scrolling in pixels: 0 to ScrollMax(), a page of the pane's
    // height; the position goes up to ScrollMax() - page.
    int ScrollMax() const;
    int ScrollPage() const { return height(); }
    int ScrollPos() const { return m_scrollY; }
    void ScrollTo(int position);

    QTextDocument* Document() const { return m_document.get(); }

protected:
    // Opaque in the palette's base colour unless a subclass paints what lies
    // under it.
    virtual void PaintBackground(QPainter& painter);
    // The range, page or position changed.
    virtual void OnScrollChanged() {}
    virtual CEditMenuState MenuState() const;
    // The thumb's position while it is dragged; WM_VSCROLL carries only 16
    // bits of it, so a pane that knows its bar reads the bar.
    virtual int TrackPosition(int fromMessage) const { return fromMessage; }

    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool IsReadOnly() const;
    bool Command(int id);
    void OnVScroll(int code, int position);
    int LineStep() const;
    int HitPosition(QPoint point) const;
    QString LinkAt(QPoint point) const;
    void OpenLink(const QString& link);
    void RestoreCursor();
    void DetectLinks(int from, int to);
    void ScrollToEnd();
    void OnDocumentSizeChanged();
    void ReplaceSelection(const QString& text);
    void ReplaceAll(const std::function<void()>& insert);

    std::uint32_t m_style = 0;
    std::unique_ptr<QTextDocument> m_document;
    QTextCursor m_cursor;
    QTextCharFormat m_defaultFormat;
    QTextCharFormat m_insertionFormat;
    int m_scrollY = 0;
    bool m_focusable = true;
    bool m_contextMenuOff = false;
    bool m_autoUrlDetect = false;
    bool m_selecting = false;
    QString m_pressedLink;
    bool m_waiting = false;                // the wait cursor after a link shows
    std::optional<QCursor> m_cursorBefore; // the pane's own cursor under it
};
