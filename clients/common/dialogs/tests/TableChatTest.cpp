// The table window's chat, caption, hand numbers and clocks.
#include "clients/common/dialogs/tests/TableWindowFixture.h"
#include "clients/common/dialogs/tournament/TournamentLobbyDlg.h"
#include "platform/core/ManualClock.h"
#include "platform/ui/SystemClock.h"
#include "protocol/ChatMessageInfo.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <cstdlib>
#include <ctime>

namespace {

using namespace TableWindowTesting;

// This id differs from TableId because CaptionAndLabels opens a cash table and a tournament table
// together on one connection, and messages are matched to their window by table id.
constexpr int TournamentTableId = TableId + 1;
constexpr int TournamentId = 77;

// A stretch of the pane's text in one colour and weight.
struct SRun {
    std::string text;
    QColor color;
    bool bold = false;
    // Text, colour and weight must all match, which lets the chat tests compare whole vectors of
    // runs with one EXPECT_EQ.
    friend bool operator==(const SRun&, const SRun&) = default;
};

// GoogleTest finds this operator by argument-dependent lookup, so it has to stay in the namespace
// of SRun; without it a failed comparison prints raw bytes.
std::ostream& operator<<(std::ostream& out, const SRun& run) {
    return out << '"' << run.text << "\" " << run.color.name().toStdString()
               << (run.bold ? " bold" : " normal");
}

// The runs of one block of the document, neighbours of the same colour and
// weight joined (a link is a fragment of its own).
std::vector<SRun> BlockRuns(const QTextBlock& block) {
    std::vector<SRun> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const SRun run{fragment.text().toStdString(), format.foreground().color(),
                       format.fontWeight() >= QFont::Bold};
        // Only direct neighbours are joined. A bold "> " before a normal "Welcome" stays two runs,
        // while plain text, a link and more plain text become one run as long as the link has the
        // colour and weight of the text around it.
        if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold)
            runs.back().text += run.text;
        else
            runs.push_back(run);
    }
    return runs;
}

// The links of the document and their text.
std::vector<std::pair<std::string, std::string>> Links(const QTextDocument& document) {
    // Each anchor fragment gives one entry in document order. Fragments are not joined here, so a
    // link whose text changes format halfway would be listed twice.
    std::vector<std::pair<std::string, std::string>> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                links.emplace_back(it.fragment().charFormat().anchorHref().toStdString(),
                                   it.fragment().text().toStdString());
    return links;
}

// Where a character of the pane shows, in the pane's coordinates.
QPoint PointOf(const CRichTextPane& pane, int position) {
    // The position counts characters from the start of the document. It is first made relative to
    // its block and then looked up among the laid-out lines, so that a character in a wrapped line
    // gets the right height.
    const QTextDocument& document = *pane.Document();
    const QTextBlock block = document.findBlock(position);
    const int inBlock = position - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    const QRectF box = document.documentLayout()->blockBoundingRect(block);
    // The 2 pixels move the point from the character's left edge into the character, and half the
    // line height puts it mid-line. Subtracting the scroll position turns document coordinates
    // into those of the pane, which a mouse click needs.
    return QPoint(static_cast<int>(line.cursorToX(inBlock) + 2),
                  static_cast<int>(box.top() + line.y() + line.height() / 2 - pane.ScrollPos()));
}

// The default time is in UTC. With FixedTimeZone in force 19:04:05 becomes 14:04:05, which the
// pane shows as "02:04:05PM".
Poker::CChatMessageInfo Line(const std::string& author, int authorId, const std::string& text,
                             const std::string& time = "2026-12-27 19:04:05") {
    Poker::CChatMessageInfo line;
    line.creationTime = time;
    line.authorId = authorId;
    line.author = author;
    line.message = text;
    return line;
}

// All lines travel in one message and keep their order. The table id can be changed to address a
// table other than the one that Open creates by default.
std::unique_ptr<Poker::CMessage> Chat(std::vector<Poker::CChatMessageInfo> lines,
                                      int tableId = TableId) {
    auto message = TheMessageFactory.CreateMessage(nullptr, TableMessage::Chat);
    message->SetInt("tableId", tableId);
    for (const auto& line : lines)
        message->List<Poker::CChatMessageInfo>("chatMessage").Add(line);
    return message;
}

// Times are in seconds and amounts in hundredths: a nextBlind of 5000 shows as "50/100" and a
// nextAnte of 500 as " - 5". The current blind is fixed, as only the Load test reads it back.
std::unique_ptr<Poker::CMessage> TournamentState(int level, int levelTime = 600,
                                                 int breakTime = 300, int nextBlind = 5000,
                                                 int nextAnte = 0,
                                                 int tableId = TournamentTableId) {
    auto message = TheMessageFactory.CreateMessage(nullptr, TableMessage::TournamentState);
    message->SetInt("tableId", tableId);
    message->SetInt("level", level);
    message->SetInt("currentBlind", 2500);
    message->SetInt("nextBlind", nextBlind);
    message->SetInt("nextAnte", nextAnte);
    message->SetInt("levelTime", levelTime);
    message->SetInt("breakTime", breakTime);
    return message;
}

// A fixed time zone five hours behind UTC for the chat times; the one
// before comes back afterwards.
class FixedTimeZone {
public:
    FixedTimeZone() {
        // The value is copied into a string at once, because the pointer from getenv may no longer
        // be valid after the setenv below.
        if (const char* zone = std::getenv("TZ"))
            m_before = zone;
        // In the POSIX notation the 5 counts hours west of UTC. No daylight saving part is given,
        // so the offset is the same for every date.
        setenv("TZ", "EST5", 1);
        // The C library reads TZ again only when told to; not every conversion function does so by
        // itself.
        tzset();
    }
    ~FixedTimeZone() {
        // An unset TZ and an empty one mean different things to the C library, so the optional
        // keeps them apart and an unset variable is removed again instead of being set to "".
        if (m_before)
            setenv("TZ", m_before->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_before;
};

// Lets the loop wait for events, so that its idle handlers run, until the
// condition holds.
bool WaitIdle(const std::function<bool()>& done) {
    // The condition is tested before each round, so one that already holds returns without running
    // the loop. Otherwise up to 100 rounds of 20 ms give it about two seconds.
    for (int i = 0; i < 100 && !done(); ++i) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Asked once more, so that a condition that came true in the last round still counts.
    return done();
}

void SetCurrentLogin(const std::string& login) {
    // CurrentLogin is shared and outlives a single test, so it is written under its lock, and the
    // fixtures that use it set it back to "" in TearDown.
    CCriticalSectionLock lock(&SessionValuesLock);
    CurrentLogin = login;
}

// The amounts are in hundredths: 1000 and 100 appear in the caption as "10 Buy-in + 1 Entry Fee".
Poker::CTournamentInfo Tournament() {
    Poker::CTournamentInfo info;
    info.id = TournamentId;
    info.name = "Winter Cup";
    info.buyIn = 1000;
    info.entryFee = 100;
    info.moneyType = 'R';
    return info;
}

// Tables of the tournament have a tournament lobby as their owner; the
// lobby is never shown, it only lends its tournament record.
class TournamentTables {
protected:
    // Once the skin is loaded.
    CTableDlg& OpenTournamentTable(CGameConnection* connection) {
        // The first table of a test creates the lobby, and later ones share it as their owner.
        if (!m_tournamentLobby)
            m_tournamentLobby = std::make_unique<CTournamentLobbyDlg>(
                Tournament(), nullptr, nullptr, nullptr, false, false, "/nonexistent/Client.ini");
        Poker::CTableInfo table = Table(TournamentTableId);
        table.name = "Cup table 1";
        // This option is what adds "[private]" to the table's name in the caption and in label 7.
        table.options = Poker::CTableInfo::ProtectOption;
        auto* window = new CTableDlg(table, m_tournamentLobby.get(), connection, TournamentId);
        // An ASSERT would not compile here, since it returns without a value and this method
        // returns a reference.
        EXPECT_TRUE(window->Create());
        window->show();
        m_tournamentTables.push_back(window);
        return *window;
    }
    // Before the skin goes: the tables close and the lobby deletes them.
    void DropTournamentLobby() {
        // A table may already have been closed by the test, hence the check. Closing comes before
        // DestroyPendingChildren, which deletes the closed windows, and the lobby itself goes last
        // because it owns them.
        for (CTableDlg* table : m_tournamentTables)
            if (table->IsWindow())
                table->Close();
        // The pointers are dropped before the lobby deletes the windows, so none is left dangling
        // in the vector.
        m_tournamentTables.clear();
        // A test that opened no tournament table has no lobby, so DropTournamentLobby can be
        // called from every TearDown.
        if (m_tournamentLobby)
            m_tournamentLobby->DestroyPendingChildren();
        m_tournamentLobby.reset();
    }
    std::unique_ptr<CTournamentLobbyDlg> m_tournamentLobby;
    // These pointers do not own the windows; they are kept only so that DropTournamentLobby can
    // close them.
    std::vector<CTableDlg*> m_tournamentTables;
};

class TableChat : public OfflineTable {
protected:
    void SetUp() override {
        OfflineTable::SetUp();
        // Clicked addresses are recorded in m_opened instead of reaching a browser. The opener is
        // shared by all panes and captures this fixture, so TearDown has to replace it before the
        // fixture is destroyed.
        CRichTextPane::SetUrlOpener([this](const std::string& address) {
            m_opened.push_back(address);
            return true;
        });
    }
    void TearDown() override {
        CRichTextPane::SetUrlOpener({});
        OfflineTable::TearDown();
    }
    // As a member the zone is set before SetUp runs and restored only after TearDown, so the table
    // window lives entirely within it.
    FixedTimeZone m_zone;
    std::vector<std::string> m_opened;
};

// --- incoming chat -----------------------------------------------------------

TEST_F(TableChat, EachLineGetsItsPrefixColourAndWeight) {
    CTableDlg& table = Open(m_connection);
    CGraphicRichEdit& pane = table.ChatWindow();
    const QColor normal = pane.GetTextColor();
    const QColor dealer = pane.GetTextColor2();
    const QColor marked = pane.GetTextColor3();
    // If the normal colour equalled one of the others, the colour checks below would pass without
    // proving anything.
    ASSERT_NE(normal, dealer);
    ASSERT_NE(normal, marked);
    enum Colour { Normal, Dealer, Marked };
    // The rows pin down how a line is styled. With author id 0, "Dealer" in either spelling loses
    // its name and gets the dealer colour, and a server line starting with character 7 loses that
    // character and gets the marked colour. Lines with a player's id keep name, text and normal
    // colour, even for "dealerbob" or a leading character 7.
    const struct {
        const char* name;
        std::string author;
        int authorId;
        std::string message;
        bool showTime, paneEmpty;
        std::string prefix, text;
        Colour colour;
    } cases[] = {
        {"dealer line with time", "Dealer", 0, "Seat 3 wins", true, true, "02:04:05PM> ",
         "Seat 3 wins", Dealer},
        {"dealer in capitals, no time", "DEALER", 0, "Hand over", false, false, "> ", "Hand over",
         Dealer},
        {"server line with character 7", "", 0, "\aBlinds go up", false, false, "> ",
         "Blinds go up", Marked},
        {"server line without it", "", 0, "Welcome", false, true, "> ", "Welcome", Normal},
        {"a player named dealerbob", "dealerbob", 4711, "I deal now", true, false,
         "02:04:05PM dealerbob> ", "I deal now", Normal},
        {"a player's character 7 stays", "bob", 4712, "\aplain", false, true, "bob> ", "\aplain",
         Normal},
        {"a player's line with time", "alice", 4713, "hi all", true, true, "02:04:05PM alice> ",
         "hi all", Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table.SetShowChatTime(c.showTime);
        // Resetting the pane makes each case independent. Starting both empty and filled shows
        // that the line break goes between lines and never before the first one.
        pane.SetText(c.paneEmpty ? "" : "earlier");
        Deliver(table, Chat({Line(c.author, c.authorId, c.message)}));
        EXPECT_EQ(pane.GetPlainText(), (c.paneEmpty ? "" : "earlier\n") + c.prefix + c.text);
        const QColor colour = c.colour == Dealer ? dealer : c.colour == Marked ? marked : normal;
        // The new line is the last block and must consist of exactly two runs: the bold prefix and
        // the normal text, both in the same colour.
        EXPECT_EQ(BlockRuns(pane.Document()->lastBlock()),
                  (std::vector<SRun>{{c.prefix, colour, true}, {c.text, colour, false}}));
        EXPECT_EQ(pane.GetTextColor(), normal) << "back to the pane's colour";
    }

    // Lines of another table, and a "Chat" of several lines.
    table.SetShowChatTime(false);
    pane.SetText("");
    Deliver(table, Chat({Line("bob", 4712, "elsewhere")}, TableId + 5));
    EXPECT_EQ(pane.GetPlainText(), "");
    Deliver(table, Chat({Line("Dealer", 0, "one"), Line("bob", 4712, "two")}));
    EXPECT_EQ(pane.GetPlainText(), "> one\nbob> two");
}

TEST_F(TableChat, MarkupStaysLiteralTextAndALinkOpensOnlyThroughTheBrowserOpener) {
    CTableDlg& table = Open(m_connection);
    CGraphicRichEdit& pane = table.ChatWindow();
    const std::string text = "<b>bold</b> {\\rtf1 x} see https://example.com/t?a=1 now";
    Deliver(table, Chat({Line("mallory", 4714, text), Line("eve", 4715, "file:///etc/passwd")}));
    EXPECT_EQ(pane.GetPlainText(), "mallory> " + text + "\neve> file:///etc/passwd");
    const std::vector<SRun> runs = BlockRuns(pane.Document()->firstBlock());
    // Prefix and text make two runs although the link is a fragment of its own, so the link must
    // look like the text around it.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].text, text);
    EXPECT_FALSE(runs[1].bold) << "<b> is not markup here";
    const auto links = Links(*pane.Document());
    // The file address becomes a link as well; it is the click further down that must not open it.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], std::make_pair(std::string("https://example.com/t?a=1"),
                                       std::string("https://example.com/t?a=1")));

    // The 3 puts the position inside the link instead of on its edge. The text is plain ASCII and
    // a block break counts as one character, so the byte offset in the string is also the position
    // in the document.
    const int linkAt = static_cast<int>(pane.GetPlainText().find("https://")) + 3;
    QTest::mouseClick(&pane, Qt::LeftButton, Qt::NoModifier, PointOf(pane, linkAt));
    EXPECT_EQ(m_opened, std::vector<std::string>{"https://example.com/t?a=1"});
    const int fileAt = static_cast<int>(pane.GetPlainText().find("file://")) + 3;
    QTest::mouseClick(&pane, Qt::LeftButton, Qt::NoModifier, PointOf(pane, fileAt));
    EXPECT_EQ(m_opened.size(), 1u) << "only web addresses open";
}

// --- sending -----------------------------------------------------------------

class ChatSending : public ServedTable {
protected:
    void TearDown() override {
        SetCurrentLogin("");
        ServedTable::TearDown();
    }
    CTableDlg& OpenServed(bool logIn) {
        TestServer::CScenario scenario;
        // The server answers any Login with this result, after which the session reports that it
        // is logged in.
        scenario.OnRequest("Login", {TestServer::Send("Result", {{"resultCode", 2}})});
        StartServer(std::move(scenario));
        m_connection = ConnectToServer();
        CTableDlg& table = Open(m_connection);
        if (logIn) {
            SetCurrentLogin("alice");
            table.Login("alice", "pw");
            // The answer arrives through the event loop, so the test has to keep the loop running
            // until the session has changed, for at most five seconds.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return m_connection->Session().IsLoggedIn(); }, 5000));
        }
        return table;
    }
    // The text is set directly and the send command dispatched by hand, so no key events or focus
    // are needed and it works on a disabled edit too. QLineEdit::setText still cuts the text to
    // the edit's maximum length.
    static void Type(CTableDlg& table, const QString& text) {
        table.ChatEdit().Window()->setText(text);
        table.Dispatch(WM_COMMAND, MakeWParam(TableIds::SendChat, 0));
    }
    CGameConnection* m_connection = nullptr;
};

TEST_F(ChatSending, NothingGoesOutWhileLoggedOut) {
    CTableDlg& table = OpenServed(false);
    Type(table, "hello");
    // The Chat would follow SelectTable on the same connection.
    auto probe = TheMessageFactory.CreateMessage(&m_connection->Session(), 14);
    probe->SetInt("tableId", TableId);
    // Messages on one connection arrive in order, so once the probe is there, a Chat sent before
    // it would be there too. That proves the absence without waiting for a fixed time.
    m_connection->Send(std::move(probe));
    ASSERT_TRUE(WaitSent("GetTableState", 1));
    EXPECT_TRUE(Sent("Chat").empty());
    EXPECT_EQ(table.ChatEdit().Window()->text(), "hello") << "the line stays for later";
}

TEST_F(ChatSending, BracketsBecomeAnglesTheEditEmptiesAndKeepsTheFocus) {
    CTableDlg& table = OpenServed(true);
    QLineEdit* edit = table.ChatEdit().Window();
    Deliver(table, State(MidHand())); // seated: the edit is enabled
    ASSERT_TRUE(edit->isEnabled());
    table.activateWindow();
    // A widget has the keyboard focus only while its window is active; without this wait the
    // hasFocus checks below could fail at random.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
    const struct {
        QString typed;
        std::string sent;
    } cases[] = {
        {"[b]hi[/b] ]x[", "<b>hi</b> >x<"},
        {QString(200, 'a'), std::string(127, 'a')}, // the edit takes 127 characters
        {"", ""},                                   // nothing to send
        {"last", "last"},
    };
    std::size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.left(20).toStdString());
        // Taking the focus away first makes the check below prove that sending brings it back,
        // also for an empty line.
        edit->clearFocus();
        Type(table, c.typed);
        EXPECT_EQ(edit->text(), "");
        EXPECT_TRUE(edit->hasFocus()) << "the focus is back in the edit";
        if (c.sent.empty())
            continue;
        // WaitSent needs the total so far, not one per case. Rows that send nothing leave the
        // count alone, so it ends at 3 for the four rows.
        ++expected;
        ASSERT_TRUE(WaitSent("Chat", expected));
        const SReceivedMessage chat = Sent("Chat").back();
        EXPECT_EQ(chat.fields.at("tableId"), std::to_string(TableId));
        // Only the message text is filled in by the client; level, time and author go out with
        // their default values.
        EXPECT_EQ(chat.fields.at("chatMessage"),
                  "array[ 1 ]\n      [0] => CChatMessageInfo( level=0, creationTime=, authorId=0, "
                  "author=, message=" +
                      c.sent + ")");
    }
    // Checked after the last line has arrived: a Chat sent for the empty row would have come
    // before it and raised the count to 4.
    EXPECT_EQ(Sent("Chat").size(), expected);
    EXPECT_EQ(table.GetPendingRequest(), nullptr) << "chat is not held for a reply";
}

// --- caption and labels ------------------------------------------------------

class CaptionAndLabels : public ServedTable, public TournamentTables {
protected:
    void TearDown() override {
        SetCurrentLogin("");
        DropTournamentLobby();
        ServedTable::TearDown();
    }
};

// Counts the window's caption changes.
class TitleChanges : public QObject {
public:
    explicit TitleChanges(QWidget& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    // Returning false passes the event on, so the window handles its caption change as usual while
    // it is being counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange)
            ++count;
        return false;
    }
};

TEST_F(CaptionAndLabels, CaptionAndLabelsFollowTableQueueAndLogin) {
    TestServer::CScenario scenario;
    scenario.OnRequest("Login", {TestServer::Send("Result", {{"resultCode", 2}})});
    StartServer(std::move(scenario));
    CGameConnection* connection = ConnectToServer();
    CTableDlg& cash = Open(connection);
    CTableDlg& cup = OpenTournamentTable(connection);
    // The message loop's idle time sets the caption.
    ASSERT_TRUE(WaitIdle([&] { return cash.windowTitle() == "Aster - Hold'em"; }))
        << cash.windowTitle().toStdString();

    // The order of the rows matters. Nothing here logs out again, so all rows without a login come
    // before the first one with it.
    const struct {
        bool tournament, loggedIn, queued;
        std::string caption, stakes;
    } cases[] = {
        {false, false, false, "Aster - Hold'em", ""},
        {false, false, true, "Aster - Hold'em 2/4", "2/4"},
        {true, false, false, "Cup table 1 [private] - Hold'em", ""},
        {true, false, true, "Cup table 1 [private] - Hold'em Level 3 10 Buy-in + 1 Entry Fee", ""},
        {false, true, true, "Aster - Hold'em 2/4 (Logged in as alice)", "2/4"},
        {false, true, false, "Aster - Hold'em (Logged in as alice)", ""},
        {true, true, true,
         "Cup table 1 [private] - Hold'em Level 3 10 Buy-in + 1 Entry Fee (Logged in as "
         "alice)",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        CTableDlg& table = c.tournament ? cup : cash;
        // One login is enough for both windows, because the session belongs to the connection they
        // share; the later rows skip this block.
        if (c.loggedIn && !connection->Session().IsLoggedIn()) {
            SetCurrentLogin("alice");
            cash.Login("alice", "pw");
            ASSERT_TRUE(QTest::qWaitFor([&] { return connection->Session().IsLoggedIn(); }, 5000));
        }
        // This removes the game state of an earlier row, so that a row without one shows neither
        // stakes nor level.
        table.ClearQueue();
        if (c.queued) {
            Poker::CClientGameState state = MidHand(c.tournament ? TournamentTableId : TableId);
            // The level counts from zero, so 2 reads "Level 3" in the tournament caption. The cash
            // table gets the same value and its caption leaves it out.
            state.tournLevel = 2;
            Deliver(table, State(state));
        }
        TitleChanges changes(table);
        table.OnIdle();
        EXPECT_EQ(table.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(table.InfoLabel(6)->GetText(), "Hold'em");
        EXPECT_EQ(table.InfoLabel(7)->GetText(), c.tournament ? "Cup table 1 [private]" : "Aster");
        EXPECT_EQ(table.InfoLabel(8)->GetText(), c.stakes);
        // The count so far is taken as the baseline, since the first OnIdle may or may not have
        // had to change the caption. Only the two further calls must add nothing.
        const int set = changes.count;
        table.OnIdle();
        table.OnIdle();
        EXPECT_EQ(changes.count, set) << "an unchanged caption is not set again";
    }
}

// --- hand numbers ------------------------------------------------------------

// Ends hand 4711 and starts hand 4712 through the fixture's delivery; true
// once the window shows the new hand.
using DeliverFunction = void (*)(CTableDlg&, std::unique_ptr<Poker::CMessage>);
bool PlayNextHand(CTableDlg& table, DeliverFunction deliver) {
    // The same hand with tableState 0 ends hand 4711; the next state differs from MidHand only in
    // its hand number.
    Poker::CClientGameState ended = MidHand();
    ended.tableState = 0;
    deliver(table, GameStates::Message(ended));
    Poker::CClientGameState next = MidHand();
    next.gameId = 4712;
    deliver(table, GameStates::Message(next));
    // The new hand need not show as soon as its state is delivered, so the label is polled while
    // the event loop runs.
    return QTest::qWaitFor([&] { return table.CurrentHandLabel().GetText() == "Hand# 4712"; },
                           5000);
}

TEST_F(OfflineTable, TheHandNumberMovesToThePreviousHandAtTheNextHand) {
    CTableDlg& table = Open(m_connection);
    EXPECT_FALSE(table.PreviousHandLabel().Widget()->isVisible());
    Deliver(table, State(MidHand()));
    EXPECT_EQ(table.CurrentHandLabel().GetText(), "Hand# 4711");
    EXPECT_FALSE(table.PreviousHandLabel().Widget()->isVisible()) << "no hand before the first";

    ASSERT_TRUE(PlayNextHand(table, Deliver));
    EXPECT_TRUE(table.PreviousHandLabel().Widget()->isVisible());
    EXPECT_EQ(table.PreviousHandLabel().GetText(), "Prev. Hand# 4711");
}

// --- clocks ------------------------------------------------------------------

TEST(TournamentLevelInfo, DurationsShowInMinutesRoundedUpAboveThreeMinutes) {
    // The limits are the point here: 180 is the last value in seconds, 181 rounds up to 4 minutes,
    // 240 is exactly 4 and 241 already 5. There is no unit above minutes, so an hour reads "60
    // min".
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{0, "0 sec"},   {59, "59 sec"}, {60, "60 sec"}, {180, "180 sec"},
                 {181, "4 min"}, {240, "4 min"}, {241, "5 min"}, {3600, "60 min"}};
    for (const auto& c : cases)
        EXPECT_EQ(CTournamentLevelInfo::DurationText(c.seconds), c.text) << c.seconds;
}

TEST(TournamentLevelInfo, LoadStampsTheMonotonicClockAndTheCountdownsNeverGoBelowZero) {
    CTournamentLevelInfo info;
    // The stamp of 5,000,000,000 ms lies above 2^32 = 4,294,967,296, so a receivedAt of 32 bits
    // would not hold it.
    info.Load(*TournamentState(3, 100, 10, 5000, 500), 5'000'000'000ull);
    EXPECT_EQ(info.tableId, TournamentTableId);
    EXPECT_EQ(info.level, 3);
    EXPECT_EQ(info.currentBlind, 2500);
    EXPECT_EQ(info.nextBlind, 5000);
    EXPECT_EQ(info.nextAnte, 500);
    EXPECT_EQ(info.receivedAt, 5'000'000'000ull) << "past 2^32 ms";
    // Only whole seconds count as passed: 1999 ms is one second, which leaves 99 of 100. In the
    // next check 11 seconds of a 10 second break give 0, not -1.
    EXPECT_EQ(info.LevelLeft(5'000'000'000ull + 1999), 99);
    EXPECT_EQ(info.BreakLeft(5'000'000'000ull + 11000), 0);
    // An earlier time counts as nothing passed. A plain unsigned subtraction would wrap to a huge
    // value and show the level as over.
    EXPECT_EQ(info.LevelLeft(4'000'000'000ull), 100) << "a clock behind the stamp";
    EXPECT_EQ(info.NextBlindText('R'), "50/100 - 5");
    info.nextAnte = 0;
    EXPECT_EQ(info.NextBlindText('R'), "50/100");
}

class TableClocks : public OfflineTable, public TournamentTables {
protected:
    void SetUp() override {
        // The manual clock is in place before any window exists, so timers and stamps use it from
        // the start. TearDown takes it out only after the windows are gone, and before m_clock
        // dies with the fixture.
        SetClock(&m_clock);
        OfflineTable::SetUp();
    }
    void TearDown() override {
        DropTournamentLobby();
        OfflineTable::TearDown();
        SetClock(nullptr);
    }
    bool LevelClockRuns(CTableDlg& table) const {
        // A timer that is not running has no interval, so the comparison is then false.
        return m_clock.IntervalOf({table.CWindowCore::Handle(), TableIds::LevelClockTimer}) ==
               1000u;
    }
    static std::vector<std::string> LevelTexts(CTableDlg& table) {
        std::vector<std::string> texts;
        // The odd labels carry the values: next blinds, time left in the level, and time left
        // until or in the break as the state gave it.
        for (std::size_t i : {1u, 3u, 5u})
            texts.push_back(table.InfoLabel(i)->GetText());
        return texts;
    }
    static bool LevelLabelsShown(CTableDlg& table) {
        for (std::size_t i = 0; i < 6; ++i)
            if (table.InfoLabel(i)->isHidden())
                return false;
        return true;
    }
    // The start is 4096 ms before 2^32, so any test that advances further than that crosses the
    // limit.
    CManualClock m_clock{0xFFFFF000u}; // the tick count wraps during the tests
};

TEST_F(TableClocks, TheLevelClockCountsDownInSecondsAndMinutes) {
    CTableDlg& table = OpenTournamentTable(m_connection);
    // LevelTexts and LevelLabelsShown use these pointers without a check, so a missing label has
    // to end the test here.
    for (std::size_t i = 0; i < 6; ++i)
        ASSERT_NE(table.InfoLabel(i), nullptr);
    Deliver(table, TournamentState(1, 182, 61, 5000, 500));
    EXPECT_TRUE(LevelClockRuns(table));
    EXPECT_TRUE(LevelLabelsShown(table));
    // A new level only starts the timer and shows the labels; the first tick, a second later,
    // writes the values.
    EXPECT_EQ(LevelTexts(table), (std::vector<std::string>{"", "", ""}));
    m_clock.Advance(1000);
    // One second after 182 and 61 leaves 181 and 60: the first is above three minutes and rounds
    // up to "4 min", the second stays in seconds.
    EXPECT_EQ(LevelTexts(table), (std::vector<std::string>{"50/100 - 5", "4 min", "60 sec"}));
    m_clock.Advance(1000);
    EXPECT_EQ(LevelTexts(table), (std::vector<std::string>{"50/100 - 5", "180 sec", "59 sec"}));
    // After 62 seconds in all, 120 of the 182 are left, and the break of 61 seconds stops at 0.
    m_clock.Advance(60'000);
    EXPECT_EQ(LevelTexts(table), (std::vector<std::string>{"50/100 - 5", "120 sec", "0 sec"}));

    // A new state of the same level restamps the countdowns; no ante, no " - ".
    Deliver(table, TournamentState(1, 600, 0, 10000, 0));
    m_clock.Advance(1000);
    EXPECT_EQ(LevelTexts(table), (std::vector<std::string>{"100/200", "10 min", "0 sec"}));
}

TEST_F(TableClocks, LevelMinusOneStopsTheClockOnlyAfterALevelAboveZero) {
    CTableDlg& table = OpenTournamentTable(m_connection);
    // Each step depends on the level stored by the one before, so the rows cannot be reordered.
    // Level -1 stops the clock only when a level above 0 was stored; that step also leaves table
    // id 0 in the record. The second -1 finds -1 stored and is loaded like any other state, which
    // is why the id is back.
    const struct {
        int level;
        bool runs, shown;
        int storedTable;
    } steps[] = {
        {0, true, true, TournamentTableId},  // the first level starts it
        {-1, true, true, TournamentTableId}, // after level 0: goes on
        {1, true, true, TournamentTableId},  // level -1 was stored: starts again
        {2, true, true, TournamentTableId},    {-1, false, false, 0}, // after a level above 0: off
        {-1, false, false, TournamentTableId}, {0, true, true, TournamentTableId},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.level);
        Deliver(table, TournamentState(step.level));
        EXPECT_EQ(LevelClockRuns(table), step.runs);
        EXPECT_EQ(LevelLabelsShown(table), step.shown);
        EXPECT_EQ(table.LevelInfo().tableId, step.storedTable);
        EXPECT_EQ(table.LevelInfo().level, step.level);
    }
    // The last step stored level 0, so a 3 here would mean that the foreign state had been taken
    // over.
    Deliver(table, TournamentState(3, 600, 0, 5000, 0, TableId + 9));
    EXPECT_EQ(table.LevelInfo().level, 0) << "another table's level changes nothing";
}

TEST_F(TableClocks, ABreakFreezesTheLabelsAndTheNextLevelStartsAgain) {
    CTableDlg& table = OpenTournamentTable(m_connection);
    Deliver(table, TournamentState(2, 300, 120));
    m_clock.Advance(1000); // before any game state: no break, no crash
    EXPECT_TRUE(LevelClockRuns(table));
    EXPECT_EQ(LevelTexts(table), (std::vector<std::string>{"50/100", "5 min", "119 sec"}));

    Poker::CClientGameState paused = MidHand(TournamentTableId);
    paused.breaked = true;
    Deliver(table, State(paused));
    // The break takes effect at the next tick, not on delivery. That tick still writes the labels,
    // with 298 and 118 seconds left, and then stops the timer and sets the stored level to -1.
    m_clock.Advance(1000);
    EXPECT_FALSE(LevelClockRuns(table));
    EXPECT_EQ(table.LevelInfo().level, -1);
    EXPECT_TRUE(LevelLabelsShown(table));
    const auto frozen = LevelTexts(table);
    EXPECT_EQ(frozen, (std::vector<std::string>{"50/100", "5 min", "118 sec"}));
    m_clock.Advance(5000);
    EXPECT_EQ(LevelTexts(table), frozen);

    // The stored -1 makes this a fresh start: the timer runs again and the frozen texts are
    // emptied until the first tick.
    Deliver(table, TournamentState(3, 300, 0));
    EXPECT_TRUE(LevelClockRuns(table));
    EXPECT_EQ(LevelTexts(table), (std::vector<std::string>{"", "", ""}));
}

TEST_F(TableClocks, WithoutATournamentLobbyOwnerATickChangesNothing) {
    Poker::CTableInfo info = Table(TournamentTableId);
    CTableDlg& table = Open(m_connection, info, TournamentId); // owned by the main lobby
    Deliver(table, TournamentState(1));
    // The timer does run, so the empty texts below come from the three ticks themselves and not
    // from a stopped clock.
    EXPECT_TRUE(LevelClockRuns(table));
    m_clock.Advance(3000);
    EXPECT_EQ(LevelTexts(table), (std::vector<std::string>{"", "", ""}));
}

TEST_F(TableClocks, TheActionClockRedrawsOnlyTheActiveTimeBarAndStopsAtZero) {
    CTableDlg& table = Open(m_connection);
    Poker::CClientGameState state = MidHand();
    state.secPerMove = 20;
    state.secRemains = 1;
    Deliver(table, State(state));
    ASSERT_EQ(table.ClockLeft(), 1000);
    // With an interval of 250 ms each advance of 500 ms covers two ticks.
    table.SetTimer(TableIds::ActionClockTimer, 250);
    // The deep copy keeps this picture as it is while later ticks draw into the frame.
    const QImage before = table.TableDrawing().Frame().copy();
    m_clock.Advance(500);
    EXPECT_EQ(table.ClockLeft(), 500);
    const QImage during = table.TableDrawing().Frame().copy();

    // The pixels that changed lie inside the active seat's bar.
    const CGraphicSeat& seat = table.TableGraphics().GetSeat(state.activeIdx);
    // The bar's background gives the full area, so the check holds however much of the bar is
    // still filled.
    const QRect bar(seat.GetLoadBarBgPoint().GetX(), seat.GetLoadBarBgPoint().GetY(),
                    table.TableGraphics().LoadBarBgImage().GetWidth(),
                    table.TableGraphics().LoadBarBgImage().GetHeight());
    QRect changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != during.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    EXPECT_FALSE(changed.isEmpty()) << "the bar shrank";
    EXPECT_TRUE(bar.contains(changed)) << "changed " << changed.x() << "," << changed.y() << " "
                                       << changed.width() << "x" << changed.height();

    // At zero the clock resets its total and start as well and removes its own timer.
    m_clock.Advance(500);
    EXPECT_EQ(table.ClockLeft(), 0);
    EXPECT_EQ(table.ClockTotal(), 0);
    EXPECT_EQ(table.ClockStart(), 0u);
    EXPECT_FALSE(m_clock.IntervalOf({table.CWindowCore::Handle(), TableIds::ActionClockTimer}));
}

// --- the picture -------------------------------------------------------------

TEST_F(TableChat, APictureOfATableWithChatCaptionAndHandNumbers) {
    CTableDlg& table = Open(m_connection);
    table.SetShowChatTime(true);
    Deliver(table, State(MidHand()));
    ASSERT_TRUE(PlayNextHand(table, Deliver));
    Deliver(table, Chat({Line("Dealer", 0, "Hand #4712 starts"),
                         Line("", 0, "\aThe blinds go up to 10/20 next hand"),
                         Line("alice", 4713, "good luck [all] see www.example.com"),
                         Line("dealerbob", 4714, "I am the dealer now"),
                         Line("Dealer", 0, "bob calls 2.50")}));
    // The caption is set in idle time, so it has to be brought up to date before it is drawn
    // below.
    table.OnIdle();

    const QImage window = CaptureWindow(table);
    constexpr int TitleHeight = 24;
    // The picture is made 24 pixels taller than the capture, and the caption is painted into that
    // strip by hand.
    QImage picture(window.width(), window.height() + TitleHeight, QImage::Format_ARGB32);
    picture.fill(QColor(48, 52, 60));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 0, window.width() - 16, TitleHeight), Qt::AlignVCenter,
                     table.windowTitle());
    painter.drawImage(0, TitleHeight, window);
    // The painter must let go of the image before it is saved. Beyond the earlier steps the test
    // only asserts that the file can be written; the look is for a person to judge.
    painter.end();
    const std::string path = std::string(TEST_OUTPUT_DIR) + "/table_chat.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
}

} // namespace
