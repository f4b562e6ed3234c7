#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The program's one file channel for the input: opened, read through a buffer from start to end,
// and closed; opened again for the second pass.
//
// A line is the run of bytes up to the next carriage return (13) or the end of the file. CR LF
// ends a line as one pair; a line feed without a carriage return before it is an ordinary byte.
// The last line counts without a line end, and a file ending in a line end has no empty line
// after it.
class InputChannel {
 public:
  InputChannel();
  ~InputChannel();
  InputChannel(const InputChannel&) = delete;
  InputChannel& operator=(const InputChannel&) = delete;

  // Opens a file for reading at its first byte; false when it cannot be (see Error()).
  bool OpenForReading(const std::string& path);
  // The next bytes of the file as they are, up to a buffer's worth; empty at the end, or when
  // reading failed. Valid until the next call on the channel.
  std::string_view ReadBlock();
  // Reads to the end of the file and returns how many lines that was.
  std::int64_t CountLinesToEnd();

  // Closes the file. False when reading or the closing failed since it was opened.
  bool CloseAll();

  // The system's reason for the first failure since the last opening; empty when none.
  const std::string& Error() const { return error_; }

 private:
  bool Refill();
  void Fail();

  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::string error_;
};
