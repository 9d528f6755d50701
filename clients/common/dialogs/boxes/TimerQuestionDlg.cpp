#include "clients/common/dialogs/boxes/TimerQuestionDlg.h"

#include "platform/core/WindowMessaging.h"
#include "platform/ui/WindowHelpers.h"
#include "skin/dialogs/DialogResource.h"

#include <QLabel>
#include <algorithm>

namespace {

const CDialogResource& QuestionResource() {
    static const CDialogResource resource{
        CTimerQuestionDlg::IDD,
        257,
        79,
        "",
        {
            {Platform::IDYES, DialogItemKind::DefPushButton, 71, 58, 50, 14, "Yes"},
            {Platform::IDNO, DialogItemKind::PushButton, 138, 58, 50, 14, "No"},
            {CTimerQuestionDlg::IDC_TEXT, DialogItemKind::Static, 7, 7, 243, 30, ""},
            {CTimerQuestionDlg::IDC_COUNTDOWN, DialogItemKind::Static, 7, 43, 243, 8, ""},
        }};
    return resource;
}

QLabel* CentredLabel(const QWidget& dialog, int id) {
    auto* label = qobject_cast<QLabel*>(Platform::FindControl(dialog, id));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

CTimerQuestionDlg::CTimerQuestionDlg(Platform::CWindowCore& owner, int seconds,
                                     const std::string& text, std::uint32_t contextValue,
                                     std::uint16_t contextWord)
    : m_secondsLeft(seconds), m_text(text), m_contextValue(contextValue),
      m_contextWord(contextWord), m_owner(owner.Handle()) {
    QuestionResource().Build(*this);
    Create(&owner.Widget());
}

bool CTimerQuestionDlg::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                             Platform::LPARAM, Platform::LRESULT& result) {
    result = 0;
    switch (message) {
    case Platform::WM_INITDIALOG:
        OnInitDialog();
        result = 1;
        return true;
    case Platform::WM_TIMER:
        OnTimer();
        return true;
    case Platform::WM_COMMAND: {
        // Taking the seat needs the button's own click; declining may come
        // by any route.
        const int id = Platform::LoWord(wParam);
        const bool yes = id == Platform::IDYES && Platform::HiWord(wParam) == Platform::BN_CLICKED;
        if (!yes && id != Platform::IDNO)
            return false;
        SendAnswer(id);
        return true;
    }
    case Platform::WM_DESTROY:
        return true;
    default:
        return false;
    }
}

void CTimerQuestionDlg::OnInitDialog() {
    m_textControl = CentredLabel(*this, IDC_TEXT);
    m_countdownControl = CentredLabel(*this, IDC_COUNTDOWN);
    Platform::FindControl(*this, Platform::IDNO)->setFocus();
    Platform::SetStaticText(*m_textControl, m_text);
    ShowSecondsLeft();
    SetTimer(CountdownTimerId, CountdownInterval);
    show();
}

// A count the server gave as 0 or less ends at the first tick, so that every
// question answers by itself.
void CTimerQuestionDlg::OnTimer() {
    if (--m_secondsLeft <= 0)
        SendAnswer(Platform::IDNO);
    else
        ShowSecondsLeft();
}

void CTimerQuestionDlg::ShowSecondsLeft() {
    m_text = std::to_string(std::max(m_secondsLeft, 0)) + " sec";
    Platform::SetStaticText(*m_countdownControl, m_text);
}

// Clicks that reach the question while its owner handles the answer change
// nothing: the first answer is the only one.
void CTimerQuestionDlg::SendAnswer(int button) {
    if (m_answered)
        return;
    m_answered = true;
    KillTimer(CountdownTimerId);
    m_sending = true;
    Platform::SendMessage(m_owner, Platform::WM_TIMER_QUESTION_ANSWER,
                          Platform::MakeWParam(m_contextWord, static_cast<std::uint16_t>(button)),
                          static_cast<Platform::LPARAM>(m_contextValue));
    m_sending = false;
    if (m_goneWhileSending)
        deleteLater();
    else
        DestroyWindow();
}

// Deleted from the event loop rather than here: the window may go from
// inside a click on one of its own buttons.
void CTimerQuestionDlg::OnFinalMessage() {
    if (m_sending)
        m_goneWhileSending = true;
    else
        deleteLater();
}
