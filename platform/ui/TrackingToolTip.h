#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <memory>
#include <string>

class QLabel;
class QWidget;

namespace Platform {

// A tip window that stays where it is put and follows the point it is moved
// to, for notices over a window (the platform's tracking tooltip). It shows
// one line of plain text, takes no input and never takes the focus. It is
// a top-level window owned by the owner's window, not a child of it.
// User-interface thread only.
class CTrackingToolTip {
public:
    explicit CTrackingToolTip(QWidget* owner);
    ~CTrackingToolTip();
    CTrackingToolTip(const CTrackingToolTip&) = delete;
    CTrackingToolTip& operator=(const CTrackingToolTip&) = delete;

    void SetText(const std::string& text);
    // Puts the tip's top-left corner at the screen point.
    void TrackPosition(QPoint screenPoint);
    // Puts the tip's centre on the centre of the window's client area.
    void CenterOn(const QWidget& window);
    void Activate(bool shown);

    bool IsShown() const;
    QSize Size() const;
    QPoint Position() const;
    QLabel& Widget() const { return *m_tip; }

private:
    std::unique_ptr<QLabel> m_tip;
};

} // namespace Platform
