/*
 * Formats numbers for the report and the progress title without the locale: rounding is half to
 * even through RoundHalfEven, and text comes from std::to_chars, so the decimal mark is always a
 * point. SignedNumberText has to_chars write the rounded digits in scientific form, and
 * FixedFromScientific rewrites them in fixed notation. The progress functions split rounding to
 * hundredths from formatting.
 */
#include "results/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

std::int64_t RoundHalfEven(double x) {
  const double below = std::floor(x);
  // Example: 2.5 has floor 2 and rest 0.5, and 2 is even, so it stays 2; 3.5 gives 4; -2.5 has
  // floor -3, which is odd, so it gives -2.
  const double rest = x - below;
  auto result = static_cast<std::int64_t>(below);
  if (rest > 0.5 || (rest == 0.5 && result % 2 != 0)) ++result;
  return result;
}

double PercentShare(double part, double whole) {
  // Example: 1 of 32 gives 312.5, which rounds to the even 312, so 3.12.
  return static_cast<double>(RoundHalfEven(part / whole * 10000)) / 100;
}

double AverageOfTwoDecimals(double sum, double count) {
  if (count == 0) return 0;
  const std::int64_t fourDecimals = RoundHalfEven(sum / count * 10000);
  // Example: 4.12501 gives 41250.1, which rounds to 41250; 412.5 rounds to the even 412, so 4.12.
  return static_cast<double>(RoundHalfEven(static_cast<double>(fourDecimals) / 100)) / 100;
}

namespace {

// Writes the significant digits of a positive finite value in fixed notation.
std::string FixedFromScientific(std::string_view digits, int exponent) {
  while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
  // integerLength is the number of digits before the point. Digits "125" with exponent 1 give
  // "12.5", with exponent -2 ".0125", with exponent 4 "12500".
  const int integerLength = exponent + 1;
  const auto digitCount = static_cast<int>(digits.size());
  std::string text;
  if (integerLength >= digitCount) {
    text.append(digits).append(static_cast<std::size_t>(integerLength - digitCount), '0');
  } else if (integerLength <= 0) {
    text.append(1, '.').append(static_cast<std::size_t>(-integerLength), '0').append(digits);
  } else {
    const auto split = static_cast<std::size_t>(integerLength);
    text.append(digits.substr(0, split)).append(1, '.').append(digits.substr(split));
  }
  return text;
}

}  // namespace

std::string SignedNumberText(double x, int digits) {
  // Negative zero gets a space, since x != 0 is false for it.
  std::string text = std::signbit(x) && x != 0 ? "-" : " ";
  const double magnitude = std::fabs(x);
  std::array<char, 64> buffer{};
  // Zero, infinity and NaN skip the scientific path and are written by to_chars as they are.
  if (magnitude == 0 || !std::isfinite(magnitude)) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    return text.append(buffer.data(), result.ptr);
  }
  // d.ddde+XX: the significant digits, correctly rounded, and the decimal exponent.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific, digits - 1);
  const std::string_view scientific(buffer.data(),
                                    static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t e = scientific.find('e');
  std::string significant(scientific.substr(0, e));
  if (significant.size() > 1) significant.erase(1, 1);  // the point after the first digit
  int exponent = 0;
  const std::string_view exponentText = scientific.substr(e + 1);
  // to_chars writes a plus in exponents such as "e+02", which from_chars does not accept, so it is
  // skipped.
  const std::size_t skip = exponentText.front() == '+' ? 1 : 0;
  std::from_chars(exponentText.data() + skip, exponentText.data() + exponentText.size(), exponent);
  return text + FixedFromScientific(significant, exponent);
}

std::string PlainNumberText(std::int64_t n) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
  return {buffer.data(), result.ptr};
}

std::string PercentText(double percent) {
  char digits[32];
  auto* const end =
      std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 2).ptr;
  std::string text(digits, end);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::int64_t ProgressHundredths(float fraction) {
  // Example: 0.8333 gives 8333 hundredths of a per cent.
  return RoundHalfEven(static_cast<double>(fraction) * 10000.0);
}

std::string FormatProgressHundredths(std::int64_t hundredths) {
  // The per cent is rounded to float and written with seven significant digits.
  const auto percent = static_cast<float>(static_cast<double>(hundredths) / 100.0);
  std::string text = SignedNumberText(percent, kSinglePrecisionDigits);
  // SignedNumberText leaves out the leading zero, which is put back below 1 per cent: " .12"
  // becomes " 0.12".
  if (percent > 0 && percent < 1) text.replace(0, 1, " 0");
  // Whole values get ".0": 100 becomes " 100.0".
  if (static_cast<double>(RoundHalfEven(percent)) == percent) text += ".0";
  return text;
}

std::string FormatProgressPercent(float fraction) {
  return FormatProgressHundredths(ProgressHundredths(fraction));
}
