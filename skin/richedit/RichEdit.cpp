/*
 * Adds to an edit field a loading stage, edit commands by id, a context menu and a selection that
 * survives tabbing. Until OnLoaded sets m_active, the field is read-only, SetText drops its text,
 * GetText gives "" and Command refuses. A menu choice ends in Command. For a password field,
 * copying and cutting are blocked in the menu state, in Command and in the key handler alike, so a
 * change to that rule must touch all three.
 */
#include "skin/richedit/RichEdit.h"

#include "skin/richedit/EditStyles.h"
#include "skin/richedit/TextEngineFactory.h"

#include <QContextMenuEvent>
#include <QTextDocument>

namespace Controls {

bool CRichEdit::Create(QWidget* parent, int id, IControlsBackground* background,
                       std::uint32_t extraStyles, std::uint32_t editStyles) {
    (void)extraStyles;
    SetHoverFlags({false, false});
    // Must be set before the base Create below, whose last argument reads it through IsPassword.
    m_editStyles = editStyles;
    // The field asks the same engine factory as the panes, so a missing text
    // engine shows here too.
    if (!CreateTextEngine())
        return false;
    setReadOnly(true); // until loaded
    return CEditControl::Create(parent, id, background, !IsPassword());
}

bool CRichEdit::IsPassword() const {
    return (m_editStyles & ES_PASSWORD) != 0;
}

int CRichEdit::GetState() const {
    return isEnabled() ? StateNormal : StateDisabled;
}

void CRichEdit::OnLoaded() {
    CEditControl::OnLoaded();
    m_active = true;
    setReadOnly(false);
}

void CRichEdit::SetText(const std::string& text) {
    if (m_active)
        CEditControl::SetText(text);
}

std::string CRichEdit::GetText() {
    if (!m_active)
        return {};
    const std::string text = CEditControl::GetText();
    // An empty engine answers with one paragraph mark; that is no text.
    return text == "\r" ? std::string() : text;
}

CEditMenuState CRichEdit::MenuState() const {
    CEditMenuState state;
    const bool selected = hasSelectedText();
    state.canUndo = isUndoAvailable();
    state.canRedo = isRedoAvailable();
    state.canCut = selected && !IsPassword();
    state.canCopy = state.canCut;
    // Deleting reveals nothing, so a password field allows it.
    state.canClear = selected;
    state.canPaste = ClipboardHasText();
    state.hasText = !text().isEmpty();
    return state;
}

// True means that the id was recognised, not that something changed: copying from a password field
// does nothing and still gives true.
bool CRichEdit::Command(int id) {
    if (!m_active)
        return false;
    switch (id) {
    // With nothing selected, del() removes the character after the cursor. The menu greys the item
    // in that case, but an id that comes another way still does this.
    case ID_EDIT_CLEAR:
        del();
        return true;
    case ID_EDIT_CLEAR_ALL:
        selectAll();
        del();
        return true;
    case ID_EDIT_COPY:
        if (!IsPassword())
            copy();
        return true;
    case ID_EDIT_CUT:
        if (!IsPassword())
            cut();
        return true;
    case ID_EDIT_PASTE:
        paste();
        return true;
    case ID_EDIT_SELECT_ALL:
        selectAll();
        return true;
    case ID_EDIT_UNDO:
        undo();
        return true;
    case ID_EDIT_REDO:
        redo();
        return true;
    default:
        return false;
    }
}

void CRichEdit::ShowContextMenu(QPoint screenPoint) {
    if (const int chosen = TrackEditMenu(*this, screenPoint, IDR_EDITMENU, MenuState()))
        Command(chosen);
}

void CRichEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_active || !isEnabled()) {
        // An ignored event goes on to the parent widget.
        event->ignore();
        return;
    }
    ShowContextMenu(event->globalPos());
}

void CRichEdit::keyPressEvent(QKeyEvent* event) {
    // A password goes nowhere but the field: no copy, no cut by key either.
    if (IsPassword() && (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)))
        return;
    CEditControl::keyPressEvent(event);
}

void CRichEdit::focusOutEvent(QFocusEvent* event) {
    // Saved before the base handler runs, which may change the selection. With nothing selected
    // the start is -1 and the length 0, so only the cursor position counts later.
    m_savedStart = selectionStart();
    m_savedLength = static_cast<int>(selectedText().size());
    m_savedCursor = cursorPosition();
    CEditControl::focusOutEvent(event);
}

void CRichEdit::focusInEvent(QFocusEvent* event) {
    // The base handler selects everything when focus comes by Tab, so the old selection can be
    // restored only after it.
    CEditControl::focusInEvent(event);
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!(m_editStyles & ES_SAVESEL) || !tabbed)
        return;
    // Tabbing in keeps the previous selection instead of selecting all.
    if (m_savedStart >= 0 && m_savedLength > 0)
        setSelection(m_savedStart, m_savedLength);
    else
        setCursorPosition(m_savedCursor);
}

} // namespace Controls
