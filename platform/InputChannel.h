#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

// The program's one sequential file channel: a file open for reading line by line, or for
// writing lines, never both. Reading and writing go through a large buffer.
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
  // True once every byte has been consumed, or reading failed.
  bool AtEnd();
  // Hands the bytes of the next line, without its end, to sink in one or more pieces.
  template <class Sink>
  void ReadLine(Sink&& sink);
  std::string ReadLine();
  // The next bytes of the file as they are, up to a buffer's worth; empty at the end, or when
  // reading failed. Valid until the next call on the channel.
  std::string_view ReadBlock();
  // Reads to the end of the file and returns how many lines that was, as ReadLine would count
  // them, without handing any line out.
  std::int64_t CountLinesToEnd();

  // Creates the file or empties an existing one; false when it cannot be (see Error()).
  bool OpenForWriting(const std::string& path);
  // The bytes as they are, then CR LF.
  void WriteLine(std::string_view bytes);

  // Closes whatever is open, writing out what is still buffered. False when a read, write or
  // the closing failed since the file was opened.
  bool CloseAll();

  // The system's reason for the first failure since the last opening; empty when none.
  const std::string& Error() const { return error_; }

 private:
  bool Refill();
  void SkipLineFeedAfterCarriageReturn();
  void Append(std::string_view bytes);
  void Flush();
  void Fail();

  int fd_ = -1;
  bool writing_ = false;
  std::unique_ptr<char[]> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool afterCarriageReturn_ = false;
  std::string error_;
};

template <class Sink>
void InputChannel::ReadLine(Sink&& sink) {
  SkipLineFeedAfterCarriageReturn();
  while (pos_ < end_ || Refill()) {
    const char* start = buffer_.get() + pos_;
    const std::size_t available = end_ - pos_;
    const void* found = std::memchr(start, '\r', available);
    if (found == nullptr) {
      sink(std::string_view(start, available));
      pos_ = end_;
      continue;
    }
    const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
    if (length > 0) sink(std::string_view(start, length));
    pos_ += length + 1;
    afterCarriageReturn_ = true;
    return;
  }
}
