#include "platform/win32/Win32LengthChart.h"

#include <algorithm>
#include <cmath>

#include "platform/win32/Win32Text.h"
#include "results/LengthChart.h"

namespace {

using namespace length_chart;

constexpr wchar_t kClassName[] = L"KordivaLengthChart";
constexpr wchar_t kFontProperty[] = L"kordiva.font";

int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return static_cast<int>(size.cx);
}

void DrawLabel(HDC dc, const std::wstring& text, RECT at, UINT align) {
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at,
            align | DT_SINGLELINE | DT_NOPREFIX);
}

int WidestLength(HDC dc, const std::vector<LengthShare>& shares) {
  int widest = 0;
  for (const LengthShare& share : shares) {
    widest = std::max(widest, TextWidth(dc, std::to_wstring(share.length)));
  }
  return widest;
}

void Paint(HWND window, HDC dc, const std::vector<LengthShare>& shares) {
  RECT area{};
  GetClientRect(window, &area);
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  if (shares.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const HGDIOBJ before = SelectObject(dc, static_cast<HFONT>(GetPropW(window, kFontProperty)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int line = static_cast<int>(metrics.tmHeight);
  const int margin = MulDiv(kSideMargin, static_cast<int>(GetDpiForWindow(window)), 96);
  const int gap = MulDiv(kLabelGap, static_cast<int>(GetDpiForWindow(window)), 96);

  // From the top: the caption, the per cents over the tallest bar, the bars, the axis, the
  // lengths and the axis caption.
  const int top = 2 * line + gap;
  const int baseline = area.bottom - 2 * line - gap;
  const int count = static_cast<int>(shares.size());
  const int slot = std::max(1, static_cast<int>(area.right - 2 * margin) / count);
  const int barWidth = std::max(1, static_cast<int>(slot * kBarShare));
  const double largest = LargestShare(shares);
  const int labelStep = LabelStep(WidestLength(dc, shares), slot);
  const int space = TextWidth(dc, L" ");

  DrawLabel(dc, WideFromCp1251(Caption()), {margin, 0, area.right, line}, DT_LEFT | DT_TOP);
  DrawLabel(dc, WideFromCp1251(AxisCaption()), {0, area.bottom - line, area.right, area.bottom},
            DT_CENTER | DT_TOP);
  const RECT axis{margin, baseline, area.right - margin, baseline + 1};
  FillRect(dc, &axis, GetSysColorBrush(COLOR_BTNTEXT));
  // The bars first, then which per cents have room over them.
  std::vector<RECT> bars;
  std::vector<std::wstring> percents;
  std::vector<PercentLabel> labels;
  for (int i = 0; i < count; ++i) {
    const LengthShare& share = shares[static_cast<std::size_t>(i)];
    const int left = margin + i * slot + (slot - barWidth) / 2;
    const double fraction = largest > 0 ? share.percent / largest : 0;
    const int height = static_cast<int>(std::lround(fraction * (baseline - top)));
    bars.push_back({left, baseline - height, left + barWidth, baseline});
    percents.push_back(WideFromCp1251(PercentText(share.percent)));
    labels.push_back({left + barWidth / 2.0, static_cast<double>(TextWidth(dc, percents.back()))});
  }
  const std::vector<bool> shown = PercentsShown(shares, labels, space, 0, area.right);
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const RECT& bar = bars[at];
    FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
    const int middle = (bar.left + bar.right) / 2;
    if (shown[at]) {
      const int room = static_cast<int>(labels[at].width) + 2;
      DrawLabel(dc, percents[at],
                {middle - room / 2, bar.top - gap - line, middle + room / 2 + 1, bar.top - gap},
                DT_CENTER | DT_BOTTOM);
    }
    if (i % labelStep == 0) {
      const int room = slot * labelStep;
      DrawLabel(dc, std::to_wstring(shares[at].length),
                {middle - room / 2, baseline + gap, middle + room / 2, baseline + gap + line},
                DT_CENTER | DT_TOP);
    }
  }
  SelectObject(dc, before);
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
  if (message == WM_NCDESTROY) RemovePropW(window, kFontProperty);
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
  return {WantedWidth(lengths), kWantedHeight};
}

std::wstring LengthChartName(const std::vector<LengthShare>& shares) {
  return WideFromCp1251(Name() + " \x97 " + Description(shares));
}

HWND MakeLengthChart(HWND parent, const std::vector<LengthShare>& shares, RECT at, HFONT font) {
  RegisterChartClass();
  // The window's text is what a screen reader reads as its name.
  const HWND chart = CreateWindowExW(
      0, kClassName, LengthChartName(shares).c_str(), WS_CHILD | WS_VISIBLE, at.left, at.top,
      at.right - at.left, at.bottom - at.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(chart, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&shares));
  SetPropW(chart, kFontProperty, font);
  return chart;
}
