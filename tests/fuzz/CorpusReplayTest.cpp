// Every input the fuzzer was seeded with or ever failed on, run again through the same checks,
// read in the blocks it chooses, in every encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "tests/support/TempDir.h"
#include "tests/support/WholeRunCheck.h"

namespace {

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(KORDIVA_FUZZ_CORPUS_DIR)) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class CorpusReplay : public testing::TestWithParam<std::string> {};

TEST_P(CorpusReplay, WholeRunKeepsItsInvariants) {
  TempDir dir;
  const auto path = std::filesystem::path(KORDIVA_FUZZ_CORPUS_DIR) / GetParam();
  const std::string bytes = ReadFileBytes(path.string());
  const FuzzInput input = SplitFuzzInput(bytes);
  for (const EncodingChoice& encoding : EveryEncodingChoice()) {
    SCOPED_TRACE(std::string(encoding.way == EncodingChoice::kAsk       ? "asked"
                             : encoding.way == EncodingChoice::kAsFound ? "as found"
                                                                        : "given ") +
                 std::string(TextEncodingName(encoding.given)));
    EXPECT_EQ(CheckWholeRun(input.text, dir.Path(), input.readBlockBytes, encoding), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, testing::ValuesIn(CorpusFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](unsigned char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

}  // namespace
