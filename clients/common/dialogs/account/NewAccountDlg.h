#pragma once

#include "clients/common/dialogs/account/AccountForm.h"
#include "net/PkConnectionEventSinkWindow.h"
#include "platform/ui/Window.h"
#include "skin/dialogs/PokerIconDlg.h"
#include "skin/dialogs/PokerWaitingDlg.h"

#include <cstdint>
#include <optional>
#include <string>

class CGameConnection;
namespace Poker {
class CMessage;
}

// What the new-account dialog collects.
struct CNewAccountValues {
    std::string userId, password, confirmation;
    std::string fullName;
    int ageConfirmed = 0; // check state
    std::string streetAddress, city, zipCode, eMail;
    std::string country, state;
    std::string bonusCode;
    std::string referredBy;
    int male = 0, female = 0; // check states
};

// Lets a person without an account create one: checks the entries, sends
// one "Register" on the lobby connection and closes with IDOK only after the
// server accepted it; the caller then reads the user id and password. Closes
// with IDCANCEL on "Close", the close box or a lost connection.
class CNewAccountDlg : public Platform::CDialog,
                       public CPokerIconDlg<CNewAccountDlg>,
                       public CPokerWaitingDlg<CNewAccountDlg>,
                       public CPkConnectionEventSinkWindow<CNewAccountDlg> {
public:
    static constexpr int IDD = 1301;
    enum : int {
        IDC_USER_ID = 11301,
        IDC_PASSWORD = 11302,
        IDC_CONFIRMATION = 11303,
        IDC_FULL_NAME = 11304,
        IDC_AGE = 11305,
        IDC_STREET = 11306,
        IDC_CITY = 11307,
        IDC_STATE = 11308,
        IDC_ZIP = 11309,
        IDC_COUNTRY = 11310,
        IDC_EMAIL = 11311,
        IDC_MALE = 11312,
        IDC_FEMALE = 11313,
        IDC_BONUS = 11314,
        IDC_REFERRAL = 11316,
        IDC_EMAIL_LABEL = 11317,
        IDC_CITY_LABEL = 11318,
        IDC_NAME_LABEL = 11319,
    };

    // Attaches to the lobby connection, which outlives the dialog.
    explicit CNewAccountDlg(CGameConnection* lobbyConnection);
    ~CNewAccountDlg() override;

    int DoModal(QWidget* owner) { return RunModal(owner); }

    const std::string& GetUserId() const { return m_values.userId; }
    const std::string& GetPassword() const { return m_values.password; }
    const CNewAccountValues& GetValues() const { return m_values; }
    std::int32_t GetPendingRequestId() const { return m_pendingRequestId; }

    // The message of the first check that fails, in the dialog's order;
    // minimum mode requires fewer fields.
    static std::optional<std::string> Validate(const CNewAccountValues& values, bool minimum);
    // Sets the fields of a "Register" from the values.
    static void FillRegister(Poker::CMessage& message, const CNewAccountValues& values);

    void OnConnectionEvent(CPkConnectionEvent& event);

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;

private:
    void OnInitDialog();
    void InitLists();
    void OnCountryChanged();
    void OnOK();
    void SendRegister();
    void OnResult(const Poker::CMessage& result);
    void OnCancel(int code);
    std::vector<CTextField> TextFields();
    void LoadControls();
    bool SaveControls();

    CGameConnection* m_lobbyConnection;
    std::int32_t m_pendingRequestId = -1;
    std::string m_mainCountry;
    CNewAccountValues m_values;
};
