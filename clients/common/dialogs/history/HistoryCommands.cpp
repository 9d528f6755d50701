/*
 * Links the lobby's commands to the history dialogs and turns their outcome into plain values: an
 * optional id, a request message, a bool or a dialog result.
 */
#include "clients/common/dialogs/history/HistoryCommands.h"

#include "clients/common/dialogs/history/AboutDlg.h"
#include "clients/common/dialogs/history/GetGameHistoryDlg.h"
#include "clients/common/dialogs/history/ReportDlg.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Message.h"
#include "protocol/MessageFactory.h"

#include <stdexcept>

namespace {

constexpr int GetGameReportType = 43;

} // namespace

std::optional<std::int32_t> ShowGameHistoryPrompt(QWidget* owner) {
    CGetGameHistoryDlg prompt;
    if (prompt.RunModal(owner) != Platform::IDOK)
        return std::nullopt;
    // The id is copied out before the prompt is destroyed; its destructor then stores the same id.
    return prompt.GetGameId();
}

std::unique_ptr<Poker::CMessage> MakeGameReportRequest(Poker::CSession* session,
                                                       std::int32_t gameId) {
    auto request = TheMessageFactory.CreateMessage(session, GetGameReportType);
    request->SetInt("gameId", gameId);
    return request;
}

bool OpenGameReport(const Poker::CMessage& report) {
    // Open takes ownership of its message, so it gets a clone and the caller keeps its own.
    return CReportDlg::Open(report.Clone()) != nullptr;
}

void CloseReportWindows() {
    CReportDlg::CloseAll();
}

int ShowAboutBox(QWidget* owner) {
    // The box is constructed inside the try as well, so an exception from its constructor is shown
    // like one from RunModal.
    try {
        CAboutDlg box;
        return box.RunModal(owner);
    } catch (const std::exception& error) {
        Platform::MessageBox(owner, error.what(), "Orbelle Poker",
                             Platform::MB_OK | Platform::MB_ICONERROR);
        return Platform::IDCANCEL;
    }
}
