#pragma once

#include "skin/graphic/GraphicButtonControl.h"

#include <set>

// A table's action button: it shows the caption of the player action it
// holds, one of the actions its skin lets it take.
class CGraphicActionButtonControl : public CGraphicButtonControl {
public:
    // The codes the button accepts, filled by the skin reader.
    std::set<int>& Actions() { return m_actions; }
    bool HasAction(int code) const { return m_actions.count(code) != 0; }

    // 0 empties the caption; a code the button does not accept returns
    // false and changes nothing.
    bool SetAction(int code);
    // The text shown, upper-cased when the skin asks for capitals.
    void SetCaption(const std::string& caption);
    int GetAction() const { return m_action; }

    bool GetCapitalize() const { return m_capitalize; }
    void SetCapitalize(bool capitalize) { m_capitalize = capitalize; }

private:
    int m_action = 0;
    std::set<int> m_actions;
    bool m_capitalize = true;
};
