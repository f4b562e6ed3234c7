#include "platform/win32/Win32LengthChart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr wchar_t kClassName[] = L"KordivaLengthChart";
constexpr wchar_t kName[] = L"Доли длин слов";
// Sizes at 96 DPI.
constexpr int kBarPitch = 16;
constexpr int kSmallestWidth = 220;
constexpr int kLargestWidth = 520;
constexpr int kHeight = 200;
constexpr int kPadding = 4;

// The per cent as the report rounds it, without trailing zeros: 12.50 -> "12.5".
std::wstring PercentText(double percent) {
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 2).ptr;
  std::string text(digits, end);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return {text.begin(), text.end()};
}

int Scaled(HWND window, int pixels) {
  return MulDiv(pixels, static_cast<int>(GetDpiForWindow(window)), 96);
}

void DrawLabel(HDC dc, const std::wstring& text, RECT at, UINT align) {
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at,
            align | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

void Paint(HWND window, HDC dc, const std::vector<LengthShare>& shares) {
  RECT area{};
  GetClientRect(window, &area);
  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  if (shares.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const HGDIOBJ font =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(GetParent(window), WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int line = static_cast<int>(metrics.tmHeight);
  const int charWidth = static_cast<int>(metrics.tmAveCharWidth);
  const int padding = Scaled(window, kPadding);

  const RECT plot{area.left + padding, area.top + padding + line, area.right - padding,
                  area.bottom - padding - line};
  const int count = static_cast<int>(shares.size());
  const int pitch = std::max(1, static_cast<int>(plot.right - plot.left) / count);
  const int barWidth = std::max(1, pitch * 2 / 3);
  double largest = 0;
  for (const LengthShare& share : shares) largest = std::max(largest, share.percent);
  // A label every so many bars, so that the numbers never run into each other.
  const int labelEvery = std::max(1, (charWidth * 3 + pitch - 1) / pitch);
  const int percentEvery = std::max(1, (charWidth * 5 + pitch - 1) / pitch);

  for (int i = 0; i < count; ++i) {
    const LengthShare& share = shares[static_cast<std::size_t>(i)];
    const int left = plot.left + i * pitch + (pitch - barWidth) / 2;
    const double fraction = largest > 0 ? share.percent / largest : 0;
    const int height = static_cast<int>(std::lround(fraction * (plot.bottom - plot.top)));
    const RECT bar{left, plot.bottom - height, left + barWidth, plot.bottom};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
    const RECT column{plot.left + i * pitch, 0, plot.left + (i + 1) * pitch, 0};
    if (i % labelEvery == 0) {
      DrawLabel(dc, std::to_wstring(share.length),
                {column.left, plot.bottom + 1, column.right, plot.bottom + 1 + line},
                DT_CENTER | DT_TOP);
    }
    if (i % percentEvery == 0) {
      DrawLabel(dc, PercentText(share.percent),
                {column.left - pitch, bar.top - line, column.right + pitch, bar.top},
                DT_CENTER | DT_BOTTOM);
    }
  }
  const RECT axis{plot.left, plot.bottom, plot.right, plot.bottom + 1};
  FillRect(dc, &axis, GetSysColorBrush(COLOR_WINDOWTEXT));
  SelectObject(dc, font);
}

LRESULT CALLBACK ChartProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    const auto* shares =
        reinterpret_cast<const std::vector<LengthShare>*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (shares != nullptr) Paint(window, dc, *shares);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterChartClass() {
  WNDCLASSEXW chartClass{};
  chartClass.cbSize = sizeof chartClass;
  chartClass.lpfnWndProc = &ChartProcedure;
  chartClass.hInstance = GetModuleHandleW(nullptr);
  chartClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  chartClass.lpszClassName = kClassName;
  // A second registration fails harmlessly: the class is the same.
  RegisterClassExW(&chartClass);
}

}  // namespace

SIZE LengthChartSize(std::size_t lengths) {
  const int wanted = static_cast<int>(lengths) * kBarPitch + 2 * kPadding;
  return {std::clamp(wanted, kSmallestWidth, kLargestWidth), kHeight};
}

std::wstring LengthChartDescription(const std::vector<LengthShare>& shares) {
  std::wstring text = kName;
  for (const LengthShare& share : shares) {
    text += (&share == &shares.front() ? L": " : L"; ");
    text +=
        L"длина " + std::to_wstring(share.length) + L" \u2014 " + PercentText(share.percent) + L"%";
  }
  return text;
}

HWND MakeLengthChart(HWND parent, const std::vector<LengthShare>& shares, RECT at) {
  RegisterChartClass();
  // The window's text is what a screen reader reads as its name.
  const HWND chart = CreateWindowExW(
      0, kClassName, LengthChartDescription(shares).c_str(), WS_CHILD | WS_VISIBLE, at.left, at.top,
      at.right - at.left, at.bottom - at.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(chart, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&shares));
  return chart;
}
