#pragma once

#include "platform/core/WindowHandle.h"

#include <string>

class CDavRequestState;
class CSkinResources;
class CTableGraphics;
namespace Poker {
class CClientGameState;
}

// The players' pictures on a table's seats: which seats need a new one when a
// game state arrives, the skin's built-in pictures, and the players' own
// pictures from the avatar cache, always fetched again (If-Modified-Since) so
// that a changed picture replaces the cached one. The pictures live in the
// seats' avatar images of the table graphics, which the table drawing draws.
// User-interface thread only; a download's end comes to the window as
// WM_DAV_REQUEST_DONE, whose handler calls OnDownloaded.
class CSeatAvatars {
public:
    // Markers that SetSeatAvatarFile takes in place of a file.
    static constexpr char NotAvailable[] = "_NA";
    static constexpr char Loading[] = "_LOADING";

    // Both stay the caller's and outlive this object.
    CSeatAvatars(CTableGraphics& graphics, const CSkinResources& skin);

    // What an update did: whether the window must be redrawn, and how many
    // downloads it started for the window.
    struct Outcome {
        bool redraw = false;
        int downloads = 0;
    };
    // previous is the state before newest, or null (or newest itself) when
    // newest is the first. Downloads report to window; without the avatar
    // cache or the client none starts and an own picture is not available.
    Outcome Update(const Poker::CClientGameState* previous, const Poker::CClientGameState& newest,
                   Platform::WindowHandle window);
    // A finished download for the seat of its player in newest; true when a
    // picture changed. A player no longer seated changes nothing.
    bool OnDownloaded(const CDavRequestState& entry, const Poker::CClientGameState* newest);

    void ClearSeatAvatar(int seat);
    // The file, or a marker; a file that does not load shows the
    // not-available picture.
    void SetSeatAvatarFile(int seat, const std::string& file);
    // Code -2 shows no picture; others the skin's picture for the table's
    // seat count, the seat, the code and the gender letter ('F' or 'M').
    void SetDefaultSeatAvatar(int seat, int avatar, char gender);

private:
    Outcome UpdateSeat(int seat, const Poker::CClientGameState& newest,
                       Platform::WindowHandle window);
    bool RequestOwnPicture(std::uint32_t playerId, Platform::WindowHandle window);

    CTableGraphics& m_graphics;
    const CSkinResources& m_skin;
};
