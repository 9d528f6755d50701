/*
 * Draws its text as a skin layer over a label that is itself kept empty.
 */
#include "skin/graphic/GraphicTextControl.h"

CGraphicTextControl::CGraphicTextControl() {
    SetTrackHover(false);
}

bool CGraphicTextControl::Create(QWidget& parent, int id) {
    auto* label = new QLabel(&parent);
    label->hide();
    Platform::SetControlId(*label, id);
    return SubclassWindow(label);
}

bool CGraphicTextControl::SetLabelText(const char* text) {
    // The qualified call stores the text without passing it to the item.
    CGraphicText::SetText(text);
    Redraw();
    return true;
}

void CGraphicTextControl::SetNativeText(const QString&) {
    Window()->clear();
}
