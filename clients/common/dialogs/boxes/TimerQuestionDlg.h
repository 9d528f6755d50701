#pragma once

#include "platform/core/WindowHandle.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <string>

class QLabel;

// Asks, without blocking its owner, whether the player takes the seat the
// server has reserved, and counts the seconds down. Yes, No or the end of
// the count sends the owner WM_TIMER_QUESTION_ANSWER once, synchronously:
// wParam MAKEWPARAM(context word, IDYES or IDNO), lParam the context value.
// Escape and the close box do nothing.
//
// Made with new; nobody keeps it. It deletes itself once its window is gone:
// after the answer (the owner's handler has returned by then, even when it
// ran a modal dialog inside the call), or when its owner goes first, in
// which case nothing is sent.
class CTimerQuestionDlg : public Platform::CDialog {
public:
    static constexpr int IDD = 2901;
    static constexpr int IDC_TEXT = 12902;
    static constexpr int IDC_COUNTDOWN = 12903;
    static constexpr std::uintptr_t CountdownTimerId = 12364;
    static constexpr unsigned CountdownInterval = 1000;

    // Opens the question at once as a window owned by owner's window.
    CTimerQuestionDlg(Platform::CWindowCore& owner, int seconds, const std::string& text,
                      std::uint32_t contextValue, std::uint16_t contextWord);

protected:
    ~CTimerQuestionDlg() override = default;

    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void OnFinalMessage() override;

private:
    void OnInitDialog();
    void OnTimer();
    void SendAnswer(int button);
    void ShowSecondsLeft();

    QLabel* m_textControl = nullptr;
    QLabel* m_countdownControl = nullptr;
    int m_secondsLeft;
    std::string m_text;
    std::uint32_t m_contextValue;
    std::uint16_t m_contextWord;
    Platform::WindowHandle m_owner;
    bool m_answered = false;
    // The owner's handler may destroy this window while the answer is being
    // sent (closing the owner, say); the object then stays until the send
    // has returned.
    bool m_sending = false;
    bool m_goneWhileSending = false;
};
