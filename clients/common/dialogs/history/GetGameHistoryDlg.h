#pragma once

#include "platform/ui/Window.h"
#include "skin/dialogs/PokerIconDlg.h"

#include <cstdint>
#include <string>

class QLineEdit;

// The modal prompt for the id of a finished game whose report the lobby asks
// for. It proposes the last game the client saw ("LastGameID") and keeps the
// id it ends with there for the next time.
class CGetGameHistoryDlg : public Platform::CDialog, public CPokerIconDlg<CGetGameHistoryDlg> {
public:
    static constexpr int DialogId = 901;
    static constexpr int IDC_GAME_ID = 10901;
    static constexpr char LastGameIdValue[] = "LastGameID";

    // Reads "LastGameID"; 0 when it is missing or unreadable.
    CGetGameHistoryDlg();
    // Writes back the id it started with, or the last id that passed OK's
    // checks: an id the player was told is wrong is never remembered.
    ~CGetGameHistoryDlg() override;

    // After IDOK: the id to request.
    std::int32_t GetGameId() const { return m_gameId; }

    // The id typed, when the whole text is a signed 32-bit decimal number.
    static bool ParseGameId(const std::string& text, std::int32_t& id);

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void OnOK();
    void Refuse(const char* text, bool beep);
    QLineEdit* GameIdEdit() const;

    std::int32_t m_gameId = 0;
};
