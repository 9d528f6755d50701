// The client against the demo world, in one process: the demo's servers with
// a scripted table, the program's own body and main loop offscreen, and a
// player who logs in, opens the played table from the lobby's list, takes a
// seat, buys in and plays three hands with the mouse, then opens a
// tournament's lobby. It writes the screenshots the README shows.
#include "app/ClientProgram.h"
#include "app/ClientWindows.h"
#include "app/MainDialog.h"
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/LoginDlgSkinable.h"
#include "clients/common/dialogs/MainDlg.h"
#include "clients/common/dialogs/TableDlg.h"
#include "clients/common/dialogs/seat/SeatCashDlg.h"
#include "clients/common/dialogs/tournament/TournamentLobbyDlg.h"
#include "net/ClientDataModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "protocol/ClientGameState.h"
#include "protocol/Enumerations.h"
#include "protocol/HandEvaluator.h"
#include "protocol/MessageFactory.h"
#include "tools/testserver/TestCertificate.h"
#include "tools/testserver/demo/DemoServers.h"
#include "tools/testserver/demo/DemoTable.h"
#include "tools/testserver/demo/DemoWorld.h"

#include <QAbstractButton>
#include <QColor>
#include <QDeadlineTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using namespace Platform;

constexpr int PlayedTableId = 1;
constexpr int FreeSeat = 2;
constexpr int HandsToPlay = 3;
constexpr int RunningTournamentId = 22;
constexpr int WaitMs = 10000; // one step of the player's; a hand takes a few seconds
constexpr int HandsLimitMs = 120000;
constexpr char LeaveQuestion[] = "Are you sure you want to leave the table?";

int Code(PlayerAction action) {
    return static_cast<int>(action);
}

// The demo world with the played table scripted for the test: the first hand
// waits for the player, the last is the third; the opponents act quickly,
// the showdown stays on the table long enough to be looked at, and the
// player's move time never runs out.
TestServer::CDemoWorld TestWorld() {
    std::ifstream in(DEMO_WORLD);
    nlohmann::json document = nlohmann::json::parse(in);
    document["pace"] = {{"opponentMs", 30}, {"handPauseMs", 1500}};
    nlohmann::json& played = document["game"]["played"];
    played["waitForPlayer"] = true;
    played["lastHand"] = HandsToPlay;
    played["secPerMove"] = 120;
    // The cards of this script's hands, whatever the demo deals by itself:
    // the first hand's deck, then shuffles from the seed.
    played["seed"] = 4040;
    played["decks"] = {{51, 50, 40, 41, 12, 13, 49, 48, 1, 2, 47, 46, 28, 5, 33, 18, 22}};
    // Hand 1: Chiara (seat 3) stays and bets on the flop, the rest fold.
    // Hand 2: everybody folds where folding is offered (a free check is
    // taken instead). Hand 3: Ada (seat 0) and Chiara stay. The player
    // checks or calls, so every hand of this deck ends at a showdown.
    played["moves"] = nlohmann::json::array({
        {{"hand", 1}, {"seat", 0}, {"moves", {"fold"}}},
        {{"hand", 1}, {"seat", 1}, {"moves", {"fold"}}},
        {{"hand", 1}, {"seat", 3}, {"moves", {"call", "bet 200", "check", "check"}}},
        {{"hand", 1}, {"seat", 4}, {"moves", {"fold"}}},
        {{"hand", 1}, {"seat", 5}, {"moves", {"fold"}}},
        {{"hand", 2}, {"seat", 0}, {"moves", {"fold"}}},
        {{"hand", 2}, {"seat", 1}, {"moves", {"fold"}}},
        {{"hand", 2}, {"seat", 3}, {"moves", {"fold"}}},
        {{"hand", 2}, {"seat", 4}, {"moves", {"fold"}}},
        {{"hand", 2}, {"seat", 5}, {"moves", {"fold"}}},
        {{"hand", 3}, {"seat", 1}, {"moves", {"fold"}}},
        {{"hand", 3}, {"seat", 4}, {"moves", {"fold"}}},
        {{"hand", 3}, {"seat", 5}, {"moves", {"fold"}}},
    });
    return TestServer::CDemoWorld::FromJson(document);
}

QPoint Centre(const QWidget& widget) {
    return widget.rect().center();
}

QPoint SeatCentre(CTableDlg& table, int seat) {
    const CGraphicSeat& place = table.TableGraphics().GetSeat(seat);
    return {place.GetX() + place.GetWidth() / 2, place.GetY() + place.GetHeight() / 2};
}

std::vector<CGraphicActionButtonControl*> ShownActionButtons(CTableDlg& table) {
    std::vector<CGraphicActionButtonControl*> shown;
    for (std::size_t i = 0; i < 4; ++i) {
        CGraphicActionButtonControl& button = table.ActionButton(i);
        if (button.Widget() && button.Widget()->isVisible() && button.GetAction() != 0)
            shown.push_back(&button);
    }
    return shown;
}

// Check when free, else call; a fold only when nothing else is offered.
CGraphicActionButtonControl* ChosenButton(CTableDlg& table) {
    const auto shown = ShownActionButtons(table);
    for (const int wanted : {Code(PlayerAction::Check), Code(PlayerAction::Call)})
        for (CGraphicActionButtonControl* button : shown)
            if (button->GetAction() == wanted)
                return button;
    return shown.empty() ? nullptr : shown.front();
}

// The five cards of the winner at a showdown by the hand evaluator, from the
// state alone; empty when two hands tie.
std::set<int> WinnersFive(const Poker::CClientGameState& state, int& winner) {
    CHandRank best;
    std::set<int> five;
    winner = NoIndex;
    bool tie = false;
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        const auto& seat = state.seats[i];
        if (seat.cards.empty() || !seat.HasKnownCards())
            continue;
        CHandEvaluator evaluator;
        evaluator.SetCards(seat.cards, state.desk.cards, 2, 5);
        const CHandRank rank = evaluator.BestHighHand();
        const int order = rank.Compare(best);
        tie = (order == 0 && winner != NoIndex) || (order < 0 && tie);
        if (order > 0 || winner == NoIndex) {
            best = rank;
            winner = static_cast<int>(i);
            tie = false;
        }
    }
    if (tie)
        return {};
    std::vector<int> cards = state.desk.cards;
    const auto& own = state.seats[static_cast<std::size_t>(winner)].cards;
    cards.insert(cards.end(), own.begin(), own.end());
    for (const int card : cards)
        if (best.ContainsCard(card))
            five.insert(card);
    return five;
}

// What the table leaves undimmed at its showdown: board cards and every
// seat's shown cards in the best hand as the window's store marks them.
std::set<int> UndimmedCards(CTableDlg& table) {
    std::set<int> undimmed;
    const Poker::CClientGameState& shown = *table.ShownState();
    for (const int card : shown.desk.cards)
        if (table.IsInBestHigh(card))
            undimmed.insert(card);
    for (std::size_t i = 0; i < shown.seats.size(); ++i)
        for (const int card : shown.seats[i].cards)
            if (card >= 0 && table.IsSeatCardInBestHigh(static_cast<int>(i), card))
                undimmed.insert(card);
    return undimmed;
}

// The board cards that the window's picture shows at full strength: a
// dimmed card lets the dark felt through, so its face is darker on average
// than any card drawn whole. Empty when the board is not five cards.
std::set<int> BrightBoardCards(CTableDlg& table) {
    const Poker::CClientGameState& shown = *table.ShownState();
    const CTableGraphics& graphics = table.TableGraphics();
    const int width = graphics.GetCardFace(0).GetWidth();
    const int height = graphics.GetCardFace(0).GetHeight();
    const int step = width + graphics.GetTableCardSpace();
    const int left = graphics.GetCardsPoint().GetX() - (5 * width + 4 * (step - width)) / 2;
    if (shown.desk.cards.size() != 5)
        return {};
    const QImage picture = table.grab().toImage();
    std::vector<double> lightness;
    for (std::size_t i = 0; i < 5; ++i) {
        const QRect face(left + static_cast<int>(i) * step, graphics.GetCardsPoint().GetY(), width,
                         height);
        double sum = 0;
        for (int y = face.top(); y <= face.bottom(); ++y)
            for (int x = face.left(); x <= face.right(); ++x)
                sum += QColor(picture.pixel(x, y)).lightnessF();
        lightness.push_back(sum / (width * height));
    }
    const auto [darkest, lightest] = std::minmax_element(lightness.begin(), lightness.end());
    const double middle = (*darkest + *lightest) / 2;
    std::set<int> bright;
    for (std::size_t i = 0; i < 5; ++i)
        if (lightness[i] > middle || *lightest - *darkest < 0.05)
            bright.insert(shown.desk.cards[i]);
    return bright;
}

struct SBoxSeen {
    std::string text, caption;
    unsigned type = 0;
};

class DemoEndToEnd : public ::testing::Test {
protected:
    DemoEndToEnd()
        : m_servers(TestWorld(), TestServer::CTestCertificate::Make(), TheMessageFactory) {}

    void SetUp() override {
        ASSERT_TRUE(m_program.isValid() && m_runtime.isValid());
        if (qEnvironmentVariableIsSet("DEMO_TRACE"))
            m_servers.SetTrace(&std::cerr);
        m_servers.Start();
        LayOutProgramFolder();
        std::filesystem::create_directories(SCREENSHOT_DIR);
        InstallClientWindows(Folder() + "Client.ini");
        CWindowCore::SetModalHook([this](const CModalView& view) { Answer(view); });
    }
    void TearDown() override {
        CWindowCore::SetModalHook(nullptr);
        SetMainWindowFactory(nullptr);
        m_servers.Stop();
    }

    std::string Folder() const { return m_program.path().toStdString() + "/"; }

    // The program's folder as an installation has it: the default skin, the
    // marker of a complete installation and "Client.ini" naming the demo
    // lobby and the authority its certificate comes from.
    void LayOutProgramFolder() {
        std::filesystem::copy(SKIN_SOURCE_DIR, Folder(), std::filesystem::copy_options::recursive);
        m_servers.Certificate().WriteCa(Folder() + "demo-ca.pem");
        std::ofstream(Folder() + "Loader.ini");
        std::ofstream(Folder() + "Client.ini")
            << "[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=" << m_servers.LobbyPort()
            << "\nCAFile=demo-ca.pem\n";
    }

    // The login takes the demo account, the buy-in its proposed amount, the
    // leave question at the end Yes; every box is recorded.
    void Answer(const CModalView& view) {
        if (auto* login = dynamic_cast<CLoginDlgSkinable*>(view.widget)) {
            ++m_loginsShown;
            login->NameField().SetText("demo");
            login->PasswordField().SetText("demo1234");
            Click(FindControl(*login, IDOK));
            return;
        }
        if (auto* buyIn = dynamic_cast<CSeatCashDlg*>(view.widget)) {
            ++m_buyInsShown;
            Click(FindControl(*buyIn, IDOK));
            return;
        }
        if (view.messageBox) {
            m_boxes.push_back({view.text, view.caption, view.type});
            EndDialog(view.handle, view.text == LeaveQuestion ? IDYES : IDOK);
            return;
        }
        // Anything else would wait for a person: it is counted and closed.
        m_boxes.push_back({"a window of its own", view.caption, 0});
        if (view.menu)
            view.widget->close();
        else
            EndDialog(view.handle, IDCANCEL);
    }
    static void Click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, Centre(*widget));
    }

    void Shoot(QWidget& window, const char* name) {
        EXPECT_TRUE(SaveWindowPng(window, std::string(SCREENSHOT_DIR) + "/" + name)) << name;
    }

    CClientMainDlg& LogIn();
    CTableDlg& OpenPlayedTable(CClientMainDlg& lobby);
    void TakeSeat(CTableDlg& table);
    void PlayHands(CTableDlg& table);
    void CheckShowdown(CTableDlg& table);
    void CheckDrained(CTableDlg& table);
    void CheckDealerLines(CTableDlg& table);
    void OpenTournamentLobby(CClientMainDlg& lobby);
    // The player's part, run inside the program's main loop; closes the
    // lobby at its end, whatever happened.
    void Play();

    const TestServer::CDemoTable& Server() const { return m_servers.PlayedTable(); }

    TestServer::CDemoServers m_servers;
    QTemporaryDir m_program;
    QTemporaryDir m_runtime;
    std::vector<SBoxSeen> m_boxes;
    int m_loginsShown = 0;
    int m_buyInsShown = 0;
    int m_turnsPlayed = 0;
    int m_buyIn = 0;     // what the buy-in dialog proposed and sent
    int m_finalCash = 0; // the player's chips at the end
    bool m_midHandShot = false;
    std::set<int> m_showdownsChecked;
    int m_boardPicturesChecked = 0;
    bool m_played = false;
};

CClientMainDlg& DemoEndToEnd::LogIn() {
    EXPECT_TRUE(QTest::qWaitFor([] { return GetMainDlg() && GetMainDlg()->isVisible(); }, WaitMs));
    CClientMainDlg& lobby = *GetMainDlg();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ClientDataModel.PlayerId() == m_servers.Account().Setup().playerId; },
        WaitMs));
    EXPECT_EQ(m_loginsShown, 1);
    return lobby;
}

CTableDlg& DemoEndToEnd::OpenPlayedTable(CClientMainDlg& lobby) {
    int row = -1;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            row = FindTableListRow(lobby.GetTableRows(), PlayedTableId);
            return row >= 0 && !lobby.IsBusy();
        },
        WaitMs));
    CListView& list = *lobby.TablesList().Window();
    const QRect cell = list.visualRect(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    // The selected table's players arrive a moment after the selection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lobby.GetTableDetails().empty(); }, WaitMs));
    // The server's clock shows from the clock's next tick on; it ticks now.
    lobby.Dispatch(WM_TIMER, IDT_STATUS_CLOCK);
    Shoot(lobby, "lobby.png");
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    CTableDlg* table = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto found = lobby.GetChildren().find(PlayedTableId);
            table = found == lobby.GetChildren().end() ? nullptr
                                                       : dynamic_cast<CTableDlg*>(found->second);
            return table && table->isVisible() && table->ShownState();
        },
        WaitMs));
    return *table;
}

void DemoEndToEnd::TakeSeat(CTableDlg& table) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.CanChooseSeat(); }, WaitMs));
    EXPECT_EQ(Server().HandCount(), 0) << "the scripted table waits for the player";
    QTest::mouseClick(&table, Qt::LeftButton, {}, SeatCentre(table, FreeSeat));
    // The buy-in dialog ran inside the click; its amount went out.
    const Poker::CMessage* sitDown = table.GetPendingRequest();
    ASSERT_NE(sitDown, nullptr);
    ASSERT_EQ(sitDown->TypeId(), TableMessage::SitDown);
    m_buyIn = sitDown->GetInt("cash");
    EXPECT_EQ(m_buyIn, table.Table().minCash) << "the proposed amount: the table's least";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Server().PlayerSeat() == FreeSeat; }, WaitMs));
    EXPECT_EQ(m_buyInsShown, 1);
}

// Plays every turn of the player's until the last hand is over on the
// server and the window has shown it; checks each showdown on the way.
void DemoEndToEnd::PlayHands(CTableDlg& table) {
    const auto finished = [&] {
        return Server().HandCount() >= HandsToPlay && Server().PlayerView().tableState == 0;
    };
    const QDeadlineTimer deadline(HandsLimitMs);
    while (!finished() || table.QueueSize() > 1) {
        ASSERT_FALSE(deadline.hasExpired()) << "the hands took too long";
        const bool moved = QTest::qWaitFor(
            [&] {
                const Poker::CClientGameState* shown = table.ShownState();
                if (shown && table.IsShowdownView() && !m_showdownsChecked.count(shown->gameId))
                    return true;
                const bool myTurn = table.IsMyTurn() && table.GetPendingRequest() == nullptr &&
                                    ChosenButton(table) != nullptr;
                return myTurn || (finished() && table.QueueSize() <= 1);
            },
            WaitMs);
        ASSERT_TRUE(moved) << "neither the player's turn nor the end came; hands started: "
                           << Server().HandCount() << ", queued: " << table.QueueSize();
        const Poker::CClientGameState& shown = *table.ShownState();
        if (table.IsShowdownView() && !m_showdownsChecked.count(shown.gameId)) {
            m_showdownsChecked.insert(shown.gameId);
            CheckShowdown(table);
            continue;
        }
        CGraphicActionButtonControl* button = ChosenButton(table);
        if (!button || !table.IsMyTurn())
            continue;
        // The turn with bets before the player on the flop or later, all
        // its moves drawn: the picture of a hand under way.
        const bool betsOnBoard =
            shown.desk.cards.size() >= 3 &&
            std::any_of(shown.seats.begin(), shown.seats.end(),
                        [](const Poker::CClientSeat& seat) { return seat.bet > 0; });
        if (!m_midHandShot && betsOnBoard && table.QueueSize() == 1) {
            Shoot(table, "table-midhand.png");
            m_midHandShot = true;
        }
        Click(button->Widget());
        ++m_turnsPlayed;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShownActionButtons(table).empty(); }, WaitMs))
            << "the buttons go once the move is made";
    }
}

void DemoEndToEnd::CheckShowdown(CTableDlg& table) {
    SCOPED_TRACE("showdown of hand " + std::to_string(table.ShownState()->gameId));
    int winner = NoIndex;
    const std::set<int> five = WinnersFive(*table.ShownState(), winner);
    ASSERT_NE(winner, NoIndex);
    ASSERT_EQ(five.size(), 5u) << "the scripted showdowns have one winner";
    EXPECT_EQ(UndimmedCards(table), five);
    // What the picture shows of it on the board, unless the player's
    // congratulation covers the board.
    if (qEnvironmentVariableIsSet("DEMO_TRACE"))
        std::cerr << "showdown " << table.ShownState()->gameId << " winner " << winner
                  << " congratulated " << table.IsCongratulationShown() << "\n";
    if (table.IsCongratulationShown())
        return;
    std::set<int> fiveOnBoard;
    for (const int card : table.ShownState()->desk.cards)
        if (five.count(card))
            fiveOnBoard.insert(card);
    EXPECT_EQ(BrightBoardCards(table), fiveOnBoard);
    ++m_boardPicturesChecked;
    Shoot(table, "table-showdown.png");
    EXPECT_TRUE(table.TableGraphics().GetMarkCombination()) << "the skin dims the rest";
    EXPECT_FALSE(table.ShownState()->highCName.empty());
}

// The window's queue is down to one state, the server's newest as the
// player's connection sees it, and the player's chips are the server's.
void DemoEndToEnd::CheckDrained(CTableDlg& table) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return table.QueueSize() == 1 &&
                   table.ShownState()->ToString() == Server().PlayerView().ToString();
        },
        WaitMs))
        << "shown:  " << table.ShownState()->ToString()
        << "\nserver: " << Server().PlayerView().ToString();
    const Poker::CClientGameState server = Server().PlayerView();
    ASSERT_EQ(server.clientIdx, FreeSeat);
    EXPECT_EQ(table.ShownState()->ClientSeat().cash, server.ClientSeat().cash);
    m_finalCash = server.ClientSeat().cash;
}

// The dealer's lines of the hands played reached the table's chat pane:
// each hand's start and its winners.
void DemoEndToEnd::CheckDealerLines(CTableDlg& table) {
    const std::string chat = table.ChatWindow().GetPlainText();
    for (int hand = 1; hand <= HandsToPlay; ++hand)
        EXPECT_NE(chat.find("Hand #" + std::to_string(hand) + " starts."), std::string::npos)
            << chat;
    EXPECT_NE(chat.find("demo wins "), std::string::npos) << chat;
    EXPECT_NE(chat.find("Chiara wins "), std::string::npos) << chat;
}

void DemoEndToEnd::OpenTournamentLobby(CClientMainDlg& lobby) {
    QTest::mouseClick(&lobby.GameTab(CClientMainDlg::FirstTournamentTab), Qt::LeftButton);
    int row = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            row = -1;
            const auto& rows = lobby.GetTournamentRows();
            for (std::size_t i = 0; i < rows.index.size(); ++i)
                if (rows.Displayed(i).id == RunningTournamentId)
                    row = static_cast<int>(i);
            return row >= 0 && !lobby.IsBusy();
        },
        WaitMs));
    CListView& list = *lobby.TablesList().Window();
    const QRect cell = list.visualRect(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    CTournamentLobbyDlg* tournament = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto found = lobby.GetChildren().find(RunningTournamentId);
            tournament = found == lobby.GetChildren().end()
                             ? nullptr
                             : dynamic_cast<CTournamentLobbyDlg*>(found->second);
            return tournament && tournament->isVisible() && !tournament->GetTables().empty() &&
                   !tournament->GetPlayers().empty();
        },
        WaitMs))
        << "tab " << lobby.GetCurrentTab() << " row " << row << " open " << (tournament != nullptr)
        << " children " << lobby.GetChildren().size();
    Shoot(*tournament, "tournament-lobby.png");
}

void DemoEndToEnd::Play() {
    [&] {
        CClientMainDlg& lobby = LogIn();
        CTableDlg& table = OpenPlayedTable(lobby);
        TakeSeat(table);
        PlayHands(table);
        CheckDrained(table);
        CheckDealerLines(table);
        OpenTournamentLobby(lobby);
        m_played = true;
    }();
    // As the player closes the lobby's window: the program ends.
    if (CClientMainDlg* lobby = GetMainDlg())
        lobby->close();
}

TEST_F(DemoEndToEnd, LogsInTakesASeatAndPlaysThreeHands) {
    QTimer::singleShot(0, [this] { Play(); });
    CClientProgram program({Folder(), m_runtime.path().toStdString()},
                           [](const std::string&) { return true; });
    EXPECT_EQ(program.Run(), ExitNormal);
    EXPECT_TRUE(m_played) << "the player's part stopped early";

    EXPECT_EQ(Server().HandCount(), HandsToPlay);
    EXPECT_GE(m_turnsPlayed, HandsToPlay);
    EXPECT_GE(m_showdownsChecked.size(), 1u);
    EXPECT_GE(m_boardPicturesChecked, 1);
    EXPECT_TRUE(m_midHandShot);
    // Leaving the table gave the chips on the seat back to the account.
    EXPECT_EQ(Server().PlayerSeat(), -1);
    EXPECT_EQ(m_servers.Account().Balance(),
              m_servers.Account().Setup().playCash - m_buyIn + m_finalCash);
    for (const SBoxSeen& box : m_boxes)
        EXPECT_EQ(box.text, LeaveQuestion) << box.caption;
}

} // namespace
