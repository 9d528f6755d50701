#pragma once

#include "skin/controls/EditControl.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/richedit/EditMenu.h"

#include <cstdint>
#include <string>

namespace Controls {

// The login dialog's one-line plain-text field: the name (styles 0x8180) or,
// with ES_PASSWORD (0x81A0), the masked password. Its frame is row 0, row 2
// when disabled, over the parent's background, with no hover look; the text
// is in the style's font and colour, vertically centred. It loads like an
// edit (frames of three rows, box, style) and takes input only once loaded;
// before that SetText does nothing and GetText gives "". A password never
// reaches the clipboard. With ES_SAVESEL, tabbing in keeps the selection.
class CRichEdit : public CEditControl {
public:
    CRichEdit() = default;

    // A hidden child of parent; false without a parent or when the text
    // engine cannot be made. extraStyles are the window's and change nothing
    // here.
    bool Create(QWidget* parent, int id, IControlsBackground* background, std::uint32_t extraStyles,
                std::uint32_t editStyles);

    std::uint32_t EditStyles() const { return m_editStyles; }
    bool IsActive() const { return m_active; }
    // The most characters the field takes.
    void SetLimitText(int characters) { setMaxLength(characters); }

    // 1 when disabled, else 0: row 2 or row 0 of the frame.
    int GetState() const override;
    void OnLoaded() override;
    void SetText(const std::string& text) override;
    std::string GetText() override;

    // The edit commands of the menu, also for WM_COMMAND ids from elsewhere;
    // false for another id.
    bool Command(int id);
    void ShowContextMenu(QPoint screenPoint);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool IsPassword() const;
    CEditMenuState MenuState() const;

    std::uint32_t m_editStyles = 0;
    bool m_active = false; // loaded: the field takes input
    int m_savedStart = -1; // the selection kept for ES_SAVESEL
    int m_savedLength = 0;
    int m_savedCursor = 0;
};

} // namespace Controls
