/*
 * Turns the run's arguments into a flat list of BatchItems. ExpandInputs keeps files in the order
 * given and hands each folder to WalkFolder. WalkFolder lists one folder and sorts the entries by
 * SortKey; each entry is then recorded as left out with the reason LeftOutReason gives, walked
 * into as a subfolder, or recorded as a file to read. Every item found under a folder records that
 * folder's index in BatchInputs::folders.
 */
#include "app/BatchInputs.h"

#include <algorithm>

#include "platform/files/FolderListing.h"
#include "results/ResultsFile.h"
#include "words/TextEncoding.h"

namespace {

// These reasons are UTF-8 and are copied into BatchItem::reason; BatchSummary converts each one
// when it writes a line.
constexpr std::string_view kResultsFileReason = "файл результатов";
constexpr std::string_view kHiddenReason = "скрытое имя";
constexpr std::string_view kFolderLinkReason = "ссылка на папку";
constexpr std::string_view kNotAFileReason = "не обычный файл";

std::string Joined(const std::string& folder, const std::string& name) {
  // A folder given with its own separator, such as "docs/", yields "docs/a.txt" rather than
  // "docs//a.txt".
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder + name;
  return folder + "/" + name;
}

// A folder's name sorts as if followed by '/', so that its files take their place among the
// other paths by bytes: "a.txt" before "a/b.txt".
std::string SortKey(const FolderEntry& entry) {
  return entry.kind == FolderEntry::kFolder ? entry.name + "/" : entry.name;
}

std::string_view LeftOutReason(const FolderEntry& entry) {
  // Checked first, so a hidden folder is left out as one item and never walked, and a hidden
  // results file is told as hidden.
  if (entry.name.starts_with('.')) return kHiddenReason;
  if (entry.kind == FolderEntry::kFolderLink) return kFolderLinkReason;
  if (entry.kind == FolderEntry::kOther) return kNotAFileReason;
  if (IsResultsFileName(entry.name)) return kResultsFileReason;
  return {};
}

void WalkFolder(const std::string& folder, std::size_t given, std::vector<BatchItem>& items) {
  std::vector<FolderEntry> entries;
  if (const Status listed = ListFolder(folder, entries); !listed.Ok()) {
    items.push_back({folder, BatchItem::kUnreadableFolder, given, listed.Reason()});
    return;
  }
  std::vector<std::pair<std::string, FolderEntry>> sorted;
  sorted.reserve(entries.size());
  for (FolderEntry& entry : entries) sorted.emplace_back(SortKey(entry), std::move(entry));
  // The entries now live in `sorted`, so the listing's memory is freed before descending and
  // nested calls do not hold each level's listing twice.
  std::vector<FolderEntry>().swap(entries);
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& one, const auto& other) { return one.first < other.first; });
  for (const auto& [key, entry] : sorted) {
    const std::string path = Joined(folder, entry.name);
    if (const std::string_view reason = LeftOutReason(entry); !reason.empty()) {
      items.push_back({path, BatchItem::kLeftOut, given, std::string(reason)});
    } else if (entry.kind == FolderEntry::kFolder) {
      // `given` passes down unchanged, so files in nested subfolders count toward the folder named
      // in the arguments.
      WalkFolder(path, given, items);
    } else {
      items.push_back({path, BatchItem::kRead, given, {}});
    }
  }
}

}  // namespace

BatchInputs ExpandInputs(const std::vector<std::string>& arguments) {
  BatchInputs inputs;
  for (const std::string& argument : arguments) {
    if (IsFolder(argument)) {
      inputs.folders.push_back(argument);
      // The folder was just appended, so size() - 1 is its index, the one each of its items
      // records.
      WalkFolder(argument, inputs.folders.size() - 1, inputs.items);
    } else if (arguments.size() > 1 && IsResultsFileName(argument)) {
      // Another input's results may be rewritten by this very run.
      inputs.items.push_back({argument, BatchItem::kLeftOut, {}, std::string(kResultsFileReason)});
    } else {
      inputs.items.push_back({argument, BatchItem::kRead, {}, {}});
    }
  }
  return inputs;
}

bool IsPlainlyNotText(std::string_view start, bool moreFollows) {
  // Without a NUL byte the encoding check is skipped; with one, only a start found to be UTF-16
  // counts as text.
  if (start.find('\0') == std::string_view::npos) return false;
  const TextEncoding found = TextEncodingOf(start, moreFollows);
  return found != TextEncoding::kUtf16Le && found != TextEncoding::kUtf16Be;
}
