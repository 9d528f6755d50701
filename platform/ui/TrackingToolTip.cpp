/*
 * Shows a notice in a frameless top-level label that lets the mouse through. The constructor ties
 * the label to the owner's top-level window, and the other methods pass straight to the label. Set
 * the text before centring, since CenterOn uses the size of that moment and does not follow later
 * changes.
 */
#include "platform/ui/TrackingToolTip.h"

#include <QLabel>
#include <QWidget>
#include <QWindow>

namespace Platform {

CTrackingToolTip::CTrackingToolTip(QWidget* owner) : m_tip(std::make_unique<QLabel>()) {
    m_tip->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    m_tip->setAttribute(Qt::WA_ShowWithoutActivating);
    m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setForegroundRole(QPalette::ToolTipText);
    m_tip->setBackgroundRole(QPalette::ToolTipBase);
    m_tip->setAutoFillBackground(true);
    m_tip->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_tip->setMargin(3);
    if (owner) {
        // windowHandle() is null until a native window exists, so winId() is called on both sides
        // to create them before they are linked.
        owner->window()->winId();
        m_tip->winId();
        m_tip->windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
}

CTrackingToolTip::~CTrackingToolTip() = default;

void CTrackingToolTip::SetText(const std::string& text) {
    m_tip->setText(QString::fromStdString(text));
    // A top-level label does not reliably shrink to new text by itself, and CenterOn relies on its
    // size.
    m_tip->adjustSize();
}

void CTrackingToolTip::TrackPosition(QPoint screenPoint) {
    m_tip->move(screenPoint);
}

void CTrackingToolTip::CenterOn(const QWidget& window) {
    const QPoint centre = window.mapToGlobal(window.rect().center());
    m_tip->move(centre - QPoint(m_tip->width() / 2, m_tip->height() / 2));
}

void CTrackingToolTip::Activate(bool shown) {
    m_tip->setVisible(shown);
}

bool CTrackingToolTip::IsShown() const {
    return m_tip->isVisible();
}

QSize CTrackingToolTip::Size() const {
    return m_tip->size();
}

QPoint CTrackingToolTip::Position() const {
    return m_tip->pos();
}

} // namespace Platform
