#pragma once

#include <string>
#include <string_view>

#include "words/WordTable.h"

// The summary of a run on several files: a line per file, in the order worked on, each naming the
// file as the screen shows paths (PathText.h). Windows-1251 text, lines joined by CR LF.
class BatchSummary {
 public:
  // A file counted: its words, distinct words and average length. `again` when its results
  // were written earlier in this run, under this name or another.
  void AddCounted(const std::string& path, const WordTable& table, bool again = false);
  // A file or folder the run could not work on, and why (UTF-8, the system's words where it has
  // them): opened, read, or its results written.
  void AddFailed(const std::string& path, std::string_view what, std::string_view reason);
  // A file left out on purpose, and why (UTF-8).
  void AddLeftOut(const std::string& path, std::string_view reason);
  // A file not worked on because the run was stopped before it.
  void AddNotDone(const std::string& path);

  // The lines so far, each ending in CR LF.
  const std::string& Text() const { return text_; }

 private:
  void AddLine(const std::string& path, const std::string& rest);

  std::string text_;
};
