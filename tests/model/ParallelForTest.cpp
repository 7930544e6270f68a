#include "ParallelFor.h"
#include "UsableCores.h"

#include <sched.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Every index of [0, count) handed to the body, and how often.
struct Coverage {
    explicit Coverage(int count) : visits(count) {}

    void Visit(int first, int last) {
        ++blocks;
        for (int i = first; i < last; ++i) {
            ++visits[i];
            sum += i;
        }
    }

    std::vector<std::atomic<int>> visits;
    std::atomic<int> blocks{0};
    std::atomic<long long> sum{0};
};

// Starts std::threads until start number `failingStart` (1-based; 0 never),
// which fails the way std::thread does at a process's thread limit.
ThreadStarter FailingFrom(int failingStart, std::atomic<int>& started) {
    return [failingStart, &started, attempts = 0](std::function<void()> task) mutable {
        if (++attempts == failingStart)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "thread limit reached");
        ++started;
        return std::thread(std::move(task));
    };
}

}  // namespace

// A thread that cannot be had must not end the program (a std::thread left
// joinable would call std::terminate): its block runs on the calling thread.
TEST(ParallelFor, RunsEveryBlockOnceWhenAThreadCannotBeStarted) {
    constexpr int count = 1000;
    constexpr int threads = 4;
    const struct { int failingStart; int helpersRunning; } cases[] = {{1, 0}, {2, 1}, {3, 2}, {0, 3}};
    for (const auto& c : cases) {
        Coverage coverage(count);
        std::atomic<int> started{0};
        ParallelFor(count, [&](int first, int last) { coverage.Visit(first, last); }, 1, threads,
                    FailingFrom(c.failingStart, started));
        EXPECT_EQ(coverage.blocks, threads) << "failing start " << c.failingStart;
        EXPECT_EQ(started, c.helpersRunning) << "failing start " << c.failingStart;
        EXPECT_EQ(coverage.sum, count * (count - 1LL) / 2) << "failing start " << c.failingStart;
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(coverage.visits[i], 1) << "index " << i << ", failing start " << c.failingStart;
    }
}

// The fault reaches the caller only after the other blocks have finished,
// including those moved to the calling thread.
TEST(ParallelFor, RethrowsABlocksFaultAfterEveryBlockRan) {
    constexpr int count = 400;
    Coverage coverage(count);
    std::atomic<int> started{0};
    auto body = [&](int first, int last) {
        coverage.Visit(first, last);
        if (first == 0)
            throw std::runtime_error("first block failed");
    };
    EXPECT_THROW(ParallelFor(count, body, 1, 4, FailingFrom(2, started)), std::runtime_error);
    EXPECT_EQ(coverage.blocks, 4);
    EXPECT_EQ(coverage.sum, count * (count - 1LL) / 2);
}

// A process narrowed to fewer cores (taskset, a container's CPU set) must not
// start a thread for every core of the machine.
TEST(UsableCores, FollowsTheAffinityMask) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(UsableCores(), CPU_COUNT(&saved));
    int first = 0;
    while (!CPU_ISSET(first, &saved))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int narrowed = UsableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(narrowed, 1);
}
