#pragma once

#include "skin/graphic/GraphicControlWindow.h"

#include <QLabel>

// A skinned static text: the skin paints the text, the label holds none.
class CGraphicTextControl : public CGraphicControlWindow<QLabel> {
public:
    CGraphicTextControl();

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
