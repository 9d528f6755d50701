/*
 * Checks that a thread may enter a section it already holds while other threads are kept out: four
 * threads of 1000 rounds must count exactly 4000.
 */
#include "net/CriticalSectionLock.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

TEST(CriticalSection, SameThreadEntersAgainOtherThreadsWait) {
    CCriticalSection section;
    int counter = 0;
    const auto work = [&] {
        for (int i = 0; i < 1000; ++i) {
            CCriticalSectionLock outer(&section);
            CCriticalSectionLock inner(&section);
            ++counter;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 4000);

    // A null section is accepted as well.
    CCriticalSectionLock none(nullptr);
}

} // namespace
