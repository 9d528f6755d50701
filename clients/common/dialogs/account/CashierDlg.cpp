/*
 * Shows the player's account data, asks for fresh details on opening and offers the reload and
 * purchase of chips. Connection events arrive as window messages and are handled in
 * OnConnectionEvent, where new user details replace the stored copy and a result is matched
 * against the one pending request. Label skins are read in the constructor, but the labels are
 * attached to their controls only in OnInitDialog, before their texts are set. EndDialog lets go
 * of the request and the connection.
 */
#include "clients/common/dialogs/account/CashierDlg.h"

#include "net/ClientConfig.h"
#include "net/GameConnection.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Message.h"
#include "protocol/Money.h"
#include "skin/SkinResources.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/graphic/ControlSkinReader.h"
#include "skin/res/ResProvider.h"

#include <exception>
#include <stdexcept>

namespace {

// Message type ids: the cashier sends GetBalance and AddPlayMoney, and receives Result and
// UserDetails.
constexpr int Result = 1;
constexpr int GetBalance = 37;
constexpr int AddPlayMoney = 38;
constexpr int UserDetails = 51;
const char* const Getting = "getting...";

// Ties a label's tag in the skin to its control id and to the text the control is created with.
struct SLabel {
    const char* tag;
    int item;
    const char* resourceText;
};

// In the order of the dialog's items; the value labels are named below.
constexpr std::array<SLabel, CCashierDlg::LabelCount> Labels{{
    {"lblcapinfo", 10401, "Personal Information"},
    {"lblcapuserid", 10402, "User ID:"},
    {"lbluserid", 10403, "Static"},
    {"lblcapname", 10404, "Full Name:"},
    {"lblname", 10405, "Static"},
    {"lblcapcity", 10408, "City:"},
    {"lblcity", 10409, "Static"},
    {"lblcapemail", 10406, "E-mail:"},
    {"lblemail", 10407, "Static"},
    {"lblcapstatus", 10410, "Account Status"},
    {"lblcapreal", 10411, "Real Money:"},
    {"lblreal", 10412, "Static"},
    {"lblcapplay", 10413, "Play Money:"},
    {"lblplay", 10414, "Static"},
    {"lblplaymoneynote", 10416, "Play money note"},
}};
// Positions in Labels, which m_labels shares, so moving a row of that table means changing these
// too. "lblreal" is the twelfth row, hence RealLabel is 11.
enum : std::size_t {
    UserIdLabel = 2,
    NameLabel = 4,
    CityLabel = 6,
    EmailLabel = 8,
    RealLabel = 11,
    PlayLabel = 13,
    NoteLabel = 14
};

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const CDialogResource& CashierResource() {
    static const CDialogResource resource = [] {
        CDialogResource r{CCashierDlg::IDD, 347, 267, "Cashier", {}};
        // The labels stand 14 units apart: the first at 7, the third at 35, the fifteenth at 7 +
        // 14 * 14 = 203.
        int y = 7;
        for (const SLabel& label : Labels) {
            r.items.push_back(
                {label.item, DialogItemKind::Static, 7, y, 200, 10, label.resourceText});
            y += 14;
        }
        return r;
    }();
    return resource;
}

struct SButtonNode {
    int id;
    const char* path;
};

} // namespace

CCashierDlg::CCashierDlg(Platform::WindowHandle mainWindow, CGameConnection* lobbyConnection,
                         const Poker::CMessage* userDetails)
    : CPokerDlgT(CashierResource()), m_mainWindow(mainWindow), m_lobbyConnection(lobbyConnection) {
    for (std::size_t i = 0; i < LabelCount; ++i) {
        // Each label has its own try, so one that is missing from the skin does not stop the rest
        // from being read.
        try {
            ReadControlSkin(TheSkinResources, "cashierscreen", true, Labels[i].tag, m_labels[i],
                            this);
        } catch (const std::exception&) {
            // The window hides a label its skin lacks.
            m_labels[i].SetTag(-1);
        }
    }
    m_graphics = TheSkinResources.ReadCashierScreen();
    // A copy of its own, which later replies replace without touching the caller's message.
    m_userDetails = CloneMessage(userDetails);
    if (m_lobbyConnection)
        Attach(m_lobbyConnection, 1);
}

CCashierDlg::~CCashierDlg() {
    // Covers a dialog that is destroyed without passing through EndDialog.
    DetachAll();
}

// Works in three stages. Without details, all texts read "getting..."; with the details handed
// over at opening, the personal data appears but both amounts still wait; once fresh details have
// arrived, the amounts are shown and the reload may be enabled.
CCashierDlg::CAccountInfo CCashierDlg::AccountInfo(const Poker::CMessage* details, bool fresh,
                                                   std::uint32_t reloadLimit) {
    CAccountInfo info;
    if (!details) {
        info.userId = info.name = info.city = info.eMail = info.real = info.play = Getting;
        return info;
    }
    info.userId = details->GetString("nickName");
    info.name = details->GetString("firstName") + " " + details->GetString("familyName");
    info.city = details->GetString("city");
    info.eMail = details->GetString("eMail");
    // Kept as a number for the limit test below: with a limit of 1000, a balance of 999 enables
    // the reload and 1000 does not.
    const int play = details->GetInt("playCash");
    info.real = fresh ? FormatMoney(details->GetInt("realCash"), 'R') : Getting;
    info.play = fresh ? FormatMoney(play, 'P') : Getting;
    // As numbers: a negative balance is below any limit.
    info.reloadEnabled = fresh && static_cast<std::int64_t>(play) < std::int64_t{reloadLimit};
    return info;
}

// Puts limit and step in place of the first two "%s": "below %s, adds %s" with 100 and 500 gives
// "below 100, adds 500". A third "%s" is copied as it stands, and a format with fewer leaves
// values unused.
std::string CCashierDlg::PlayMoneyNote(const std::string& format, const std::string& limit,
                                       const std::string& step) {
    std::string note;
    const std::string* values[] = {&limit, &step};
    std::size_t used = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The count is tested first, which keeps the index into values below 2.
        if (used < 2 && format.compare(i, 2, "%s") == 0) {
            note += *values[used++];
            // Together with the loop's own step, this passes both characters of "%s".
            ++i;
        } else {
            note += format[i];
        }
    }
    return note;
}

bool CCashierDlg::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                       Platform::LPARAM lParam, Platform::LRESULT& result) {
    // Commands are matched by id alone, whatever the notification code; other ids go on to the
    // base class.
    if (message == Platform::WM_COMMAND) {
        switch (Platform::LoWord(wParam)) {
        case IDC_BUY_REAL_CHIPS:
        case IDC_BUY_REAL_CHIPS_BUTTON:
            OnBuyRealChips();
            result = 0;
            return true;
        case IDC_RELOAD_PLAY_CHIPS:
            OnReloadPlayChips();
            result = 0;
            return true;
        default:
            break;
        }
    }
    if (message == Platform::WM_CONNECTION_EVENT) {
        result = OnQueuedEvent(wParam, lParam);
        return true;
    }
    return CPokerDlgT::ProcessWindowMessage(message, wParam, lParam, result);
}

void CCashierDlg::OnInitDialog(Platform::LPARAM) {
    InitPokerDialog();
    // Must come before the first request, so that its reply finds a window to go to.
    SetEventWindow(CWindowCore::Handle());
    // The three buttons share one background by address; LoadButtons fills in its picture
    // afterwards.
    m_exit.Create(this, Platform::IDCLOSE, &m_buttonBackground);
    m_reload.Create(this, IDC_RELOAD_PLAY_CHIPS, &m_buttonBackground);
    m_buy.Create(this, IDC_BUY_REAL_CHIPS_BUTTON, &m_buttonBackground);
    LoadButtons();
    for (std::size_t i = 0; i < LabelCount; ++i) {
        m_labels[i].SubclassWindow(*this, Labels[i].item);
        // The constructor gave the tag -1 to labels whose skin could not be read.
        m_labels[i].ShowWindow(m_labels[i].GetTag() >= 0);
    }
    // Shows the details from the caller at once, while the amounts wait for the answer to
    // GetBalance.
    UpdateAccountInfo();
    BeginWaiting();
    SendPending(GetBalance);
    // The label's own skin text is the format, so it is read before the finished note overwrites
    // it.
    const std::string note =
        PlayMoneyNote(m_labels[NoteLabel].GetText(),
                      FormatMoney(std::int64_t{ClientConfig.RequestPlayMoneyLimit}, 'P'),
                      FormatMoney(std::int64_t{ClientConfig.RequestPlayMoneyStep}, 'P'));
    m_labels[NoteLabel].SetWindowText(note.c_str());
}

// The buttons paint over the background's picture; without it they stay
// hidden and the cashier works on.
void CCashierDlg::LoadButtons() {
    try {
        Res::CResNode* background = TheResProvider.GetNode("/cashier/background");
        if (!background)
            throw std::runtime_error("res.xml: /cashier/background not found");
        m_buttonBackground.Picture().LoadPng(
            TheResProvider.ResolvePath(background->Files().First().src));
    } catch (const std::exception& error) {
        MessageBox(error.what(), "Error", Platform::MB_OK | Platform::MB_ICONSTOP);
        return;
    }
    TryLoadControl(TheResProvider, "/cashier/btn_exit_cashier", m_exit);
    TryLoadControl(TheResProvider, "/cashier/btn_reload_play_chips", m_reload);
    TryLoadControl(TheResProvider, "/cashier/btn_buy_real_chips", m_buy);
}

void CCashierDlg::UpdateAccountInfo() {
    const CAccountInfo info =
        AccountInfo(m_userDetails.get(), m_detailsFresh, ClientConfig.RequestPlayMoneyLimit);
    // Holds pointers into info, which must stay alive until the labels are set.
    const std::pair<std::size_t, const std::string*> values[] = {
        {UserIdLabel, &info.userId}, {NameLabel, &info.name}, {CityLabel, &info.city},
        {EmailLabel, &info.eMail},   {RealLabel, &info.real}, {PlayLabel, &info.play},
    };
    for (const auto& [label, text] : values)
        m_labels[label].SetWindowText(text->c_str());
    m_reload.setEnabled(info.reloadEnabled);
}

// The cashier keeps the request to match its reply; a copy goes out.
void CCashierDlg::SendPending(int typeId) {
    // Needs a connection. Only one request is kept: a new one replaces the last, and a Result is
    // then compared with the new one only.
    m_pendingRequest = m_lobbyConnection->CreateMessage(typeId);
    m_lobbyConnection->Send(m_pendingRequest->Clone());
}

void CCashierDlg::OnReloadPlayChips() {
    SendPending(AddPlayMoney);
}

void CCashierDlg::OnBuyRealChips() {
    // The purchase is left to the main window; the cashier sends no request of its own for it.
    Platform::SendMessage(m_mainWindow, Platform::WM_COMMAND,
                          Platform::MakeWParam(static_cast<std::uint16_t>(DepositCommand), 0));
}

void CCashierDlg::OnConnectionEvent(CPkConnectionEvent& event) {
    if (event.kind == ConnectionEventKind::Disconnected) {
        // Posted, not called directly, so the dialog closes from its message loop after this
        // handler has returned.
        Platform::PostMessage(CWindowCore::Handle(), Platform::WM_SYSCOMMAND, Platform::SC_CLOSE);
        return;
    }
    if (event.kind != ConnectionEventKind::Message || !event.message)
        return;
    const Poker::CMessage& message = *event.message;
    // Taken whether or not it answers the pending request, so details the server sends for another
    // reason update the display too.
    if (message.TypeId() == UserDetails) {
        EndWaiting();
        m_userDetails = message.Clone();
        m_detailsFresh = true;
        UpdateAccountInfo();
        return;
    }
    // The lobby uses the same connection, so a Result may belong to a request that is not the
    // cashier's.
    if (message.TypeId() != Result || !m_pendingRequest ||
        !message.IsReplyTo(m_pendingRequest.get()))
        return;
    EndWaiting();
    // Codes other than 1, 3 and 4 end the waiting without a message.
    const int code = message.GetInt("resultCode");
    if (code == 1 || code == 3 || code == 4)
        MessageBox(message.GetString("text"), "Lobby Server",
                   Platform::MB_OK | Platform::MB_ICONSTOP);
}

void CCashierDlg::PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                                  Controls::CPainterContext& dc) {
    if (m_graphics)
        m_graphics->DrawFragment(dst.x(), dst.y(), src.x(), src.y(), cx, cy, dc);
}

void CCashierDlg::EndDialog(int code) {
    m_pendingRequest.reset();
    // Detached before the window ends, so that no further events are directed at it. The null
    // pointer makes a second call skip this step.
    if (m_lobbyConnection)
        Detach(m_lobbyConnection);
    m_lobbyConnection = nullptr;
    CWindowCore::EndDialog(code);
}

void CCashierDlg::OnFinalMessage() {
    // There may be no current loop. If there is one, it must not keep pointers to a dialog that is
    // gone.
    if (auto* loop = Platform::CMessageLoop::Current()) {
        loop->RemoveMessageFilter(this);
        loop->RemoveIdleHandler(this);
    }
}
