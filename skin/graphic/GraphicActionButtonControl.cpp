#include "skin/graphic/GraphicActionButtonControl.h"

#include "protocol/TextConverter.h"

#include <QString>

bool CGraphicActionButtonControl::SetAction(int code) {
    if (code != 0 && !HasAction(code))
        return false;
    m_action = code;
    std::string caption;
    if (code != 0)
        caption = ThePlayerActionConverter.GetByValue(code).text;
    if (m_capitalize)
        caption = QString::fromStdString(caption).toUpper().toStdString();
    SetText(caption);
    return true;
}
