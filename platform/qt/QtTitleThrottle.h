#pragma once

#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

// Passes window titles on to the window system, but at most one every `gap`: a run that changes
// its title tens of thousands of times a second would otherwise keep the window manager busy long
// after the run. A title offered too soon is held; a newer one replaces it, and the held one goes
// out with the next offer after the gap, or as soon as the event loop runs again. A title equal to
// the one shown sends nothing and costs one comparison. A title equal to the one held costs one
// comparison too, but every kRepeatsPerClockRead-th time it reads the clock, so that a title that
// stops changing while the run goes on working still goes out about one gap late, not at its end.
class QtTitleThrottle {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Send = std::function<void(const std::string&)>;

  // `shown` is the title the window already has.
  QtTitleThrottle(std::string shown, std::chrono::milliseconds gap, Send send,
                  Clock clock = &std::chrono::steady_clock::now);
  QtTitleThrottle(const QtTitleThrottle&) = delete;
  QtTitleThrottle& operator=(const QtTitleThrottle&) = delete;

  static constexpr int kRepeatsPerClockRead = 64;

  void Offer(const std::string& title);
  // Sends the held title, if any.
  void Flush();

 private:
  void SendNow(const std::string& title, std::chrono::steady_clock::time_point now);

  std::string shown_;
  std::optional<std::string> held_;
  int heldRepeats_ = 0;  // offers of the held title since it was held
  std::chrono::milliseconds gap_;
  Send send_;
  Clock clock_;
  std::optional<std::chrono::steady_clock::time_point> lastSent_;
  QTimer flushOnIdle_;
};
