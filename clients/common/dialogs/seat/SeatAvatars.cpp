/*
 * Keeps the picture of each table seat in step with the game state. Update compares the newest
 * state with the previous one and passes the occupied seats that changed to UpdateSeat, which
 * takes a skin picture or, for a player's own picture, shows the cached file or a placeholder and
 * starts a download. The result comes back later through OnDownloaded, which finds the seat again
 * by player id in the state of that moment, as the seating may have changed meanwhile. The images
 * live in the table graphics; the return values tell the caller whether to redraw and how many
 * downloads began.
 */
#include "clients/common/dialogs/seat/SeatAvatars.h"

#include "net/DavClientWndProxy.h"
#include "net/DavRequestState.h"
#include "net/DavServices.h"
#include "net/PokerDavAvatarData.h"
#include "net/PokerDavRequestFactory.h"
#include "protocol/ClientGameState.h"
#include "skin/SkinResources.h"
#include "skin/table/TableGraphics.h"

#include <cstdint>

namespace {

// The avatar code of a player with an own picture. Other codes go to SetDefaultSeatAvatar, where
// -2 stands for no picture.
constexpr int OwnPicture = -1;

char GenderOf(const Poker::CClientSeat& seat) {
    return seat.flags & Poker::CBaseSeat::FemaleFlag ? 'F' : 'M';
}

// A seat whose picture must be loaded again: it became occupied, its code
// changed, or the server says the picture changed.
bool NeedsUpdate(const Poker::CClientSeat& seat, const Poker::CClientSeat* before) {
    // The flag is needed because an own picture can change while code and player id stay the same.
    if (seat.flags & Poker::CBaseSeat::AvatarChangedFlag)
        return true;
    // The id is compared too: two players with own pictures share the code -1, so a change of
    // player would go unnoticed by the code alone.
    return !before || !before->IsOccupied() || before->avatar != seat.avatar ||
           before->playerId != seat.playerId;
}

} // namespace

CSeatAvatars::CSeatAvatars(CTableGraphics& graphics, const CSkinResources& skin)
    : m_graphics(graphics), m_skin(skin) {}

CSeatAvatars::Outcome CSeatAvatars::Update(const Poker::CClientGameState* previous,
                                           const Poker::CClientGameState& newest,
                                           Platform::WindowHandle window) {
    // A state compared with itself would show no change, so the same pointer counts as a first
    // state and each occupied seat is loaded.
    const bool first = !previous || previous == &newest;
    Outcome outcome;
    for (std::size_t i = 0; i < newest.seats.size(); ++i) {
        const int seat = static_cast<int>(i);
        const Poker::CClientSeat& now = newest.seats[i];
        // Null when there is nothing to compare with, including a seat index the previous state
        // did not have; NeedsUpdate takes that as newly occupied.
        const Poker::CClientSeat* before =
            !first && i < previous->seats.size() ? &previous->seats[i] : nullptr;
        // An empty seat never gets a picture: on the first state an empty
        // seat's code would otherwise fetch the picture of player 0.
        if (!now.IsOccupied()) {
            // A seat that was already empty is left alone. On a first state the picture is
            // cleared, but that by itself asks for no redraw.
            if (first || (before && before->IsOccupied())) {
                ClearSeatAvatar(seat);
                outcome.redraw = outcome.redraw || !first;
            }
            continue;
        }
        if (!first && !NeedsUpdate(now, before))
            continue;
        const Outcome seatOutcome = UpdateSeat(seat, newest, window);
        outcome.redraw = outcome.redraw || seatOutcome.redraw;
        outcome.downloads += seatOutcome.downloads;
    }
    return outcome;
}

CSeatAvatars::Outcome CSeatAvatars::UpdateSeat(int seat, const Poker::CClientGameState& newest,
                                               Platform::WindowHandle window) {
    const Poker::CClientSeat& now = newest.seats[static_cast<std::size_t>(seat)];
    if (now.avatar != OwnPicture) {
        SetDefaultSeatAvatar(seat, now.avatar, GenderOf(now));
        return {true, 0};
    }
    const auto playerId = static_cast<std::uint32_t>(now.playerId);
    const CCacheFolder* cache = DavServices.AvatarCache();
    const std::string cached = cache ? cache->GetFilePath(MakeAvatarFileName(playerId), true) : "";
    // Must run before the picture is chosen, since the placeholder depends on it: with nothing
    // cached, a started download shows Loading and one that could not start shows NotAvailable. A
    // cached file wins in both cases.
    const bool started = RequestOwnPicture(playerId, window);
    SetSeatAvatarFile(seat, !cached.empty() ? cached : started ? Loading : NotAvailable);
    return {true, started ? 1 : 0};
}

// The download runs even when the picture is cached, so that a picture the
// player changed replaces the old one.
bool CSeatAvatars::RequestOwnPicture(std::uint32_t playerId, Platform::WindowHandle window) {
    CDavClient* client = DavServices.Client();
    const CCacheFolder* cache = DavServices.AvatarCache();
    // The window is required because the proxy made from it is handed over with the request to
    // report the outcome.
    if (!client || !cache || !window)
        return false;
    client->executeRequest(
        CPokerDavRequestFactory::Instance().CreateAvatarRequest(playerId, *cache),
        std::make_unique<CDavClientWndProxy>(window));
    return true;
}

// Returns true only if a seat's picture was set, so the caller can skip the redraw otherwise.
bool CSeatAvatars::OnDownloaded(const CDavRequestState& entry,
                                const Poker::CClientGameState* newest) {
    // Other kinds of requests may end here too; the cast gives null for their data and they are
    // ignored.
    const auto* data = entry.request
                           ? dynamic_cast<const CPokerDavAvatarData*>(entry.request->userData.get())
                           : nullptr;
    if (!data || !newest || data->playerId == 0)
        return false;
    for (std::size_t i = 0; i < newest->seats.size(); ++i) {
        if (static_cast<std::uint32_t>(newest->seats[i].playerId) != data->playerId)
            continue;
        const int seat = static_cast<int>(i);
        if (entry.failed) {
            SetSeatAvatarFile(seat, NotAvailable);
            return true;
        }
        // An unchanged file leaves the seat's picture as it is.
        if (!entry.fileChanged || !DavServices.AvatarCache())
            return false;
        SetSeatAvatarFile(seat, DavServices.AvatarCache()->GetFilePath(
                                    MakeAvatarFileName(data->playerId), false));
        return true;
    }
    return false;
}

void CSeatAvatars::ClearSeatAvatar(int seat) {
    CGraphicImagePoint& avatar = m_graphics.GetSeat(seat).GetAvatar();
    if (avatar.IsLoaded())
        avatar.Free();
}

// NotAvailable and Loading are markers, replaced by skin paths before loading; other values are
// used as a path. The old picture is freed first, so it can't linger if loading fails. A failed
// load falls back to the not-available picture, and no load error reaches the caller.
void CSeatAvatars::SetSeatAvatarFile(int seat, const std::string& file) {
    ClearSeatAvatar(seat);
    CGraphicImagePoint& avatar = m_graphics.GetSeat(seat).GetAvatar();
    const std::string path = file == NotAvailable ? m_graphics.GetNaAvatarPath()
                             : file == Loading    ? m_graphics.GetLoadingAvatarPath()
                                                  : file;
    try {
        avatar.SetTransparent(true);
        avatar.Load(path, false);
    } catch (const std::exception&) {
        try {
            avatar.SetTransparent(true);
            avatar.Load(m_graphics.GetNaAvatarPath(), false);
        } catch (const std::exception&) {
            // The skin has no not-available picture either: the seat shows none.
        }
    }
}

// The skin picks the picture by seat count, seat, code and gender, and is handed the seat's image
// directly. UpdateSeat never passes -1 here.
void CSeatAvatars::SetDefaultSeatAvatar(int seat, int avatar, char gender) {
    if (avatar == -2)
        return ClearSeatAvatar(seat);
    m_skin.DefaultAvatarPath(m_graphics.GetSeatCount(), seat, avatar, gender,
                             m_graphics.GetSeat(seat).GetAvatar());
}
