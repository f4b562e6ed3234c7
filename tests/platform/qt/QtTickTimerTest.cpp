#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/qt/QtTickTimer.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kInterval{100};
// Several intervals, so that ticks fall due while the first call runs.
constexpr milliseconds kLongCall{350};

// Runs the event loop until `done` or a generous limit.
void RunUntil(const std::function<bool()>& done, milliseconds limit = milliseconds(3000)) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  poll.start(5);
  QTimer::singleShot(limit, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Call {
  Clock::time_point start;
  Clock::time_point end;
};

// How the first handler call spends its long time: working without the event loop, or waiting
// in a nested event loop as a modal dialog does.
enum class LongCall { Busy, Modal };

class QtTickTimerLongCall : public testing::TestWithParam<LongCall> {};

TEST_P(QtTickTimerLongCall, NextTickComesAnIntervalAfterTheCallReturned) {
  std::vector<Call> calls;
  int nested = 0;
  bool inside = false;
  QtTickTimer timer(kInterval, [&] {
    if (inside) ++nested;
    inside = true;
    const auto start = Clock::now();
    if (calls.empty()) {
      if (GetParam() == LongCall::Busy) {
        std::this_thread::sleep_for(kLongCall);
      } else {
        QEventLoop modal;
        QTimer::singleShot(kLongCall, &modal, &QEventLoop::quit);
        modal.exec();
      }
    }
    calls.push_back({start, Clock::now()});
    inside = false;
  });

  RunUntil([&] { return calls.size() >= 3; });

  ASSERT_GE(calls.size(), 3U);
  EXPECT_EQ(nested, 0) << "a tick reached the handler while it was running";
  // A tick that fell due during the long call must not start the next one straight away.
  EXPECT_GE(calls[1].start - calls[0].end, kInterval * 8 / 10);
  EXPECT_GE(calls[2].start - calls[1].end, kInterval * 8 / 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QtTickTimerLongCall,
                         testing::Values(LongCall::Busy, LongCall::Modal),
                         [](const testing::TestParamInfo<LongCall>& info) {
                           return std::string(info.param == LongCall::Busy
                                                  ? "BusyWorking"
                                                  : "WaitingInAModalDialog");
                         });

TEST(QtTickTimer, StoppedFromTheHandlerNoTickFollows) {
  int calls = 0;
  std::unique_ptr<QtTickTimer> timer;
  timer = std::make_unique<QtTickTimer>(kInterval, [&] {
    ++calls;
    timer->Stop();
  });
  RunUntil([] { return false; }, kInterval * 5);
  EXPECT_EQ(calls, 1);
}

TEST(QtTickTimer, TicksKeepComingWhileNotStopped) {
  int calls = 0;
  QtTickTimer timer(milliseconds(10), [&] { ++calls; });
  RunUntil([&] { return calls >= 5; });
  EXPECT_GE(calls, 5);
}

}  // namespace
