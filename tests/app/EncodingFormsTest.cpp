// Whole runs on every form of a few Russian texts: prose, verse, a list of dictionary words and
// program documentation, each in CP866, KOI8-R, Windows-1251, UTF-8 (with CR LF and with LF line
// ends) and UTF-16 of both byte orders. Every form gives the very results file and progress
// titles of its DOS form, however its encoding is chosen and whatever the size of the blocks it
// is read in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "platform/headless/ScriptedScreen.h"
#include "tests/support/TempDir.h"
#include "words/Cp1251.h"

namespace {

const std::filesystem::path kForms = std::filesystem::path(KORDIVA_FIXTURES_DIR) / "forms";

struct Form {
  std::string suffix;
  TextEncoding encoding;
};

const Form kEveryForm[] = {
    {"cp866", TextEncoding::kDos},          {"koi8-r", TextEncoding::kKoi8r},
    {"cp1251", TextEncoding::kWindows1251}, {"utf-8", TextEncoding::kUtf8},
    {"utf-8-lf", TextEncoding::kUtf8},      {"utf-16le", TextEncoding::kUtf16Le},
    {"utf-16be", TextEncoding::kUtf16Be},
};

std::string Fixture(const std::string& name) {
  return ReadFileBytes(Utf8FromPath(kForms / name));
}

std::string ProgressTitles(const std::vector<std::string>& titles) {
  const std::string marker = "Работает кордива : ";
  std::string progress;
  for (const std::string& title : titles) {
    const std::string text = Utf8FromCp1251(title);
    if (text.find("осталось") != std::string::npos) progress += text.substr(marker.size()) + "\n";
  }
  return progress;
}

class EncodingForms : public testing::TestWithParam<std::string> {};

TEST_P(EncodingForms, EveryFormGivesTheResultsAndTitlesOfItsDosForm) {
  const std::string text = GetParam();
  const std::string expected = Fixture(text + ".expected");
  const std::string titles = Fixture(text + ".titles");
  ASSERT_FALSE(expected.empty());
  for (const Form& form : kEveryForm) {
    const EncodingChoice choices[] = {{EncodingChoice::kAsk},
                                      {EncodingChoice::kAsFound},
                                      {EncodingChoice::kGiven, form.encoding}};
    for (const EncodingChoice& choice : choices) {
      for (const std::size_t blockBytes : {InputChannel::kBlockBytes, std::size_t{7}}) {
        SCOPED_TRACE(form.suffix + ", chosen " + std::to_string(choice.way) + ", blocks of " +
                     std::to_string(blockBytes));
        TempDir dir;
        const std::string input =
            dir.Write(text + ".txt", Fixture(text + "." + form.suffix + ".txt"));
        ScriptedScreen screen;
        Form1 run(screen, input, choice, blockBytes);
        screen.RunToEnd();
        EXPECT_EQ(run.ChosenEncoding(), form.encoding);
        EXPECT_EQ(ReadFileBytes(input + ".Кордива"), expected);
        EXPECT_EQ(ProgressTitles(screen.titles), titles);
        // Asked about, with the encoding named, only when asking and not DOS.
        const bool asked =
            choice.way == EncodingChoice::kAsk && form.encoding != TextEncoding::kDos;
        ASSERT_EQ(screen.questions.size(), asked ? 1U : 0U);
        if (asked) {
          EXPECT_NE(Utf8FromCp1251(screen.questions[0].text)
                        .find(std::string(TextEncodingName(form.encoding))),
                    std::string::npos);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, EncodingForms,
                         testing::Values("prose", "verse", "dictionary", "documentation"));

}  // namespace
