#include "idlehook/Restmon.h"
#include "idlehook/tests/XServerTest.h"

#include <vector>

namespace {

enum class Step {
    FirstInit,  // starts listening and stamps the tick within the call
    CountInit,  // counts only: returns 1 and leaves the tick
    Term,       // returns promptly, without input to wake the listener
    Idle,       // 300 ms without input leave the tick
    Key,        // an xdotool key press moves the tick to its moment or later
    Move,       // so does a pointer move
    KeyUnheard, // a key press leaves the tick: nobody listens
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

const Sequence Sequences[] = {
    {"InitStampsAndIdleLeavesTheTick", {Step::FirstInit, Step::Idle, Step::Term}},
    {"KeyAndPointerMoveTheTick", {Step::FirstInit, Step::Key, Step::Move, Step::Key, Step::Term}},
    {"TermStopsListening", {Step::FirstInit, Step::Term, Step::KeyUnheard}},
    {"InitAfterTermListensAgain",
     {Step::FirstInit, Step::Term, Step::KeyUnheard, Step::FirstInit, Step::Key, Step::Term}},
    {"SecondInitListensUntilSecondTerm",
     {Step::FirstInit, Step::CountInit, Step::Term, Step::Key, Step::Move, Step::Term,
      Step::KeyUnheard}},
};

void RunStep(Step step) {
    switch (step) {
    case Step::FirstInit: {
        const std::uint32_t before = MomentAfterStoredTick();
        ASSERT_EQ(RestmonInit(), 1);
        const std::uint32_t after = TestTick();
        EXPECT_TRUE(AtOrAfter(LastInputTime(), before));
        EXPECT_TRUE(AtOrAfter(after, LastInputTime()));
        break;
    }
    case Step::CountInit: {
        const std::uint32_t stored = LastInputTime();
        MomentAfterStoredTick();
        ASSERT_EQ(RestmonInit(), 1);
        EXPECT_EQ(LastInputTime(), stored);
        break;
    }
    case Step::Term: {
        const auto start = std::chrono::steady_clock::now();
        RestmonTerm();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
        break;
    }
    case Step::Idle:
        EXPECT_TRUE(TickStaysAt(LastInputTime(), 300ms));
        break;
    case Step::Key:
    case Step::Move: {
        const std::uint32_t before = MomentAfterStoredTick();
        step == Step::Key ? PressKey() : MovePointer();
        EXPECT_TRUE(TickReaches(before));
        break;
    }
    case Step::KeyUnheard: {
        const std::uint32_t stored = LastInputTime();
        MomentAfterStoredTick();
        PressKey();
        MovePointer();
        EXPECT_TRUE(TickStaysAt(stored, 300ms));
        break;
    }
    }
}

class RestmonSequenceTest : public CXServerTest, public testing::WithParamInterface<Sequence> {};

TEST_P(RestmonSequenceTest, FollowsInputWhileListening) {
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        ASSERT_NO_FATAL_FAILURE(RunStep(GetParam().steps[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, RestmonSequenceTest, testing::ValuesIn(Sequences),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
