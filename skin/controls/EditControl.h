#pragma once

#include "skin/controls/ControlWindow.h"

namespace Controls {

// A one-line entry field over its frame (normal, focused or hovered, read-only
// or disabled), a password field unless made plain. Its text is in the
// control's font and colour, centred vertically. Typing repaints the frame;
// the window hears nothing of the changes and reads the text when it needs it.
class CEditControl : public CControlWindow<QLineEdit> {
public:
    CEditControl();

    bool Create(QWidget* parent, int id, IControlsBackground* background, bool plain = false);

    // 1 read-only, 3 focused, 1 disabled, 2 hovered, else 0.
    int GetState() const override;
    CSize GetSize() const override { return GetFrameSize(); }
    // The font, the colour and the text's place in the frame.
    void OnLoaded() override;
    void SetText(const std::string& text) override;
    // What the field holds now.
    std::string GetText() override;

protected:
    void PaintControl(CPainterContext& dc, const QRect& rect) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace Controls
