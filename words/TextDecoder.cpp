/*
 * Turns a file's bytes into the single-byte text the word reader takes, and counts its lines.
 * TextDecoder dispatches on the encoding: KOI8-R is mapped byte for byte into a reused buffer,
 * UTF-8 and UTF-16 go through stateful decoders that may hold a cut character until the next
 * Decode or Finish, and DOS and Windows-1251 pass through as they are. TextLineCounter gives
 * LineCounter the raw bytes, except UTF-16, which it decodes first.
 */
#include "words/TextDecoder.h"

#include <algorithm>

#include "words/Koi8rDecoder.h"

namespace {

constexpr std::array<unsigned char, 3> kUtf8ByteOrderMark = {0xEF, 0xBB, 0xBF};

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

TextDecoder::TextDecoder(TextEncoding encoding)
    : encoding_(encoding), utf16_(encoding == TextEncoding::kUtf16Be) {}

TextKind TextDecoder::Kind() const {
  return encoding_ == TextEncoding::kDos ? TextKind::kDos : TextKind::kWindows1251;
}

void TextDecoder::UseFastPaths(bool use) {
  fastPaths_ = use;
  utf8_.UseFastPath(use);
  utf16_.UseFastPath(use);
}

std::string_view TextDecoder::Decode(std::string_view bytes) {
  switch (encoding_) {
    case TextEncoding::kKoi8r: {
      char* out = Room(bytes.size());
      DecodeKoi8r(Bytes(bytes), bytes.size(), out, fastPaths_);
      // KOI8-R maps each byte to one byte, so the output is exactly as long as the input.
      return {out, bytes.size()};
    }
    case TextEncoding::kUtf8: {
      char* out = Room(Utf8Decoder::MostOutput(bytes.size()));
      return {out, utf8_.Decode(Bytes(bytes), bytes.size(), out)};
    }
    case TextEncoding::kUtf16Le:
    case TextEncoding::kUtf16Be: {
      char* out = Room(Utf16Decoder::MostOutput(bytes.size()));
      return {out, utf16_.Decode(Bytes(bytes), bytes.size(), out)};
    }
    case TextEncoding::kDos:
    case TextEncoding::kWindows1251:
      break;
  }
  // DOS and Windows-1251 are not copied: the view is the caller's own bytes.
  return bytes;
}

std::string_view TextDecoder::Finish() {
  switch (encoding_) {
    case TextEncoding::kUtf8: {
      char* out = Room(Utf8Decoder::MostOutput(0));
      return {out, utf8_.Finish(out)};
    }
    case TextEncoding::kUtf16Le:
    case TextEncoding::kUtf16Be: {
      char* out = Room(Utf16Decoder::MostOutput(0));
      return {out, utf16_.Finish(out)};
    }
    case TextEncoding::kDos:
    case TextEncoding::kKoi8r:
    case TextEncoding::kWindows1251:
      break;
  }
  // Single-byte encodings hold nothing back between blocks, so nothing is left.
  return {};
}

char* TextDecoder::Room(std::size_t size) {
  // Grown to the largest block once; later blocks reuse it.
  if (decoded_.size() < size) decoded_.resize(size);
  return decoded_.data();
}

TextLineCounter::TextLineCounter(TextEncoding encoding)
    : encoding_(encoding), counter_(TextDecoder(encoding).Kind()) {
  if (encoding == TextEncoding::kUtf16Le || encoding == TextEncoding::kUtf16Be) {
    utf16_.emplace(encoding);
  }
}

void TextLineCounter::Read(std::string_view bytes) {
  // Stores only the first three bytes, but size_ counts every byte, so size_ equals three only for
  // a text of exactly three bytes.
  for (std::size_t at = 0; at < bytes.size() && size_ + at < start_.size(); ++at) {
    start_[size_ + at] = static_cast<unsigned char>(bytes[at]);
  }
  size_ += bytes.size();
  counter_.Read(utf16_ ? utf16_->Decode(bytes) : bytes);
}

std::int64_t TextLineCounter::Lines() {
  // Flushes a UTF-16 character cut at the end before the lines are counted.
  if (utf16_) counter_.Read(utf16_->Finish());
  if (encoding_ == TextEncoding::kUtf8 && size_ == start_.size() && start_ == kUtf8ByteOrderMark) {
    return 0;
  }
  return counter_.Lines();
}
