#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

// Timer1: calls the handler every interval on the UI thread until stopped. A tick never reaches
// the handler while an earlier call is still running, also not from inside one of its modal
// dialogs. The interval starts afresh when a call returns, so a tick that fell due during a long
// call is not delivered late: the next call comes about one interval after the last one returned.
class QtTickTimer {
 public:
  QtTickTimer(std::chrono::milliseconds interval, std::function<void()> onTick);
  QtTickTimer(const QtTickTimer&) = delete;
  QtTickTimer& operator=(const QtTickTimer&) = delete;

  // No tick reaches the handler after this, also when called from inside the handler.
  void Stop();

 private:
  void Tick();

  QTimer timer_;
  std::function<void()> onTick_;
  bool handling_ = false;
  bool stopped_ = false;
};
