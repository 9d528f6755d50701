/*
 * Lets the player set up a new table and asks the server to create it, using two connections in
 * turn. OnOK checks the texts and sends the create request over the lobby connection; when that
 * succeeds, OnReply asks the game connection for the tables list, and only the arrival of that
 * list leads to the success message. m_pendingRequest holds the one request being waited for, and
 * replies to anything else are ignored. Closing goes through OnCancel, which ends the waiting
 * states and detaches both connections before the dialog ends.
 */
#include "clients/common/dialogs/account/ModifyTableDlg.h"

#include "clients/common/dialogs/boxes/TextLimits.h"
#include "net/ClientConfig.h"
#include "net/GameConnection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/Message.h"
#include "protocol/Money.h"
#include "protocol/TextConverter.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/DialogResource.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Message type numbers. Result and TablesList are compared with a reply's TypeId in OnReply; the
// other two are passed to CreateMessage.
constexpr int Result = 1;
constexpr int GetTablesList = 15;
constexpr int CreateTable = 18;
constexpr int TablesList = 24;
const std::string Caption = "Create Table";

const CDialogResource& ModifyTableResource() {
    using K = DialogItemKind;
    using D = CModifyTableDlg;
    static const CDialogResource resource{
        D::IDD,
        220,
        190,
        "Table Properties",
        {
            {0, K::Static, 7, 9, 70, 8, "Table name:"},
            {D::IDC_NAME, K::Edit, 80, 7, 132, 12, ""},
            {0, K::Static, 7, 25, 70, 8, "Money type:"},
            {D::IDC_MONEY_TYPE, K::ComboBox, 80, 23, 132, 12, ""},
            {0, K::Static, 7, 41, 70, 8, "Game type:"},
            {D::IDC_GAME_TYPE, K::ComboBox, 80, 39, 132, 12, ""},
            {0, K::Static, 7, 57, 70, 8, "Low/High bet:"},
            {D::IDC_STAKES, K::ComboBox, 80, 55, 132, 12, ""},
            {0, K::Static, 7, 73, 70, 8, "Max. players:"},
            {D::IDC_SEATS, K::ComboBox, 80, 71, 60, 12, ""},
            {0, K::Static, 7, 89, 70, 8, "Table speed:"},
            {D::IDC_SPEED, K::ComboBox, 80, 87, 132, 12, ""},
            {D::IDC_FIXED_LIMIT, K::RadioButton, 7, 105, 64, 10, "Fixed limit"},
            {D::IDC_UNLIMITED, K::RadioButton, 76, 105, 64, 10, "Unlimited"},
            {D::IDC_POT_LIMIT, K::RadioButton, 145, 105, 64, 10, "Pot limit"},
            {0, K::Static, 7, 123, 70, 8, "Password:"},
            {D::IDC_PASSWORD, K::PasswordEdit, 80, 121, 132, 12, ""},
            {0, K::Static, 7, 139, 70, 8, "Confirm:"},
            {D::IDC_CONFIRMATION, K::PasswordEdit, 80, 137, 132, 12, ""},
            {D::IDC_PERMANENT, K::CheckBox, 7, 153, 80, 10, "Permanent"},
            {D::IDC_BALANCE, K::CheckBox, 92, 153, 80, 10, "Use for balance"},
            {Platform::IDOK, K::DefPushButton, 108, 170, 50, 14, "Create"},
            {Platform::IDCANCEL, K::PushButton, 163, 170, 50, 14, "Cancel"},
        }};
    return resource;
}

QAbstractButton& ButtonOf(const QWidget& dialog, int id) {
    return *qobject_cast<QAbstractButton*>(Platform::FindControl(dialog, id));
}

// Stores the code as the item's data beside the readable text. The choice is later read back as
// data, so neither the wording nor the sort order affects what is sent.
template <class E>
void AddConverted(QComboBox& combo, const CTextConverter<E>& converter, int code, bool sorted) {
    const QString text = QString::fromStdString(converter.GetByValue(code).text);
    if (sorted)
        AddSortedItem(combo, text, code);
    else
        combo.addItem(text, code);
}

// When no item carries the data, findData gives -1 and the list ends up without a selection.
void SelectData(QComboBox& combo, int data) {
    combo.setCurrentIndex(combo.findData(data));
}

} // namespace

CModifyTableDlg::CModifyTableDlg(CGameConnection* lobbyConnection, CGameConnection* gameConnection,
                                 char tabGameType)
    : m_lobbyConnection(lobbyConnection), m_gameConnection(gameConnection),
      m_tabGameType(tabGameType) {
    // The controls must exist before WM_INITDIALOG, since OnInitDialog looks them up and
    // dereferences the results.
    ModifyTableResource().Build(*this);
    if (m_lobbyConnection)
        Attach(m_lobbyConnection, 1);
    if (m_gameConnection)
        Attach(m_gameConnection, 2);
}

CModifyTableDlg::~CModifyTableDlg() {
    DetachAll();
    DestroyIcons();
}

// The high bet is twice the low one. Widening to 64 bits first keeps the doubling from wrapping:
// 3000000000 becomes 6000000000, which 32 bits can't hold.
std::string CModifyTableDlg::StakeText(std::uint32_t lowBet) {
    const std::int64_t low = lowBet;
    return FormatMoney(low) + "/" + FormatMoney(2 * low);
}

// A password mismatch is listed before a short name, and OnOK relies on that order to focus the
// box the message is about. Two empty passwords match, so a table may have none.
std::optional<std::string> CModifyTableDlg::Check(const std::string& name,
                                                  const std::string& password,
                                                  const std::string& confirmation) {
    return FirstFailure({
        {password != confirmation, "Passwords do not match"},
        {CharacterCount(QString::fromStdString(name)) < 8,
         "Table name must be at least 8 characters long."},
    });
}

Poker::CTableInfo CModifyTableDlg::MakeTableInfo(const CChoices& c) {
    Poker::CTableInfo info;
    info.type = c.gameType;
    info.name = c.name;
    info.baseStake = c.lowBet;
    // Fixed limit wins over unlimited, and 'P' is the result when neither flag is set, so pot
    // limit needs no flag of its own in CChoices.
    info.potType = c.fixedLimit ? 'F' : c.unlimited ? 'U' : 'P';
    info.mt = c.moneyType;
    info.speed = c.speed;
    info.seats = c.seats;
    // Options are added as bits, so whatever CTableInfo starts with is kept.
    if (c.permanent)
        info.options |= Poker::CTableInfo::PermanentOption;
    if (c.balance)
        info.options |= Poker::CTableInfo::BalanceOption;
    return info;
}

bool CModifyTableDlg::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                           Platform::LPARAM lParam, Platform::LRESULT& result) {
    result = 0;
    switch (message) {
    case Platform::WM_INITDIALOG:
        OnInitDialog();
        result = 1;
        return true;
    case Platform::WM_CONNECTION_EVENT:
        result = OnQueuedEvent(wParam, lParam);
        return true;
    case WM_TABLE_CREATED:
        OnTableCreated();
        return true;
    case Platform::WM_SYSCOMMAND:
        // Windows uses the low four bits of a system command internally, so they are masked off
        // before comparing: 0xF062 is treated as 0xF060.
        if ((wParam & 0xFFF0) != Platform::SC_CLOSE)
            return false;
        OnCancel(Platform::IDCANCEL);
        return true;
    case Platform::WM_COMMAND:
        switch (const int id = Platform::LoWord(wParam)) {
        case Platform::IDOK:
            OnOK();
            return true;
        case Platform::IDCANCEL:
            OnCancel(Platform::IDCANCEL);
            return true;
        case IDC_PERMANENT:
        case IDC_BALANCE:
            OnExclusiveCheck(id);
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

std::vector<CTextField> CModifyTableDlg::TextFields() {
    return {
        {IDC_NAME, NameLength, &m_name},
        {IDC_PASSWORD, MaxPasswordLength, &m_password},
        {IDC_CONFIRMATION, MaxPasswordLength, &m_confirmation},
    };
}

void CModifyTableDlg::OnInitDialog() {
    SetEventWindow(CWindowCore::Handle());
    SetPasswordCharacter(*this, {IDC_PASSWORD, IDC_CONFIRMATION});
    CenterWindow();
    LoadSkinIcons(CSkinResources::IconClient);
    // The hidden boxes still exist, because SendCreateTable reads their checked state.
    ButtonOf(*this, IDC_PERMANENT).hide();
    ButtonOf(*this, IDC_BALANCE).hide();
    setWindowTitle(QString::fromStdString(m_caption));
    FillLists();
    LoadTextFields(*this, TextFields());
    ButtonOf(*this, IDC_FIXED_LIMIT).setChecked(true);
}

// Money and game types are sorted by their text, while stakes, seats and speeds keep the order of
// ClientConfig.
void CModifyTableDlg::FillLists() {
    QComboBox& money = ComboOf(*this, IDC_MONEY_TYPE);
    for (int code : {'P', 'R'})
        AddConverted(money, TheMoneyTypeConverter, code, true);
    SelectData(money, 'P');
    QComboBox& games = ComboOf(*this, IDC_GAME_TYPE);
    for (int code : {'H', 'O', 'P', 'S', 'T'})
        AddConverted(games, TheGameTypeConverter, code, true);
    // Takes whichever game sorts first by its text, which needn't be 'H', the first code added.
    games.setCurrentIndex(0);
    QComboBox& stakes = ComboOf(*this, IDC_STAKES);
    for (std::uint32_t lowBet : ClientConfig.TableAllowedLowBets)
        stakes.addItem(QString::fromStdString(StakeText(lowBet)), QVariant::fromValue(lowBet));
    QComboBox& seats = ComboOf(*this, IDC_SEATS);
    for (std::uint32_t count : ClientConfig.TableAllowedSeats)
        seats.addItem(QString::number(count), QVariant::fromValue(count));
    QComboBox& speeds = ComboOf(*this, IDC_SPEED);
    for (std::uint32_t speed : ClientConfig.TableAllowedSpeeds)
        AddConverted(speeds, TheGameSpeedConverter, static_cast<int>(speed), false);
    // A list left empty by the configuration gets no selection instead of an index that doesn't
    // exist.
    for (QComboBox* list : {&stakes, &seats, &speeds})
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

// Runs after the click has changed the box, so finding both checked means the clicked one was just
// switched on; the other is cleared. Both may be off.
void CModifyTableDlg::OnExclusiveCheck(int clicked) {
    QAbstractButton& permanent = ButtonOf(*this, IDC_PERMANENT);
    QAbstractButton& balance = ButtonOf(*this, IDC_BALANCE);
    if (permanent.isChecked() && balance.isChecked())
        (clicked == IDC_PERMANENT ? balance : permanent).setChecked(false);
}

void CModifyTableDlg::OnOK() {
    if (!SaveTextFields(*this, TextFields(), Caption))
        return;
    if (const auto failure = Check(m_name, m_password, m_confirmation)) {
        // Repeats the first condition of Check to pick the box: a mismatch leads to the password,
        // anything else to the name.
        EditOf(*this, m_password != m_confirmation ? IDC_PASSWORD : IDC_NAME).setFocus();
        ShowStop(*this, *failure, Caption);
        return;
    }
    m_seats = SelectedData(ComboOf(*this, IDC_SEATS));
    // Keeps a second create request from being sent while this one is pending. OnReply enables the
    // button again when a retry makes sense.
    ButtonOf(*this, Platform::IDOK).setEnabled(false);
    SendCreateTable();
}

void CModifyTableDlg::SendCreateTable() {
    CChoices choices;
    choices.gameType = SelectedData(ComboOf(*this, IDC_GAME_TYPE));
    choices.name = m_name;
    choices.lowBet = SelectedData(ComboOf(*this, IDC_STAKES));
    choices.fixedLimit = ButtonOf(*this, IDC_FIXED_LIMIT).isChecked();
    choices.unlimited = ButtonOf(*this, IDC_UNLIMITED).isChecked();
    choices.moneyType = SelectedData(ComboOf(*this, IDC_MONEY_TYPE));
    choices.speed = SelectedData(ComboOf(*this, IDC_SPEED));
    choices.seats = m_seats;
    choices.permanent = ButtonOf(*this, IDC_PERMANENT).isChecked();
    choices.balance = ButtonOf(*this, IDC_BALANCE).isChecked();
    // Paired with EndWaiting, which runs when the result arrives or the dialog is cancelled.
    BeginWaiting();
    auto request = m_lobbyConnection->CreateMessage(CreateTable);
    request->Record<Poker::CTableInfo>("info") = MakeTableInfo(choices);
    request->SetString("password", m_password);
    SendPending(m_lobbyConnection, std::move(request));
}

// The dialog keeps the request to match its reply; a copy goes out.
void CModifyTableDlg::SendPending(CGameConnection* connection,
                                  std::unique_ptr<Poker::CMessage> request) {
    m_pendingRequest = std::move(request);
    connection->Send(m_pendingRequest->Clone());
}

// Serves both connections, so losing either one closes the dialog. The close is posted, so
// OnCancel, which detaches the connections, runs after this handler has returned.
void CModifyTableDlg::OnConnectionEvent(CPkConnectionEvent& event) {
    if (event.kind == ConnectionEventKind::Disconnected) {
        Platform::PostMessage(CWindowCore::Handle(), Platform::WM_SYSCOMMAND, Platform::SC_CLOSE);
        return;
    }
    if (event.kind == ConnectionEventKind::Message && event.message && m_pendingRequest &&
        event.message->IsReplyTo(m_pendingRequest.get()))
        OnReply(*event.message);
}

// Called only for a reply to m_pendingRequest. A create request normally gets a Result first, and
// the tables list answers the follow-up request. A reply of another type leaves the request
// pending.
void CModifyTableDlg::OnReply(const Poker::CMessage& reply) {
    if (reply.TypeId() == TablesList) {
        EndBusy();
        m_pendingRequest.reset();
        ButtonOf(*this, Platform::IDOK).setEnabled(true);
        // Posted so that the modal message box opens from the message loop and not from inside the
        // connection's event handler.
        Platform::PostMessage(CWindowCore::Handle(), WM_TABLE_CREATED);
        return;
    }
    if (reply.TypeId() != Result)
        return;
    EndWaiting();
    // Cleared before a message box can open, so nothing that arrives meanwhile is matched against
    // the finished request.
    m_pendingRequest.reset();
    switch (reply.GetInt("resultCode")) {
    // The table exists now, but the player is told only once the refreshed list is in. SendPending
    // makes the list request the new pending one, so its reply reaches OnReply too.
    case 0:
        BeginBusy();
        SendPending(m_gameConnection, m_gameConnection->CreateMessage(GetTablesList));
        break;
    // These codes show the server's own text and allow another try with the entries still in
    // place.
    case 1:
    case 3:
    case 4:
        ButtonOf(*this, Platform::IDOK).setEnabled(true);
        ShowStop(*this, reply.GetString("text"), Caption);
        break;
    default:
        break; // "Create" stays disabled; Cancel still works.
    }
}

void CModifyTableDlg::OnTableCreated() {
    Platform::MessageBox(this, "The table has been created successfully.", Caption,
                         Platform::MB_OK | Platform::MB_ICONINFORMATION);
    // IDOK as the end code distinguishes a created table from IDCANCEL, which the cancel and close
    // paths use.
    OnCancel(Platform::IDOK);
}

// Reached from any stage, so both waiting states are ended even if they never began or are already
// over. Clearing the pending request and detaching come before EndDialog, so no late reply is
// handled by a dialog that is closing.
void CModifyTableDlg::OnCancel(int code) {
    EndBusy();
    EndWaiting();
    m_pendingRequest.reset();
    if (m_gameConnection)
        Detach(m_gameConnection);
    if (m_lobbyConnection)
        Detach(m_lobbyConnection);
    m_gameConnection = m_lobbyConnection = nullptr;
    EndDialog(code);
}
