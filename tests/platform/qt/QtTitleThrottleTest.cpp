#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "platform/qt/QtTitleThrottle.h"

namespace {

using std::chrono::milliseconds;

class QtTitleThrottleTest : public testing::Test {
 protected:
  // A clock that moves only when told to.
  std::chrono::steady_clock::time_point now{};
  std::vector<std::string> sent;
  int clockReads = 0;
  QtTitleThrottle throttle{"created", milliseconds(30),
                           [this](const std::string& title) { sent.push_back(title); },
                           [this] {
                             ++clockReads;
                             return now;
                           }};

  void Advance(milliseconds by) { now += by; }
};

TEST_F(QtTitleThrottleTest, TitlesTooSoonAreHeldAndOnlyTheNewestGoesOut) {
  throttle.Offer("a");
  Advance(milliseconds(10));
  throttle.Offer("b");
  Advance(milliseconds(10));
  throttle.Offer("c");
  EXPECT_EQ(sent, (std::vector<std::string>{"a"}));

  Advance(milliseconds(10));  // 30 ms after "a"
  throttle.Offer("d");
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "d"}));

  // Nothing is held any more, so the event loop sends nothing.
  QCoreApplication::processEvents();
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "d"}));
}

TEST_F(QtTitleThrottleTest, HeldTitleGoesOutWhenTheEventLoopRuns) {
  throttle.Offer("a");
  throttle.Offer("b");
  throttle.Offer("c");
  ASSERT_EQ(sent, (std::vector<std::string>{"a"}));
  QCoreApplication::processEvents();
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "c"}));
}

TEST_F(QtTitleThrottleTest, UnchangedTitleSendsNothing) {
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
  QCoreApplication::processEvents();
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "b"}));
}

TEST_F(QtTitleThrottleTest, FloodIsThinnedToOneTitlePerGap) {
  // Ten thousand titles over one second, as a busy reading stage makes them.
  for (int i = 0; i < 10000; ++i) {
    throttle.Offer(std::to_string(i));
    now += std::chrono::microseconds(100);
  }
  EXPECT_LE(sent.size(), 1000U / 30U + 1U);
  EXPECT_GE(sent.size(), 1000U / 31U);
  QCoreApplication::processEvents();
  EXPECT_EQ(sent.back(), "9999");
}

// A run offers each progress title many times over: repeats of the title shown read no clock,
// repeats of the title held read it only now and then, and a held title that stops changing still
// goes out about one gap later while the run keeps working, without the event loop.
TEST_F(QtTitleThrottleTest, RepeatedTitlesSeldomReadTheClock) {
  throttle.Offer("a");
  throttle.Offer("b");
  ASSERT_EQ(clockReads, 2);
  for (int i = 0; i < 1000; ++i) throttle.Offer("b");
  EXPECT_LE(clockReads, 2 + 1000 / QtTitleThrottle::kRepeatsPerClockRead);
  EXPECT_EQ(sent, (std::vector<std::string>{"a"}));

  Advance(milliseconds(100));
  for (int i = 0; i < QtTitleThrottle::kRepeatsPerClockRead; ++i) throttle.Offer("b");
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "b"}));

  const int readsBefore = clockReads;
  for (int i = 0; i < 1000; ++i) throttle.Offer("b");
  EXPECT_EQ(clockReads, readsBefore);
  QCoreApplication::processEvents();
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
