// The table window's chat, its caption and its information labels.
#include "clients/common/dialogs/TableCaption.h"
#include "clients/common/dialogs/TableDlg.h"
#include "clients/common/dialogs/tournament/TournamentLobbyDlg.h"
#include "net/GameConnection.h"
#include "net/SessionValues.h"
#include "protocol/DateTime.h"
#include "protocol/Message.h"
#include "protocol/Money.h"
#include "protocol/TextConverter.h"

#include <QLineEdit>
#include <algorithm>

namespace {

// Shows the server's chat lines in the table's chat pane, sends what the player types, and keeps
// the caption and information labels current. Incoming lines pass from OnChat to AppendChatLine,
// which picks colour and prefix by whether the author id is 0. OnIdle drives the rest: composing
// the caption also yields the stakes text, which then goes to the labels. Caption and labels are
// compared before they are set, so an idle pass that finds nothing new changes nothing.
constexpr int ChatEditLimit = 127;
// A line of the server (no author id) that begins with this character is
// shown in the pane's third colour, without the character.
constexpr char HighlightMark = 7;

// The indices of the game_type, room_name and stakes labels in m_infoLabels.
constexpr std::size_t GameTypeLabel = 6;
constexpr std::size_t RoomNameLabel = 7;
constexpr std::size_t StakesLabel = 8;

// Matches a prefix in any letter case, so "Dealer 2" counts as well as "DEALER". The size test
// comes first because std::equal would otherwise read past the end of a shorter name.
bool IsDealerName(const std::string& author) {
    static constexpr std::string_view Dealer = "DEALER";
    if (author.size() < Dealer.size())
        return false;
    // The cast matters: std::toupper is undefined for the negative char values that non-ASCII
    // names can hold.
    return std::equal(Dealer.begin(), Dealer.end(), author.begin(), [](char want, char have) {
        return want == std::toupper(static_cast<unsigned char>(have));
    });
}

} // namespace

// --- chat --------------------------------------------------------------------

void CTableDlg::OnChat(const Poker::CMessage& message) {
    if (message.GetInt("tableId") != Table().id || !m_chatWindow.HasEngine())
        return;
    // Every line ends in the pane's colour again; the first read keeps it
    // even if a line was cut short.
    if (!m_chatTextColor)
        m_chatTextColor = m_chatWindow.GetTextColor();
    for (const auto& [set, line] : message.List<Poker::CChatMessageInfo>("chatMessage").Elements())
        AppendChatLine(line, *m_chatTextColor);
}

void CTableDlg::AppendChatLine(const Poker::CChatMessageInfo& line, QColor normal) {
    // Only the server speaks without an author id: a player who calls
    // himself "Dealer..." still shows as a player.
    const bool fromServer = line.authorId == 0;
    // The name alone is never enough, as a player can choose it; the author id has to be 0 too.
    const bool dealer = fromServer && IsDealerName(line.author);
    std::string text = line.message;
    QColor color = normal;
    if (dealer) {
        color = m_chatWindow.GetTextColor2();
    } else if (fromServer && !text.empty() && text.front() == HighlightMark) {
        // A dealer line is caught by the branch above, so it would keep a leading mark.
        text.erase(0, 1);
        color = m_chatWindow.GetTextColor3();
    }
    // The line break goes before a line, not after it, so the pane never ends in an empty line and
    // the first line gets no break.
    std::string prefix = m_chatWindow.GetTextLength() > 0 ? "\r\n" : "";
    if (m_showChatTime) {
        prefix += FormatTimeOfDay(FormatLocalDateTime(line.creationTime));
        if (!dealer)
            prefix += " ";
    }
    // With the time shown, a player's line starts "<time> Player1> " and a dealer's "<time>> ";
    // without it, "Player1> " and "> ".
    if (!dealer)
        prefix += line.author;
    prefix += "> ";
    // Plain text only: what a player typed is never read as markup.
    m_chatWindow.SetInsertionFormat(color, true);
    m_chatWindow.AppendText(prefix);
    m_chatWindow.SetInsertionFormat(color, false);
    m_chatWindow.AppendText(text);
    m_chatWindow.SetInsertionFormat(normal, false);
}

void CTableDlg::OnSendChat(int, int) {
    QLineEdit* edit = m_chatEdit.Window();
    if (!IsLoggedIn() || !edit)
        return;
    // The cut counts UTF-16 units before the conversion to UTF-8, so non-ASCII text can still be
    // longer than 127 bytes.
    std::string text = edit->text().left(ChatEditLimit).toStdString();
    if (!text.empty()) {
        edit->clear();
        // Square brackets go out as angle brackets: "[hi]" is sent as "<hi>", with its length
        // unchanged.
        std::replace(text.begin(), text.end(), '[', '<');
        std::replace(text.begin(), text.end(), ']', '>');
        auto chat = MakeMessage(TableMessage::Chat);
        chat->SetInt("tableId", Table().id);
        Poker::CChatMessageInfo line;
        line.message = text;
        chat->List<Poker::CChatMessageInfo>("chatMessage").Add(line);
        // IsLoggedIn above is false without a connection, so m_connection needs no test of its own
        // here.
        m_connection->Send(std::move(chat));
    }
    edit->setFocus();
}

// --- caption and labels ------------------------------------------------------

const CTournamentLobbyDlg* CTableDlg::TournamentLobby() const {
    // Null for a table outside a tournament, and also when the owner is some other kind of lobby,
    // so callers must test the result.
    if (TournamentId() == 0)
        return nullptr;
    return dynamic_cast<const CTournamentLobbyDlg*>(GetOwnerLobby());
}

bool CTableDlg::OnIdle() {
    if (!IsWindow())
        return false;
    std::string stakes;
    // Has to run before UpdateInfoLabels, because it fills in stakes.
    const QString caption = QString::fromStdString(ComposeCaption(stakes));
    if (windowTitle() != caption)
        setWindowTitle(caption);
    UpdateInfoLabels(stakes);
    return false;
}

// Writes stakes only for a table without a tournament lobby that has a queued state; otherwise the
// caller's string stays as it was, which for OnIdle is empty.
std::string CTableDlg::ComposeCaption(std::string& stakes) const {
    std::string caption = GetTableCaption();
    if (QueueSize() > 0) {
        if (const CTournamentLobbyDlg* lobby = TournamentLobby()) {
            // The level is counted from 0 in the state and from 1 in the caption: tournLevel 0
            // reads "Level 1".
            const Poker::CTournamentInfo& tournament = lobby->GetTournament();
            caption += " Level " + std::to_string(ShownState()->tournLevel + 1) + " " +
                       FormatMoney(tournament.buyIn, tournament.moneyType) + " Buy-in + " +
                       FormatMoney(tournament.entryFee, tournament.moneyType) + " Entry Fee";
        } else {
            // Held in 64 bits so that doubling it cannot overflow an int. A base stake of 50 shows
            // the amounts 50 and 100.
            const std::int64_t low = Table().baseStake;
            stakes = FormatMoney(low, Table().mt) + "/" + FormatMoney(2 * low, Table().mt);
            caption += " " + stakes;
        }
    }
    if (IsLoggedIn())
        caption += " (Logged in as " + GetCurrentLogin() + ")";
    return caption;
}

void CTableDlg::UpdateInfoLabels(const std::string& stakes) {
    const std::pair<std::size_t, std::string> texts[] = {
        {GameTypeLabel, TheGameTypeConverter.GetByValue(Table().type).text},
        {RoomNameLabel, TableListName(Table())},
        {StakesLabel, stakes},
    };
    for (const auto& [index, text] : texts) {
        // A hidden label is skipped and catches up on the first idle pass after it is shown.
        Controls::CLabelControl* label = InfoLabel(index);
        if (label && label->isVisible() && label->GetText() != text)
            label->SetText(text);
    }
}

// An index beyond the vector and an empty slot both give null, so callers test the pointer and not
// the index.
Controls::CLabelControl* CTableDlg::InfoLabel(std::size_t index) const {
    return index < m_infoLabels.size() ? m_infoLabels[index].get() : nullptr;
}
