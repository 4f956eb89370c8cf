#include "engine/core/inline_function.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Fn = engine::InlineFunction<int(int), 48>;

// What a callback captures stays alive exactly as long as the one callback that holds it: moved
// along, never copied, released when replaced, reset or destroyed.
TEST(InlineFunction, MovesItsCapturesAlongAndReleasesThemOnce) {
    auto life = std::make_shared<int>(7);
    Fn a = [life](int x) { return *life + x; };
    EXPECT_EQ(life.use_count(), 2);
    Fn b = std::move(a);
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(b(1), 8);
    EXPECT_EQ(life.use_count(), 2);
    Fn c;
    c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(c(2), 9);
    EXPECT_EQ(life.use_count(), 2);
    c = [](int x) { return -x; };  // the old target goes
    EXPECT_EQ(life.use_count(), 1);
    EXPECT_EQ(c(3), -3);
    {
        Fn d = [life](int) { return 0; };
        EXPECT_EQ(life.use_count(), 2);
    }
    EXPECT_EQ(life.use_count(), 1);
    Fn e = [life](int) { return 0; };
    e = nullptr;
    EXPECT_EQ(life.use_count(), 1);
    EXPECT_TRUE(e == nullptr);
}

// Empty stays empty through every way of handing "nothing" over, and calling it throws as
// std::function does; a mutable target keeps its state between calls.
TEST(InlineFunction, EmptySourcesGiveAnEmptyCallbackAndStateSurvivesCalls) {
    const std::function<int(int)> none;
    int (*nullFn)(int) = nullptr;
    for (const Fn& f : {Fn(), Fn(nullptr), Fn(none), Fn(nullFn)}) {
        EXPECT_FALSE(f);
        EXPECT_THROW(f(0), std::bad_function_call);
    }
    Fn wrapped(std::function<int(int)>([](int x) { return x * 2; }));
    EXPECT_EQ(wrapped(4), 8);
    Fn counter = [n = 0](int step) mutable { return n += step; };
    counter(2);
    EXPECT_EQ(counter(3), 5);
    Fn moved = std::move(counter);
    EXPECT_EQ(moved(1), 6);
}

// A callback that starts the next one from inside its own call (a walk that orders the next walk)
// may replace the holder it was moved out of: the running target is not the one destroyed.
TEST(InlineFunction, ACallbackMayReplaceItsHolderWhileRunning) {
    std::vector<int> order;
    engine::InlineFunction<void(), 64> slot;
    auto life = std::make_shared<int>(0);
    slot = [&slot, &order, life] {
        order.push_back(1);
        slot = [&order] { order.push_back(2); };
        order.push_back(*life);  // its own captures are still there
    };
    engine::InlineFunction<void(), 64> running = std::move(slot);
    running();
    slot();
    EXPECT_EQ(order, (std::vector<int>{1, 0, 2}));
}

// A boxed callback (too big to hold inline) still calls through and moves as one handle.
TEST(InlineFunction, ABoxedCallbackFitsAnyHolder) {
    struct Big {
        char bytes[200] = {};
    } big;
    big.bytes[199] = 5;
    engine::InlineFunction<int(), 16> small = engine::Box([big] { return static_cast<int>(big.bytes[199]); });
    auto other = std::move(small);
    EXPECT_EQ(other(), 5);
}

}  // namespace
