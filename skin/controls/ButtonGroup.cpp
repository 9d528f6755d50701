/*
 * Makes separate buttons act as tabs by switching their checked and hover flags. The group stores
 * no selection of its own: Select changes the flags on the buttons, and the queries scan the
 * members for the checked one. SelectById goes through Select, so both ways leave the same state.
 */
#include "skin/controls/ButtonGroup.h"

#include "platform/ui/WindowCore.h"
#include "skin/controls/ButtonControl.h"

namespace Controls {

void CButtonGroup::Add(std::initializer_list<CButtonControl*> buttons) {
    if (buttons.size() != 0 && *buttons.begin()) {
        // Read here because Select later turns these flags off on the chosen button; Add therefore
        // belongs before the first Select.
        const CHoverFlags flags = (*buttons.begin())->GetHoverFlags();
        m_hover = flags.hover;
        m_hand = flags.hand;
    }
    for (CButtonControl* button : buttons) {
        if (!button)
            break;
        m_buttons.push_back(button);
    }
}

void CButtonGroup::Select(CButtonControl& button) {
    for (CButtonControl* member : m_buttons) {
        if (member == &button || !member->IsChecked())
            continue;
        member->SetHoverFlags({m_hover, m_hand});
        member->SetChecked(false);
        member->update();
    }
    // Selecting the checked button again changes nothing on it and skips its repaint.
    if (button.IsChecked())
        return;
    button.SetHoverFlags({false, false});
    button.SetChecked(true);
    // Selected by code too, the tab shows its new look.
    button.update();
}

void CButtonGroup::SelectById(int id) {
    for (CButtonControl* member : m_buttons) {
        if (Platform::ControlId(*member) == id) {
            Select(*member);
            return;
        }
    }
}

int CButtonGroup::GetSelectedIndex() const {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->IsChecked())
            return static_cast<int>(i);
    return -1;
}

int CButtonGroup::GetSelectedId() const {
    const int index = GetSelectedIndex();
    // The test for -1 comes before the cast, which would turn it into a huge index.
    return index < 0 ? -1 : Platform::ControlId(*m_buttons[static_cast<std::size_t>(index)]);
}

void CButtonGroup::EnableAll(bool enable) {
    for (CButtonControl* member : m_buttons)
        member->setEnabled(enable);
}

} // namespace Controls
