#pragma once

#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

namespace Poker {
class CMessage;
class CSession;
} // namespace Poker

// What the lobby's "Game History" and "About" commands and its "GameReport"
// handler call. User-interface thread only.

// Runs the game-id prompt modally, owned by owner; the id on OK, nothing on
// Cancel.
std::optional<std::int32_t> ShowGameHistoryPrompt(QWidget* owner);

// The "GetGameReport" request for that game on a connection's session; the
// lobby keeps it as its pending request and sends a clone.
std::unique_ptr<Poker::CMessage> MakeGameReportRequest(Poker::CSession* session,
                                                       std::int32_t gameId);

// Opens a report window, without owner, on a copy of a "GameReport". False
// when the window could not be made.
bool OpenGameReport(const Poker::CMessage& report);

// Closes every report window, deleting its page; before the program ends.
void CloseReportWindows();

// Runs the about box modally, owned by owner. A box that cannot be read from
// the skin shows why under the product's title, owned by owner. The box's
// result, IDCANCEL after that failure.
int ShowAboutBox(QWidget* owner);
