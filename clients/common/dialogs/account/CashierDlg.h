#pragma once

#include "net/PkConnectionEventSinkWindow.h"
#include "platform/core/WindowHandle.h"
#include "skin/CashierGraphics.h"
#include "skin/controls/ButtonControl.h"
#include "skin/controls/ControlsBackground.h"
#include "skin/dialogs/PokerDlgT.h"
#include "skin/dialogs/PokerWaitingDlg.h"
#include "skin/graphic/GraphicControlOwner.h"
#include "skin/graphic/GraphicTextControl.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CGameConnection;
namespace Poker {
class CMessage;
}

// The skinned cashier: the player's details and balances, reloading play
// chips from the server and the way to the deposit page. Asks for fresh
// balances as it opens and shows every "UserDetails" that arrives while it
// is open, whichever request it answers. Modal; closes on its exit button,
// the close box or a lost connection.
class CCashierDlg : public CPokerDlgT<CCashierDlg, 401>,
                    public CPokerWaitingDlg<CCashierDlg>,
                    public CGraphicControlOwner,
                    public CPkConnectionEventSinkWindow<CCashierDlg> {
public:
    static constexpr int IDD = 401;
    enum : int {
        IDC_BUY_REAL_CHIPS = 10415,
        IDC_RELOAD_PLAY_CHIPS = 10417,
        IDC_BUY_REAL_CHIPS_BUTTON = 10418,
        IDC_PLAY_MONEY_NOTE = 10416,
    };
    static constexpr std::size_t LabelCount = 15;
    // The command the cashier sends its main window to open the deposit page.
    static constexpr int DepositCommand = 40107;

    // What the six value labels show and whether reloading is offered.
    struct CAccountInfo {
        std::string userId, name, city, eMail, real, play;
        bool reloadEnabled = false;
    };

    // The lobby connection outlives the cashier; the details are copied.
    CCashierDlg(Platform::WindowHandle mainWindow, CGameConnection* lobbyConnection,
                const Poker::CMessage* userDetails);
    ~CCashierDlg() override;

    int DoModal(QWidget* owner) { return RunModal(owner); }

    static CAccountInfo AccountInfo(const Poker::CMessage* details, bool fresh,
                                    std::uint32_t reloadLimit);
    // The skin's note with its first two "%s" replaced by the limit and the
    // step; every other '%' stays as written.
    static std::string PlayMoneyNote(const std::string& format, const std::string& limit,
                                     const std::string& step);

    const Poker::CMessage* GetPendingRequest() const { return m_pendingRequest.get(); }
    CGraphicTextControl& Label(std::size_t index) { return m_labels[index]; }
    Controls::CButtonControl& ExitButton() { return m_exit; }
    Controls::CButtonControl& ReloadButton() { return m_reload; }
    Controls::CButtonControl& BuyButton() { return m_buy; }

    // For the template.
    void OnInitDialog(Platform::LPARAM);
    const CCashierGraphics* GetScreenGraphics() const { return m_graphics.get(); }
    bool OnIdle() override { return false; }
    void EndDialog(int code) override;

    void PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                         Controls::CPainterContext& dc) override;
    void OnConnectionEvent(CPkConnectionEvent& event);

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void OnFinalMessage() override;

private:
    void LoadButtons();
    void UpdateAccountInfo();
    void SendPending(int typeId);
    void OnReloadPlayChips();
    void OnBuyRealChips();

    std::array<CGraphicTextControl, LabelCount> m_labels;
    Controls::CControlsBackground m_buttonBackground;
    Controls::CButtonControl m_exit, m_reload, m_buy;
    Platform::WindowHandle m_mainWindow;
    CGameConnection* m_lobbyConnection;
    std::unique_ptr<Poker::CMessage> m_pendingRequest;
    std::unique_ptr<Poker::CMessage> m_userDetails;
    bool m_detailsFresh = false;
    std::unique_ptr<CCashierGraphics> m_graphics;
};
