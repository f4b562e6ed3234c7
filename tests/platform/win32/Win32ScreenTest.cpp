// The Win32 screen in-process, under Wine on a virtual X server: the window, Timer1's rule for
// ticks, and the boxes in both forms. The boxes are answered from a timer of the thread, as a
// user would answer them, while their modal loop runs.
#include <gtest/gtest.h>
#include <windows.h>
// Need what windows.h declares.
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/win32/WidePath.h"
#include "platform/win32/Win32OpenDialogMemory.h"
#include "platform/win32/Win32Screen.h"
#include "words/Cp1251.h"

namespace {

std::string Text(const char* utf8) {
  return Cp1251FromUtf8(utf8);
}

HWND MainWindow() {
  return FindWindowW(L"ru.kordiva.Kordiva", nullptr);
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Runs the thread's messages until the main window is gone, at most `limitMs`.
bool RunUntilEnded(int limitMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limitMs);
  MSG message;
  while (GetTickCount64() < deadline) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return true;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(1);
  }
  return false;
}

// Runs the thread's messages for `ms`, as the message loop between stages does.
void RunMessagesFor(int ms) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(ms);
  MSG message;
  while (GetTickCount64() < deadline) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(1);
  }
}

// A clock for the titles that moves only when told to.
struct StillClock {
  std::chrono::steady_clock::time_point now{};
  std::function<std::chrono::steady_clock::time_point()> Reader() {
    return [this] { return now; };
  }
};

TEST(Win32Screen, TheWindowIsANarrowTitleBarCentredAndShowsItsTitles) {
  StillClock clock;
  Win32Screen screen(clock.Reader());
  screen.CreateMainWindow(Text("Работает кордива : "));
  const HWND window = MainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindowVisible(window));
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0U);
  EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);

  screen.ShowWindow();
  EXPECT_TRUE(IsWindowVisible(window));
  RECT client{};
  GetClientRect(window, &client);
  const int dpi = static_cast<int>(GetDpiForWindow(window));
  EXPECT_EQ(client.right, MulDiv(440, dpi, 96));
  EXPECT_EQ(client.bottom, MulDiv(2, dpi, 96));
  RECT outer{};
  GetWindowRect(window, &outer);
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_NEAR((outer.left + outer.right) / 2, (area.left + area.right) / 2, 1);

  for (const char* title : {"Работает кордива : Считывание файла осталось  83.33%",
                            "Работает кордива : Считывание файла осталось  83.33%",
                            "Работает кордива : Подготовка итогов"}) {
    clock.now += std::chrono::milliseconds(30);
    screen.SetTitle(Text(title));
    EXPECT_EQ(screen.Title(), Text(title));
    EXPECT_EQ(WindowText(window), WideFromUtf8(title));
  }
  screen.HideWindow();
  EXPECT_FALSE(IsWindowVisible(window));
  screen.EndProgram();
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_TRUE(RunUntilEnded(1000));  // the message loop is told to end
}

// The window gets a title at most every 30 ms, at once while the stage keeps working; Title() is
// always the one last set, and the newest title held back reaches the window as soon as the
// message loop runs.
TEST(Win32Screen, TitlesReachTheWindowAtMostEveryGapAndTheNewestAlways) {
  StillClock clock;
  Win32Screen screen(clock.Reader());
  screen.CreateMainWindow(Text("Работает кордива : "));
  const HWND window = MainWindow();
  ASSERT_NE(window, nullptr);
  screen.ShowWindow();
  const std::string reading = Text("Работает кордива : Считывание файла осталось  ");
  screen.SetTitle(reading + "90%");
  EXPECT_EQ(WindowText(window), WideFromUtf8(Utf8FromCp1251(reading + "90%")));
  clock.now += std::chrono::milliseconds(29);
  for (const char* share : {"80%", "70%"}) {
    screen.SetTitle(reading + share);
    EXPECT_EQ(screen.Title(), reading + share);
    EXPECT_EQ(WindowText(window), WideFromUtf8(Utf8FromCp1251(reading + "90%")));
  }
  clock.now += std::chrono::milliseconds(1);
  screen.SetTitle(reading + "60%");
  EXPECT_EQ(WindowText(window), WideFromUtf8(Utf8FromCp1251(reading + "60%")));

  screen.SetTitle(reading + "50%");
  EXPECT_EQ(WindowText(window), WideFromUtf8(Utf8FromCp1251(reading + "60%")));
  RunMessagesFor(50);
  EXPECT_EQ(WindowText(window), WideFromUtf8(Utf8FromCp1251(reading + "50%")));
  screen.EndProgram();
  EXPECT_TRUE(RunUntilEnded(1000));
}

// A tick that falls due while the handler runs, also while it runs a modal loop of its own,
// never reaches the handler; the ticks go on after it returns, and none comes after the end.
TEST(Win32Screen, NoTickReachesTheHandlerWhileItRuns) {
  Win32Screen screen;
  screen.CreateMainWindow(Text("Работает кордива : "));
  int calls = 0;
  int nested = 0;
  bool running = false;
  screen.StartTimer(10, [&] {
    if (running) ++nested;
    running = true;
    if (++calls == 1) {
      // Messages handled for 300 ms from inside the handler, as a modal box would.
      RunUntilEnded(300);
    } else if (calls == 3) {
      screen.EndProgram();
    }
    running = false;
  });
  EXPECT_TRUE(RunUntilEnded(5000));
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(calls, 3);
  RunUntilEnded(100);
  EXPECT_EQ(calls, 3);
}

// What the user does in a box, from a timer of the thread while the box's modal loop runs: reads
// the box, then presses a button.
struct BoxSeen {
  std::wstring title;
  std::wstring text;
  bool scrolls = false;
  int defaultButton = 0;
  // The report's picture, when the box has one: its name for screen readers, whether it lies
  // right of the text inside the box, and the height of each bar as drawn, left to right.
  std::wstring chartName;
  bool chartBesideText = false;
  std::vector<int> barHeights;
  // Where the field and the chart lie on screen, and the chart's bars as drawn: the left edge of
  // the first and the right edge of the last, in the chart's pixels.
  RECT field{};
  RECT chart{};
  int firstBarLeft = -1;
  int lastBarRight = -1;
  // The buttons, left to right as made: caption, left edge, width, and the width its caption
  // needs in the button's font.
  struct Button {
    std::wstring caption;
    int left = 0;
    int width = 0;
    int captionWidth = 0;
  };
  std::vector<Button> buttons;
};

// The answers of a question are these buttons, in order (Win32MessageBox.cpp).
constexpr WPARAM kFirstAnswerButton = 100;

void ReadButtons(HWND box, BoxSeen& seen) {
  for (HWND button = FindWindowExW(box, nullptr, L"BUTTON", nullptr); button != nullptr;
       button = FindWindowExW(box, button, L"BUTTON", nullptr)) {
    RECT area{};
    GetWindowRect(button, &area);
    const std::wstring caption = WindowText(button);
    const HDC dc = GetDC(button);
    const HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, before);
    ReleaseDC(button, dc);
    seen.buttons.push_back({caption, area.left, area.right - area.left, size.cx});
  }
}

// The heights of the runs of the highlight colour, one per bar, scanned column by column; the
// first bar's left and the last bar's right edge go to `seen`.
std::vector<int> BarHeights(HWND chart, BoxSeen& seen) {
  UpdateWindow(chart);
  RECT area{};
  GetClientRect(chart, &area);
  const HDC dc = GetDC(chart);
  const COLORREF bar = GetSysColor(COLOR_HIGHLIGHT);
  std::vector<int> heights;
  bool inBar = false;
  for (int x = 0; x < area.right; ++x) {
    int height = 0;
    for (int y = 0; y < area.bottom; ++y) height += GetPixel(dc, x, y) == bar ? 1 : 0;
    if (height > 0 && !inBar) heights.push_back(height);
    if (height > 0 && seen.firstBarLeft < 0) seen.firstBarLeft = x;
    if (height > 0) seen.lastBarRight = x + 1;
    inBar = height > 0;
  }
  ReleaseDC(chart, dc);
  return heights;
}

void ReadChart(HWND box, HWND field, BoxSeen& seen) {
  const HWND chart = FindWindowExW(box, nullptr, L"KordivaLengthChart", nullptr);
  if (chart == nullptr) return;
  seen.chartName = WindowText(chart);
  RECT boxArea{};
  RECT fieldArea{};
  RECT chartArea{};
  GetWindowRect(box, &boxArea);
  GetWindowRect(field, &fieldArea);
  GetWindowRect(chart, &chartArea);
  RECT inside{};
  seen.chartBesideText = chartArea.left >= fieldArea.right &&
                         IntersectRect(&inside, &chartArea, &boxArea) &&
                         EqualRect(&inside, &chartArea);
  seen.field = fieldArea;
  seen.chart = chartArea;
  seen.barHeights = BarHeights(chart, seen);
}

struct Answering {
  BoxSeen seen;
  WPARAM press = 0;
};

// The timer's window carries what to do as a property: a timer procedure takes no context.
constexpr wchar_t kAnswering[] = L"kordiva.answering";

void CALLBACK AnswerTheBox(HWND helper, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
  auto* answering = static_cast<Answering*>(GetPropW(helper, kAnswering));
  const HWND box = FindWindowW(L"#32770", nullptr);  // the class of dialog boxes
  const HWND field = box != nullptr ? FindWindowExW(box, nullptr, L"EDIT", nullptr) : nullptr;
  // The box is read as the user sees it: once it is on screen.
  if (field == nullptr || !IsWindowVisible(box)) return;
  KillTimer(helper, timer);
  answering->seen.title = WindowText(box);
  answering->seen.text = WindowText(field);
  answering->seen.scrolls = (GetWindowLongPtrW(field, GWL_STYLE) & WS_VSCROLL) != 0;
  answering->seen.defaultButton = LOWORD(SendMessageW(box, DM_GETDEFID, 0, 0));
  ReadChart(box, field, answering->seen);
  ReadButtons(box, answering->seen);
  PostMessageW(box, WM_COMMAND, answering->press, 0);
}

BoxSeen Answer(WPARAM press, const std::function<void()>& show) {
  Answering answering{{}, press};
  const HWND helper = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  SetPropW(helper, kAnswering, &answering);
  SetTimer(helper, 1, 50, &AnswerTheBox);
  show();
  RemovePropW(helper, kAnswering);
  DestroyWindow(helper);
  return answering.seen;
}

TEST(Win32Screen, BoxesShowTheTextWholeOrScrollingAndAnswer) {
  Win32Screen screen;
  std::string tall;
  for (int line = 0; line < 300; ++line) tall += Text("Слов длинной 3 букв 2 штук. или 20%\r\n");
  const struct {
    std::string text;
    bool scrolls;
  } cases[] = {
      {Text("Сейчас вам будет предоставлена возможность выбора файла для обработки"), false},
      {tall, true}};
  for (const auto& [text, scrolls] : cases) {
    const BoxSeen seen = Answer(IDCANCEL, [&] { screen.ShowReport(Text("Кордива"), text, {}); });
    EXPECT_EQ(seen.title, L"Кордива");
    EXPECT_TRUE(seen.text == WideFromUtf8(Utf8FromCp1251(text))) << "the box shows other text";
    EXPECT_EQ(seen.scrolls, scrolls);
    EXPECT_EQ(seen.defaultButton, IDOK);
    EXPECT_TRUE(seen.chartName.empty()) << "a picture without shares";
  }
}

// The question: a button for each answer, captioned with it, in order and each wide enough; the
// first the default (Return), the last taken by Escape, each button its own answer.
TEST(Win32Screen, QuestionsAnswerByTheirButtons) {
  Win32Screen screen;
  const std::vector<std::string> answers = {Text("Читать как Windows-1251"), Text("Читать как DOS"),
                                            Text("Другой файл")};
  const auto ask = [&](std::size_t& answer) {
    return [&] { answer = screen.Ask(Text("Кордива"), Text("Как читать?"), answers); };
  };
  for (std::size_t button = 0; button < answers.size(); ++button) {
    std::size_t answer = 99;
    const BoxSeen seen = Answer(kFirstAnswerButton + button, ask(answer));
    EXPECT_EQ(answer, button);
    EXPECT_EQ(seen.title, L"Кордива");
    EXPECT_TRUE(seen.text == L"Как читать?");
    EXPECT_EQ(seen.defaultButton, kFirstAnswerButton);
    ASSERT_EQ(seen.buttons.size(), answers.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
      EXPECT_TRUE(seen.buttons[i].caption == WideFromUtf8(Utf8FromCp1251(answers[i]))) << i;
      EXPECT_GE(seen.buttons[i].width, seen.buttons[i].captionWidth) << "caption cut: " << i;
      if (i > 0) EXPECT_GT(seen.buttons[i].left, seen.buttons[i - 1].left) << "out of order";
    }
  }
  std::size_t answer = 99;
  Answer(IDCANCEL, ask(answer));  // Escape
  EXPECT_EQ(answer, answers.size() - 1);
}

TEST(Win32Screen, TheReportShowsItsLengthsAsBarsBesideTheText) {
  Win32Screen screen;
  std::string tall;
  for (int line = 0; line < 300; ++line) tall += Text("Слов длинной 3 букв 2 штук. или 20%\r\n");
  const std::vector<LengthShare> shares{{1, 12.5}, {2, 25}, {3, 50}, {5, 12.5}};
  for (const std::string& text : {Text("Средняя длина слова 2.5"), tall}) {
    const BoxSeen seen = Answer(IDOK, [&] { screen.ShowReport(Text("Кордива"), text, shares); });
    EXPECT_TRUE(seen.text == WideFromUtf8(Utf8FromCp1251(text))) << "the report's text changed";
    EXPECT_TRUE(
        seen.chartName ==
        L"Доли длин слов \u2014 длина 1: 12.5%, длина 2: 25%, длина 3: 50%, длина 5: 12.5%");
    EXPECT_TRUE(seen.chartBesideText);
    ASSERT_EQ(seen.barHeights.size(), shares.size());
    // Drawn in proportion to the shares, give or take a pixel of rounding.
    const int tallest = seen.barHeights[2];
    EXPECT_GT(tallest, 100);
    for (std::size_t i = 0; i < shares.size(); ++i) {
      EXPECT_NEAR(seen.barHeights[i], tallest * shares[i].percent / 50, 1) << "bar " << i;
    }
  }
  const BoxSeen asked = Answer(kFirstAnswerButton, [&] {
    screen.Ask(Text("Кордива"), Text("Продолжить?"), {Text("Да"), Text("Нет")});
  });
  EXPECT_TRUE(asked.chartName.empty());
}

// The chart takes the whole height beside the text, and its bars the whole axis: with 150 lengths
// the last bar ends within a slot of the chart's right margin. A box that cannot have the width
// it wants (here a line wider than the screen) keeps its text whole in a field that scrolls, and
// the chart shrinks beside it, never cut.
TEST(Win32Screen, TheChartTakesTheRoomTheBoxGivesIt) {
  Win32Screen screen;
  std::vector<LengthShare> many;
  for (int length = 1; length <= 150; ++length) many.push_back({length, 1.0 + length % 7});
  std::string tall;
  for (int line = 0; line < 60; ++line) tall += Text("Слов длинной 3 букв 2 штук. или 20%\r\n");
  const std::string wide = Text("Слов длинной 3 букв 2 штук. или 20%") + std::string(400, 'w');
  const struct {
    const char* name;
    std::string text;
    std::vector<LengthShare> shares;
    bool squeezed;
  } cases[] = {{"few lengths, a tall text", tall, {{1, 12.5}, {2, 25}, {3, 50}, {5, 12.5}}, false},
               {"150 lengths, a tall text", tall, many, false},
               {"150 lengths, a line wider than the screen", wide, many, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BoxSeen seen =
        Answer(IDOK, [&] { screen.ShowReport(Text("Кордива"), c.text, c.shares); });
    EXPECT_TRUE(seen.text == WideFromUtf8(Utf8FromCp1251(c.text))) << "the report's text changed";
    EXPECT_TRUE(seen.chartBesideText);
    EXPECT_EQ(seen.chart.top, seen.field.top);
    EXPECT_EQ(seen.chart.bottom, seen.field.bottom);
    ASSERT_EQ(seen.barHeights.size(), c.shares.size());
    const int width = seen.chart.right - seen.chart.left;
    const double scale = GetDpiForSystem() / 96.0;
    const double slot = (width - 16 * scale) / static_cast<double>(c.shares.size());
    EXPECT_NEAR(seen.firstBarLeft, 8 * scale, 1);
    EXPECT_GE(seen.lastBarRight, width - 8 * scale - slot - 1);
    EXPECT_GT(seen.field.right - seen.field.left, 100) << "the text has no room";
    if (c.squeezed) {
      EXPECT_TRUE(seen.scrolls);
      EXPECT_LT(width, MulDiv(560, static_cast<int>(GetDpiForSystem()), 96));
      EXPECT_GE(width, 150 * 2);
    }
  }
}

}  // namespace

namespace {

// What the user sees in the open dialog, read from a timer of the thread while its modal loop
// runs, and then the answer: the path typed into its name field and OK, or Cancel.
struct DialogSeen {
  std::wstring folder;
  std::vector<std::wstring> names;
  std::wstring types;
};

struct AnsweringDialog {
  std::wstring type;  // "" for Cancel
  DialogSeen seen;
};

std::vector<std::wstring> ListedNames(HWND dialog) {
  const HWND view = FindWindowExW(dialog, nullptr, L"SHELLDLL_DefView", nullptr);
  const HWND list = view != nullptr ? FindWindowExW(view, nullptr, WC_LISTVIEWW, nullptr) : nullptr;
  std::vector<std::wstring> names;
  const int count =
      list != nullptr ? static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i) {
    wchar_t name[MAX_PATH] = L"";
    LVITEMW item{};
    item.pszText = name;
    item.cchTextMax = MAX_PATH;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void CALLBACK AnswerTheDialog(HWND helper, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
  auto* answering = static_cast<AnsweringDialog*>(GetPropW(helper, kAnswering));
  const HWND dialog = FindWindowW(L"#32770", L"Загрузочный файл");
  if (dialog == nullptr || !IsWindowVisible(dialog)) return;
  KillTimer(helper, timer);
  wchar_t folder[MAX_PATH] = L"";
  SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
  answering->seen.folder = folder;
  answering->seen.names = ListedNames(dialog);
  answering->seen.types = WindowText(GetDlgItem(dialog, cmb1));
  if (answering->type.empty()) {
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13,
               reinterpret_cast<LPARAM>(answering->type.c_str()));
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

DialogSeen AnswerDialog(const std::wstring& type, const std::function<void()> choose) {
  AnsweringDialog answering{type, {}};
  const HWND helper = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  SetPropW(helper, kAnswering, &answering);
  SetTimer(helper, 1, 200, &AnswerTheDialog);
  choose();
  RemovePropW(helper, kAnswering);
  DestroyWindow(helper);
  return answering.seen;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) folder = path;
  CoTaskMemFree(path);
  return folder;
}

void MakeFile(const std::wstring& path) {
  CloseHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The dialog's first start is in the user's Documents, later ones in the folder of the last
// file chosen; it never lists a results file, and its type list says what it lists. The
// remembered folder is put back as it was.
TEST(Win32Screen, TheOpenDialogStartsInDocumentsThenInTheLastFolderWithoutResults) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Win32OpenDialogMemory::kKey, 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  wchar_t before[MAX_PATH] = L"";
  DWORD bytes = sizeof before;
  const bool hadFolder = RegGetValueW(key, nullptr, Win32OpenDialogMemory::kValue, RRF_RT_REG_SZ,
                                      nullptr, before, &bytes) == ERROR_SUCCESS;
  RegDeleteValueW(key, Win32OpenDialogMemory::kValue);

  wchar_t temp[MAX_PATH] = L"";
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder =
      std::wstring(temp) + L"Кордива диалог " + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  for (const wchar_t* name : {L"a.txt", L"a.txt.Кордива", L"b.txt"})
    MakeFile(folder + L"\\" + name);

  Win32Screen screen;
  std::string chosen;
  const DialogSeen first = AnswerDialog(
      folder + L"\\a.txt", [&] { chosen = screen.ChooseExistingFile(Text("Загрузочный файл")); });
  EXPECT_EQ(chosen, Utf8FromWide(folder + L"\\a.txt"));
  EXPECT_TRUE(first.folder == KnownFolder(FOLDERID_Documents)) << Utf8FromWide(first.folder);
  EXPECT_TRUE(first.types == L"Все файлы (*.*)") << Utf8FromWide(first.types);

  const DialogSeen second =
      AnswerDialog(L"", [&] { chosen = screen.ChooseExistingFile(Text("Загрузочный файл")); });
  EXPECT_EQ(chosen, "");
  EXPECT_TRUE(second.folder == folder) << Utf8FromWide(second.folder);
  std::string listed;
  for (const std::wstring& name : second.names) listed += Utf8FromWide(name) + "; ";
  EXPECT_TRUE(second.names == (std::vector<std::wstring>{L"a.txt", L"b.txt"})) << listed;

  for (const wchar_t* name : {L"a.txt", L"a.txt.Кордива", L"b.txt"})
    DeleteFileW((folder + L"\\" + name).c_str());
  RemoveDirectoryW(folder.c_str());
  if (hadFolder) {
    RegSetValueExW(key, Win32OpenDialogMemory::kValue, 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(before), bytes);
  } else {
    RegDeleteValueW(key, Win32OpenDialogMemory::kValue);
  }
  RegCloseKey(key);
}

}  // namespace
