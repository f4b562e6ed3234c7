#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "words/Cp1251.h"
#include "words/ProbeSet.h"
#include "words/WordKeys.h"
#include "words/WordTable.h"

namespace {

std::string W(std::string_view utf8) {
  return Cp1251FromUtf8(utf8);
}

std::vector<std::string> Entries(const WordTable& table, std::size_t length) {
  const WordList& words = table.Slot(length).Words;
  std::vector<std::string> entries;
  for (std::size_t entry = 1; entry < words.size(); ++entry) entries.emplace_back(words[entry]);
  return entries;
}

TEST(WordTable, ResetLeavesSlotZeroOnly) {
  WordTable table;
  table.AddWord(W("слово"));
  table.ResetWordTable();
  EXPECT_EQ(table.HighestLength(), 0u);
  EXPECT_EQ(table.CountDistinctWords(), 0);
  EXPECT_EQ(table.Slot(0).Words.size(), 1u);
  EXPECT_EQ(table.Slot(0).Words[0], "");
  EXPECT_EQ(table.Slot(5).Occurrences, 0);
}

// Words met before a reset are new again after it, short ones included.
TEST(WordTable, ResetForgetsEveryWord) {
  WordTable table;
  for (const auto* const word : {"я", "да", "дом", "слово", "работа"}) table.AddWord(W(word));
  table.ResetWordTable();
  for (const auto* const word : {"я", "да", "дом", "слово", "работа"}) table.AddWord(W(word));
  EXPECT_EQ(table.CountDistinctWords(), 5);
  EXPECT_EQ(Entries(table, 1), std::vector<std::string>{W("Я")});
  EXPECT_EQ(Entries(table, 3), std::vector<std::string>{W("Дом")});
}

TEST(WordTable, LongWordCreatesEveryShorterSlot) {
  WordTable table;
  table.AddWord(W("историю"));
  ASSERT_EQ(table.HighestLength(), 7u);
  for (std::size_t length = 1; length < 7; ++length) {
    EXPECT_EQ(table.Slot(length).Occurrences, 0);
    EXPECT_EQ(table.Slot(length).Words.size(), 1u);
  }
  EXPECT_EQ(Entries(table, 7), std::vector<std::string>{W("Историю")});
}

// Lengths far apart, some beyond the everyday ones: counted and listed in length order, and an
// enormous word is one entry like any other.
TEST(WordTable, VeryLongWordsKeepTheirPlaceInLengthOrder) {
  WordTable table;
  const std::string huge(3'000'000, 'x');
  for (const std::size_t length : {std::size_t{70}, std::size_t{5}, std::size_t{64},
                                   std::size_t{63}, std::size_t{200}, std::size_t{70}}) {
    table.AddWord(std::string(length, 'a'));
  }
  table.AddWord(huge);
  table.AddWord(huge.substr(0, huge.size() - 2) + "yz");  // differs only in its last two letters

  EXPECT_EQ(table.HighestLength(), huge.size());
  std::vector<std::pair<std::size_t, double>> used;
  table.ForEachUsedSlot([&used](std::size_t length, const LengthSlot& slot) {
    used.emplace_back(length, slot.Occurrences);
  });
  EXPECT_EQ(used, (std::vector<std::pair<std::size_t, double>>{
                      {5, 1}, {63, 1}, {64, 1}, {70, 2}, {200, 1}, {huge.size(), 2}}));
  EXPECT_EQ(table.CountDistinctWords(), 6);
  std::string capitalised = huge;
  capitalised.front() = 'X';
  EXPECT_EQ(table.Slot(huge.size()).Words[1], capitalised);
  EXPECT_EQ(table.Slot(1000).Words.size(), 1u);
  EXPECT_TRUE(table.FindWord("A" + std::string(69, 'a')));
  EXPECT_FALSE(table.FindWord("A" + std::string(68, 'a')));
}

struct MergeCase {
  std::vector<std::string_view> added;
  std::size_t length;
  double occurrences;
  std::vector<std::string_view> entries;
};

TEST(WordTable, WordsDifferingOnlyInTheLastTwoLettersShareAnEntry) {
  const MergeCase cases[] = {
      {{"мама", "МАМА", "Мама"}, 4, 3, {"Мама"}},
      {{"мама", "мало"}, 4, 2, {"Мама"}},
      {{"работа", "работы", "работе"}, 6, 3, {"Работа"}},
      {{"работа", "работ"}, 5, 1, {"Работ"}},
      {{"дом", "дым", "ДОМ"}, 3, 3, {"Дом", "Дым"}},
      {{"ab", "ac", "AB"}, 2, 3, {"Ab", "Ac"}},
      {{"ёлка", "ЁЛКИ", "елка"}, 4, 3, {"Ёлка", "Елка"}},
      {{"кот", "КОТ", "код"}, 3, 3, {"Кот", "Код"}},
      {{"столб", "стоял", "стена"}, 5, 3, {"Столб", "Стена"}},
  };
  for (const auto& c : cases) {
    WordTable table;
    std::vector<std::string> expected;
    for (const auto word : c.added) table.AddWord(W(word));
    for (const auto entry : c.entries) expected.push_back(W(entry));
    SCOPED_TRACE(Utf8FromCp1251(W(c.added.front())));
    EXPECT_EQ(table.Slot(c.length).Occurrences, c.occurrences);
    EXPECT_EQ(Entries(table, c.length), expected);
  }
}

TEST(WordTable, FindWordMatchesByCapitalisedKey) {
  WordTable table;
  // Keys of eight bytes or fewer, of nine to sixteen, and longer, each told apart in their
  // last key letter.
  for (const char* word : {"работа", "ПЕРЕКЛЮЧАТЕЛЬ", "переключатель", "электрификационный",
                           "достопримечательностями"}) {
    table.AddWord(W(word));
  }
  const std::pair<const char*, bool> cases[] = {
      {"Работы", true},
      {"Ребята", false},
      {"Рабзта", false},
      {"Переключателя", true},
      {"Переключатвль", false},
      {"Электрификационная", true},
      {"Электрификационаый", false},
      {"Достопримечательностяма", true},
      {"Достопримечательностьми", false},
  };
  for (const auto& [word, found] : cases) EXPECT_EQ(table.FindWord(W(word)), found) << word;
  // The empty placeholder never matches, not even an empty key.
  table.AddWord("ab");
  EXPECT_FALSE(table.FindWord("Ac"));
}

// Keys of exactly 8 bytes (10 letters, the longest that the short keys take), 9, 16 (18
// letters, the longest pair keys) and 17: where one way of finding a word hands over to the next.
TEST(WordTable, FindWordAtTheEdgesOfEveryKeyPath) {
  const std::string stem = W("переключательностьимиго");
  for (const std::size_t length : {10, 11, 18, 19}) {
    WordTable table;
    const std::string word = stem.substr(0, length);
    table.AddWord(word);
    const auto changed = [&word](std::size_t at) {
      std::string other = word;
      other[at] = other[at] == W("я")[0] ? W("а")[0] : static_cast<char>(other[at] + 1);
      return CapitalizeWord(other);
    };
    const std::size_t lastKeyByte = length - 3;
    const std::pair<std::string, bool> cases[] = {
        {CapitalizeWord(word), true},
        {changed(length - 1), true},
        {changed(length - 2), true},
        {changed(lastKeyByte), false},
        {changed(lastKeyByte - 1), false},
        {changed(7), false},
        {changed(0), false},
        {CapitalizeWord(word.substr(0, length - 1)), false},
        {CapitalizeWord(word + word.back()), false},
    };
    for (const auto& [candidate, found] : cases) {
      EXPECT_EQ(table.FindWord(candidate), found) << Utf8FromCp1251(candidate);
    }
  }
}

// Whether two words' keys meet in a new set: at one place for keys of up to sixteen bytes, with
// the same first eight bytes for those of nine to sixteen; with the same first sixteen bytes and
// the same tag for longer ones.
bool KeysMeet(const std::string& first, const std::string& second) {
  const std::string a = first + std::string(WordTable::kWordPadding, '\0');
  const std::string b = second + std::string(WordTable::kWordPadding, '\0');
  const std::size_t length = first.size();
  const auto place = [](std::uint64_t hash) {
    return PlaceOf(hash, ProbeSet<ShortKey>::kFirstCapacity);
  };
  if (const std::uint64_t mask = ShortKeyMask(length); mask != 0) {
    return place(ShortKeyOf(a.data(), mask).Hash()) == place(ShortKeyOf(b.data(), mask).Hash());
  }
  if (const std::uint64_t mask = PairTailMask(length); mask != 0) {
    const PairKey keyA = PairKeyOf(a.data(), mask);
    const PairKey keyB = PairKeyOf(b.data(), mask);
    return keyA.head == keyB.head && place(keyA.Hash()) == place(keyB.Hash());
  }
  return a.compare(0, 16, b, 0, 16) == 0 &&
         LongKeyTag(a.data(), length) == LongKeyTag(b.data(), length);
}

// Two words whose keys differ but meet in the set, for every way of keeping keys: found by trying
// words against the table's own hashes. The set must go on to compare the whole key, so they
// stay two entries; the first met is found again.
TEST(WordTable, WordsWhoseKeysMeetInTheirSetStayTwoEntries) {
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {"пвре", "плре"},
      {"переклюаат", "переклюмат"},
      {"переключвте", "переключжте"},
      {"переключательноать", "переключательнонть"},
      {"переключательносведцлцдбть", "переключательносюнбипочйть"},
      {"переключательностьимигостьимигнефьэангча", "переключательностьимигостьимигтпоящхырча"},
  };
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(first);
    ASSERT_TRUE(KeysMeet(W(first), W(second))) << "the hashes changed: find a new pair";
    WordTable table;
    table.AddWord(W(first));
    table.AddWord(W(second));
    table.AddWord(W(first));
    const std::size_t length = W(first).size();
    EXPECT_EQ(table.Slot(length).Occurrences, 3);
    EXPECT_EQ(Entries(table, length),
              (std::vector<std::string>{CapitalizeWord(W(first)), CapitalizeWord(W(second))}));
    EXPECT_TRUE(table.FindWord(CapitalizeWord(W(second))));
  }
}

// The comparison that decides for keys longer than sixteen bytes, whose tags can never tell apart
// two keys that differ in one letter: every key letter counts, the last two letters of the word
// do not, and the entry is capitalised while the word is in lower case.
TEST(WordKeys, AnEntryHasTheKeyOfAWordOnlyWhenEveryKeyLetterAgrees) {
  struct Case {
    const char* word;
    bool sameKey;
  };
  const std::string entry = W("Переключательностями");
  const Case cases[] = {
      {"переключательностями", true},  {"переключательностяхи", true},  // the last two letters
      {"переключательностюми", false},  // the last letter of the key
      {"пвреключательностями", false},  // the second
      {"береключательностями", false},  // the first
  };
  for (const auto& [word, sameKey] : cases) {
    SCOPED_TRACE(word);
    ASSERT_EQ(W(word).size(), entry.size());
    EXPECT_EQ(EntryHasKey(entry, W(word)), sameKey);
  }
}

// Only letters may reach the table: a key of zero bytes marks a free place in its sets, so a
// word with a NUL would be lost among them. Checked where assertions are on.
TEST(WordTableDeathTest, OnlyLettersMayBeAdded) {
  WordTable table;
  EXPECT_DEBUG_DEATH(table.AddWord(std::string("a\0b", 3)), "AreLetters");
  EXPECT_DEBUG_DEATH(table.AddWord("a1"), "AreLetters");
}

TEST(WordTable, CapitalizeWordUsesWindowsCasePairs) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"мАМА", "Мама"}, {"ёЖ", "Ёж"}, {"ЁЖ", "Ёж"}, {"hELLO", "Hello"}, {"я", "Я"}, {"ЯЯ", "Яя"},
  };
  for (const auto& [word, capitalised] : cases) {
    EXPECT_EQ(CapitalizeWord(W(word)), W(capitalised)) << word;
  }
}

// The index must give exactly what a scan of the entries in first-met order gives.
// Adds the words to a table and compares every slot with a plain scan in first-met order.
void ExpectTableAgreesWithAScan(const std::vector<std::string>& words) {
  std::map<std::size_t, std::vector<std::string>> scanned;
  std::map<std::size_t, double> counts;
  WordTable table;
  for (const std::string& word : words) {
    table.AddWord(word);
    const std::size_t length = word.size();
    counts[length] += 1;
    const std::string capitalised = CapitalizeWord(word);
    const std::size_t key = length > 3 ? length - 2 : length;
    bool found = false;
    for (const auto& entry : scanned[length])
      found = found || entry.compare(0, key, capitalised, 0, key) == 0;
    if (!found) scanned[length].push_back(capitalised);
  }
  std::int64_t distinct = 0;
  for (std::size_t length = 1; length <= table.HighestLength(); ++length) {
    EXPECT_EQ(Entries(table, length), scanned[length]) << length;
    EXPECT_EQ(table.Slot(length).Occurrences, counts[length]) << length;
    distinct += static_cast<std::int64_t>(scanned[length].size());
  }
  EXPECT_EQ(table.CountDistinctWords(), distinct);
}

const std::string kLetters = W("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВЁЯ") + "abcXYZ";

TEST(WordTable, IndexAgreesWithAScanOfTheEntries) {
  std::mt19937 random(12345);
  std::vector<std::string> words;
  for (int i = 0; i < 60000; ++i) {
    const std::size_t length = 1 + random() % 11;
    std::string word;
    // A small alphabet for the leading letters, so many words collide on their key.
    for (std::size_t j = 0; j < length; ++j)
      word += kLetters[random() % (j < 3 ? 4 : kLetters.size())];
    words.push_back(word);
  }
  ExpectTableAgreesWithAScan(words);
}

// Words of up to 24 letters cut from a few stems, half of them with one letter changed: near
// misses at every place, on both sides of every key size the table handles differently.
TEST(WordTable, IndexAgreesWithAScanOnNearMissesOfEveryLength) {
  std::mt19937 random(54321);
  std::vector<std::string> stems(6);
  for (std::string& stem : stems) {
    for (int j = 0; j < 24; ++j) stem += kLetters[random() % kLetters.size()];
  }
  std::vector<std::string> words;
  for (int i = 0; i < 40000; ++i) {
    std::string word = stems[random() % stems.size()].substr(0, 1 + random() % 24);
    if (random() % 2 == 0) word[random() % word.size()] = kLetters[random() % kLetters.size()];
    words.push_back(word);
  }
  ExpectTableAgreesWithAScan(words);
}

}  // namespace
