// The table window over the default skin, owned by a test lobby, against
// the scripted server over TLS.
#include "clients/common/dialogs/tests/TableWindowFixture.h"

using namespace TableWindowTesting;

// Checks how a table window answers server messages, connection events, clicks, commands and
// closing. Many tests walk a list of cases, opening a fresh window for each one and closing it
// before the next. The offline tests deliver messages directly and see the effect when the call
// returns; the served ones go through the scripted server and wait with a time limit. Boxes open
// inside the call under test, so the answer and any action inside the box must be set up
// beforehand. Records that outlive a case are cleared or compared with a count taken before it.
TEST_F(OfflineTable, InitialisationFollowsGameMoneyAndTournament) {
    struct Case {
        int game, money;
        unsigned tournament;
        bool lowHint, sitDownHint, markCombination, stud;
    };
    // In these rows games 'P' and 'T' have a low hint, 'T' and 'S' the stud layout. Money 'P'
    // marks the combination and 'R' does not. A tournament number other than 0 removes the
    // sit-down hint.
    const Case cases[] = {
        {'H', 'P', 0, false, true, true, false},  {'H', 'R', 0, false, true, false, false},
        {'P', 'R', 0, true, true, false, false},  {'T', 'P', 0, true, true, true, true},
        {'S', 'R', 9, false, false, false, true}, {'O', 'P', 9, false, false, true, false},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::string(1, char(c.game)) + char(c.money) + (c.tournament ? "t" : "c");
        CTableDlg& table = Open(m_connection, Table(TableId, c.game, c.money), c.tournament);
        ASSERT_TRUE(table.IsWindow()) << name;
        EXPECT_EQ(table.windowTitle().toStdString(), "Table");
        ASSERT_NE(table.HighHint(), nullptr) << name;
        EXPECT_EQ(table.LowHint() != nullptr, c.lowHint) << name;
        EXPECT_EQ(FindControl(table, TableIds::LowHint) != nullptr, c.lowHint) << name;
        EXPECT_EQ(table.SitDownHint() != nullptr, c.sitDownHint) << name;
        if (table.SitDownHint())
            EXPECT_TRUE(table.SitDownHint()->isVisible()) << name;
        EXPECT_EQ(table.TableGraphics().GetMarkCombination(), c.markCombination) << name;
        EXPECT_EQ(table.TableGraphics().GetStudLayout(), c.stud) << name;
        if (c.stud)
            EXPECT_FALSE(table.TableGraphics().GetDivideHidden()) << name;
        // Window and table graphics have the same size, which SeatCentre counts on when it turns
        // seat positions into mouse points.
        EXPECT_EQ(table.size(),
                  QSize(table.TableGraphics().GetWidth(), table.TableGraphics().GetHeight()))
            << name;
        // The template's visible items, and the sink under cookie 2.
        EXPECT_TRUE(FindControl(table, TableIds::Leave)->isVisible()) << name;
        EXPECT_FALSE(FindControl(table, TableIds::ImBack)->isVisible()) << name;
        EXPECT_FALSE(FindControl(table, TableIds::FoldToAnyBet)->isVisible()) << name;
        EXPECT_EQ(table.GetCookie(m_connection), 2) << name;
        EXPECT_EQ(table.ChatEdit().Window()->maxLength(), 127);
        // All cases use the same id, so this table must leave the lobby before the next one is
        // filed under it.
        table.Close();
    }
}

TEST_F(OfflineTable, AFailedInitialisationShowsTheErrorAndClosesTheWindow) {
    // Built by hand, because Open expects Create to succeed. It is filed first so that the lobby
    // can be told of its end.
    auto* window = new CTableDlg(Table(TableId, 'X'), m_lobby.get(), m_connection);
    m_lobby->File(TableId, window);
    window->Create(); // the game letter has no rules
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "Orbelle Poker");
    EXPECT_EQ(m_boxes[0].type, MB_ICONERROR);
    EXPECT_FALSE(m_boxes[0].text.empty());
    // The close happened inside Create, after the box was answered. The object itself still lives,
    // waiting in the lobby for deletion, so the pointer may be used here.
    EXPECT_FALSE(window->IsWindow());
    EXPECT_EQ(m_lobby->m_removed, std::vector<std::uint32_t>{TableId});
    EXPECT_TRUE(m_lobby->HasPendingDestroy());
}

// Works on a copy of the skin in which one opening tag is renamed, then expects the window's
// constructor to throw an error that names the tag.
TEST_F(OfflineTable, AMissingControlTagIsAnErrorNamingIt) {
    const std::filesystem::path copy = m_folder.path().toStdString() + "/skin";
    std::filesystem::copy(SKIN_SOURCE_DIR, copy, std::filesystem::copy_options::recursive);
    const auto file = copy / "Resources.xml";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    // The word boundary limits the change to this exact tag; a longer tag name that merely starts
    // the same way stays as it is.
    const std::string changed =
        std::regex_replace(text.str(), std::regex("<chkfold\\b"), "<chkfoldgone");
    // Without a replacement the skin would be complete and the test would prove nothing.
    ASSERT_NE(changed, text.str());
    // The temporary stream closes at the end of this statement, so the changed file is fully
    // written before the skin is loaded again.
    std::ofstream(file) << changed;
    TheSkinResources.Release();
    // The final slash matters, since file names are joined directly to such a path, as SetUp does
    // with "res.xml".
    TheSkinResources.Load(copy.string() + "/");
    try {
        // A local object is enough here: the constructor throws, so no window exists that the
        // lobby would have to own.
        CTableDlg table(Table(), m_lobby.get(), m_connection);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("chkfold"), std::string::npos) << error.what();
    }
}

TEST_F(OfflineTable, StatesOfOtherTablesChangeNothingAndAFirstHandSetsTheHandNumber) {
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(MidHand(TableId + 1)));
    // A state with another table's id is dropped before it reaches the queue, so it cannot disturb
    // the hand shown here.
    EXPECT_EQ(table.QueueSize(), 0u);
    EXPECT_FALSE(table.CurrentHandLabel().Widget()->isVisible());

    Deliver(table, State(MidHand()));
    EXPECT_EQ(table.QueueSize(), 1u);
    EXPECT_TRUE(table.CurrentHandLabel().Widget()->isVisible());
    // The number is the gameId that MidHand sets, 4711.
    EXPECT_EQ(table.CurrentHandLabel().GetText(), "Hand# 4711");
    EXPECT_TRUE(table.IsSeated());
}

// A result answers the pending request when its srcMsgId equals that request's message id. Each
// case also stores a command and checks whether the result replays it, keeps it or drops it.
TEST_F(OfflineTable, ResultsMatchThePendingRequest) {
    struct Case {
        int pending; // 0: none
        bool answers;
        int code;
        bool busyAfter, requestAfter, commandPosted, commandKept, box;
    };
    // Code 2 replays the stored command, with or without a request. Code 0 ends the request but
    // leaves the command stored. Codes 1 and 4 end the request, drop the command and show a box.
    // Code 3 without a request just drops the command. The fourth row has a foreign id, so
    // request, busy state and command all stay.
    const Case cases[] = {
        {0, false, 0, false, false, false, true, false},
        {0, false, 2, false, false, true, false, false},
        {0, false, 3, false, false, false, false, false},
        {9, false, 1, true, true, false, true, false},
        {9, true, 0, false, false, false, true, false},
        {9, true, 1, false, false, false, false, true},
        {9, true, 4, false, false, false, false, true},
        {11, true, 0, false, false, false, true, false},
        {11, true, 2, false, false, true, false, false},
    };
    CCommandWindow clicks;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.pending) + "/" + std::to_string(c.answers) + "/" +
                                 std::to_string(c.code);
        CTableDlg& table = Open(m_connection);
        // Used when nothing is pending; the result then carries 100000.
        std::uint32_t requestId = 99999;
        if (c.pending) {
            // Made with the connection's session, and its id is read before SendPending takes the
            // message away, so that the result below can refer to it.
            auto request = TheMessageFactory.CreateMessage(&m_connection->Session(), c.pending);
            request->SetInt("tableId", TableId);
            requestId = request->MessageId();
            table.SendPending(std::move(request));
            EXPECT_TRUE(table.IsBusy()) << name;
        }
        // Aimed at the helper window, where a replayed command shows up as a new entry.
        table.SetPendingCommand({clicks.Handle(), WM_COMMAND, 4242, 0});
        m_boxes.clear();
        auto result = Make(TableMessage::Result);
        // A case that does not answer uses the next number, which is close to the real id but must
        // not match.
        result->SetInt("srcMsgId", static_cast<int>(c.answers ? requestId : requestId + 1));
        result->SetInt("resultCode", c.code);
        result->SetString("text", "<b>Seat taken</b>");
        // The helper window serves all cases, so only growth beyond this count belongs to the
        // current one.
        const std::size_t postedBefore = clicks.m_commands.size();
        Deliver(table, std::move(result));
        // The replay is posted, not called directly, so the event loop must run once before the
        // helper window can have it.
        QCoreApplication::processEvents();
        EXPECT_EQ(table.IsBusy(), c.busyAfter) << name;
        EXPECT_EQ(table.GetPendingRequest() != nullptr, c.requestAfter) << name;
        EXPECT_EQ(clicks.m_commands.size() > postedBefore, c.commandPosted) << name;
        EXPECT_EQ(table.GetPendingCommand() != nullptr, c.commandKept) << name;
        ASSERT_EQ(m_boxes.size(), c.box ? 1u : 0u) << name;
        if (c.box) {
            EXPECT_EQ(m_boxes[0].text, "<b>Seat taken</b>");
            // The text holds markup on purpose: it has to appear literally, tags included, and not
            // as bold type.
            EXPECT_TRUE(m_boxes[0].plain);
            EXPECT_EQ(m_boxes[0].caption, "Game Server");
            EXPECT_EQ(m_boxes[0].type, MB_ICONERROR);
        }
        // A successful answer to request type 11 also takes away the hint that invites the player
        // to sit down.
        if (c.pending == 11 && c.code == 0)
            EXPECT_EQ(table.SitDownHint(), nullptr) << name;
        table.Close();
    }
}

TEST_F(OfflineTable, TableEventsOneToSix) {
    struct Case {
        int type;
        int tableId;
        std::size_t boxes;
        bool skinned;
        unsigned icon;
        bool closes;
        const char* sound;
    };
    // Type 1 shows a fixed sentence and ignores the event's text, types 4 to 6 show the text, and
    // 2 and 3 play a sound instead. The last two rows must do nothing: a type without a rule, and
    // a known type for another table.
    const Case cases[] = {
        {1, TableId, 1, false, MB_ICONEXCLAMATION, true, nullptr},
        {2, TableId, 0, false, 0, false, "tablewarning1.wav"},
        {3, TableId, 0, false, 0, false, "tablewarning2.wav"},
        {4, TableId, 1, false, MB_ICONINFORMATION, false, nullptr},
        {5, TableId, 1, true, 0, true, nullptr},
        {6, TableId, 1, false, MB_ICONINFORMATION, true, nullptr},
        {7, TableId, 0, false, 0, false, nullptr},
        {1, TableId + 1, 0, false, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.type) + "/" + std::to_string(c.tableId);
        CTableDlg& table = Open(m_connection);
        m_boxes.clear();
        // The recorder keeps its calls across the cases, so each case compares with this starting
        // count.
        const std::size_t soundsBefore = m_sounds->Calls().size();
        Deliver(table, Event(c.type, "Level <i>up</i>", c.tableId));
        ASSERT_EQ(m_boxes.size(), c.boxes) << name;
        if (c.boxes) {
            EXPECT_EQ(m_boxes[0].skinned, c.skinned) << name;
            if (!c.skinned) {
                EXPECT_EQ(m_boxes[0].type, c.icon) << name;
                EXPECT_EQ(m_boxes[0].caption, "Game Server") << name;
                EXPECT_TRUE(m_boxes[0].plain) << name;
                EXPECT_EQ(m_boxes[0].text,
                          c.type == 1 ? "The table has been closed." : "Level <i>up</i>")
                    << name;
            }
        }
        // Checked after Deliver has returned, so a box that the event opened is already answered
        // and the table has had its chance to close.
        EXPECT_EQ(!table.IsWindow(), c.closes) << name;
        if (c.sound) {
            ASSERT_EQ(m_sounds->Calls().size(), soundsBefore + 1) << name;
            EXPECT_NE(m_sounds->Calls().back().file.find(c.sound), std::string::npos) << name;
        } else {
            EXPECT_EQ(m_sounds->Calls().size(), soundsBefore) << name;
        }
        if (c.closes)
            EXPECT_EQ(m_lobby->m_removed.back(), static_cast<std::uint32_t>(TableId));
        // A table that has already closed itself gets a second close here, which must have no
        // effect.
        table.Close();
    }
}

TEST_F(OfflineTable, TheSoundOptionSilencesTableWarnings) {
    CTableDlg& table = Open(m_connection);
    table.SetSound(false);
    const std::size_t before = m_sounds->Calls().size();
    // Type 2 is the event that plays tablewarning1.wav in the test above, so an unchanged count
    // shows that the option was obeyed.
    Deliver(table, Event(2, ""));
    EXPECT_EQ(m_sounds->Calls().size(), before);
}

// The second message arrives while the handler of the first is still waiting for its box. The
// table has to remember the close and carry it out after the box returns.
TEST_F(OfflineTable, ATableClosedInsideASkinNoticeClosesOnceTheNoticeIsDismissed) {
    CTableDlg& table = Open(m_connection);
    bool openInside = false;
    m_inBox = [&](const SBox& box) {
        if (!box.skinned)
            return;
        // Cleared before the nested delivery so that a further box would not start it again. OnBox
        // runs a copy, which stays alive meanwhile.
        m_inBox = nullptr;
        Deliver(table, WithTable(TableMessage::TableClosed));
        // Taken inside the box: the window must outlast the handler that is still running on it.
        openInside = table.IsWindow();
    };
    Deliver(table, Event(5, "Tournament finished"));
    EXPECT_TRUE(openInside);
    ASSERT_EQ(m_boxes.size(), 1u); // no "table has been closed" box on top
    EXPECT_FALSE(table.IsWindow());
}

TEST_F(OfflineTable, TableClosedAndServerDownCloseWithoutAQuestion) {
    struct Case {
        std::unique_ptr<Poker::CMessage> message;
        std::size_t boxes;
        bool closes;
    };
    // TableClosed shows one box and closes; the same message for another table does nothing;
    // ServerDown closes without any box.
    Case cases[3];
    cases[0] = {WithTable(TableMessage::TableClosed), 1, true};
    cases[1] = {WithTable(TableMessage::TableClosed, TableId + 1), 0, false};
    cases[2] = {Make(TableMessage::ServerDown), 0, true};
    for (Case& c : cases) {
        CTableDlg& table = Open(m_connection);
        Deliver(table, State(MidHand())); // seated: a question would be asked on a close
        m_boxes.clear();
        // Read before the message is moved into Deliver, because the pointer is empty afterwards.
        const int type = c.message->TypeId();
        Deliver(table, std::move(c.message));
        EXPECT_EQ(m_boxes.size(), c.boxes) << type;
        EXPECT_EQ(!table.IsWindow(), c.closes) << type;
        table.Close();
    }
}

// An empty text opens no box, and in neither case does the notice close the table. Markup in the
// text has to appear literally.
TEST_F(OfflineTable, AServerNoticeShowsItsTextUnlessEmpty) {
    CTableDlg& table = Open(m_connection);
    for (const std::string text : {"", "Maintenance at <b>noon</b>"}) {
        m_boxes.clear();
        auto notice = Make(TableMessage::NotifyFromServer);
        notice->SetString("message", text);
        Deliver(table, std::move(notice));
        ASSERT_EQ(m_boxes.size(), text.empty() ? 0u : 1u);
        if (!text.empty()) {
            EXPECT_EQ(m_boxes[0].text, text);
            EXPECT_EQ(m_boxes[0].caption, "Game Server");
            EXPECT_EQ(m_boxes[0].type, MB_ICONINFORMATION);
            EXPECT_TRUE(m_boxes[0].plain);
        }
        EXPECT_TRUE(table.IsWindow());
    }
}

TEST_F(OfflineTable, TheDisconnectNoticeFollowsTheWindowUntilGoToTable) {
    CTableDlg& table = Open(m_connection);
    DeliverKind(table, ConnectionEventKind::Disconnected);
    ASSERT_NE(table.Notice(), nullptr);
    EXPECT_TRUE(table.Notice()->IsShown());
    EXPECT_EQ(table.Notice()->Widget().text().toStdString(), "The table is disconnected.");
    // Chat cannot be typed while the connection is down.
    EXPECT_FALSE(table.ChatEdit().Window()->isEnabled());
    const QPoint centre = table.mapToGlobal(table.rect().center());
    // Two pixels of slack allow for rounding when the odd or even sizes of two rectangles are
    // halved.
    EXPECT_LE((table.Notice()->Widget().geometry().center() - centre).manhattanLength(), 2);
    // The shift adds up to 70 pixels, far above the slack, so a notice that stayed behind would
    // fail the next check.
    table.move(table.pos() + QPoint(40, 30));
    const QPoint moved = table.mapToGlobal(table.rect().center());
    EXPECT_LE((table.Notice()->Widget().geometry().center() - moved).manhattanLength(), 2);

    // GoToTable tells the window that it is back at its table, which removes the notice and ends
    // the busy state.
    Deliver(table, Make(TableMessage::GoToTable));
    EXPECT_EQ(table.Notice(), nullptr);
    EXPECT_FALSE(table.IsBusy());
}

// The tables share TableConnectedFlag. The first error finds it true, restores its window and
// clears it; the second finds it false and leaves its window minimized, though it still shows the
// notice.
TEST_F(OfflineTable, OnlyTheFirstTableToSeeAnErrorComesToTheFront) {
    CTableDlg& first = Open(m_connection, Table(TableId));
    CTableDlg& second = Open(m_connection, Table(TableId + 1));
    for (CTableDlg* table : {&first, &second})
        table->showMinimized();
    DeliverKind(first, ConnectionEventKind::Error);
    DeliverKind(second, ConnectionEventKind::Error);
    EXPECT_FALSE(first.isMinimized());
    EXPECT_TRUE(second.isMinimized());
    EXPECT_FALSE(TableConnectedFlag);
    EXPECT_NE(second.Notice(), nullptr);

    // The next connect makes the next error bring its table forward again.
    DeliverKind(second, ConnectionEventKind::Connected);
    EXPECT_TRUE(TableConnectedFlag);
    // A table that sees the connection come back asks for its place again with SelectTable and is
    // busy until the answer.
    EXPECT_TRUE(second.IsBusy());
    ASSERT_NE(second.GetPendingRequest(), nullptr);
    EXPECT_EQ(second.GetPendingRequest()->TypeId(), TableMessage::SelectTable);
    // The second window is still minimized at this point, and the flag is true again, so this
    // error has to restore it.
    DeliverKind(second, ConnectionEventKind::Error);
    EXPECT_FALSE(second.isMinimized());
}

TEST_F(OfflineTable, EventsOfOtherCookiesAreIgnored) {
    CTableDlg& table = Open(m_connection);
    // The table is attached under cookie 2, so an event with cookie 1 is meant for another sink.
    DeliverKind(table, ConnectionEventKind::Disconnected, 1);
    EXPECT_EQ(table.Notice(), nullptr);
}

// Closing and deleting are separate steps: Close takes the table out of the lobby's children and
// detaches it from the connection, and the object is deleted later, at DestroyPendingChildren.
TEST_F(OfflineTable, TheDeletedTableGoesAtTheOwnersIdleTime) {
    CTableDlg& table = Open(m_connection);
    // This test deletes the table itself, so TearDown must not find the pointer and touch a
    // deleted window.
    m_open.clear();
    table.Close();
    EXPECT_TRUE(m_lobby->HasPendingDestroy());
    EXPECT_EQ(m_lobby->GetChildren().count(TableId), 0u);
    EXPECT_EQ(table.GetCookie(m_connection), -1);
    table.EndDialog(IDCANCEL); // a second close does nothing
    m_lobby->DestroyPendingChildren();
    EXPECT_FALSE(m_lobby->HasPendingDestroy());
}

TEST_F(OfflineTable, BusyShowsTheWaitCursor) {
    CTableDlg& table = Open(m_connection);
    table.BeginLoginWait();
    EXPECT_TRUE(table.IsWaitCursorShown());
    table.SetPendingCommand({table.CWindowCore::Handle(), WM_COMMAND, 1, 0});
    // A login that failed ends the wait and forgets the stored command, so nothing is replayed.
    table.EndLoginWait(false);
    EXPECT_FALSE(table.IsWaitCursorShown());
    EXPECT_EQ(table.GetPendingCommand(), nullptr);
}

TEST_F(OfflineTable, OptionsReachTheGraphicsAndTheMuckBox) {
    CTableDlg& table = Open(m_connection);
    table.SetDisplayBetAmounts(false);
    EXPECT_FALSE(table.TableGraphics().GetDisplayBetAmounts());
    // Setting the option also ticks the box in the window, so the two agree.
    table.SetMuckLosingHand(true);
    EXPECT_TRUE(table.CheckBox(TableIds::MuckLosing).Window()->isChecked());
}


TEST_F(ServedTable, ClosingAsksWhenSeatedAndLeavesTheTable) {
    struct Case {
        bool seated;
        int code;
        int answer;
        bool connected;
        bool asks, leaves, closes;
    };
    // A seated player is asked when the code is IDCANCEL; code -1 and a player who only watches
    // close without a question. LeaveTable is sent when the table closes and the connection is up.
    // The last row closes after a yes but has no connection to send on.
    const Case cases[] = {
        {true, IDCANCEL, IDYES, true, true, true, true},
        {true, IDCANCEL, IDNO, true, true, false, false},
        {true, -1, IDNO, true, false, true, true},
        {false, IDCANCEL, IDNO, true, false, true, true},
        {true, IDCANCEL, IDYES, false, true, false, true},
    };
    StartServer({});
    CGameConnection* up = ConnectToServer();
    CGameConnection* down = Connect(1);
    // Running total for the whole test, since Sent returns the messages of all earlier cases too.
    std::size_t leaves = 0;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.seated) + "/" + std::to_string(c.code) + "/" +
                                 std::to_string(c.answer) + "/" + std::to_string(c.connected);
        CGameConnection* connection = c.connected ? up : down;
        CTableDlg& table = Open(connection);
        if (c.seated)
            Deliver(table, State(MidHand()));
        // Lets the No case show that a refused close leaves the table's timers running.
        table.SetTimer(TableIds::ActionClockTimer, 250);
        m_boxes.clear();
        m_lobby->m_removed.clear();
        m_answer = c.answer;
        table.EndDialog(c.code);
        ASSERT_EQ(m_boxes.size(), c.asks ? 1u : 0u) << name;
        if (c.asks) {
            EXPECT_EQ(m_boxes[0].text, "Are you sure you want to leave the table?");
            EXPECT_EQ(m_boxes[0].caption, "Aster - " + TheGameTypeConverter.GetByValue('H').text);
            EXPECT_EQ(m_boxes[0].type, MB_YESNO | MB_ICONQUESTION);
        }
        // A refusal must leave everything in place: window, cookie 2 and connection. A close gives
        // cookie -1, no connection and one report to the lobby.
        EXPECT_EQ(!table.IsWindow(), c.closes) << name;
        EXPECT_EQ(table.GetCookie(connection), c.closes ? -1 : 2) << name;
        EXPECT_EQ(table.GetConnection() != nullptr, !c.closes) << name;
        EXPECT_EQ(m_lobby->m_removed.size(), c.closes ? 1u : 0u) << name;
        if (!c.closes)
            EXPECT_TRUE(table.HasTimer(TableIds::ActionClockTimer)) << name;
        if (c.leaves) {
            ++leaves;
            ASSERT_TRUE(WaitSent("LeaveTable", leaves)) << name;
            EXPECT_EQ(Sent("LeaveTable").back().fields.at("tableId"), std::to_string(TableId));
        }
        m_answer = IDOK;
        // Closes the table that the No case left open. Close does not ask, so the answer set above
        // plays no part.
        table.Close();
        if (!c.closes && c.connected)
            ++leaves; // the close without a question leaves too
    }
    ASSERT_TRUE(WaitSent("LeaveTable", leaves));
    // The exact count shows that no table left twice. Rows one, three and four send one each and
    // the final close of row two sends another, which makes 4.
    EXPECT_EQ(Sent("LeaveTable").size(), leaves);
}

TEST_F(ServedTable, ClosingOneOfTwoTablesKeepsTheOtherAttached) {
    StartServer({});
    CGameConnection* connection = ConnectToServer();
    CTableDlg& first = Open(connection, Table(TableId));
    CTableDlg& second = Open(connection, Table(TableId + 1));
    // The player is not seated, so no question comes up. Only this window's sink is detached; the
    // connection stays up for the other table.
    first.EndDialog(IDCANCEL);
    EXPECT_EQ(first.GetCookie(connection), -1);
    EXPECT_EQ(second.GetCookie(connection), 2);
    EXPECT_TRUE(second.IsWindow());
    EXPECT_TRUE(connection->IsConnected());
}

// ServerDown closes the table while the question is still open, and the question is then answered
// with yes. The outer close must notice that the window is gone and neither report nor send a
// second time.
TEST_F(ServedTable, AServerDownInsideTheLeaveQuestionEndsTheTableOnce) {
    StartServer({});
    CGameConnection* connection = ConnectToServer();
    CTableDlg& table = Open(connection);
    Deliver(table, State(MidHand()));
    m_inBox = [&](const SBox&) {
        // Cleared first, so that a box opened by the nested message would not deliver ServerDown
        // again.
        m_inBox = nullptr;
        Deliver(table, Make(TableMessage::ServerDown));
    };
    m_answer = IDYES;
    table.EndDialog(IDCANCEL);
    EXPECT_FALSE(table.IsWindow());
    EXPECT_EQ(m_lobby->m_removed.size(), 1u);
    // The one "LeaveTable" of the close inside; a marker sent after it
    // shows that nothing else followed.
    auto marker = TheMessageFactory.CreateMessage(&connection->Session(), 14);
    marker->SetInt("tableId", 1);
    connection->Send(std::move(marker));
    ASSERT_TRUE(WaitSent("GetTableState", 1));
    std::vector<std::string> types;
    for (const auto& record : m_server->Log().Snapshot())
        for (const auto& message : record.messages)
            if (message.typeName != "ClientVersion")
                types.push_back(message.typeName);
    EXPECT_EQ(types, (std::vector<std::string>{"LeaveTable", "GetTableState"}));
}

TEST_F(ServedTable, AfterADropEachTableShowsTheNoticeAndRejoinsWithItsOwnPassword) {
    TestServer::CScenario scenario;
    // The answer that ends a rejoin: each SelectTable gets a GoToTable back, which removes that
    // table's notice.
    scenario.OnRequest("SelectTable", {TestServer::Send("GoToTable", {{"seatIdx", 255}})});
    // GetTableState serves as the test's switch: when the server reads it, it drops the
    // connection.
    scenario.OnRequest("GetTableState", {TestServer::Drop(true)}, 1);
    StartServer(std::move(scenario));
    // The passwords are stored by table id before anything is opened, so each window can look up
    // its own when it rejoins.
    ClientDataModel.SetTablePassword(TableId, "first-secret");
    ClientDataModel.SetTablePassword(TableId + 1, "second-secret");
    CGameConnection* connection = ConnectToServer();
    CTableDlg& first = Open(connection, Table(TableId));
    CTableDlg& second = Open(connection, Table(TableId + 1));

    auto trigger = TheMessageFactory.CreateMessage(&connection->Session(), 14);
    trigger->SetInt("tableId", TableId);
    connection->Send(std::move(trigger));
    // One drop has to reach both windows, since each is attached to the shared connection.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.Notice() && second.Notice(); }, 5000));

    ASSERT_TRUE(WaitSent("SelectTable", 2));
    // Keyed by table id because the order in which the two tables rejoin is not fixed.
    std::map<std::string, std::string> passwords;
    for (const auto& select : Sent("SelectTable"))
        passwords[select.fields.at("tableId")] = select.fields.at("password");
    EXPECT_EQ(passwords,
              (std::map<std::string, std::string>{{std::to_string(TableId), "first-secret"},
                                                  {std::to_string(TableId + 1), "second-secret"}}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first.Notice() && !second.Notice(); }, 5000));
    EXPECT_TRUE(TableConnectedFlag);
    EXPECT_FALSE(first.IsBusy());
    EXPECT_FALSE(second.IsBusy());
}

TEST_F(ServedTable, TheLobbysLoginGoesOutOnTheTablesConnection) {
    TestServer::CScenario scenario;
    // Code 2 is the answer that marks the session as logged in, as the check further down shows.
    scenario.OnRequest("Login",
                       {TestServer::Send("Result", {{"resultCode", 2}, {"text", "1001"}})});
    StartServer(std::move(scenario));
    CGameConnection* connection = ConnectToServer();
    CTableDlg& table = Open(connection);
    table.Login("alice", "secret-pw");
    // Login sends at once and stays pending until the server's result has been handled by the
    // event loop.
    EXPECT_TRUE(table.IsBusy());
    ASSERT_NE(table.GetPendingRequest(), nullptr);
    EXPECT_EQ(table.GetPendingRequest()->TypeId(), TableMessage::Login);
    ASSERT_TRUE(WaitSent("Login", 1));
    const auto login = Sent("Login").front();
    EXPECT_EQ(login.fields.at("login"), "alice");
    EXPECT_EQ(login.fields.at("password"), "secret-pw");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !table.IsBusy(); }, 5000));
    EXPECT_EQ(table.GetPendingRequest(), nullptr);
    EXPECT_TRUE(connection->Session().IsLoggedIn());
    // The first login marked the session, so this call must return without a request; otherwise
    // the table would be busy again.
    table.Login("alice", "secret-pw"); // logged in: nothing more
    EXPECT_FALSE(table.IsBusy());
}

TEST_F(ServedTable, APictureOfATableMidHand) {
    // Only a source for the wire bytes: the two fields are saved from this message and the server
    // sends them back as a real GameState.
    auto state = GameStates::Message(MidHand());
    TestServer::CScenario scenario;
    scenario.OnRequest(
        "GetTableState",
        {TestServer::Send("GameState", {{"gameState", {{"wire", FieldWire(*state, "gameState")}}},
                                        {"events", {{"wire", FieldWire(*state, "events")}}}})});
    StartServer(std::move(scenario));
    CGameConnection* connection = ConnectToServer();
    CTableDlg& table = Open(connection);
    auto ask = TheMessageFactory.CreateMessage(&connection->Session(), 14);
    ask->SetInt("tableId", TableId);
    connection->Send(std::move(ask));
    // One queued state proves that the message passed through the server, the connection and the
    // parser to this table.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.QueueSize() == 1; }, 5000));
    const std::string path = std::string(TEST_OUTPUT_DIR) + "/table_window.png";
    ASSERT_TRUE(SaveWindowPng(table, path));
    // Read back from disk, so the check covers the written file and not just the widget.
    const QImage picture(QString::fromStdString(path));
    EXPECT_EQ(picture.size(), table.size());
}


TEST_F(SeatTaking, TheSeatCursorAndClickFollowTheSeatTheTableAndTheWindow) {
    enum class Click { Nothing, Dialog, HeldSitDown, Login };
    struct Case {
        const char* name;
        bool loggedIn;
        unsigned tournament;
        int seat;
        bool busy, seated;
        bool hand;
        Click click;
    };
    // The hand cursor and the click differ on purpose: a free seat at a tournament shows the hand,
    // yet a click does nothing. A held seat of one's own sends the sit-down at once, without the
    // buy-in dialog, in a tournament too. Logged out, the click asks the lobby for a login.
    const Case cases[] = {
        {"free seat at a cash table", true, 0, FreeSeat, false, false, true, Click::Dialog},
        {"own held seat", true, 0, OwnHeldSeat, false, false, true, Click::HeldSitDown},
        {"someone else's held seat", true, 0, OtherHeldSeat, false, false, false, Click::Nothing},
        {"taken seat", true, 0, TakenSeat, false, false, false, Click::Nothing},
        {"free seat at a tournament", true, 3, FreeSeat, false, false, true, Click::Nothing},
        {"own held seat at a tournament", true, 3, OwnHeldSeat, false, false, true,
         Click::HeldSitDown},
        {"busy", true, 0, FreeSeat, true, false, false, Click::Nothing},
        {"seated", true, 0, FreeSeat, false, true, false, Click::Nothing},
        {"logged out", false, 0, FreeSeat, false, false, true, Click::Login},
    };
    // Cancels each buy-in dialog, so opening it can be counted without a request being sent.
    m_answer = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        m_lobby->loginAsked = 0;
        CGameConnection* connection = Connect(1);
        // The session's state may come from an earlier case on the same address, so it is set
        // explicitly either way.
        if (c.loggedIn)
            connection->Session().SetLoggedIn();
        else
            connection->Session().ClearLoggedIn();
        CTableDlg& table = Open(connection, Table(), c.tournament);
        Deliver(table, State(SeatChoice(c.seated)));
        ASSERT_EQ(table.QueueSize(), 1u);
        // Set after the state has been handled, so the state itself cannot be what blocks the
        // click.
        if (c.busy)
            table.BeginBusy();
        const QPoint point = SeatCentre(table, c.seat);
        QTest::mouseMove(&table, {2, 2}); // the same point twice moves nothing
        QTest::mouseMove(&table, point);
        EXPECT_EQ(table.IsHandCursorShown(), c.hand);
        EXPECT_EQ(table.cursor().shape() == Qt::PointingHandCursor, c.hand);
        QTest::mouseClick(&table, Qt::LeftButton, {}, point);
        EXPECT_EQ(BuyInDialogs(), c.click == Click::Dialog ? 1 : 0);
        // A held seat sends a sit-down with cash 0; -1 means that no sit-down is pending.
        EXPECT_EQ(PendingSitDownCash(table), c.click == Click::HeldSitDown ? 0 : -1);
        EXPECT_EQ(m_lobby->loginAsked, c.click == Click::Login ? 1 : 0);
        // A cancelled dialog must not leave the mark of a buy-in under way, or later clicks would
        // find it still set.
        EXPECT_FALSE(table.IsBuyInPending());
        if (c.click == Click::HeldSitDown) {
            EXPECT_TRUE(table.IsBusy()); // a second click sends nothing more
            EXPECT_EQ(table.GetPendingRequest()->GetInt("seatIdx"), c.seat);
        }
        table.Close();
    }
}

TEST_F(SeatTaking, TakeSeatIgnoresASeatTheTableDoesNotHave) {
    m_connection->Session().SetLoggedIn();
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(SeatChoice()));
    // The table has seats 0 to 9: -1 and 10 lie just outside, the other two far beyond.
    for (int seat : {-1, 10, 255, 100000})
        table.TakeSeat(seat);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(table.GetPendingRequest(), nullptr);
    // Shows that the silence above came from the seat numbers and not from a table that refuses
    // every seat.
    table.TakeSeat(OwnHeldSeat);
    EXPECT_EQ(PendingSitDownCash(table), 0);
}

// A click while logged out waits for the login; its success replays the
// click, which then opens the buy-in.
TEST_F(SeatTaking, ALoggedOutClickComesBackAfterTheLogin) {
    m_answer = IDCANCEL;
    // Tells the table that a login is on its way, so it keeps the click as its pending command.
    m_lobby->loginSent = true;
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(SeatChoice()));
    QTest::mouseClick(&table, Qt::LeftButton, {}, SeatCentre(table, FreeSeat));
    ASSERT_NE(table.GetPendingCommand(), nullptr);
    EXPECT_EQ(BuyInDialogs(), 0);

    // Set before the result arrives, so the replayed click finds a logged-in session and does not
    // ask for a login again.
    m_connection->Session().SetLoggedIn();
    auto result = Make(TableMessage::Result);
    result->SetInt("resultCode", ResultCode::LoggedIn);
    Deliver(table, std::move(result));
    EXPECT_EQ(table.GetPendingCommand(), nullptr);
    // The replay is posted, so the dialog appears only once the event loop runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return BuyInDialogs() == 1; }, 2000));

    // A failed login forgets the click.
    m_connection->Session().ClearLoggedIn();
    QTest::mouseClick(&table, Qt::LeftButton, {}, SeatCentre(table, FreeSeat));
    ASSERT_NE(table.GetPendingCommand(), nullptr);
    table.EndLoginWait(false);
    EXPECT_EQ(table.GetPendingCommand(), nullptr);
}

TEST_F(SeatTaking, AddingChipsIsAllowedOutsideAHandOrAtFixedLimitWithChips) {
    struct Case {
        const char* name;
        int tableState;
        bool dealtIn;
        int potType;
        int cash;
        unsigned tournament;
        bool busy, seated;
        bool allowed;
    };
    // State 1 is a hand in progress, 0 and 2 are outside one. During a hand a player without cards
    // may add chips, and a dealt-in player may do so only with pot type 'F' and chips left: cash
    // 500 passes, cash 0 does not. A tournament, a busy table or a missing seat refuses even in
    // state 0.
    const Case cases[] = {
        {"waiting", 0, true, 'N', 500, 0, false, true, true},
        {"hand finished", 2, true, 'N', 500, 0, false, true, true},
        {"in a hand without cards", 1, false, 'N', 500, 0, false, true, true},
        {"fixed limit with chips", 1, true, 'F', 500, 0, false, true, true},
        {"fixed limit without chips", 1, true, 'F', 0, 0, false, true, false},
        {"no limit in the hand", 1, true, 'N', 500, 0, false, true, false},
        {"tournament", 0, true, 'F', 500, 4, false, true, false},
        {"busy", 0, true, 'F', 500, 0, true, true, false},
        {"not seated", 0, true, 'F', 500, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Poker::CTableInfo info = Table();
        info.potType = c.potType;
        CTableDlg& table = Open(m_connection, info, c.tournament);
        Poker::CClientGameState state = MidHand(TableId, c.seated);
        state.tableState = c.tableState;
        state.tournId = static_cast<int>(c.tournament);
        // Overwrites all flags of the seat, so whether the player is dealt in depends on the case
        // alone.
        state.seats[2].flags = c.dealtIn ? Poker::CBaseSeat::DealtInFlag : 0;
        state.seats[2].cash = c.cash;
        Deliver(table, State(state));
        if (c.busy)
            table.BeginBusy();
        EXPECT_EQ(table.CanAddChips(), c.allowed);
        table.Close();
    }
}

// The rule is tested twice because the dialog runs its own event loop: messages handled meanwhile
// can start a hand or close the table.
TEST_F(SeatTaking, AddChipsTestsItsRuleBeforeAndAfterTheDialog) {
    constexpr char DuringHand[] = "You may not get money out of your account during a hand.";
    Poker::CTableInfo info = Table();
    // With pot type 'F' chips may be added during a hand, which would hide the refusal tested
    // here.
    info.potType = 'N';
    Poker::CClientGameState waiting = MidHand();
    waiting.tableState = 0;
    waiting.seats[2].flags = Poker::CBaseSeat::DealtInFlag;
    // Differs from waiting in the table state alone, so the refusal can have no other cause.
    Poker::CClientGameState inHand = waiting;
    inHand.tableState = 1;
    const auto addChips = [](CTableDlg& table) {
        table.Dispatch(WM_COMMAND, MakeWParam(TableIds::AddChips, 0));
    };

    // Refused before the dialog: no dialog opens.
    CTableDlg& refused = Open(m_connection, info);
    Deliver(refused, State(inHand));
    addChips(refused);
    // A single box, the refusal: the buy-in dialog would have been a second one.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, DuringHand);
    EXPECT_EQ(m_boxes[0].caption, refused.GetTableCaption());
    refused.Close();

    // Confirmed: "SitDown" for the player's seat.
    m_boxes.clear();
    CTableDlg& table = Open(m_connection, info);
    Deliver(table, State(waiting));
    addChips(table);
    EXPECT_EQ(PendingSitDownCash(table), 0);
    EXPECT_EQ(table.GetPendingRequest()->GetInt("seatIdx"), 2);
    // Stays set after the request has gone out, since the sit-down has no answer yet.
    EXPECT_TRUE(table.IsBuyInPending());
    table.Close();

    // A hand starts while the dialog is open: refused after it.
    m_boxes.clear();
    CTableDlg& late = Open(m_connection, info);
    Deliver(late, State(waiting));
    // The caption test matters: the refusal that follows is a box too, and must not deliver the
    // state a second time.
    m_inBox = [&](const SBox& box) {
        if (box.caption == "Buy-In")
            Deliver(late, State(inHand));
    };
    addChips(late);
    // First the buy-in dialog, then the refusal.
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1].text, DuringHand);
    EXPECT_EQ(late.GetPendingRequest(), nullptr);
    EXPECT_FALSE(late.IsBuyInPending());
    late.Close();

    // "ServerDown" inside the dialog closes the table; nothing is sent.
    m_boxes.clear();
    CTableDlg& down = Open(m_connection, info);
    Deliver(down, State(waiting));
    m_inBox = [&](const SBox& box) {
        if (box.caption == "Buy-In")
            Deliver(down, Make(TableMessage::ServerDown));
    };
    addChips(down);
    m_inBox = nullptr;
    EXPECT_FALSE(down.IsWindow());
    // The dialog was confirmed with IDOK, yet a closed table must not send its sit-down.
    EXPECT_EQ(down.GetPendingRequest(), nullptr);

    // Cancelled with no chips on the seat: not offered again.
    m_answer = IDCANCEL;
    CTableDlg& broke = Open(m_connection, info);
    Poker::CClientGameState empty = waiting;
    empty.seats[2].cash = 0;
    // MidHand gives seat 2 a bet of 200, so the bet is cleared as well to leave the player with
    // nothing at the table.
    empty.seats[2].bet = 0;
    Deliver(broke, State(empty));
    addChips(broke);
    // The mark stays set although nothing was sent; it is what keeps the dialog from being offered
    // again.
    EXPECT_TRUE(broke.IsBuyInPending());
    EXPECT_EQ(broke.GetPendingRequest(), nullptr);
}

TEST_F(SeatTaking, SeatedControlsFollowTheGameAndPresence) {
    struct Case {
        int game;
        unsigned tournament;
        bool sittingOut;
        bool sitOut, blind, muck, ante;
    };
    // The blind box appears at a cash table of game 'H' but not in a tournament, the ante box at
    // game 'S'. A player who is sitting out sees none of the four.
    const Case cases[] = {
        {'H', 0, false, true, true, true, false},
        {'S', 0, false, true, false, true, true},
        {'H', 5, false, true, false, true, false},
        {'H', 0, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.game)) + std::to_string(c.tournament) +
                     (c.sittingOut ? " away" : ""));
        CTableDlg& table = Open(m_connection, Table(TableId, c.game), c.tournament);
        Poker::CClientGameState state = MidHand();
        state.tournId = static_cast<int>(c.tournament);
        if (c.sittingOut)
            state.seats[2].flags |= Poker::CBaseSeat::SittingOutFlag;
        Deliver(table, State(state));
        const auto shown = [&](int id) {
            QCheckBox* box = table.CheckBox(id).Window();
            // A box that was not created counts as not shown, the same as a hidden one.
            return box && !box->isHidden();
        };
        EXPECT_EQ(shown(TableIds::SitOut), c.sitOut);
        EXPECT_EQ(shown(TableIds::AutoBlind), c.blind);
        EXPECT_EQ(shown(TableIds::MuckLosing), c.muck);
        EXPECT_EQ(shown(TableIds::AutoAnte), c.ante);
        table.Close();
    }
}

TEST_F(SeatTaking, ImBackHidesTheButtonAndAsksToReturn) {
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(MidHand()));
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::ImBack, 0));
    const Poker::CMessage* pending = table.GetPendingRequest();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->Type().Name(), "ReturnFromAway");
    EXPECT_EQ(pending->GetInt("tableId"), TableId);
    EXPECT_TRUE(table.IsBusy());
    const QWidget* button = FindControl(table, TableIds::ImBack);
    // The button may be missing or hidden; both mean that it cannot be pressed a second time.
    EXPECT_TRUE(!button || button->isHidden());
}

TEST_F(SeatTaking, APictureOfATableWithAvatars) {
    CTableDlg& table = Open(m_connection);
    Poker::CClientGameState state = MidHand();
    for (std::size_t i = 0; i < state.seats.size(); ++i)
        state.seats[i].avatar = static_cast<int>(i % 4) + 1; // the skin numbers from 1
    state.seats[1].flags |= Poker::CBaseSeat::FemaleFlag;
    Deliver(table, State(state));
    for (std::size_t i = 0; i < state.seats.size(); ++i)
        EXPECT_TRUE(table.TableGraphics().GetSeat(static_cast<int>(i)).GetAvatar().IsLoaded()) << i;
    // Only five players are dealt, so seat 8 has no avatar to load.
    EXPECT_FALSE(table.TableGraphics().GetSeat(8).GetAvatar().IsLoaded());
    ASSERT_TRUE(SaveWindowPng(table, std::string(TEST_OUTPUT_DIR) + "/table_avatars.png"));
}


TEST_F(SeatTaking, TheOfferedActionsGoToTheButtonsTheirSkinAllows) {
    using PA = PlayerAction;
    const auto code = [](PA action) { return static_cast<int>(action); };
    struct Case {
        const char* name;
        Poker::CClientGameState state;
        std::vector<std::string> captions;
    };
    Poker::CClientGameState notMyTurn = TurnWith({code(PA::Fold), code(PA::Call)});
    // The actions are still offered in this state, but the turn is at seat 3 and the player sits
    // at 2, so no button may appear.
    notMyTurn.activeIdx = 3;
    // Each action has its place: fold or blind first, check or call second, bet or raise third,
    // sit out fourth. A call of 250 against 1000 reads "Call 2.50"; 900 against 900 and 1500
    // against 900 both read "All In".
    const Case cases[] = {
        {"call and raise",
         TurnWith({code(PA::Fold), code(PA::Call), code(PA::Raise)}),
         {"Fold", "Call 2.50", "Raise", "-"}},
        {"check and bet",
         TurnWith({code(PA::Fold), code(PA::Check), code(PA::Bet)}),
         {"Fold", "Check", "Bet", "-"}},
        {"a call of the whole stack", TurnWith({code(PA::Fold), code(PA::Call)}, 900, 900),
         {"Fold", "All In", "-", "-"}},
        {"a call above the stack", TurnWith({code(PA::Fold), code(PA::Call)}, 1500, 900),
         {"Fold", "All In", "-", "-"}},
        {"blind and sit out", TurnWith({code(PA::SmallBlind), code(PA::SitOut)}),
         {"Small Blind", "-", "-", "Sit Out"}},
        {"another player's turn", notMyTurn, {"-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableDlg& table = Open(m_connection);
        Deliver(table, State(c.state));
        EXPECT_EQ(ShownCaptions(table), c.captions);
        table.Close();
    }
}

TEST_F(SeatTaking, AButtonSendsPlayWithItsActionAndHidesTheButtons) {
    using PA = PlayerAction;
    const auto code = [](PA action) { return static_cast<int>(action); };
    struct Case {
        const char* name;
        int potType;
        std::set<int> actions;
        int button;
        int action, funds;
    };
    // The funds depend on the pot type: 'F' sends 0, the raise at 'P' sends 100, which is
    // minRaiseFunds, and the bet at 'U' sends 50, the same number as stepFunds.
    const Case cases[] = {
        {"call", 'F', {code(PA::Fold), code(PA::Call), code(PA::Raise)}, 1, code(PA::Call), 0},
        {"raise at fixed limit", 'F', {code(PA::Fold), code(PA::Call), code(PA::Raise)}, 2,
         code(PA::Raise), 0},
        {"raise at pot limit", 'P', {code(PA::Fold), code(PA::Call), code(PA::Raise)}, 2,
         code(PA::Raise), 100},
        {"bet at no limit", 'U', {code(PA::Fold), code(PA::Check), code(PA::Bet)}, 2,
         code(PA::Bet), 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Poker::CTableInfo info = Table(TableId);
        info.potType = c.potType;
        CTableDlg& table = Open(m_connection, info);
        Deliver(table, State(TurnWith(c.actions)));
        // The button commands are numbered in a row from Action1, so button 2 is the third one,
        // bet or raise.
        table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1 + c.button, 0));
        const Poker::CMessage* pending = table.GetPendingRequest();
        ASSERT_NE(pending, nullptr);
        EXPECT_EQ(pending->Type().Name(), "Play");
        EXPECT_EQ(pending->GetInt("tableId"), TableId);
        EXPECT_EQ(pending->GetInt("action"), c.action);
        EXPECT_EQ(pending->GetInt("funds"), c.funds);
        EXPECT_TRUE(table.IsBusy());
        // The buttons go as soon as the action is sent, so the same turn cannot be played twice.
        EXPECT_EQ(ShownCaptions(table), (std::vector<std::string>{"-", "-", "-", "-"}));
        table.Close();
    }
}

// The question appears when both fold and check are offered. Three outcomes are tried: no, yes,
// and a turn that ends before the answer.
TEST_F(SeatTaking, FoldingWhenCheckingIsFreeAsksFirst) {
    const int fold = static_cast<int>(PlayerAction::Fold);
    const int check = static_cast<int>(PlayerAction::Check);
    {
        SCOPED_TRACE("No keeps the turn");
        CTableDlg& table = Open(m_connection);
        Deliver(table, State(TurnWith({fold, check})));
        m_answer = IDNO;
        table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1, 0));
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text,
                  "Checking is free but you've pressed the Fold button.\nDo you really want to fold?");
        EXPECT_EQ(m_boxes[0].caption, table.GetTableCaption());
        EXPECT_EQ(table.GetPendingRequest(), nullptr);
        // After a no the turn goes on, so both buttons must still be there.
        EXPECT_EQ(ShownCaptions(table), (std::vector<std::string>{"Fold", "Check", "-", "-"}));
        table.Close();
    }
    {
        SCOPED_TRACE("Yes folds");
        m_boxes.clear();
        CTableDlg& table = Open(m_connection);
        Deliver(table, State(TurnWith({fold, check})));
        m_answer = IDYES;
        table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1, 0));
        ASSERT_NE(table.GetPendingRequest(), nullptr);
        EXPECT_EQ(table.GetPendingRequest()->GetInt("action"), fold);
        table.Close();
    }
    {
        SCOPED_TRACE("the turn passed while the box was open");
        m_boxes.clear();
        CTableDlg& table = Open(m_connection);
        Deliver(table, State(TurnWith({fold, check})));
        m_answer = IDYES;
        m_inBox = [&](const SBox&) {
            // No actions and the turn at seat 3: by the time the yes arrives, the player has
            // nothing left to fold.
            Poker::CClientGameState passed = TurnWith({});
            passed.activeIdx = 3;
            Deliver(table, State(passed));
        };
        table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1, 0));
        m_inBox = nullptr;
        EXPECT_EQ(m_boxes.size(), 1u);
        // The yes counts for nothing now; the turn has to be tested again after the box closes.
        EXPECT_EQ(table.GetPendingRequest(), nullptr);
        table.Close();
    }
}

TEST_F(ServedTable, ACallGoesToTheServerAndItsResultEndsBusy) {
    TestServer::CScenario scenario;
    // Result code 0 accepts the action and ends the request that the table is waiting on.
    scenario.OnRequest("Play", {TestServer::Send("Result", {{"resultCode", 0}})});
    StartServer(std::move(scenario));
    CGameConnection* connection = ConnectToServer();
    CTableDlg& table = Open(connection);
    const int call = static_cast<int>(PlayerAction::Call);
    Deliver(table, State(TurnWith({static_cast<int>(PlayerAction::Fold), call})));
    ASSERT_EQ(ShownCaptions(table), (std::vector<std::string>{"Fold", "Call 2.50", "-", "-"}));
    // The second button, which holds the call.
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1 + 1, 0));
    EXPECT_TRUE(table.IsBusy());
    ASSERT_TRUE(WaitSent("Play", 1));
    const SReceivedMessage play = Sent("Play").front();
    EXPECT_EQ(play.fields.at("tableId"), std::to_string(TableId));
    EXPECT_EQ(play.fields.at("action"), std::to_string(call));
    // A call sends no amount of its own, even though the button reads 2.50.
    EXPECT_EQ(play.fields.at("funds"), "0");
    // Busy ends when the result has come back and the event loop has handed it to the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !table.IsBusy(); }, 5000));
    EXPECT_EQ(table.GetPendingRequest(), nullptr);
    table.Close();
}
