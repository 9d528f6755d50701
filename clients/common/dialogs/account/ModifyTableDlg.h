#pragma once

#include "clients/common/dialogs/account/AccountForm.h"
#include "net/PkConnectionEventSinkWindow.h"
#include "platform/ui/Window.h"
#include "protocol/TableInfo.h"
#include "skin/dialogs/PokerIconDlg.h"
#include "skin/dialogs/PokerWaitingDlg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CGameConnection;
namespace Poker {
class CMessage;
}

// The message the dialog posts to itself once the new table list arrived.
inline constexpr Platform::UINT WM_TABLE_CREATED = 1386;

// Lets a logged-in player create a cash table: sends "CreateTable" on the
// lobby connection and, once the server accepted it, "GetTablesList" on the
// game-server connection; closes with IDOK only when that list arrived, so
// that the lobby shows the new table. Closes with IDCANCEL on "Cancel", the
// close box or a lost connection of either kind.
class CModifyTableDlg : public Platform::CDialog,
                        public CPokerIconDlg<CModifyTableDlg>,
                        public CPokerWaitingDlg<CModifyTableDlg>,
                        public CPkConnectionEventSinkWindow<CModifyTableDlg> {
public:
    static constexpr int IDD = 1201;
    enum : int {
        IDC_NAME = 11202,
        IDC_SPEED = 11204,
        IDC_SEATS = 11206,
        IDC_FIXED_LIMIT = 11211,
        IDC_UNLIMITED = 11212,
        IDC_STAKES = 11213,
        IDC_POT_LIMIT = 11214,
        IDC_PASSWORD = 11215,
        IDC_CONFIRMATION = 11216,
        IDC_PERMANENT = 11217,
        IDC_GAME_TYPE = 11218,
        IDC_BALANCE = 11220,
        IDC_MONEY_TYPE = 11221,
    };
    static constexpr int NameLength = 64;

    // The selections of the dialog that make the table record.
    struct CChoices {
        int gameType = 0;
        std::string name;
        int lowBet = 0;
        bool fixedLimit = false, unlimited = false;
        int moneyType = 0;
        int speed = 0;
        int seats = 0;
        bool permanent = false, balance = false;
    };

    // Attaches to both connections (cookies 1 and 2), which outlive the
    // dialog. tabGameType is the game letter of the lobby's current tab.
    CModifyTableDlg(CGameConnection* lobbyConnection, CGameConnection* gameConnection,
                    char tabGameType);
    ~CModifyTableDlg() override;

    int DoModal(QWidget* owner) { return RunModal(owner); }

    const Poker::CMessage* GetPendingRequest() const { return m_pendingRequest.get(); }

    // "Low/High bet" of a low bet in cents; the high bet is twice it, in 64
    // bits.
    static std::string StakeText(std::uint32_t lowBet);
    // The message of the check that decides, none when both pass; the
    // password check wins over the name check.
    static std::optional<std::string> Check(const std::string& name, const std::string& password,
                                            const std::string& confirmation);
    static Poker::CTableInfo MakeTableInfo(const CChoices& choices);

    void OnConnectionEvent(CPkConnectionEvent& event);

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;

private:
    void OnInitDialog();
    void FillLists();
    void OnExclusiveCheck(int clicked);
    void OnOK();
    void SendCreateTable();
    void OnReply(const Poker::CMessage& reply);
    void OnTableCreated();
    void OnCancel(int code);
    std::vector<CTextField> TextFields();
    void SendPending(CGameConnection* connection, std::unique_ptr<Poker::CMessage> request);

    std::string m_caption = "New Table";
    CGameConnection* m_lobbyConnection;
    CGameConnection* m_gameConnection;
    std::unique_ptr<Poker::CMessage> m_pendingRequest;
    char m_tabGameType;
    std::string m_name;
    int m_seats = 6;
    std::string m_password, m_confirmation;
};
