#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of a run on several files: a file to read, or one named in the summary without being
// read.
struct BatchItem {
  enum Kind {
    kRead,
    // Left out on purpose: a results file, a hidden name, a link to a folder, not a file.
    kLeftOut,
    // A folder that could not be read: a failure of the run.
    kUnreadableFolder,
  };
  std::string path;
  Kind kind = kRead;
  // Which of the folders given it was found in; none for a file given by itself.
  std::optional<std::size_t> folder;
  // Why it is left out or failed (UTF-8); empty for a file to read.
  std::string reason;
};

struct BatchInputs {
  std::vector<BatchItem> items;
  // The folders given, in the order given: each gets the statistics of its files.
  std::vector<std::string> folders;
};

// The arguments, files and folders, in the order given, each folder replaced by every regular
// file in it and its subfolders in the order of their paths' bytes. Left out and named: results
// files (names ending in ".Кордива"), hidden names (beginning with '.') with all they hold, links
// to folders, and whatever is not a regular file. A folder is read one at a time and only its
// names are sorted, so a walk of a million names costs n log n and keeps only the items.
BatchInputs ExpandInputs(const std::vector<std::string>& arguments);

// Whether the first bytes of a file (up to 64 KiB, moreFollows when the file goes on) show that
// it is plainly not text: a NUL byte, in anything but UTF-16 text, which has them in plenty.
bool IsPlainlyNotText(std::string_view start, bool moreFollows);
