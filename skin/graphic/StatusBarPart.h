#pragma once

#include <QIcon>
#include <QWidget>

// One part of the skinned status bar: a state icon (or none) and a text,
// whose whole text is also its tool tip.
class CStatusBarPart : public QWidget {
public:
    explicit CStatusBarPart(QWidget* parent) : QWidget(parent) {}

    void SetIcon(const QIcon& icon);
    const QIcon& Icon() const { return m_icon; }
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
    QString m_text;
};
