#include "skin/controls/EditControl.h"

#include "platform/ui/Painting.h"
#include "skin/PainterContext.h"

#include <QFontMetrics>
#include <array>

namespace Controls {

namespace {

// Frame rows by state: normal, disabled or read-only, hovered, focused.
constexpr std::array<int, 4> Rows = {0, 2, 1, 1};
// The text keeps this far from the frame's sides.
constexpr int SideMargin = 2;
// What a read of the text takes at most.
constexpr int MaxReadLength = 16384;

} // namespace

CEditControl::CEditControl() : CControlWindow({true, false}) {
    setFrame(false);
    // Qt draws the text only; the frame beneath is the control's own.
    QPalette palette = this->palette();
    for (const auto role : {QPalette::Base, QPalette::Window})
        palette.setColor(role, Qt::transparent);
    setPalette(palette);
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
}

bool CEditControl::Create(QWidget* parent, int id, IControlsBackground* background, bool plain) {
    setEchoMode(plain ? QLineEdit::Normal : QLineEdit::Password);
    return CControlWindow::Create(parent, id, background);
}

int CEditControl::GetState() const {
    if (isReadOnly())
        return StateDisabled;
    if (hasFocus())
        return StateActive;
    return CControlWindow::GetState();
}

void CEditControl::OnLoaded() {
    if (Look().font)
        setFont(*Look().font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, Platform::FromColorRef(Look().color));
    setPalette(palette);
    // One line in the vertical middle of the frame.
    const int fontHeight = QFontMetrics(font()).height();
    const int height = GetSize().cy;
    const int top = (height - fontHeight) / 2;
    const int bottom = height / 2 + fontHeight / 2;
    setTextMargins(SideMargin, top, SideMargin, height - bottom);
}

void CEditControl::SetText(const std::string& text) {
    CControlWindow::SetText(text);
    setText(QString::fromStdString(text));
}

std::string CEditControl::GetText() {
    CControlWindow::SetText(text().left(MaxReadLength).toStdString());
    return CControlWindow::GetText();
}

void CEditControl::PaintControl(CPainterContext& dc, const QRect&) {
    DrawFrame({0, 0}, 0, Rows[static_cast<std::size_t>(GetState())], dc, 255);
}

void CEditControl::paintEvent(QPaintEvent* event) {
    PaintSurface();
    QLineEdit::paintEvent(event);
}

void CEditControl::focusInEvent(QFocusEvent* event) {
    update();
    CControlWindow::focusInEvent(event);
}

void CEditControl::focusOutEvent(QFocusEvent* event) {
    update();
    CControlWindow::focusOutEvent(event);
}

} // namespace Controls
