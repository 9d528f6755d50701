// The timed seat question: its countdown on the layer's clock, its one
// answer to the owner, and who deletes it when.
#include "clients/common/dialogs/boxes/TimerQuestionDlg.h"

#include "BoxesTestSupport.h"
#include "clients/common/dialogs/boxes/PasswordDlg.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace BoxesTest;
using Platform::IDNO;
using Platform::IDYES;
using Platform::MakeWParam;

namespace {

constexpr std::uint32_t TableId = 0x12345678;
constexpr std::uint16_t Seat = 7;

class TimerQuestion : public ::testing::Test {
protected:
    QPointer<QWidget> Open(int seconds, std::uint16_t seat = Seat, std::uint32_t table = TableId) {
        return new CTimerQuestionDlg(m_owner, seconds, "Take the seat?", table, seat);
    }
    static std::string Countdown(const QWidget& question) {
        const auto* label = qobject_cast<QLabel*>(
            Platform::FindControl(question, CTimerQuestionDlg::IDC_COUNTDOWN));
        return label->text().toStdString();
    }
    bool TimerRuns(const QWidget& question) const {
        const auto handle = Platform::CWindowCore::FromWidget(&question)->Handle();
        return m_clock.clock.IntervalOf({handle, CTimerQuestionDlg::CountdownTimerId}) ==
               CTimerQuestionDlg::CountdownInterval;
    }
    void Tick(int seconds = 1) { m_clock.clock.Advance(1000u * seconds); }
    // The question's window went and its object was deleted.
    static bool Deleted(QPointer<QWidget>& question) {
        FlushDeletes();
        return question.isNull();
    }
    void TearDown() override { FlushDeletes(); }

    ClockScope m_clock;
    AnswerOwner m_owner;
};

TEST_F(TimerQuestion, CountsDownAndAnswersNoOnTheThirdTick) {
    QPointer<QWidget> question = Open(3);
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->isVisible());
    EXPECT_TRUE(question->windowTitle().isEmpty());
    EXPECT_EQ(Platform::CWindowCore::FromWidget(question)->Owner(), &m_owner);
    EXPECT_EQ(question->focusWidget(), Button(*question, IDNO));
    // No has the default frame while it has the focus, as the focused push
    // button does; Yes is the dialog's default otherwise.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Button(*question, IDNO), &focusOut);
    EXPECT_TRUE(qobject_cast<QPushButton*>(Button(*question, IDYES))->isDefault());
    EXPECT_EQ(qobject_cast<QLabel*>(Platform::FindControl(*question, CTimerQuestionDlg::IDC_TEXT))
                  ->text(),
              "Take the seat?");
    EXPECT_TRUE(TimerRuns(*question));

    std::vector<std::string> shown{Countdown(*question)};
    for (int tick = 0; tick < 2; ++tick) {
        Tick();
        shown.push_back(Countdown(*question));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3 sec", "2 sec", "1 sec"}));
    EXPECT_TRUE(m_owner.answers.empty());

    Tick();
    ASSERT_EQ(m_owner.answers.size(), 1u);
    EXPECT_EQ(m_owner.answers[0].wParam, 0x00070007u); // MAKEWPARAM(seat 7, IDNO)
    EXPECT_EQ(m_owner.answers[0].lParam, 0x12345678);
    EXPECT_TRUE(Deleted(question));
    Tick(5);
    EXPECT_EQ(m_owner.answers.size(), 1u);
}

// Each way of answering sends exactly one answer and ends the question; a
// count the server gave as 0 or less answers No at the first tick.
TEST_F(TimerQuestion, EveryWayOfAnsweringSendsOneAnswer) {
    const struct {
        const char* what;
        int seconds;
        int ticksFirst;
        int click; // 0: let the time run out
        const char* shownFirst;
        int button;
    } cases[] = {
        {"Yes on the last second", 3, 2, IDYES, "3 sec", IDYES},
        {"No at once", 3, 0, IDNO, "3 sec", IDNO},
        {"a count of 0", 0, 0, 0, "0 sec", IDNO},
        {"a count below 0", -5, 0, 0, "0 sec", IDNO},
    };
    for (const auto& c : cases) {
        m_owner.answers.clear();
        QPointer<QWidget> question = Open(c.seconds);
        EXPECT_EQ(Countdown(*question), c.shownFirst) << c.what;
        Tick(c.ticksFirst);
        EXPECT_TRUE(m_owner.answers.empty()) << c.what;
        if (c.click)
            Click(*question, c.click);
        else
            Tick();
        ASSERT_EQ(m_owner.answers.size(), 1u) << c.what;
        EXPECT_EQ(m_owner.answers[0].wParam, MakeWParam(Seat, c.button)) << c.what;
        EXPECT_EQ(m_owner.answers[0].lParam, TableId) << c.what;
        Tick(5);
        EXPECT_EQ(m_owner.answers.size(), 1u) << c.what;
        EXPECT_TRUE(Deleted(question)) << c.what;
    }
}

TEST_F(TimerQuestion, EscapeAndTheCloseBoxLeaveItOpenAndCounting) {
    QPointer<QWidget> question = Open(10);
    QTest::keyClick(question, Qt::Key_Escape);
    question->close();
    Platform::CWindowCore::FromWidget(question)->Dispatch(Platform::WM_SYSCOMMAND,
                                                          Platform::SC_CLOSE);
    FlushDeletes();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->isVisible());
    EXPECT_TRUE(TimerRuns(*question));
    EXPECT_TRUE(m_owner.answers.empty());
    Tick();
    EXPECT_EQ(Countdown(*question), "9 sec");
    Click(*question, IDNO);
}

// The owner's handler runs a modal box inside the answer; meanwhile the
// question takes no second answer and its timer stays dead, and the object
// survives until the send has returned, also when the owner closes from
// inside the box.
TEST_F(TimerQuestion, AnOwnerRunningAModalBoxInsideTheAnswer) {
    for (const bool ownerCloses : {false, true}) {
        AnswerOwner owner;
        QPointer<QWidget> question =
            new CTimerQuestionDlg(owner, 5, "Take the seat?", TableId, Seat);
        bool questionLived = false;
        owner.onAnswer = [&] {
            HookScope hook([&](const Platform::CModalView& view) {
                Click(*question, IDYES);
                Tick(10);
                if (ownerCloses)
                    owner.DestroyWindow();
                questionLived = !question.isNull();
                Platform::EndDialog(view.handle, Platform::IDOK);
            });
            Platform::MessageBox(&owner, "Buy in now?", "", Platform::MB_OK);
        };
        Click(*question, IDNO);
        EXPECT_TRUE(questionLived) << ownerCloses;
        ASSERT_EQ(owner.answers.size(), 1u) << ownerCloses;
        EXPECT_EQ(owner.answers[0].wParam, MakeWParam(Seat, IDNO)) << ownerCloses;
        EXPECT_TRUE(Deleted(question)) << ownerCloses;
    }
}

// An owner that goes, closed or deleted, takes its open question with it,
// and nothing is sent to it afterwards.
TEST_F(TimerQuestion, AnOwnerThatGoesTakesItsQuestionAlong) {
    for (const bool deleteOwner : {false, true}) {
        auto owner = std::make_unique<AnswerOwner>();
        QPointer<QWidget> question =
            new CTimerQuestionDlg(*owner, 5, "Take the seat?", TableId, Seat);
        if (deleteOwner)
            owner.reset();
        else
            owner->DestroyWindow();
        EXPECT_TRUE(question.isNull() || !question->isVisible()) << deleteOwner;
        Tick(10);
        if (owner) {
            EXPECT_TRUE(owner->answers.empty());
        }
        EXPECT_TRUE(Deleted(question)) << deleteOwner;
    }
}

// Questions are separate windows: a modal prompt, whether on their owner or
// on another window, leaves them answerable.
TEST_F(TimerQuestion, SeveralAnswerWhileAPasswordPromptIsModal) {
    AnswerOwner table;
    for (QWidget* promptOwner : {static_cast<QWidget*>(&m_owner), static_cast<QWidget*>(&table)}) {
        m_owner.answers.clear();
        QPointer<QWidget> first = Open(30, 1, 100);
        QPointer<QWidget> second = Open(30, 2, 200);
        bool promptOwnerBlocked = false;
        HookScope hook([&](const Platform::CModalView& view) {
            promptOwnerBlocked = Platform::IsWindowBlocked(*promptOwner);
            Click(*first, IDYES);
            Click(*second, IDNO);
            Platform::EndDialog(view.handle, Platform::IDCANCEL);
        });
        CPasswordDlg prompt;
        EXPECT_EQ(prompt.DoModal(promptOwner), Platform::IDCANCEL);
        EXPECT_TRUE(promptOwnerBlocked);
        ASSERT_EQ(m_owner.answers.size(), 2u);
        EXPECT_EQ(m_owner.answers[0].wParam, MakeWParam(1, IDYES));
        EXPECT_EQ(m_owner.answers[0].lParam, 100);
        EXPECT_EQ(m_owner.answers[1].wParam, MakeWParam(2, IDNO));
        EXPECT_EQ(m_owner.answers[1].lParam, 200);
        EXPECT_TRUE(Deleted(first));
        EXPECT_TRUE(Deleted(second));
    }
}

TEST_F(TimerQuestion, Picture) {
    QPointer<QWidget> question =
        new CTimerQuestionDlg(m_owner, 15,
                              "A seat is reserved for you at table \"Paris 2\" (seat 4). "
                              "Do you want to take it?",
                              TableId, 4);
    Tick(3);
    EXPECT_TRUE(Platform::SaveWindowPng(*question, TEST_OUTPUT_DIR "/seat-question.png"));
    Click(*question, IDNO);
}

} // namespace
