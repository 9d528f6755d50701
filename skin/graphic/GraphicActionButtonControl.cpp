/*
 * Ties the held action code to the caption: the text found for an accepted code goes through
 * SetCaption, which applies the capitals setting at that moment.
 */
#include "skin/graphic/GraphicActionButtonControl.h"

#include "protocol/TextConverter.h"

#include <QString>

bool CGraphicActionButtonControl::SetAction(int code) {
    if (code != 0 && !HasAction(code))
        return false;
    m_action = code;
    SetCaption(code != 0 ? ThePlayerActionConverter.GetByValue(code).text : std::string());
    return true;
}

void CGraphicActionButtonControl::SetCaption(const std::string& caption) {
    SetText(m_capitalize ? QString::fromStdString(caption).toUpper().toStdString() : caption);
}
