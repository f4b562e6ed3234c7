// libFuzzer entry: every input is a text file given to whole runs of the program, one for each
// way of choosing its encoding, read in blocks of a size the input chooses (FuzzInput.h).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/fuzz/FuzzInput.h"
#include "tests/support/WholeRunCheck.h"

namespace {

// One folder for the whole fuzzing process; scripts/fuzz points TMPDIR at memory.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("kordiva-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input =
      SplitFuzzInput(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const EncodingChoice& encoding : EveryEncodingChoice()) {
    const std::string problem = CheckWholeRun(input.text, Folder(), input.readBlockBytes, encoding);
    if (!problem.empty()) {
      std::fprintf(stderr, "invariant broken: %s\n", problem.c_str());
      std::abort();
    }
  }
  return 0;
}
