/*
 * Puts the skin's layers beneath a line edit that still draws its own text. Unless the control is
 * opaque, ApplySkin makes the edit's base colour transparent, and each paint event draws the
 * layers first and then lets the edit paint over them.
 */
#include "skin/graphic/GraphicEditControl.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

// An edit shows no hover or focus look; a read-only one takes the hot image.
constexpr StateImageRule EditStateOrder[] = {
    {GraphicDisabled, ControlImage::Disabled},
    {GraphicReadOnly, ControlImage::Hot},
};

} // namespace

CGraphicEditControl::CGraphicEditControl() {
    SetTrackHover(false);
}

void CGraphicEditControl::OnAttached() {
    QLineEdit& edit = *Window();
    // The edit can update just a small part of itself, such as the cursor's place; a full update
    // redraws the layers and text together. IsOpaque is asked at each signal, so a later change of
    // tag counts.
    const auto repaint = [this] {
        if (!IsOpaque())
            Window()->update();
    };
    connect(&edit, &QLineEdit::textChanged, this, repaint);
    connect(&edit, &QLineEdit::cursorPositionChanged, this, repaint);
    connect(&edit, &QLineEdit::selectionChanged, this, repaint);
}

void CGraphicEditControl::ApplySkin() {
    QLineEdit& edit = *Window();
    edit.setFrame(false);
    if (IsOpaque())
        SetTransparent(false);
    TakeRegion();
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text, GetTextColor());
    palette.setColor(QPalette::Base, IsOpaque() ? QGuiApplication::palette().color(QPalette::Base)
                                                : QColor(Qt::transparent));
    edit.setPalette(palette);
    edit.setAutoFillBackground(false);
    CGraphicControlWindow::ApplySkin();
}

// The background and the state image go first; the edit paints over them.
bool CGraphicEditControl::OnPaintEvent() {
    if (!IsOpaque()) {
        QPainter painter(Window());
        Paint(painter);
    }
    // False passes the event on to the edit, which must still draw text, selection and cursor.
    return false;
}

unsigned CGraphicEditControl::CurrentState() const {
    return CGraphicControlWindow::CurrentState() | (Window()->isReadOnly() ? GraphicReadOnly : 0u);
}

std::span<const StateImageRule> CGraphicEditControl::StateOrder() const {
    return EditStateOrder;
}
