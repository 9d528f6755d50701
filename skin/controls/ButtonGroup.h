#pragma once

#include <initializer_list>
#include <vector>

namespace Controls {

class CButtonControl;

// A row of buttons that behave as tabs: the selected one is drawn checked
// and ignores the mouse until another is selected. The buttons are not owned.
class CButtonGroup {
public:
    // Appends the buttons up to the first null; the first button's hover and
    // hand-cursor flags become those of every unselected member.
    void Add(std::initializer_list<CButtonControl*> buttons);

    // Unchecks the member checked before (giving it the saved flags back) and
    // checks this one, with hover and hand cursor off.
    void Select(CButtonControl& button);
    // The first member with that control id; nothing when none has it.
    void SelectById(int id);

    // Of the first checked member; -1 when none is checked.
    int GetSelectedIndex() const;
    int GetSelectedId() const;

    void EnableAll(bool enable);

private:
    std::vector<CButtonControl*> m_buttons;
    bool m_hover = false;
    bool m_hand = false;
};

} // namespace Controls
