#include "platform/TitleThrottle.h"

#include <utility>

TitleThrottle::TitleThrottle(std::string shown, Send send, std::function<void()> flushLater,
                             Clock clock)
    : shown_(std::move(shown)),
      send_(std::move(send)),
      flushLater_(std::move(flushLater)),
      clock_(std::move(clock)) {}

void TitleThrottle::Offer(const std::string& title) {
  // The run offers the same title many times over until its share changes: little work for those.
  if (held_ && title == *held_) {
    if (++heldRepeats_ % kRepeatsPerClockRead != 0) return;
    const auto now = clock_();
    if (now - *lastSent_ >= kGap) SendNow(title, now);
    return;
  }
  if (title == shown_) {
    held_.reset();
    return;
  }
  const auto now = clock_();
  if (!lastSent_ || now - *lastSent_ >= kGap) {
    SendNow(title, now);
    return;
  }
  const bool wasHolding = held_.has_value();
  held_ = title;
  heldRepeats_ = 0;
  if (!wasHolding) flushLater_();
}

void TitleThrottle::Flush() {
  if (!held_) return;
  const std::string title = std::move(*held_);
  held_.reset();
  SendNow(title, clock_());
}

void TitleThrottle::SendNow(const std::string& title, std::chrono::steady_clock::time_point now) {
  held_.reset();
  send_(title);
  shown_ = title;
  lastSent_ = now;
}
