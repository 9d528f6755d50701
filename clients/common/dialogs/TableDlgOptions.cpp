// The table's right-click menu and its option commands. The options are
// the window's own: the lobby's stored options stay as they are.
#include "clients/common/dialogs/TableDlg.h"
#include "skin/dialogs/MainLobby.h"
#include "net/GameConnection.h"
#include "platform/ui/Menu.h"

#include <QCheckBox>
#include <QContextMenuEvent>

namespace {

using Platform::CMenuItem;

CMenuItem Command(int id, const char* text) {
    CMenuItem item;
    item.id = id;
    item.text = text;
    return item;
}

// Menu 1651 as its resource has it; "Add note" has no handler and goes
// before the menu shows.
std::vector<CMenuItem> TableMenuItems() {
    return {Command(TableIds::AddChips, "&Get Money Out Of Your Account..."),
            Command(TableIds::ChangeAvatar, "Change Avatar"),
            Command(TableIds::AddNote, "Add note"),
            CMenuItem{},
            Command(TableIds::ToggleAnimation, "&Animation"),
            Command(TableIds::ToggleSound, "&Sound"),
            Command(TableIds::ToggleBetAmounts, "Display &Bet Amounts")};
}

struct OptionToggle {
    int id;
    bool (CBasicChildWindow::*get)() const;
    bool (CBasicChildWindow::*set)(bool);
};
constexpr OptionToggle OptionToggles[] = {
    {TableIds::ToggleAnimation, &CBasicChildWindow::GetAnimation, &CBasicChildWindow::SetAnimation},
    {TableIds::ToggleSound, &CBasicChildWindow::GetSound, &CBasicChildWindow::SetSound},
    {TableIds::ToggleBetAmounts, &CBasicChildWindow::GetDisplayBetAmounts,
     &CBasicChildWindow::SetDisplayBetAmounts},
    {TableIds::ToggleMuckLosing, &CBasicChildWindow::GetMuckLosingHand,
     &CBasicChildWindow::SetMuckLosingHand},
};

} // namespace

void CTableDlg::contextMenuEvent(QContextMenuEvent* event) {
    Guarded(__LINE__, [&] { OnContextMenu(event->globalPos()); });
}

void CTableDlg::OnContextMenu(const QPoint& screenPoint) {
    Platform::CMenu menu(TableMenuItems());
    menu.EnableItem(TableIds::AddChips, CanAddChips());
    for (const OptionToggle& option : OptionToggles)
        menu.CheckItem(option.id, (this->*option.get)());
    menu.DeleteItem(TableIds::AddNote);
    menu.EnableItem(TableIds::ChangeAvatar, CanChangeAvatarAt(mapFromGlobal(screenPoint)));
    // The choice comes back as a posted command; the window may be gone by
    // then, and the post with it.
    menu.TrackPopup(this, screenPoint, Platform::TPM_RIGHTBUTTON);
}

bool CTableDlg::CanChangeAvatarAt(const QPoint& point) const {
    const Poker::CClientGameState* shown = ShownState();
    const int seat = SeatFromPoint(point);
    return shown && seat == shown->clientIdx && IsSeatedInShownState() &&
           shown->ClientSeat().avatar != -1;
}

void CTableDlg::OnOptionCommand(int id, int) {
    for (const OptionToggle& option : OptionToggles)
        if (option.id == id) {
            (this->*option.set)(!(this->*option.get)());
            return;
        }
    if (id == TableIds::ToggleAutoBlinds) {
        AutoPostBlinds = !AutoPostBlinds;
        if (QCheckBox* box = CheckBox(TableIds::AutoBlind).Window())
            box->setChecked(AutoPostBlinds);
    } else if (id == TableIds::ChangeAvatar) {
        SendAvatarChanged();
    }
}

// The avatar belongs to the account, so the lobby server hears of it.
void CTableDlg::SendAvatarChanged() {
    const IMainLobby* lobby = IMainLobby::Get();
    if (CGameConnection* connection = lobby ? lobby->GetLobbyConnection() : nullptr)
        connection->Send(connection->CreateMessage(TableMessage::PlayerChangedAvatar));
}
