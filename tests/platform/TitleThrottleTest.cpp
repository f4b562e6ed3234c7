#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TitleThrottle.h"

namespace {

using std::chrono::milliseconds;

class TitleThrottleTest : public testing::Test {
 protected:
  // A clock that moves only when told to.
  std::chrono::steady_clock::time_point now{};
  std::vector<std::string> sent;
  int clockReads = 0;
  int flushesAsked = 0;
  TitleThrottle throttle{"created", [this](const std::string& title) { sent.push_back(title); },
                         [this] { ++flushesAsked; },
                         [this] {
                           ++clockReads;
                           return now;
                         }};

  void Advance(milliseconds by) { now += by; }
};

TEST_F(TitleThrottleTest, TitlesTooSoonAreHeldAndOnlyTheNewestGoesOut) {
  throttle.Offer("a");
  Advance(milliseconds(10));
  throttle.Offer("b");
  Advance(milliseconds(10));
  throttle.Offer("c");
  EXPECT_EQ(sent, (std::vector<std::string>{"a"}));

  Advance(milliseconds(10));  // exactly one gap after "a"
  throttle.Offer("d");
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "d"}));

  // Nothing is held any more, so a flush sends nothing.
  throttle.Flush();
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "d"}));
}

// The screen is asked once to flush when a title starts being held, and the flush sends the
// newest title held, however soon it comes.
TEST_F(TitleThrottleTest, HeldTitleGoesOutWhenTheScreenFlushes) {
  throttle.Offer("a");
  EXPECT_EQ(flushesAsked, 0);
  throttle.Offer("b");
  throttle.Offer("c");
  ASSERT_EQ(sent, (std::vector<std::string>{"a"}));
  EXPECT_EQ(flushesAsked, 1);
  throttle.Flush();
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "c"}));

  throttle.Offer("d");
  EXPECT_EQ(flushesAsked, 2);
  throttle.Flush();
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(TitleThrottleTest, UnchangedTitleSendsNothing) {
  throttle.Offer("created");
  EXPECT_TRUE(sent.empty());

  throttle.Offer("a");
  Advance(milliseconds(100));
  throttle.Offer("a");
  EXPECT_EQ(sent, (std::vector<std::string>{"a"}));

  // A title held back and then taken back to the one shown is never sent.
  Advance(milliseconds(100));
  throttle.Offer("b");
  throttle.Offer("c");
  throttle.Offer("b");
  throttle.Flush();
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TitleThrottleTest, FloodIsThinnedToOneTitlePerGap) {
  // Ten thousand titles over one second, as a busy reading stage makes them.
  for (int i = 0; i < 10000; ++i) {
    throttle.Offer(std::to_string(i));
    now += std::chrono::microseconds(100);
  }
  EXPECT_LE(sent.size(), 1000U / 30U + 1U);
  EXPECT_GE(sent.size(), 1000U / 31U);
  throttle.Flush();
  EXPECT_EQ(sent.back(), "9999");
}

// A run offers each progress title many times over: repeats of the title shown read no clock,
// repeats of the title held read it only now and then, and a held title that stops changing still
// goes out about one gap later while the run keeps working, without a flush.
TEST_F(TitleThrottleTest, RepeatedTitlesSeldomReadTheClock) {
  throttle.Offer("a");
  throttle.Offer("b");
  ASSERT_EQ(clockReads, 2);
  for (int i = 0; i < 1000; ++i) throttle.Offer("b");
  EXPECT_LE(clockReads, 2 + 1000 / TitleThrottle::kRepeatsPerClockRead);
  EXPECT_EQ(sent, (std::vector<std::string>{"a"}));

  Advance(milliseconds(100));
  for (int i = 0; i < TitleThrottle::kRepeatsPerClockRead; ++i) throttle.Offer("b");
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "b"}));

  const int readsBefore = clockReads;
  for (int i = 0; i < 1000; ++i) throttle.Offer("b");
  EXPECT_EQ(clockReads, readsBefore);
  throttle.Flush();
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "b"}));
}

// A held title repeated until exactly one gap has passed since the last title went out goes out
// then, as a new title would; a moment short of the gap it stays held.
TEST_F(TitleThrottleTest, HeldTitleRepeatedGoesOutAtExactlyOneGap) {
  throttle.Offer("a");
  throttle.Offer("b");
  Advance(TitleThrottle::kGap - milliseconds(1));
  for (int i = 0; i < TitleThrottle::kRepeatsPerClockRead; ++i) throttle.Offer("b");
  EXPECT_EQ(sent, (std::vector<std::string>{"a"}));

  Advance(milliseconds(1));
  for (int i = 0; i < TitleThrottle::kRepeatsPerClockRead; ++i) throttle.Offer("b");
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
