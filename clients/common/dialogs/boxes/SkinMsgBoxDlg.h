#pragma once

#include "clients/common/dialogs/boxes/MessageTextControl.h"
#include "platform/ui/Window.h"
#include "skin/DialogGraphics.h"
#include "skin/dialogs/PokerIconDlg.h"
#include "skin/graphic/GraphicButtonControl.h"
#include "skin/graphic/GraphicControlOwner.h"

#include <memory>
#include <string>

// A notice from the server in the skin's look: the "tourskinmsgbox" screen
// at the top level of the skin file, with its background, its OK button and
// its text. Modal to the active window only, so the other tables keep
// playing while it is open.
class CSkinMsgBoxDlg : public Platform::CDialog,
                       public CPokerIconDlg<CSkinMsgBoxDlg>,
                       public CGraphicControlOwner {
public:
    static constexpr int IDD = 2601;
    static constexpr int IDC_MESSAGE = 12601;
    static constexpr const char* ScreenName = "tourskinmsgbox";

    // Reads the screen's controls and pictures from TheSkinResources; a skin
    // without the screen throws the skin read error.
    CSkinMsgBoxDlg();
    ~CSkinMsgBoxDlg() override;

    // The server's text, shown as it stands.
    void SetMessage(const std::string& text);

    void PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                         Controls::CPainterContext& dc) override;

    const CMessageTextControl& GetMessageLabel() const { return m_message; }

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();
    void SetScreenIcons();
    void FitToPicture();

    CMessageTextControl m_message;
    CGraphicButtonControl m_ok;
    std::unique_ptr<CDialogGraphics> m_graphics;
};

// Shows the text in the skinned box over the active window and returns when
// the player has closed it. Skin read errors reach the caller.
void ShowSkinMessageBox(const std::string& text);
