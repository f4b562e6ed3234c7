/*
 * Draws the length chart in a child window of its own class, with GDI, from the layout that
 * length_chart's LayOut computes from measured text sizes. MakeLengthChart registers the class and
 * keeps a pointer to the caller's shares in the window's user data and the font in a window
 * property. ChartProcedure reads both on each WM_PAINT and drops the property at WM_NCDESTROY. The
 * size functions convert between 96-DPI layout units and the window's pixels.
 */
#include "platform/win32/Win32LengthChart.h"

#include <algorithm>
#include <cmath>

#include "platform/win32/Win32Text.h"
#include "results/LengthChart.h"
#include "results/NumberText.h"

namespace {

using namespace length_chart;

constexpr wchar_t kClassName[] = L"KordivaLengthChart";
constexpr wchar_t kFontProperty[] = L"kordiva.font";

// The width in device pixels of the text in the font selected into `dc`; the height from the same
// call is dropped.
int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return static_cast<int>(size.cx);
}

// Each edge is rounded on its own, so left 10.5 and right 20.4 give 11 and 20, a width of 9.
RECT ToRect(const Area& area) {
  return {static_cast<LONG>(std::lround(area.left)), static_cast<LONG>(std::lround(area.top)),
          static_cast<LONG>(std::lround(area.right)), static_cast<LONG>(std::lround(area.bottom))};
}

void DrawLabel(HDC dc, const std::wstring& text, const Area& at, UINT align) {
  RECT rect = ToRect(at);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            align | DT_SINGLELINE | DT_NOPREFIX);
}

// Measures in the selected font the line height, a space, the widest length over all shares and
// each share's percent label, so percentWidths lines up with shares by index.
TextSizes MeasuredTexts(HDC dc, const std::vector<LengthShare>& shares) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  TextSizes texts;
  texts.lineHeight = metrics.tmHeight;
  texts.spaceWidth = TextWidth(dc, L" ");
  for (const LengthShare& share : shares) {
    texts.widestLength = std::max(
        texts.widestLength, static_cast<double>(TextWidth(dc, std::to_wstring(share.length))));
    texts.percentWidths.push_back(TextWidth(dc, WideFromCp1251(PercentText(share.percent))));
  }
  return texts;
}

void Paint(HWND window, HDC dc, const std::vector<LengthShare>& shares) {
  RECT area{};
  GetClientRect(window, &area);
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  // An empty list leaves a plain background, and LayOut is never called for it.
  if (shares.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  // The font is selected before MeasuredTexts so that measured and drawn text agree; the previous
  // object is put back at the end.
  const HGDIOBJ before = SelectObject(dc, static_cast<HFONT>(GetPropW(window, kFontProperty)));
  // Device pixels, with the margins and gaps at the window's DPI.
  const double scale = GetDpiForWindow(window) / 96.0;
  const Layout layout =
      LayOut(shares, area.right, area.bottom, MeasuredTexts(dc, shares), scale, 1);

  DrawLabel(dc, WideFromCp1251(Caption()), layout.caption, DT_LEFT | DT_TOP);
  DrawLabel(dc, WideFromCp1251(AxisCaption()), layout.axisCaption, DT_CENTER | DT_TOP);
  const RECT axis = ToRect(layout.axis);
  FillRect(dc, &axis, GetSysColorBrush(COLOR_BTNTEXT));
  for (std::size_t i = 0; i < shares.size(); ++i) {
    const RECT bar = ToRect(layout.bars[i]);
    FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
    // A label that has no place in the layout is left out, while its bar is still drawn.
    if (layout.percents[i]) {
      DrawLabel(dc, WideFromCp1251(PercentText(shares[i].percent)), *layout.percents[i],
                DT_CENTER | DT_BOTTOM);
    }
    if (layout.lengths[i]) {
      DrawLabel(dc, std::to_wstring(shares[i].length), *layout.lengths[i], DT_CENTER | DT_TOP);
    }
  }
  SelectObject(dc, before);
}

LRESULT CALLBACK ChartProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    // Until MakeLengthChart sets this pointer, BeginPaint and EndPaint only validate the window,
    // which is left undrawn.
    const auto* shares =
        reinterpret_cast<const std::vector<LengthShare>*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (shares != nullptr) Paint(window, dc, *shares);
    EndPaint(window, &paint);
    return 0;
  }
  // The font stays the caller's: only the property is removed, not the font.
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

// Example at 144 DPI: a line height of 30 becomes 20 at 96 DPI, and a LeastHeight of 100 scales
// back to 150.
SIZE LeastLengthChartSize(HWND window, HFONT font, std::size_t lengths) {
  const HDC dc = GetDC(window);
  const HGDIOBJ before = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // Sized as at 96 DPI, then scaled, so that the margins and gaps grow with the DPI as well.
  const int dpi = static_cast<int>(GetDpiForWindow(window));
  const int captionWidth = MulDiv(TextWidth(dc, WideFromCp1251(AxisCaption())), 96, dpi);
  const int line = MulDiv(static_cast<int>(metrics.tmHeight), 96, dpi);
  const SIZE least{MulDiv(LeastWidth(lengths, captionWidth), dpi, 96),
                   MulDiv(LeastHeight(line), dpi, 96)};
  SelectObject(dc, before);
  ReleaseDC(window, dc);
  return least;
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
  // Only the address of `shares` is kept, so the vector is read afresh at every paint.
  SetWindowLongPtrW(chart, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&shares));
  SetPropW(chart, kFontProperty, font);
  return chart;
}
