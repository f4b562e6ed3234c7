#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results/LengthShare.h"
#include "words/WordTable.h"

// The statistics of a word table as report text in Windows-1251: a line per word length that
// occurs (count and share), an example line for a length met exactly once, the average length,
// the total and the number of distinct words. Lines are joined by lineBreak; the last line has
// none. A table without words reports an average of 0. With the text, for its picture, the share
// of every word length that occurs, shortest first: the very numbers of the length lines.
struct Report {
  std::string text;
  std::vector<LengthShare> shares;
};
Report BuildReport(const WordTable& table, std::string_view lineBreak);
