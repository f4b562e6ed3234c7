#include "platform/files/TemporaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kNameAttempts = 100;

// A name that another process or an earlier attempt is unlikely to have used; the file is
// created exclusively, so a clash only costs another attempt.
std::string FreshName(int attempt) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  std::uint64_t mixed = static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15U;
  mixed ^= (static_cast<std::uint64_t>(::getpid()) << 32U) + static_cast<std::uint64_t>(attempt);
  mixed *= 0xBF58476D1CE4E5B9U;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(mixed >> 32U));
  return std::string("Кордива-недописано-") + hex + ".tmp";
}

}  // namespace

Status TemporaryFile::Create(int folder) {
  Remove();
  folder_ = folder;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = FreshName(attempt);
    const EndSignalsHeld held;
    const int created =
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created >= 0) {
      file_ = FileDescriptor(created);
      name_ = std::move(name);
      removal_.emplace(folder_, name_);
      return Status::Done();
    }
    if (errno != EEXIST) return Status::FromErrorNumber(errno);
  }
  return Status::FromErrorNumber(EEXIST);
}

Status TemporaryFile::Close() {
  const int failed = file_.Close();
  return failed == 0 ? Status::Done() : Status::FromErrorNumber(failed);
}

Status TemporaryFile::RenameTo(const std::string& name) {
  if (name_.empty()) return Status::FromErrorNumber(ENOENT);
  const EndSignalsHeld held;
  if (::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) {
    return Status::FromErrorNumber(errno);
  }
  Forget();
  return Status::Done();
}

void TemporaryFile::Remove() {
  static_cast<void>(file_.Close());
  if (name_.empty()) return;
  const EndSignalsHeld held;
  ::unlinkat(folder_, name_.c_str(), 0);
  Forget();
}

void TemporaryFile::Forget() {
  removal_.reset();
  name_.clear();
}
