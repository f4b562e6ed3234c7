#include "platform/qt/QtTickTimer.h"

#include <utility>

QtTickTimer::QtTickTimer(std::chrono::milliseconds interval, std::function<void()> onTick)
    : onTick_(std::move(onTick)) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(interval);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  timer_.start();
}

void QtTickTimer::Stop() {
  stopped_ = true;
  timer_.stop();
}

void QtTickTimer::Tick() {
  if (handling_ || stopped_) return;
  handling_ = true;
  onTick_();
  handling_ = false;
  // Restarting drops the tick that fell due while the handler ran.
  if (!stopped_) timer_.start();
}
