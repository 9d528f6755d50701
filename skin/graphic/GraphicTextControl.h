#pragma once

#include "skin/graphic/GraphicControlWindow.h"

#include <QLabel>

// A skinned static text: the skin paints the text, the label holds none.
class CGraphicTextControl : public CGraphicControlWindow<QLabel> {
public:
    CGraphicTextControl();
    // Copies take the description and settings and are attached to no
    // window, so a window's growable list of them can copy its elements.
    CGraphicTextControl(const CGraphicTextControl&) = default;
    CGraphicTextControl& operator=(const CGraphicTextControl&) = default;

    // Makes a hidden label of its own as the control of that id in parent
    // (which owns it) and attaches to it, for windows that need a text at
    // run time.
    bool Create(QWidget& parent, int id);
    // The description's text (empty for null), repainted; the label is not
    // touched.
    bool SetLabelText(const char* text);

protected:
    void SetNativeText(const QString& text) override;
};
