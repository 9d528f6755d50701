/*
 * Asks how much money to bring to a table and hands the answer back in cents. The constructor
 * builds the controls; WM_INITDIALOG then reads the balance, fills the rows, the limit and the
 * proposed amount, and attaches to the lobby connection. From then on a new balance message
 * refreshes the same parts through OnConnectionEvent until WM_DESTROY detaches. Everything shown
 * and tested rests on m_balance and the table record, joined in GetCap, so the balance must be set
 * before any of them is refreshed. OnOK alone sets m_cash, and only after the range test.
 */
#include "clients/common/dialogs/seat/SeatCashDlg.h"

#include "platform/ui/DialogUnits.h"
#include "platform/ui/DigitKeys.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/GameRules.h"
#include "protocol/Money.h"
#include "protocol/TableInfo.h"
#include "protocol/TextConverter.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/MainLobby.h"
#include "skin/dialogs/DialogResource.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <boost/format.hpp>
#include <cmath>
#include <cstdlib>

using namespace Platform;

namespace {

// Handed to Attach. Only one connection is attached here, so OnConnectionEvent does not tell
// events apart by it.
constexpr int LobbyCookie = 1;
constexpr int UserDetails = 51;
constexpr int GetBalanceRequest = 37;
constexpr int MaxPasswordLength = 16;
// The least width in pixels; FillInfoList widens the column when a label needs more.
constexpr int LabelColumnWidth = 100;
constexpr int ValueColumnWidth = 145;
// The two places take the minimum buy-in and GetCap(), so a low balance and not the table's
// maximum may be the upper figure.
constexpr char RangeError[] = "You are only allowed to bring in %s to %s.";

const CDialogResource& Resource() {
    // Built once and shared by every dialog. The types given here matter to the accessors below,
    // which cast without a check: IDC_AMOUNT and IDC_PASSWORD must stay edits, IDC_LIMIT and
    // IDC_CASHIER labels.
    static const CDialogResource resource{
        CSeatCashDlg::DialogId,
        178,
        199,
        "Buy-In",
        {
            {CSeatCashDlg::IDC_TITLE, DialogItemKind::Static, 7, 5, 164, 14, "Buy-in"},
            {CSeatCashDlg::IDC_LIMIT, DialogItemKind::Static, 94, 137, 72, 8, ""},
            {CSeatCashDlg::IDC_AMOUNT, DialogItemKind::Edit, 94, 151, 60, 12, ""},
            {CSeatCashDlg::IDC_PASSWORD_LABEL, DialogItemKind::Static, 7, 172, 50, 8, "Password:"},
            {CSeatCashDlg::IDC_PASSWORD, DialogItemKind::PasswordEdit, 60, 170, 86, 12, ""},
            {CSeatCashDlg::IDC_CASHIER, DialogItemKind::Static, 7, 187, 40, 8, ""},
            {IDOK, DialogItemKind::DefPushButton, 68, 184, 50, 14, "OK"},
            {IDCANCEL, DialogItemKind::PushButton, 121, 184, 50, 14, "Cancel"},
        }};
    return resource;
}

// "realCash" at a real-money table, else "playCash"; 0 without details.
std::int32_t BalanceOf(const Poker::CMessage* details, int moneyType) {
    if (!details)
        return 0;
    return details->GetInt(moneyType == 'R' ? "realCash" : "playCash");
}

// Null without a lobby or before the first details. The callers read the message at once and do
// not keep the pointer.
const Poker::CMessage* LastUserDetails() {
    const IMainLobby* lobby = IMainLobby::Get();
    return lobby ? lobby->GetLastUserDetails() : nullptr;
}

CGameConnection* LobbyConnection() {
    const IMainLobby* lobby = IMainLobby::Get();
    return lobby ? lobby->GetLobbyConnection() : nullptr;
}

// The whole text as a finite number; a paste is not filtered by the keys.
bool ParseAmount(const std::string& text, double& amount) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    while (end && *end == ' ')
        ++end;
    // For "abc" strtod stops where it began, and for "12x" it stops at the x; both are refused.
    // The finite test refuses "inf", "nan" and numbers too large for a double. The caller's amount
    // is written only on success.
    if (end == begin || *end != '\0' || !std::isfinite(value))
        return false;
    amount = value;
    return true;
}

// Both radio buttons get the window itself as parent, not the group box. Qt makes radio buttons
// with the same parent exclusive, so checking one unchecks the other without code here.
QRadioButton* AddRadio(CWindowCore& window, int id, const char* text, int y) {
    auto* radio = new QRadioButton(text, &window.Widget());
    SetControlId(*radio, id);
    CDialogUnits::Place(*radio, 14, y, 78, 10);
    window.BindCommand(*radio, id);
    return radio;
}

} // namespace

// The order matters: AddControls looks up the cashier label that Build makes, and AmountEdit()
// finds its field only after Build.
CSeatCashDlg::CSeatCashDlg(const Poker::CTableInfo& table) : m_table(table) {
    Resource().Build(*this);
    AddControls();
    AmountEdit()->installEventFilter(this);
}

// OnDestroy detaches just the lobby connection and runs with the window; this also covers a dialog
// that was never opened.
CSeatCashDlg::~CSeatCashDlg() {
    DetachAll();
}

// The group box, its radio buttons, the information list and the cashier
// link, which the plain resource items do not make.
void CSeatCashDlg::AddControls() {
    auto* group = new QGroupBox("Amount of Buy-in?", this);
    CDialogUnits::Place(*group, 7, 122, 164, 46);
    // The box is created after the resource items and would lie over the limit label and the
    // amount field, so it goes behind its siblings.
    group->lower();
    AddRadio(*this, IDC_MAX_BUYIN, "Max Buy-In:", 136);
    AddRadio(*this, IDC_OTHER_AMOUNT, "Other amount: $", 152);

    m_info = new CListView(this);
    CDialogUnits::Place(*m_info, 7, 21, 164, 98);
    SetControlId(*m_info, IDC_INFO);
    // The list keeps no copy of the texts but reads m_rows when it draws. The index is not
    // checked, so the item count must match m_rows, and a changed row has to be announced with
    // RowsChanged.
    m_info->Model().SetCellText([this](int row, int column) {
        return column == 0 ? m_rows[row].first : m_rows[row].second;
    });

    auto* link = static_cast<QLabel*>(FindControl(*this, IDC_CASHIER));
    link->setTextFormat(Qt::RichText);
    link->setText("<a href=\"cashier\">Cashier</a>");
    // The link click takes the same WM_COMMAND path as a button, so ProcessWindowMessage handles
    // it with the others.
    QObject::connect(link, &QLabel::linkActivated, this,
                     [this] { Dispatch(WM_COMMAND, MakeWParam(IDC_CASHIER, BN_CLICKED)); });
}

bool CSeatCashDlg::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        result = 1;
        return true;
    case WM_DESTROY:
        OnDestroy();
        return true;
    case WM_CONNECTION_EVENT:
        result = OnQueuedEvent(wParam, lParam);
        return true;
    case WM_COMMAND:
        break;
    default:
        return false;
    }
    // Clicks on the radio buttons end in the default case; OnOK reads their state when it needs
    // it.
    switch (LoWord(wParam)) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        return true;
    case IDC_CASHIER:
        OnCashier();
        return true;
    default:
        return false;
    }
}

// Returning true swallows the key before the field sees it. Typing "3x.5-" therefore leaves "35",
// while text set or pasted gets past and is left to ParseAmount.
bool CSeatCashDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AmountEdit() && event->type() == QEvent::KeyPress &&
        IsRefusedByDigitsOnlyEdit(static_cast<QKeyEvent&>(*event)))
        return true;
    return CDialog::eventFilter(watched, event);
}

void CSeatCashDlg::OnInitDialog() {
    // Comes first because the balance row, the limit and the proposed amount below are all
    // computed from it.
    m_balance = BalanceOf(LastUserDetails(), m_table.mt);
    FillInfoList();
    ShowLimit();
    HidePasswordRow();
    // The event window is set before Attach, so that it is known when the first event comes.
    SetEventWindow(CWindowCore::Handle());
    // The pointer is kept so that OnDestroy detaches the very connection attached here. Without a
    // lobby connection the dialog still works, but its balance stays as it was read above.
    m_lobbyConnection = LobbyConnection();
    if (m_lobbyConnection)
        Attach(m_lobbyConnection, LobbyCookie);
    if (const QFont* font = m_titleFont.GetHandle())
        FindControl(*this, IDC_TITLE)->setFont(*font);
    CenterWindow();
    LoadSkinIcons(CSkinResources::IconClient);
    OtherAmountRadio()->setChecked(m_otherAmount == 1);
    static_cast<QRadioButton*>(FindControl(*this, IDC_MAX_BUYIN))->setChecked(m_otherAmount != 1);
    PasswordEdit()->setMaxLength(MaxPasswordLength);
    PasswordEdit()->setText(QString::fromStdString(m_password));
    UpdateAmountText();
}

void CSeatCashDlg::OnDestroy() {
    if (m_lobbyConnection)
        Detach(m_lobbyConnection);
    m_lobbyConnection = nullptr;
}

void CSeatCashDlg::FillInfoList() {
    m_rows.clear();
    // A base stake of 100 cents shows as "1/2". The doubling is done in 64 bits, so a large stake
    // cannot overflow.
    AddInfoRow(TheMoneyTypeConverter.GetByValue(m_table.mt).text,
               Money(m_table.baseStake) + "/" + Money(2 * std::int64_t{m_table.baseStake}));
    AddInfoRow("Game Type:", TheGameTypeConverter.GetByValue(m_table.type).text);
    AddInfoRow("Table Name:", GetTableDisplayName(m_table));
    AddInfoRow("Max Players:", std::to_string(m_table.seats));
    // This must stay row BalanceRow (4), which OnConnectionEvent rewrites by index. The rows that
    // depend on the game come after it for that reason.
    AddInfoRow("Account Balance:", Money(m_balance));
    const CGameRules rules(m_table.type, m_table.baseStake, m_table.potType);
    if (rules.isBoardGame) {
        AddInfoRow("Small Blind:", Money(rules.smallBlind));
        AddInfoRow("Big Blind:", Money(rules.bigBlind));
    } else if (rules.isStud) {
        AddInfoRow("Ante:", Money(rules.ante));
        AddInfoRow("Bring In:", Money(rules.bringIn));
    }
    AddInfoRow({}, {});
    // A negative maximum means no maximum, here as in GetCap.
    AddInfoRow("Buy-in Range:", Money(m_table.minCash) + " - " +
                                    (m_table.maxCash < 0 ? "Unlimited" : Money(m_table.maxCash)));

    m_info->setRootIsDecorated(false);
    m_info->setHeaderHidden(true);
    m_info->setEnabled(false);
    m_info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = m_info->palette();
    // The list is disabled so that it takes no input, which would also grey its text. All three
    // colour groups therefore get the active text colour, and the button colour as background.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
        palette.setColor(group, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    }
    m_info->setPalette(palette);
    // The widths of 1 are placeholders; the real ones are set on the header below.
    SetListViewColumns(*m_info, {{1, "", LVCFMT_LEFT}, {1, "", LVCFMT_LEFT}});
    // The labels' column widens to its longest label where the font needs it.
    const QFontMetrics metrics(m_info->font());
    int labelWidth = LabelColumnWidth;
    for (const auto& row : m_rows)
        labelWidth =
            std::max(labelWidth, metrics.horizontalAdvance(QString::fromStdString(row.first)) + 12);
    m_info->header()->resizeSection(0, labelWidth);
    m_info->header()->resizeSection(1, ValueColumnWidth);
    m_info->SetItemCount(static_cast<int>(m_rows.size()));
}

void CSeatCashDlg::AddInfoRow(std::string label, std::string value) {
    m_rows.emplace_back(std::move(label), std::move(value));
}

// Shrinks the dialog and lifts the bottom controls by the same pixels, so the gap under the
// buttons stays. The change is relative to the present layout, so a second call would shift
// everything again.
void CSeatCashDlg::HidePasswordRow() {
    FindControl(*this, IDC_PASSWORD_LABEL)->hide();
    PasswordEdit()->hide();
    resize(width(), height() - HiddenPasswordHeight);
    for (int id : {IDC_CASHIER, IDOK, IDCANCEL})
        MoveWindowBy(*FindControl(*this, id), 0, -HiddenPasswordHeight);
}

void CSeatCashDlg::ShowLimit() {
    SetStaticText(*static_cast<QLabel*>(FindControl(*this, IDC_LIMIT)), Money(GetCap()));
}

// With a balance of 5000 a maximum of 10000 gives 5000, and a maximum of -1 gives the whole
// balance.
std::int32_t CSeatCashDlg::GetCap() const {
    return m_table.maxCash < 0 ? m_balance : std::min(m_table.maxCash, m_balance);
}

// Proposes the minimum buy-in, lowered to the cap when that is smaller.
void CSeatCashDlg::UpdateAmountText() {
    // Zero counts as no proposal yet. With a minimum of 1000 and a cap of 550 the amount starts at
    // 10.00 and is lowered to 5.50; with no balance it ends at 0, so the next call starts from the
    // minimum again.
    if (m_amount < 0.0001)
        m_amount = m_table.minCash * 0.01;
    if (m_amount * 100 > GetCap())
        m_amount = GetCap() * 0.01;
    AmountEdit()->setText(QString::asprintf("%.2f", m_amount));
    AmountEdit()->selectAll();
}

void CSeatCashDlg::OnOK() {
    double amount = 0;
    // The text must be a number even when the maximum is chosen. A refusal leaves the dialog open
    // with the focus in the field.
    if (!ParseAmount(AmountEdit()->text().toStdString(), amount)) {
        MessageBeep();
        AmountEdit()->setFocus();
        return;
    }
    m_amount = amount;
    m_otherAmount = OtherAmountRadio()->isChecked() ? 1 : 0;
    m_password = PasswordEdit()->text().toStdString();
    // The range is tested on the rounded value while it is still a double, so
    // a huge typed amount is refused rather than wrapped into 32 bits.
    const double cents = m_otherAmount ? std::floor(amount * 100 + 0.5) : GetCap();
    // With a cap of 5000, "25.505" becomes 2551 and passes, while "60" becomes 6000 and fails. The
    // cast fits because cents is at most GetCap(). When the cap lies below the minimum no amount
    // passes, not even the maximum.
    if (cents >= m_table.minCash && cents <= GetCap()) {
        m_cash = static_cast<std::int32_t>(cents);
        EndDialog(IDOK);
        return;
    }
    const std::string text =
        (boost::format(RangeError) % Money(m_table.minCash) % Money(GetCap())).str();
    Platform::MessageBox(this, text, "Error", MB_ICONERROR);
}

// The cashier opens from here once it exists; until then the link does
// nothing.
void CSeatCashDlg::OnCashier() {}

// Other events and message types are ignored. The new balance is stored first, since the limit,
// the row and the proposal are derived from it. If it drops to 700 under a proposed 10.00, the
// limit shows "7" and the field "7.00".
void CSeatCashDlg::OnConnectionEvent(CPkConnectionEvent& event) {
    if (event.kind != ConnectionEventKind::Message || !event.message ||
        event.message->TypeId() != UserDetails)
        return;
    m_balance = BalanceOf(event.message.get(), m_table.mt);
    ShowLimit();
    m_rows[BalanceRow].second = Money(m_balance);
    m_info->Model().RowsChanged(BalanceRow, BalanceRow);
    UpdateAmountText();
}

// Sends nothing when there is no lobby connection. The answer is not awaited here; an open dialog
// takes it in OnConnectionEvent.
void CSeatCashDlg::RequestBalance() {
    if (CGameConnection* connection = LobbyConnection())
        connection->Send(connection->CreateMessage(GetBalanceRequest));
}

// Takes 64 bits because the doubled stake passes through here. 550 cents give "5.50", 5000 give
// "50" without decimals.
std::string CSeatCashDlg::Money(std::int64_t cents) const {
    return FormatMoney(cents, m_table.mt);
}

QLineEdit* CSeatCashDlg::AmountEdit() const {
    return static_cast<QLineEdit*>(FindControl(*this, IDC_AMOUNT));
}

QLineEdit* CSeatCashDlg::PasswordEdit() const {
    return static_cast<QLineEdit*>(FindControl(*this, IDC_PASSWORD));
}

QRadioButton* CSeatCashDlg::OtherAmountRadio() const {
    return static_cast<QRadioButton*>(FindControl(*this, IDC_OTHER_AMOUNT));
}
