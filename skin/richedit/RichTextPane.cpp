/*
 * Shows and edits a QTextDocument inside a child window. The document is made while WM_CREATE is
 * handled; without one the public operations return early. Text from the program goes in through
 * ReplaceAll or AppendText and is then scanned for links, while edits by the user pass through
 * m_cursor, which holds both caret and selection. m_scrollY ties painting, hit testing and
 * scrolling together: it is the document row shown at the top of the pane. Link detection has to
 * be switched on before the text is put in, because text already there is not scanned again.
 */
#include "skin/richedit/RichTextPane.h"

#include "platform/core/ShellHelpers.h"
#include "skin/graphic/ScrollNotification.h"
#include "skin/richedit/EditStyles.h"
#include "skin/richedit/RtfReader.h"
#include "skin/richedit/RtfTextDocument.h"
#include "skin/richedit/TextEngineFactory.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

// The one timer id the WM_TIMER case claims; other ids are left unhandled.
constexpr std::uintptr_t LinkCursorTimer = 1;
constexpr int WheelLines = 3;

// What the engine marks as a link: an address with a scheme, or one that
// starts with "www."; trailing punctuation belongs to the sentence.
const QRegularExpression& LinkPattern() {
    static const QRegularExpression pattern(
        R"((?:\b(?:https?|ftp|file|mailto|news):|\bwww\.)[^\s<>"]*[^\s<>".,;:!?'()\[\]])",
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// One opener shared by all panes, empty until SetUrlOpener fills it.
CRichTextPane::UrlOpener& Opener() {
    static CRichTextPane::UrlOpener opener;
    return opener;
}

// An empty std::function tests false, which selects the browser.
bool OpenUrl(const std::string& address) {
    return Opener() ? Opener()(address) : Platform::OpenUrlInBrowser(address);
}

// Chat text comes from other players: only web addresses open; "www."
// without a scheme is a web address.
std::optional<std::string> WebAddress(const QString& link) {
    const QString address = link.startsWith("www.", Qt::CaseInsensitive) ? "http://" + link : link;
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme != "http" && scheme != "https")
        return std::nullopt;
    return address.toStdString();
}

// The pair has to go first: replacing '\r' before it would turn each "\r\n" into two line ends.
// "a\r\nb\rc" becomes "a\nb\nc".
QString NormalizeLineEnds(const std::string& text) {
    QString result = QString::fromStdString(text);
    result.replace("\r\n", "\n");
    result.replace('\r', '\n');
    return result;
}

} // namespace

// Takes effect for panes that already exist too; an empty opener brings the browser back.
void CRichTextPane::SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

CRichTextPane::CRichTextPane() {
    // Qt does not erase the area before painting, so paintEvent has to cover the whole pane
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    // Not focusable: the focus goes straight back where it came from.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The focus policy set in SetFocusable keeps clicks and Tab away but not a direct setFocus
        // call; this catches that one. With no previous widget there is nowhere to send the focus,
        // and it stays.
        if (now == this && !m_focusable && old)
            old->setFocus(Qt::OtherFocusReason);
    });
}

// Defined here because the header only declares QTextDocument, and unique_ptr needs the full type
// to delete it.
CRichTextPane::~CRichTextPane() = default;

// The style and rectangle are set before Create because the WM_CREATE handler takes the wrapping
// width from width().
bool CRichTextPane::CreatePane(QWidget& parent, const QRect& rect, int id, std::uint32_t style) {
    m_style = style;
    setGeometry(rect);
    if (!Create(&parent, true))
        return false;
    Platform::SetControlId(*this, id);
    show();
    return true;
}

// True means handled, with the answer in result; false leaves the message to others.
bool CRichTextPane::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                         Platform::LPARAM lParam, Platform::LRESULT& result) {
    switch (message) {
    case Platform::WM_CREATE:
        m_document = CreateTextEngine();
        if (!m_document) {
            // -1 is the WM_CREATE answer that refuses the window, which makes CreatePane return
            // false.
            result = -1;
            return true;
        }
        // Without a margin, document and pane coordinates differ only by m_scrollY; the hit tests
        // and the painting rely on that.
        m_document->setDocumentMargin(0);
        m_document->setTextWidth(width());
        m_cursor = QTextCursor(m_document.get());
        // Edits, appended text and a new wrapping width can all change the height; this one signal
        // keeps the scroll position and a subclass's bar in step with them.
        connect(m_document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                this, [this] { OnDocumentSizeChanged(); });
        result = 0;
        return true;
    case Platform::WM_DESTROY:
        // Stops the link timer while the window still exists, then lets the normal handling go on.
        RestoreCursor();
        return false;
    case Platform::WM_COMMAND:
        result = 0;
        // An unknown id gives false, so the command stays unhandled.
        return Command(Platform::LoWord(wParam));
    case WM_VSCROLL:
        OnVScroll(Platform::LoWord(wParam), Platform::HiWord(wParam));
        result = 0;
        return true;
    case Platform::WM_TIMER:
        if (wParam != LinkCursorTimer)
            return false;
        RestoreCursor();
        result = 0;
        return true;
    default:
        break;
    }
    (void)lParam;
    return false;
}

// Serves both WM_COMMAND and the choice made in the context menu. Whether an edit is allowed is
// decided in the operations themselves, so a command sent to a read-only pane changes no text.
bool CRichTextPane::Command(int id) {
    switch (id) {
    case ID_EDIT_CLEAR:
        Clear();
        return true;
    case ID_EDIT_CLEAR_ALL:
        SetSel(0, -1);
        Clear();
        return true;
    case ID_EDIT_COPY:
        Copy();
        return true;
    case ID_EDIT_CUT:
        Cut();
        return true;
    case ID_EDIT_PASTE:
        Paste();
        return true;
    case ID_EDIT_SELECT_ALL:
        SetSel(0, -1);
        return true;
    case ID_EDIT_UNDO:
        Undo();
        return true;
    case ID_EDIT_REDO:
        Redo();
        return true;
    default:
        return false;
    }
}

// Also resets the insertion format, so a SetInsertionFormat that should last has to come after
// this call. The formats are kept even when there is no document yet.
void CRichTextPane::SetDefaultFormat(const QFont& font, QColor color) {
    m_defaultFormat = QTextCharFormat();
    m_defaultFormat.setFont(font);
    m_defaultFormat.setForeground(color);
    m_insertionFormat = m_defaultFormat;
    if (m_document) {
        m_document->setDefaultFont(font);
        m_cursor.setCharFormat(m_insertionFormat);
    }
}

// Works with two other places: the focusChanged handler in the constructor hands the focus back,
// and paintEvent shows the selection of such a pane without focus.
void CRichTextPane::SetFocusable(bool focusable) {
    m_focusable = focusable;
    setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
}

bool CRichTextPane::IsReadOnly() const {
    return (m_style & ES_READONLY) != 0;
}

void CRichTextPane::SetText(const std::string& text) {
    if (!m_document)
        return;
    // Uses the default format, not the insertion format, so a colour set for appended lines does
    // not reach a whole new text. The lambda runs inside ReplaceAll, after m_cursor was made anew.
    ReplaceAll([&] { m_cursor.insertText(NormalizeLineEnds(text), m_defaultFormat); });
    DetectLinks(0, GetTextLength());
    update();
}

// Qt gives paragraph and line separators as "\n" and no-break spaces as ordinary ones, so the
// result can differ from the characters stored.
std::string CRichTextPane::GetPlainText() const {
    return m_document ? m_document->toPlainText().toStdString() : std::string();
}

int CRichTextPane::SetRtfText(const std::string& rtf) {
    if (!m_document)
        return 0;
    ReplaceAll([&] {
        // The paragraph's own character format governs it while it is empty, so it is set before
        // anything is inserted.
        m_cursor.setBlockCharFormat(m_defaultFormat);
        InsertRtfDocument(m_cursor, CRtfReader::Read(rtf), m_defaultFormat);
        // Inserting leaves the caret behind the text; a text set from RTF starts with the caret at
        // its beginning.
        m_cursor.movePosition(QTextCursor::Start);
    });
    DetectLinks(0, GetTextLength());
    update();
    return GetTextLength();
}

// Shared by SetText and SetRtfText, which check the document first. insert runs at once and has to
// write through m_cursor, which by then points into the emptied document; the old caret and
// selection are gone.
void CRichTextPane::ReplaceAll(const std::function<void()>& insert) {
    // A new text starts without history, as a text put in by the program.
    m_document->setUndoRedoEnabled(false);
    m_document->clear();
    m_cursor = QTextCursor(m_document.get());
    insert();
    m_document->setUndoRedoEnabled(true);
    m_scrollY = 0;
}

int CRichTextPane::AppendText(const std::string& text, bool canUndo) {
    if (!m_document)
        return 0;
    // The old length is the position where the new text begins: after "hello" it is 5. It is both
    // the return value and the start of the link scan.
    const int position = GetTextLength();
    if (!canUndo)
        m_document->setUndoRedoEnabled(false);
    // A cursor of its own, so that a selection the user has made in m_cursor is not replaced by
    // the new text.
    QTextCursor end(m_document.get());
    end.movePosition(QTextCursor::End);
    end.insertText(NormalizeLineEnds(text), m_insertionFormat);
    if (!canUndo)
        m_document->setUndoRedoEnabled(true);
    DetectLinks(position, GetTextLength());
    if (!HasSelection())
        m_cursor.movePosition(QTextCursor::End);
    // The pane follows the newest line; whoever has the focus keeps it.
    if (m_style & (ES_MULTILINE | ES_AUTOVSCROLL))
        ScrollToEnd();
    update();
    return position;
}

// Starts from the default format each time, so family and size come from there and nothing of an
// earlier call remains. With a selection the cursor is left alone, since setCharFormat would
// recolour the selected text.
void CRichTextPane::SetInsertionFormat(QColor color, bool bold) {
    m_insertionFormat = m_defaultFormat;
    m_insertionFormat.setForeground(color);
    m_insertionFormat.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    if (m_document && !m_cursor.hasSelection())
        m_cursor.setCharFormat(m_insertionFormat);
}

// characterCount includes the final paragraph separator, so an empty document counts 1 and gives 0
// here. Valid cursor positions run from 0 to this length.
int CRichTextPane::GetTextLength() const {
    return m_document ? m_document->characterCount() - 1 : 0;
}

bool CRichTextPane::EnableAutoUrlDetect(bool enable) {
    if (!m_document)
        return false;
    // Turning it off also silences links already marked, because LinkAt then returns an empty
    // string.
    m_autoUrlDetect = enable;
    return true;
}

void CRichTextPane::DetectLinks(int from, int to) {
    if (!m_autoUrlDetect)
        return;
    for (QTextBlock block = m_document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        auto matches = LinkPattern().globalMatch(block.text());
        while (matches.hasNext()) {
            const auto match = matches.next();
            QTextCursor link(m_document.get());
            // Match offsets count from the start of the paragraph: in a block at 20, a match from
            // 4 to 13 selects 24 to 33.
            link.setPosition(block.position() + static_cast<int>(match.capturedStart()));
            link.setPosition(block.position() + static_cast<int>(match.capturedEnd()),
                             QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setAnchor(true);
            format.setAnchorHref(match.captured());
            format.setFontUnderline(true);
            // Merging changes just the anchor and underline properties; the run keeps its font and
            // colour.
            link.mergeCharFormat(format);
        }
    }
}

// Passing the cursor lets Qt move the caret to the place of the undone edit.
void CRichTextPane::Undo() {
    if (m_document && !IsReadOnly())
        m_document->undo(&m_cursor);
    update();
}

void CRichTextPane::Redo() {
    if (m_document && !IsReadOnly())
        m_document->redo(&m_cursor);
    update();
}

// Checks read-only before copying; otherwise a refused cut would still overwrite the clipboard.
void CRichTextPane::Cut() {
    if (!m_document || IsReadOnly() || !HasSelection())
        return;
    Copy();
    Clear();
}

void CRichTextPane::Copy() {
    if (!m_document || !HasSelection())
        return;
    const QTextDocumentFragment fragment = m_cursor.selection();
    // The clipboard takes ownership in setMimeData, so this is not deleted here. Plain text and
    // HTML are both offered, and the receiving program picks one.
    auto* data = new QMimeData;
    data->setText(fragment.toPlainText());
    data->setHtml(fragment.toHtml());
    QApplication::clipboard()->setMimeData(data);
}

// Takes just the plain text of the clipboard; it gets the insertion format, not the one it was
// copied with.
void CRichTextPane::Paste() {
    if (m_document && !IsReadOnly() && ClipboardHasText())
        ReplaceSelection(QApplication::clipboard()->text());
}

void CRichTextPane::Clear() {
    if (m_document && !IsReadOnly() && HasSelection())
        ReplaceSelection({});
}

// insertText removes the selection first, so an empty text simply deletes it. There is no check
// here: callers make sure that the document exists and may be edited. Text that comes this way is
// not scanned for links.
void CRichTextPane::ReplaceSelection(const QString& text) {
    m_cursor.insertText(text, m_insertionFormat);
    update();
}

// Positions past the end are cut to the length, as the cursor refuses positions outside the
// document: with 10 characters, (2, 100) selects 2 to 10 and (0, -1) everything. The caret ends up
// at the end position.
void CRichTextPane::SetSel(int start, int end) {
    if (!m_document)
        return;
    const int length = GetTextLength();
    if (start < 0) {
        m_cursor.movePosition(QTextCursor::End);
    } else {
        m_cursor.setPosition(std::min(start, length));
        m_cursor.setPosition(end < 0 ? length : std::min(end, length), QTextCursor::KeepAnchor);
    }
    update();
}

bool CRichTextPane::HasSelection() const {
    return m_document && m_cursor.hasSelection();
}

std::string CRichTextPane::GetSelectedText() const {
    return HasSelection() ? m_cursor.selection().toPlainText().toStdString() : std::string();
}

// Needs a document; ShowContextMenu checks for one before it asks.
CEditMenuState CRichTextPane::MenuState() const {
    CEditMenuState state;
    const bool editable = !IsReadOnly();
    state.canUndo = editable && m_document->isUndoAvailable();
    state.canRedo = editable && m_document->isRedoAvailable();
    state.canCopy = HasSelection();
    state.canCut = editable && state.canCopy;
    state.canClear = state.canCut;
    state.canPaste = editable && ClipboardHasText();
    state.hasText = GetTextLength() > 0;
    return state;
}

void CRichTextPane::ShowContextMenu(QPoint screenPoint) {
    if (!m_document)
        return;
    const int menu = IsReadOnly() ? IDR_EDITMENU_READONLY : IDR_EDITMENU;
    const int chosen = TrackEditMenu(*this, screenPoint, menu, MenuState());
    // 0 stands for no choice and runs no command.
    if (chosen != 0)
        Command(chosen);
}

int CRichTextPane::ScrollMax() const {
    return m_document ? static_cast<int>(std::ceil(m_document->size().height())) : 0;
}

// The largest offset leaves the last page in view: a height of 500 in a pane of 200 stops at 300,
// and a text shorter than the pane stays at 0. An unchanged position returns early, so a bar that
// answers OnScrollChanged with the same position causes no loop.
void CRichTextPane::ScrollTo(int position) {
    const int top = std::clamp(position, 0, std::max(0, ScrollMax() - ScrollPage()));
    if (top == m_scrollY)
        return;
    m_scrollY = top;
    update();
    OnScrollChanged();
}

void CRichTextPane::ScrollToEnd() {
    // The full height lies beyond the last valid offset; ScrollTo cuts it down.
    ScrollTo(ScrollMax());
}

// With a page of 200 and the offset at 300, a text shrinking from 500 to 350 moves the offset to
// 150. OnScrollChanged runs even if the offset stays, because the range may still be different.
void CRichTextPane::OnDocumentSizeChanged() {
    // The range changed: clamp the position and tell whoever drives a bar.
    const int before = m_scrollY;
    m_scrollY = std::clamp(m_scrollY, 0, std::max(0, ScrollMax() - ScrollPage()));
    if (m_scrollY != before)
        update();
    OnScrollChanged();
}

int CRichTextPane::LineStep() const {
    return QFontMetrics(m_document ? m_document->defaultFont() : font()).lineSpacing();
}

// Each case only works out a target; ScrollTo does the limiting, so stepping past either end needs
// no check here.
void CRichTextPane::OnVScroll(int code, int position) {
    switch (code) {
    case SB_LINEUP:
        return ScrollTo(m_scrollY - LineStep());
    case SB_LINEDOWN:
        return ScrollTo(m_scrollY + LineStep());
    case SB_PAGEUP:
        return ScrollTo(m_scrollY - ScrollPage());
    case SB_PAGEDOWN:
        return ScrollTo(m_scrollY + ScrollPage());
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The message holds 16 bits of the thumb position, at most 65535; a subclass can supply
        // the full value.
        return ScrollTo(TrackPosition(position));
    case SB_TOP:
        return ScrollTo(0);
    case SB_BOTTOM:
        return ScrollToEnd();
    default:
        return;
    }
}

void CRichTextPane::PaintBackground(QPainter& painter) {
    painter.fillRect(rect(), palette().base());
}

void CRichTextPane::paintEvent(QPaintEvent*) {
    // One surface, background and text, copied to the screen at once.
    QImage surface(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    // The image is made in device pixels: at a ratio of 2, a pane of 200 by 100 has 400 by 200.
    // With the ratio set, the drawing below goes on in pane coordinates.
    surface.setDevicePixelRatio(devicePixelRatio());
    // A new QImage holds undefined pixels until it is filled.
    surface.fill(Qt::transparent);
    {
        // The inner block ends this painter before the surface is drawn to the screen.
        QPainter painter(&surface);
        PaintBackground(painter);
        if (m_document) {
            // Shifts document row m_scrollY to the top of the pane. The background is painted
            // before this, so it does not scroll.
            painter.translate(0, -m_scrollY);
            QAbstractTextDocumentLayout::PaintContext context;
            // In document coordinates, after the shift: just the visible strip is laid on the
            // surface.
            context.clip = QRectF(0, m_scrollY, width(), height());
            context.palette = palette();
            // Colours text that has no foreground of its own.
            context.palette.setColor(QPalette::Text, m_defaultFormat.foreground().color());
            if (hasFocus() && !IsReadOnly())
                context.cursorPosition = m_cursor.position();
            // The selection hides with the focus unless the style keeps it;
            // a pane that never takes the focus always shows it.
            const bool showSelection = hasFocus() || !m_focusable || (m_style & ES_NOHIDESEL);
            if (m_cursor.hasSelection() && showSelection) {
                QAbstractTextDocumentLayout::Selection selection;
                selection.cursor = m_cursor;
                selection.format.setBackground(palette().highlight());
                selection.format.setForeground(palette().highlightedText());
                context.selections.append(selection);
            }
            m_document->documentLayout()->draw(&painter, context);
        }
    }
    QPainter(this).drawImage(0, 0, surface);
}

void CRichTextPane::resizeEvent(QResizeEvent* event) {
    if (m_document)
        m_document->setTextWidth(width());
    Platform::CWindow::resizeEvent(event);
    // Called directly because a change of height alone alters the page but not the document's
    // size, so the layout would send no signal.
    OnDocumentSizeChanged();
}

// Pane to document coordinates: with m_scrollY at 300, a click at y 10 asks for row 310. The fuzzy
// hit gives the nearest position, so a click beside a line still places the caret. Needs a
// document.
int CRichTextPane::HitPosition(QPoint point) const {
    return m_document->documentLayout()->hitTest(QPointF(point.x(), point.y() + m_scrollY),
                                                 Qt::FuzzyHit);
}

QString CRichTextPane::LinkAt(QPoint point) const {
    if (!m_document || !m_autoUrlDetect)
        return {};
    return m_document->documentLayout()->anchorAt(QPointF(point.x(), point.y() + m_scrollY));
}

void CRichTextPane::mousePressEvent(QMouseEvent* event) {
    if (!m_document || event->button() != Qt::LeftButton)
        return Platform::CWindow::mousePressEvent(event);
    // A link opens on release, and only if press and release meet the same one; this keeps the
    // first half.
    m_pressedLink = LinkAt(event->position().toPoint());
    const int position = HitPosition(event->position().toPoint());
    // Shift leaves the anchor where it was, so the click extends the selection instead of starting
    // a new one.
    if (position >= 0)
        m_cursor.setPosition(position, event->modifiers() & Qt::ShiftModifier
                                           ? QTextCursor::KeepAnchor
                                           : QTextCursor::MoveAnchor);
    m_selecting = true;
    update();
}

void CRichTextPane::mouseMoveEvent(QMouseEvent* event) {
    if (!m_document)
        return Platform::CWindow::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    if (m_selecting) {
        const int position = HitPosition(point);
        if (position >= 0 && position != m_cursor.position()) {
            m_cursor.setPosition(position, QTextCursor::KeepAnchor);
            update();
        }
        if (LinkAt(point) != m_pressedLink)
            m_pressedLink.clear(); // a drag off the link selects, it opens nothing
    }
    // While the wait cursor shows, moving the mouse must not replace it; RestoreCursor ends that
    // state.
    if (!m_waiting)
        setCursor(LinkAt(point).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

void CRichTextPane::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_document || event->button() != Qt::LeftButton)
        return Platform::CWindow::mouseReleaseEvent(event);
    m_selecting = false;
    const QString link = LinkAt(event->position().toPoint());
    // The test for empty matters: away from links both strings are empty and would compare equal.
    if (!link.isEmpty() && link == m_pressedLink)
        OpenLink(link);
    m_pressedLink.clear();
}

// The first release has already cleared m_pressedLink, so the second release of a double click
// does not open the link again.
void CRichTextPane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_document || event->button() != Qt::LeftButton)
        return Platform::CWindow::mouseDoubleClickEvent(event);
    m_cursor.setPosition(HitPosition(event->position().toPoint()));
    m_cursor.select(QTextCursor::WordUnderCursor);
    update();
}

void CRichTextPane::OpenLink(const QString& link) {
    const auto address = WebAddress(link);
    if (!address)
        return;
    OpenUrl(*address);
    // The wait cursor for a while; the timer puts the pane's own back, so
    // the user-interface thread never waits for the browser.
    if (!m_waiting) {
        // Saved just on the first link of a waiting period; a second one would otherwise save the
        // wait cursor as the pane's own. WA_SetCursor tells whether the pane has a cursor set
        // itself or inherits one.
        if (testAttribute(Qt::WA_SetCursor))
            m_cursorBefore = cursor();
        m_waiting = true;
    }
    setCursor(Qt::WaitCursor);
    SetTimer(LinkCursorTimer, LinkWaitMilliseconds);
}

// Reached from the timer and from WM_DESTROY; when no link is waiting, the cursor stays as it is.
void CRichTextPane::RestoreCursor() {
    KillTimer(LinkCursorTimer);
    if (!m_waiting)
        return;
    m_waiting = false;
    if (m_cursorBefore)
        setCursor(*m_cursorBefore);
    else
        unsetCursor();
    m_cursorBefore.reset();
}

void CRichTextPane::wheelEvent(QWheelEvent* event) {
    if (!m_document)
        return Platform::CWindow::wheelEvent(event);
    // One notch of the wheel is 120 and positive when turned away from the user, so the step is
    // subtracted: a notch up moves the view up by WheelLines lines.
    const int steps = event->angleDelta().y() / 120;
    ScrollTo(m_scrollY - steps * WheelLines * LineStep());
}

// Copy and select-all come before the read-only test, so they work in every pane with a document.
// The editing keys come after it, because ReplaceSelection itself does not check.
void CRichTextPane::keyPressEvent(QKeyEvent* event) {
    if (!m_document)
        return Platform::CWindow::keyPressEvent(event);
    const bool editable = !IsReadOnly();
    if (event->matches(QKeySequence::Copy))
        return Copy();
    if (event->matches(QKeySequence::SelectAll))
        return SetSel(0, -1);
    if (!editable)
        return Platform::CWindow::keyPressEvent(event);
    if (event->matches(QKeySequence::Cut))
        return Cut();
    if (event->matches(QKeySequence::Paste))
        return Paste();
    if (event->matches(QKeySequence::Undo))
        return Undo();
    if (event->matches(QKeySequence::Redo))
        return Redo();
    switch (event->key()) {
    // Without a selection the character before the caret is selected first, so both cases end in
    // the same deletion. At the start of the text nothing gets selected and nothing is removed.
    case Qt::Key_Backspace:
        if (!m_cursor.hasSelection())
            m_cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        return ReplaceSelection({});
    case Qt::Key_Delete:
        if (!m_cursor.hasSelection())
            m_cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        return ReplaceSelection({});
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const auto move = event->key() == Qt::Key_Left ? QTextCursor::PreviousCharacter
                                                       : QTextCursor::NextCharacter;
        m_cursor.movePosition(move, event->modifiers() & Qt::ShiftModifier
                                        ? QTextCursor::KeepAnchor
                                        : QTextCursor::MoveAnchor);
        return update();
    }
    // A single-line pane passes Enter on to the base class instead of putting in a line end.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_style & ES_MULTILINE)
            return ReplaceSelection("\n");
        return Platform::CWindow::keyPressEvent(event);
    default:
        break;
    }
    // Keys such as Escape give a control character as their text; isPrint keeps those out of the
    // document.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return ReplaceSelection(text);
    Platform::CWindow::keyPressEvent(event);
}

void CRichTextPane::contextMenuEvent(QContextMenuEvent* event) {
    if (m_contextMenuOff || !isEnabled() || !m_document) {
        event->ignore(); // the window beneath handles it
        return;
    }
    ShowContextMenu(event->globalPos());
}

// Repaints because caret and selection are drawn depending on the focus; focusOutEvent does so for
// the same reason.
void CRichTextPane::focusInEvent(QFocusEvent* event) {
    update();
    Platform::CWindow::focusInEvent(event);
}

void CRichTextPane::focusOutEvent(QFocusEvent* event) {
    update();
    Platform::CWindow::focusOutEvent(event);
}
