// Which player actions a table's action button stands for, from its element
// among the table screen's controls.
#include "protocol/Enumerations.h"
#include "skin/SkinResources.h"
#include "skin/graphic/GraphicActionButtonControl.h"
#include "skin/table/TableSkinReading.h"

#include <array>
#include <utility>

using TableSkin::Node;

namespace {

// Names must match the type attribute exactly, including case. Keep the size equal to the number
// of rows: a larger one would add null names, which AddAction would then compare with.
constexpr std::array<std::pair<const char*, PlayerAction>, 15> ActionTypes{{
    {"fold", PlayerAction::Fold},
    {"check", PlayerAction::Check},
    {"call", PlayerAction::Call},
    {"ante", PlayerAction::Ante},
    {"bringin", PlayerAction::BringIn},
    {"smallblind", PlayerAction::SmallBlind},
    {"bigblind", PlayerAction::BigBlind},
    {"bet", PlayerAction::Bet},
    {"raise", PlayerAction::Raise},
    {"show", PlayerAction::ShowCards},
    {"muck", PlayerAction::Muck},
    {"wait", PlayerAction::Wait},
    {"sitout", PlayerAction::SitOut},
    {"wait-bb", PlayerAction::WaitBB},
    {"hide", PlayerAction::HideWinning},
}};

// Other types are not actions of a button.
void AddAction(const std::string& type, CGraphicActionButtonControl& button) {
    for (const auto& [name, action] : ActionTypes)
        if (type == name)
            button.Actions().insert(static_cast<int>(action));
}

} // namespace

// Adds to the actions the button already has; nothing is cleared first.
void CSkinResources::ReadActionButtonSkin(const std::string& tag,
                                          CGraphicActionButtonControl& button) const {
    Translated([&] {
        const Node controls = FindChild(FindChild(m_currentSkin, "tablescreen"), "controls");
        Node element;
        // A throw from this lookup is swallowed so that the element stays empty and the check
        // below reports the missing tag by name. The lookups of the enclosing elements stand
        // outside the try, so their errors pass on to Translated.
        try {
            element = FindChild(controls, tag);
        } catch (...) {
        }
        if (!element)
            ThrowReadError("Cannot initialize action button: the <%s> tag not found.", tag.c_str());
        // Without the attribute the button keeps its current setting; 0 switches it off and other
        // numbers switch it on.
        if (HasAttribute(element, "capitalize"))
            button.SetCapitalize(GetIntAttribute(element, "capitalize") != 0);
        // One button may stand for several actions, one for each action child.
        for (const Node node : element.children())
            if (TableSkin::IsElementNamed(node, "action"))
                AddAction(GetAttribute(node, "type"), button);
    });
}
