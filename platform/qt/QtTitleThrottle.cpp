#include "platform/qt/QtTitleThrottle.h"

#include <utility>

QtTitleThrottle::QtTitleThrottle(std::string shown, std::chrono::milliseconds gap, Send send,
                                 Clock clock)
    : shown_(std::move(shown)), gap_(gap), send_(std::move(send)), clock_(std::move(clock)) {
  // A zero interval fires once the event loop has nothing else to do, i.e. after the stage.
  flushOnIdle_.setSingleShot(true);
  flushOnIdle_.setInterval(0);
  QObject::connect(&flushOnIdle_, &QTimer::timeout, [this] { Flush(); });
}

void QtTitleThrottle::Offer(const std::string& title) {
  // The run offers the same title many times over until its share changes: little work for those.
  if (held_ && title == *held_) {
    if (++heldRepeats_ % kRepeatsPerClockRead != 0) return;
    const auto now = clock_();
    if (now - *lastSent_ >= gap_) SendNow(title, now);
    return;
  }
  if (title == shown_) {
    held_.reset();
    return;
  }
  const auto now = clock_();
  if (!lastSent_ || now - *lastSent_ >= gap_) {
    SendNow(title, now);
    return;
  }
  held_ = title;
  heldRepeats_ = 0;
  if (!flushOnIdle_.isActive()) flushOnIdle_.start();
}

void QtTitleThrottle::Flush() {
  if (!held_) return;
  const std::string title = std::move(*held_);
  held_.reset();
  SendNow(title, clock_());
}

void QtTitleThrottle::SendNow(const std::string& title, std::chrono::steady_clock::time_point now) {
  held_.reset();
  send_(title);
  shown_ = title;
  lastSent_ = now;
}
