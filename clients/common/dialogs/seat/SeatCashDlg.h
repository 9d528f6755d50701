#pragma once

#include "net/PkConnectionEventSinkWindow.h"
#include "platform/ui/Window.h"
#include "skin/GraphicFont.h"
#include "skin/dialogs/PokerIconDlg.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QRadioButton;
namespace Platform {
class CListView;
}
namespace Poker {
class CTableInfo;
}

// The modal question how much money to bring to a cash table, before sitting
// down or when adding chips. It shows the table's facts, the allowed range
// and the most the player may bring (the table's maximum, lowered to the
// account balance). It listens to the lobby-server connection while it is
// open, so a new "UserDetails" (a deposit in the cashier, say) updates the
// balance, the cap and the proposed amount at once.
class CSeatCashDlg : public Platform::CDialog,
                     public CPokerIconDlg<CSeatCashDlg>,
                     public CPkConnectionEventSinkWindow<CSeatCashDlg> {
public:
    static constexpr int DialogId = 1501;
    static constexpr int IDC_AMOUNT = 11501;
    static constexpr int IDC_MAX_BUYIN = 11503;
    static constexpr int IDC_OTHER_AMOUNT = 11504;
    static constexpr int IDC_LIMIT = 11506;
    static constexpr int IDC_TITLE = 11509;
    static constexpr int IDC_CASHIER = 11511;
    static constexpr int IDC_PASSWORD = 11512;
    static constexpr int IDC_PASSWORD_LABEL = 11513;
    static constexpr int IDC_INFO = 12206;
    static constexpr int BalanceRow = 4;
    // The password row is never asked for here; the dialog is this much lower.
    static constexpr int HiddenPasswordHeight = 20;

    // The table record stays the caller's and must outlive the dialog.
    explicit CSeatCashDlg(const Poker::CTableInfo& table);
    ~CSeatCashDlg() override;

    // After IDOK: the buy-in in cents and the password.
    std::int32_t GetCash() const { return m_cash; }
    const std::string& GetPassword() const { return m_password; }

    // The balance the dialog works with (cents) and the most the player may
    // bring: the balance, or the table's maximum when that is smaller.
    std::int32_t GetBalance() const { return m_balance; }
    std::int32_t GetCap() const;
    const std::vector<std::pair<std::string, std::string>>& InfoRows() const { return m_rows; }

    // Asks the lobby server for a fresh "UserDetails"; it is no pending request.
    static void RequestBalance();

    void OnConnectionEvent(CPkConnectionEvent& event);

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddControls();
    void OnInitDialog();
    void OnDestroy();
    void OnOK();
    void OnCashier();
    void FillInfoList();
    void AddInfoRow(std::string label, std::string value);
    void HidePasswordRow();
    void ShowLimit();
    void UpdateAmountText();
    std::string Money(std::int64_t cents) const;

    QLineEdit* AmountEdit() const;
    QLineEdit* PasswordEdit() const;
    QRadioButton* OtherAmountRadio() const;

    const Poker::CTableInfo& m_table;
    double m_amount = 0.0; // money units
    std::int32_t m_balance = 0;
    std::int32_t m_cash = 0;
    int m_otherAmount = 1;
    std::string m_password;
    CGraphicFont m_titleFont{"Arial", 14, "bold", ""};
    Platform::CListView* m_info = nullptr;
    std::vector<std::pair<std::string, std::string>> m_rows;
    CGameConnection* m_lobbyConnection = nullptr; // attached while the window exists
};
