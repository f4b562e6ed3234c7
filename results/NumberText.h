#pragma once

#include <cstdint>
#include <string>

// Locale-independent number forms of the report and the progress title: the decimal mark is
// always a point and there are no thousands separators.

// The nearest integer; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int64_t RoundHalfEven(double x);

// The report's shares: the per cent that `part` is of `whole` (not 0), to two decimals, divided
// first and then multiplied, rounded half to even (1 of 32 -> 3.12).
double PercentShare(double part, double whole);

// The report's average: sum / count to two decimals, rounded through four decimals first
// (4.12501 -> 4.1250 -> 4.12, not 4.13); 0 when there is nothing to count.
double AverageOfTwoDecimals(double sum, double count);

// The significant digits written of a double-precision value and of a single-precision one.
inline constexpr int kDoublePrecisionDigits = 15;
inline constexpr int kSinglePrecisionDigits = 7;

// A sign position ("-" or a space), then |x| rounded to `digits` significant digits, without
// exponent, leading zero before the point, or trailing zeros: 12.5 -> " 12.5", 0.07 -> " .07",
// 0 -> " 0".
std::string SignedNumberText(double x, int digits = kDoublePrecisionDigits);

// Bare decimal digits, "-" in front when negative.
std::string PlainNumberText(std::int64_t n);

// A share as the report's picture writes it: at most two decimals, no trailing zeros ("33.33",
// "12.5", "100").
std::string PercentText(double percent);

// The per-cent of a fraction of lines left, with two decimals at most and ".0" after a whole
// number: 1 -> " 100.0", 10/12 -> " 83.33", 0.0012 -> " 0.12".
std::string FormatProgressPercent(float fraction);

// The two halves of FormatProgressPercent, for callers that format only when the value
// changes: the per-cent in hundredths, and its text.
std::int64_t ProgressHundredths(float fraction);
std::string FormatProgressHundredths(std::int64_t hundredths);
