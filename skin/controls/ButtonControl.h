#pragma once

#include "skin/controls/ControlWindow.h"

namespace Controls {

// A skinned push button. A click, Space or Enter tells the window WM_COMMAND
// (id, BN_CLICKED). Its frames, one row per look: normal, hovered, pressed
// and disabled; with disabled-transparent only the first three, the disabled
// look being the normal frame at reduced opacity.
class CButtonControl : public CControlWindow<QAbstractButton> {
public:
    CButtonControl();

    // A shaped button takes the outline of its normal frame once loaded.
    bool Create(QWidget* parent, int id, IControlsBackground* background, bool shaped = false);

    // Selected in a button group: drawn pressed.
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);

    bool IsDisabledTransparent() const { return m_disabledTransparent; }
    void SetDisabledTransparent(bool on) { m_disabledTransparent = on; }

    // 3 pressed or checked, 1 disabled, 2 hovered, else 0.
    int GetState() const override;
    CSize GetSize() const override { return GetFrameSize(); }
    void OnLoaded() override;
    void SetText(const std::string& text) override;

protected:
    void PaintControl(CPainterContext& dc, const QRect& rect) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Centred; one pixel right and down while pressed.
    void DrawCaption(QPainter& painter, const QRect& rect) const;

    bool m_checked = false;
    bool m_shaped = false;
    bool m_disabledTransparent = true;
};

} // namespace Controls
