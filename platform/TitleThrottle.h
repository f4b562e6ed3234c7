#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// The one rule for how window titles reach the window system, on every screen: at most one every
// kGap, and the newest always goes out. A run that changes its title tens of thousands of times a
// second would otherwise keep the window manager busy long after the run, and on Windows each
// title costs the run itself about a millisecond.
//
// A title offered too soon is held; a newer one replaces it, and the held one goes out with the
// next offer after the gap, or when the screen calls Flush once its event loop runs again: the
// throttle asks for that through `flushLater` whenever it starts holding a title. A title equal
// to the one shown sends nothing and costs one comparison. A title equal to the one held costs
// one comparison too, but every kRepeatsPerClockRead-th time it reads the clock, so that a title
// that stops changing while the run goes on working still goes out about one gap late, not at its
// end.
class TitleThrottle {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Send = std::function<void(const std::string&)>;

  // Often enough to look live, rarely enough for any window manager to keep up.
  static constexpr std::chrono::milliseconds kGap{30};
  static constexpr int kRepeatsPerClockRead = 64;

  // `shown` is the title the window already has.
  TitleThrottle(std::string shown, Send send, std::function<void()> flushLater,
                Clock clock = &std::chrono::steady_clock::now);

  void Offer(const std::string& title);
  // Sends the held title, if any.
  void Flush();

 private:
  void SendNow(const std::string& title, std::chrono::steady_clock::time_point now);

  std::string shown_;
  std::optional<std::string> held_;
  int heldRepeats_ = 0;  // offers of the held title since it was held
  Send send_;
  std::function<void()> flushLater_;
  Clock clock_;
  std::optional<std::chrono::steady_clock::time_point> lastSent_;
};
