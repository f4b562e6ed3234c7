// Every input the fuzzer was seeded with or ever failed on, run again through the same checks,
// read in the blocks it chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "tests/support/TempDir.h"
#include "tests/support/WholeRunCheck.h"

namespace {

// One input of the corpus, or why the corpus could not be listed. The corpus is listed while the
// test program starts, before any test runs: a folder it cannot read (the unprivileged run as
// user nobody, from a clone in a private home) is one failing case, not the end of every test.
struct CorpusEntry {
  std::string name;
  std::string listingFault;
};

std::vector<CorpusEntry> CorpusFiles() {
  std::vector<CorpusEntry> files;
  std::error_code fault;
  for (std::filesystem::directory_iterator it(KORDIVA_FUZZ_CORPUS_DIR, fault), end;
       !fault && it != end; it.increment(fault)) {
    files.push_back({it->path().filename().string(), ""});
  }
  if (fault) return {{"unlisted", fault.message()}};
  std::sort(files.begin(), files.end(),
            [](const CorpusEntry& a, const CorpusEntry& b) { return a.name < b.name; });
  return files;
}

void PrintTo(const CorpusEntry& entry, std::ostream* out) {
  *out << entry.name;
}

class CorpusReplay : public testing::TestWithParam<CorpusEntry> {};

TEST_P(CorpusReplay, WholeRunKeepsItsInvariants) {
  ASSERT_EQ(GetParam().listingFault, "") << "the corpus " << KORDIVA_FUZZ_CORPUS_DIR;
  TempDir dir;
  const auto path = std::filesystem::path(KORDIVA_FUZZ_CORPUS_DIR) / GetParam().name;
  const std::string bytes = ReadFileBytes(path.string());
  const FuzzInput input = SplitFuzzInput(bytes);
  EXPECT_EQ(CheckWholeRun(input.text, dir.Path(), input.readBlockBytes), "");
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, testing::ValuesIn(CorpusFiles()),
                         [](const testing::TestParamInfo<CorpusEntry>& info) {
                           std::string name = info.param.name;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](unsigned char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

}  // namespace
