#pragma once

#include "platform/ui/Window.h"
#include "skin/DialogGraphics.h"
#include "skin/dialogs/PokerIconDlg.h"
#include "skin/graphic/GraphicButtonControl.h"
#include "skin/graphic/GraphicControlOwner.h"
#include "skin/graphic/GraphicTextControl.h"
#include "skin/richedit/GraphicRichEdit.h"

#include <memory>

// The skinned about box: a frameless modal window the size of the skin's
// "aboutscreen" picture (read under the skin document's root), with the
// leave button, the information pane showing the skin's text, and the
// client's version. A click anywhere on it, the pane and the button
// included, ends it with IDOK; Escape with IDCANCEL.
class CAboutDlg : public Platform::CDialog,
                  public CPokerIconDlg<CAboutDlg>,
                  public CGraphicControlOwner {
public:
    static constexpr int DialogId = 201;
    static constexpr int IDC_VERSION = 10201;
    static constexpr int IDC_INFO_PANE = 43332;

    // Reads the screen from TheSkinResources. A control whose entry cannot
    // be read is marked with tag -1 (the box goes on without it); a screen
    // that cannot be read throws the skin read error.
    CAboutDlg();
    ~CAboutDlg() override;

    void PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                         Controls::CPainterContext& dc) override;

    // Null when the box has no pane.
    CGraphicRichEdit* GetPane() { return m_pane.HasEngine() ? &m_pane : nullptr; }
    CGraphicButtonControl& GetLeaveButton() { return m_leave; }
    CGraphicTextControl& GetVersionLabel() { return m_version; }

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadControl(const char* element, CGraphicControl& control);
    void OnInitDialog();
    void SetScreenIcons();
    void FitToBackground();
    void AttachControls();
    bool CreatePane();

    CGraphicRichEdit m_pane;
    CGraphicButtonControl m_leave;
    CGraphicTextControl m_version;
    std::unique_ptr<CDialogGraphics> m_graphics;
};
