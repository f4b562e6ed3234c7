#pragma once

#include <string>
#include <string_view>
#include <utility>

// How a file operation ended: done, or failed for a reason in words a user can read (the
// system's own, where it has them).
class [[nodiscard]] Status {
 public:
  static Status Done() { return {}; }
  // reason must not be empty.
  static Status Failed(std::string_view reason) { return Status(std::string(reason)); }
  // The system's words for an error number (errno), in the user's language where it has them.
  static Status FromErrorNumber(int errorNumber);

  bool Ok() const { return reason_.empty(); }
  // Why it failed; empty when it did not.
  const std::string& Reason() const { return reason_; }

 private:
  Status() = default;
  explicit Status(std::string reason) : reason_(std::move(reason)) {}

  std::string reason_;
};
