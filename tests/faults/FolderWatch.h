#pragma once

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

// The name of the next file created in a folder, as the system reports it; "" when none comes
// within ten seconds.
class FolderWatch {
 public:
  explicit FolderWatch(const std::filesystem::path& folder) : watch_(::inotify_init1(IN_CLOEXEC)) {
    ::inotify_add_watch(watch_, folder.c_str(), IN_CREATE);
  }
  ~FolderWatch() { ::close(watch_); }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  std::string NextCreated() const {
    alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
    pollfd ready{watch_, POLLIN, 0};
    while (::poll(&ready, 1, 10'000) > 0) {
      const ssize_t count = ::read(watch_, buffer, sizeof buffer);
      const auto* event = reinterpret_cast<const inotify_event*>(buffer);
      if (count >= static_cast<ssize_t>(sizeof(inotify_event)) && event->len > 0) {
        return event->name;
      }
    }
    return {};
  }

 private:
  int watch_;
};
