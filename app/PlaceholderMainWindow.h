#pragma once

#include "platform/ui/Window.h"

#include <QImage>

// The main window until the lobby takes its place: the skin's lobby
// background (a plain one when the skin has none) under the caption "Orbelle
// Poker". Like the lobby it holds the idle monitor while it lives, and
// closing it ends the program with exit code 0.
class CPlaceholderMainWindow : public Platform::CWindow {
public:
    CPlaceholderMainWindow();
    ~CPlaceholderMainWindow() override;

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_background;
};
