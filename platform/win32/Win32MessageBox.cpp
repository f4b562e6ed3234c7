/*
 * Shows modal boxes built from an empty in-memory template. RunBox passes a Box by address as the
 * dialog's parameter, and BoxProcedure stores it at WM_INITDIALOG. LayOut then makes the font, the
 * read-only text field, the optional chart and the buttons at the box's DPI. The box is sized from
 * the measured text and capped at a share of the work area, and when capped, the field scrolls.
 * The pressed button's id is the dialog's result, and AskQuestion turns it back into an answer
 * index.
 */
#include "platform/win32/Win32MessageBox.h"

#include <windows.h>
// Needs what windows.h declares.
#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ScreenSizes.h"
#include "platform/win32/Win32Icon.h"
#include "platform/win32/Win32LengthChart.h"
#include "results/LengthChart.h"

namespace {

// Sizes at 96 DPI, scaled to the box's DPI.
constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kSmallestTextWidth = 200;

// `id` is both the button's command id and the value the dialog returns when it is pressed.
struct Button {
  int id;
  std::wstring label;
};

// The answers of a question are buttons kFirstAnswer, kFirstAnswer + 1, ...
constexpr int kFirstAnswer = 100;

// Lives in RunBox's frame for the whole modal loop, so the chart may keep a pointer to `shares`.
// The font is made in LayOut and deleted at WM_DESTROY.
struct Box {
  std::wstring title;
  std::wstring text;
  std::vector<Button> buttons;
  // What Escape and the close button answer.
  int cancelAnswer = IDOK;
  std::vector<LengthShare> shares;
  HFONT font = nullptr;
};

RECT WorkAreaUnderPointer() {
  POINT pointer{};
  GetCursorPos(&pointer);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}

// DT_CALCRECT from an empty rectangle measures the whole text without drawing it: each line break
// starts a new line and tabs are expanded.
SIZE TextSize(HWND window, HFONT font, const std::wstring& text) {
  const HDC dc = GetDC(window);
  const HGDIOBJ before = SelectObject(dc, font);
  RECT bounds{};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, before);
  ReleaseDC(window, dc);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// Ctrl+A selects the whole text, whatever the system's field does with it.
LRESULT CALLBACK FieldKeys(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                           DWORD_PTR /*data*/) {
  // The high bit of GetKeyState is set while Control is down; a selection from 0 to -1 takes all
  // the text.
  if (message == WM_KEYDOWN && wParam == 'A' && (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
    SendMessageW(field, EM_SETSEL, 0, -1);
    return 0;
  }
  if (message == WM_CHAR && wParam == 1) return 0;  // the Ctrl+A character: no beep
  return DefSubclassProc(field, message, wParam, lParam);
}

HWND MakeChild(HWND box, const wchar_t* kind, const wchar_t* text, DWORD style, int id, RECT at,
               HFONT font) {
  const HWND child = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                                     at.left, at.top, at.right - at.left, at.bottom - at.top, box,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     GetModuleHandleW(nullptr), nullptr);
  // No redraw is asked, since the box is not yet shown during WM_INITDIALOG.
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

void LayOut(HWND window, Box& box) {
  const UINT dpi = GetDpiForWindow(window);
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, static_cast<int>(dpi), 96); };
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
  box.font = CreateFontIndirectW(&metrics.lfMessageFont);

  const RECT area = WorkAreaUnderPointer();
  const int largestWidth = static_cast<int>((area.right - area.left) * kLargestScreenShare);
  const int largestHeight = static_cast<int>((area.bottom - area.top) * kLargestScreenShare);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  RECT frame{};
  // Adjusting an empty rectangle yields just the frame and caption sizes at this DPI.
  AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
  const int frameWidth = frame.right - frame.left;
  const int frameHeight = frame.bottom - frame.top;

  const int margin = scaled(kMargin);
  const int buttonWidth = scaled(kButtonWidth);
  const int buttonHeight = scaled(kButtonHeight);
  // Each button as wide as its caption needs, and at least the usual width.
  std::vector<int> buttonWidths;
  for (const Button& button : box.buttons) {
    // Example at 96 DPI: a caption 70 pixels wide needs 70 + 24 = 94, which is more than 88, so
    // that button is 94 wide.
    buttonWidths.push_back(std::max(
        buttonWidth, static_cast<int>(TextSize(window, box.font, button.label).cx) + 2 * margin));
  }
  const bool hasChart = !box.shares.empty();
  const SIZE wantedChart = hasChart ? LengthChartSize(box.shares.size()) : SIZE{0, 0};
  const int chartGap = hasChart ? margin : 0;
  const int chartWidth = scaled(wantedChart.cx);
  const int chartHeight = scaled(wantedChart.cy);
  const int chromeWidth = 2 * margin + frameWidth;
  const int chromeHeight = 3 * margin + buttonHeight + frameHeight;

  const SIZE text = TextSize(window, box.font, box.text);
  // The box fits when text and chart side by side, plus margins and frame, stay within the largest
  // width, and the taller of the two plus the button row stays within the largest height.
  const bool fits =
      text.cx + chartGap + chartWidth + chromeWidth <= largestWidth &&
      std::max(static_cast<int>(text.cy), chartHeight) + chromeHeight <= largestHeight;
  // Room for the field's caret and, when it scrolls, its scroll bars.
  const int scrollBars = fits ? 0 : GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
  // Starting at -margin gives n buttons n - 1 gaps: two 88-pixel buttons give -12 + 100 + 100 =
  // 176.
  int rowWidth = -margin;
  for (const int width : buttonWidths) rowWidth += width + margin;
  const int fieldWidth = std::max(
      {static_cast<int>(text.cx) + scaled(4) + scrollBars, rowWidth, scaled(kSmallestTextWidth)});
  const int fieldHeight = std::max(static_cast<int>(text.cy) + scrollBars, chartHeight);
  // Once the size is capped, the field gets what is left and scrolls.
  const int width = std::min(fieldWidth + chartGap + chartWidth + chromeWidth, largestWidth);
  const int height = std::min(fieldHeight + chromeHeight, largestHeight);
  const int clientWidth = width - frameWidth;
  const int clientHeight = height - frameHeight;
  SetWindowPos(window, nullptr, area.left + ((area.right - area.left) - width) / 2,
               area.top + ((area.bottom - area.top) - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);

  // A box that scrolls its text gives the chart at most its share of the box, as on Linux: the
  // text keeps the rest, whole, and scrolls.
  const int chartShown =
      !hasChart || fits
          ? chartWidth
          : std::min(chartWidth,
                     length_chart::SqueezedWidth(
                         width, LeastLengthChartSize(window, box.font, box.shares.size()).cx));
  // A fitting text has no scroll bars; ES_AUTOHSCROLL keeps long lines unwrapped in either case.
  const DWORD fieldStyle = ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL |
                           (fits ? 0 : WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL);
  // The right edge leaves room for the gap and the chart's shown width, and the bottom leaves the
  // button row with its margins.
  const RECT fieldAt{margin, margin, clientWidth - margin - chartGap - chartShown,
                     clientHeight - 2 * margin - buttonHeight};
  if (hasChart) {
    // The chart takes the whole height beside the text.
    MakeLengthChart(window, box.shares,
                    {fieldAt.right + chartGap, fieldAt.top, fieldAt.right + chartGap + chartShown,
                     fieldAt.bottom},
                    box.font);
  }
  const HWND field = MakeChild(window, L"EDIT", L"", fieldStyle, 0, fieldAt, box.font);
  // A limit of 0 lifts the field's default text limit, so a long report is set whole.
  SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
  // With zero inner margins, the measured width plus scaled(4) is enough for the text.
  SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  SetWindowTextW(field, box.text.c_str());
  SetWindowSubclass(field, &FieldKeys, 0, 0);

  // The row is right-aligned: it starts rowWidth before the right margin.
  int left = clientWidth - margin - rowWidth;
  const int top = clientHeight - margin - buttonHeight;
  for (std::size_t i = 0; i < box.buttons.size(); ++i) {
    const Button& button = box.buttons[i];
    MakeChild(window, L"BUTTON", button.label.c_str(), i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
              button.id, {left, top, left + buttonWidths[i], top + buttonHeight}, box.font);
    left += buttonWidths[i] + margin;
  }
  SendMessageW(window, DM_SETDEFID, static_cast<WPARAM>(box.buttons.front().id), 0);
  SetFocus(field);
  SendMessageW(field, EM_SETSEL, 0, 0);
}

INT_PTR CALLBACK BoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // This is null until WM_INITDIALOG stores the Box; of the cases below, only WM_DESTROY checks
  // for null.
  auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(window, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      box = reinterpret_cast<Box*>(lParam);
      SetWindowLongPtrW(window, DWLP_USER, lParam);
      SetWindowTextW(window, box->title.c_str());
      SetProgramIcon(window);
      LayOut(window, *box);
      return FALSE;  // the focus is set: on the text
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Only this box's own answer ids end it, so notices from the field, whose id is 0, are
      // ignored.
      const bool answer =
          id >= kFirstAnswer && id < kFirstAnswer + static_cast<int>(box->buttons.size());
      // Escape sends IDCANCEL, which ends the box with cancelAnswer, e.g. the last answer's id in
      // AskQuestion.
      if (id == IDCANCEL) {
        EndDialog(window, box->cancelAnswer);
      } else if (id == IDOK || answer) {
        EndDialog(window, id);
      }
      return TRUE;
    }
    case WM_CLOSE:  // the close button, and Escape in the text field
      EndDialog(window, box->cancelAnswer);
      return TRUE;
    case WM_DESTROY:
      if (box != nullptr && box->font != nullptr) DeleteObject(box->font);
      return FALSE;
    default:
      return FALSE;
  }
}

// An empty dialog; its controls are made at its DPI once it exists.
struct alignas(DWORD) EmptyDialog {
  // DLGTEMPLATE must start on a DWORD boundary. The three zero words after it mean no menu, the
  // standard dialog class and an empty title, which WM_INITDIALOG then sets.
  DLGTEMPLATE dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 0, 0};
  WORD menu = 0;
  WORD windowClass = 0;
  WORD title = 0;
};

int RunBox(Box box) {
  static const EmptyDialog kTemplate;
  // `box` is passed by address, and it outlives the dialog, which ends before this call returns.
  return static_cast<int>(DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &kTemplate.dialog,
                                                  nullptr, &BoxProcedure,
                                                  reinterpret_cast<LPARAM>(&box)));
}

}  // namespace

void ShowTextBox(const std::wstring& title, const std::wstring& text) {
  // In order: the title, the text, one OK button with id IDOK, IDOK for Escape, and no shares.
  RunBox({title, text, {{IDOK, L"OK"}}, IDOK, {}});
}

void ShowReportBox(const std::wstring& title, const std::wstring& text,
                   const std::vector<LengthShare>& shares) {
  RunBox({title, text, {{IDOK, L"OK"}}, IDOK, shares});
}

std::size_t AskQuestion(const std::wstring& title, const std::wstring& text,
                        const std::vector<std::wstring>& answers) {
  std::vector<Button> buttons;
  for (const std::wstring& answer : answers) {
    buttons.push_back({kFirstAnswer + static_cast<int>(buttons.size()), answer});
  }
  // With three answers the ids are 100, 101 and 102, so Escape or closing gives 102, which returns
  // index 2.
  const int cancel = buttons.back().id;
  return static_cast<std::size_t>(RunBox({title, text, std::move(buttons), cancel, {}}) -
                                  kFirstAnswer);
}
