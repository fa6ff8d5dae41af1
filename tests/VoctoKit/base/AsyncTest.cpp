#include "VoctoKit/base/Clock.h"
#include "VoctoKit/base/SerialWorker.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

namespace vocto {
namespace {

TEST(Promise, TheFirstOutcomeWinsAndArrivesOutsideTheCallback)
{
    const Promise<int> promise;
    auto task = promise.task();
    promise.resolve(1);
    promise.reject(Error("late"));
    promise.resolve(2);
    EXPECT_FALSE(task.isReady());
    EXPECT_EQ(await(std::move(task)), 1);
}

TEST(Promise, CancelsItsWaiterWhenAbandoned)
{
    auto task = Promise<>().task();
    EXPECT_THROW(await(std::move(task)), Cancelled);
}

TEST(Lifetime, DropsValuesAndFailuresOnceRenewed)
{
    Lifetime lifetime;
    const Promise<int> succeeding, failing, current;
    auto oldValue = lifetime.guard(succeeding.task());
    auto oldFailure = lifetime.guard(failing.task());
    lifetime.renew();
    auto newValue = lifetime.guard(current.task());
    succeeding.resolve(1);
    failing.reject(Error("old"));
    current.resolve(3);

    EXPECT_THROW(await(std::move(oldValue)), Cancelled);
    EXPECT_THROW(await(std::move(oldFailure)), Cancelled);
    EXPECT_EQ(await(std::move(newValue)), 3);
}

TEST(Post, WhatTheWorkHoldsIsReleasedOnTheMainThread)
{
    // Each work holds a mark that counts where it was let go. Qt may drop a queued functor on the thread that posted
    // it, once the main thread has run it: a promise or a result would then die on the worker.
    struct Mark {
        std::thread::id main;
        std::atomic<int>* elsewhere;
        ~Mark()
        {
            if (std::this_thread::get_id() != main)
                ++*elsewhere;
        }
    };
    constexpr int count = 3000;
    std::atomic<int> elsewhere = 0;
    int ran = 0;
    std::atomic<bool> posted = false;
    std::thread poster([&, main = std::this_thread::get_id()] {
        for (int index = 0; index < count; ++index)
            post([&ran, mark = std::make_shared<Mark>(main, &elsewhere)] { ++ran; });
        posted = true;
    });
    ASSERT_TRUE(eventually([&] { return posted && ran == count; }));
    poster.join();
    EXPECT_EQ(elsewhere, 0);
}

TEST(SerialWorker, RunsJobsInOrderOffTheMainThreadAndHandsBackFailures)
{
    std::vector<int> order;
    SerialWorker worker;
    auto first = worker.run([&] { order.push_back(1); });
    auto failing = worker.run([]() -> int { throw Error("disk full"); });
    auto last = worker.run([&] {
        order.push_back(2);
        return std::this_thread::get_id();
    });
    EXPECT_NE(await(std::move(last)), std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector{1, 2}));
    EXPECT_EQ(failureOf([&] { await(std::move(failing)); }), "disk full");
}

TEST(Clock, ATimeoutEndsTheWaitAtItsLimit)
{
    FakeClock clock;
    auto slow = clock.withTimeout(30s, clock.sleep(31s));
    auto quick = clock.withTimeout(30s, clock.sleep(29s));
    clock.advance(29'999ms);
    EXPECT_NO_THROW(await(std::move(quick)));
    EXPECT_FALSE(slow.isReady());
    clock.advance(1ms);
    EXPECT_THROW(await(std::move(slow)), TimedOut);
}

TEST(Clock, ASystemTimerCanCancelItself)
{
    SystemClock clock;
    int calls = 0;
    Timer timer;
    timer = clock.every(0ms, [&] {
        timer.reset();
        ++calls;
    });
    ASSERT_TRUE(eventually([&] { return calls > 0; }));
    drainEvents();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace vocto
