#pragma once

#include "clients/common/dialogs/account/AccountChangeDlg.h"

namespace Poker {
class CMessage;
}

// Asks for a new mailing address, starting from the last user details; the
// state list serves the main country alone. The lobby sends the change after
// IDOK.
class CChangeAddressDlg : public CAccountChangeDlg {
public:
    static constexpr int IDD = 501;
    enum : int {
        IDC_STREET = 10501,
        IDC_CITY = 10502,
        IDC_STATE = 10503,
        IDC_ZIP = 10504,
        IDC_COUNTRY = 10505,
    };
    static constexpr int StreetLength = 128;
    static constexpr int CityLength = 32;
    static constexpr int ZipLength = 6;
    static constexpr int ListTextLength = 128;

    // The lobby's last "UserDetails", or null.
    explicit CChangeAddressDlg(const Poker::CMessage* userDetails);

    const std::string& GetStreetAddress() const { return m_street; }
    const std::string& GetCity() const { return m_city; }
    const std::string& GetZipCode() const { return m_zip; }
    const std::string& GetCountry() const { return m_country; }
    const std::string& GetState() const { return m_state; }

    static std::optional<std::string> ValidateCity(const std::string& city);

protected:
    std::vector<CTextField> TextFields() override;
    std::optional<std::string> Validate() const override;
    void OnInitControls() override;
    void OnAccepted() override;
    bool OnCommand(int id, int code) override;

private:
    void OnCountryChanged();

    std::string m_mainCountry;
    std::string m_street, m_city, m_zip, m_country, m_state;
};
