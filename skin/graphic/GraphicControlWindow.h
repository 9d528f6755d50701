#pragma once

#include "platform/ui/WindowCore.h"
#include "skin/graphic/GraphicControlWindowBase.h"

// The window part over one Qt widget class, the kind of item the control
// attaches to (QLabel, QPushButton, QCheckBox, QLineEdit, QScrollBar,
// QSlider, the list view, QStatusBar).
template <class TBase> class CGraphicControlWindow : public CGraphicControlWindowBase {
public:
    // Attaches once, to an item of the matching class; then, also when it was
    // attached before, applies the skin. False, with nothing applied, when the
    // item is missing or of another class.
    bool SubclassWindow(QWidget* item) {
        if (!Widget() && !Attach(dynamic_cast<TBase*>(item)))
            return false;
        ApplySkin();
        return true;
    }
    // The dialog item of that control id.
    bool SubclassWindow(const QWidget& dialog, int id) {
        return SubclassWindow(Platform::FindControl(dialog, id));
    }

    TBase* Window() const { return static_cast<TBase*>(Widget()); }

protected:
    void SetNativeText(const QString& text) override {
        if constexpr (requires(TBase & item) { item.setText(text); })
            Window()->setText(text);
    }
};
