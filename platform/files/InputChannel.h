#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/InputFile.h"
#include "platform/files/Status.h"

// The program's one file channel for the input: opened, read through a buffer from start to end
// as the file's bytes, and closed; opened again for the second pass. What a line is, the words
// library decides (LineRule.h). The buffering is the same on every system; the file is the
// system's (InputFile.h).
class InputChannel {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 18;
  static constexpr std::size_t kPeekBytes = std::size_t{1} << 16;

  // Hands the file on in blocks of at most blockBytes (1 to kBlockBytes), read from the system
  // a block at a time, or 64 KiB at a time where blocks are smaller. The buffer is taken at the
  // first opening, so that a lack of memory is met where a stage can tell it.
  explicit InputChannel(std::size_t blockBytes = kBlockBytes);
  InputChannel(const InputChannel&) = delete;
  InputChannel& operator=(const InputChannel&) = delete;

  // Opens a regular file for reading at its first byte, closing whatever was open. Anything
  // else is refused without waiting on it, also a pipe that takes the file's place at the last
  // moment: opening a pipe for reading would wait for a writer for ever.
  Status OpenForReading(const std::string& path);
  // The next bytes of the file as they are, up to a block's worth; empty at the end, or when
  // reading failed (which CloseAll tells). Valid until the next call on the channel.
  std::string_view ReadBlock();
  // The next bytes of the file, up to kPeekBytes (fewer only at its end), without taking them:
  // the next ReadBlock starts with them. Empty at the end, or when reading failed. Valid until
  // the next call on the channel.
  std::string_view Peek();
  // Closes the file. Failed when reading or the closing failed since it was opened.
  Status CloseAll();

 private:
  bool Refill();

  InputFile file_;
  std::size_t blockBytes_;
  std::size_t bufferBytes_;
  std::unique_ptr<char[]> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};
