/*
 * Checks how an event treats listeners that come and go, especially while it is being dispatched.
 * Listeners are removed by token, by dropping a Subscription or by clearing the event, and
 * counters or a call list show which ones ran.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using namespace engine;

TEST(EventTest, DuplicatesFireTwiceAndTokensRemoveOne) {
  Event<int> e;
  int sum = 0;
  auto add = [&](int v) { sum += v; };
  EventToken t1 = e.Subscribe(add);
  e.Subscribe(add);
  e(5);
  EXPECT_EQ(sum, 10);
  e.Unsubscribe(t1);
  e(5);
  EXPECT_EQ(sum, 15);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, UnsubscribingDuringDispatchIsSafe) {
  Event<> e;
  std::vector<int> calls;
  // Declared before the listeners, which capture them by reference and read them only once
  // dispatch begins, after both have been assigned.
  EventToken t2 = 0, t3 = 0;
  e.Subscribe([&] {
    calls.push_back(1);
    e.Unsubscribe(t2);  // a later listener, removed before its turn: not called
  });
  t2 = e.Subscribe([&] { calls.push_back(2); });
  t3 = e.Subscribe([&] {
    calls.push_back(3);
    e.Unsubscribe(t3);  // itself
  });
  e.Subscribe([&] { calls.push_back(4); });
  e();
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
  calls.clear();
  e();
  EXPECT_EQ(calls, (std::vector<int>{1, 4}));
}

TEST(EventTest, ListenersAddedDuringDispatchWaitForTheNextOne) {
  Event<> e;
  int late = 0;
  e.Subscribe([&] { e.Subscribe([&] { ++late; }); });
  e();
  EXPECT_EQ(late, 0);
  // The listener added by the first dispatch runs here, while the one this dispatch adds waits, so
  // the count is 1 and not 2.
  e();
  EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriptionUnsubscribesWhenDroppedAndSurvivesTheEvent) {
  int n = 0;
  Subscription outer;
  {
    Event<> e;
    {
      Subscription s = e.Listen([&] { ++n; });
      e();
    }
    e();
    EXPECT_EQ(n, 1);
    outer = e.Listen([&] { ++n; });
    EXPECT_TRUE(outer.Active());
  }
  EXPECT_FALSE(outer.Active());
  outer.Reset();  // the event is gone: nothing to do, nothing to crash
}

TEST(EventTest, ClearDuringDispatchStopsTheRest) {
  Event<> e;
  int n = 0;
  e.Subscribe([&] { e.Clear(); ++n; });
  e.Subscribe([&] { ++n; });
  e();
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(e.Empty());
}
