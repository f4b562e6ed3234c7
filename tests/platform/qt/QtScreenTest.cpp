#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <string>

#include "platform/qt/QtMainWindow.h"
#include "platform/qt/QtScreen.h"
#include "words/Cp1251.h"

namespace {

const std::string kCreationTitle = Cp1251FromUtf8("Работает кордива : ");

void RunEventLoopFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

class QtScreenTest : public testing::Test {
 protected:
  QtScreenTest() { screen.CreateMainWindow(kCreationTitle); }
  const QtMainWindow& Window() const { return *screen.Window(); }
  QtScreen screen;
};

TEST_F(QtScreenTest, MainWindowIsAHiddenFixedTitleBarWithoutControls) {
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(Window().windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  EXPECT_EQ(Window().size(), QSize(440, 2));
  EXPECT_EQ(Window().minimumSize(), QSize(440, 2));
  EXPECT_EQ(Window().maximumSize(), QSize(440, 2));
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("Работает кордива : "));
  EXPECT_EQ(screen.Title(), kCreationTitle);
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
}

TEST_F(QtScreenTest, ShownCentredAndDeafToCloseRequests) {
  screen.ShowWindow();
  EXPECT_TRUE(Window().isVisible());
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((Window().geometry().center() - area.center()).manhattanLength(), 2);

  EXPECT_FALSE(const_cast<QtMainWindow&>(Window()).close());
  EXPECT_TRUE(Window().isVisible());

  screen.HideWindow();
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(QtScreenTest, TitleIsExactAtOnceAndTheWindowCatchesUp) {
  const std::string stage = kCreationTitle + Cp1251FromUtf8("Считывание файла");
  screen.SetTitle(stage);
  EXPECT_EQ(screen.Title(), stage);
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("Работает кордива : Считывание файла"));

  // A burst faster than the window system is given titles: Title() follows every one.
  std::string last;
  for (int i = 9999; i >= 0; --i) {
    last = kCreationTitle + Cp1251FromUtf8("Считывание файла осталось ") + std::to_string(i) + " ";
    screen.SetTitle(last);
    ASSERT_EQ(screen.Title(), last);
  }
  EXPECT_NE(Window().windowTitle(),
            QStringLiteral("Работает кордива : Считывание файла осталось 0 "));

  QApplication::processEvents();
  EXPECT_EQ(Window().windowTitle(),
            QStringLiteral("Работает кордива : Считывание файла осталось 0 "));
  EXPECT_EQ(screen.Title(), last);
}

// A stage that sets titles for a long time without returning to the event loop: each title that
// goes out is pushed to the window system at once (on Wayland the window may widen for it), and
// that must deliver no tick meanwhile.
TEST_F(QtScreenTest, TitlesPushedWhileAStageWorksStartNoTick) {
  screen.ShowWindow();
  RunEventLoopFor(100);
  int calls = 0;
  int nested = 0;
  bool inside = false;
  screen.StartTimer(10, [&] {
    if (inside) ++nested;
    inside = true;
    if (++calls == 1) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
      for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        screen.SetTitle(kCreationTitle + Cp1251FromUtf8("Считывание файла осталось  ") +
                        std::to_string(i) + "%");
      }
    } else if (calls == 3) {
      screen.EndProgram();
    }
    inside = false;
  });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });  // only if EndProgram fails
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(nested, 0) << "a tick reached the handler while it was running";
  EXPECT_EQ(calls, 3);
}

// Where Qt draws the title bar (Wayland), a progress title wider than the bar widens the window,
// and a shorter one after it does not narrow it again; elsewhere the window keeps its 440 pixels.
TEST_F(QtScreenTest, WindowWidensForItsTitleOnlyWhereQtDrawsTheBar) {
  screen.ShowWindow();
  RunEventLoopFor(100);
  const bool qtDrawsTheBar = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  screen.SetTitle(kCreationTitle + Cp1251FromUtf8("Считывание файла осталось  99.99%"));
  const int widened = Window().width();
  EXPECT_EQ(widened > QtMainWindow::kClientWidth, qtDrawsTheBar) << widened;
  RunEventLoopFor(50);
  screen.SetTitle(kCreationTitle + Cp1251FromUtf8("Подготовка итогов"));
  EXPECT_EQ(Window().width(), widened);
  EXPECT_EQ(Window().height(), QtMainWindow::kClientHeight);
}

TEST_F(QtScreenTest, EndProgramLeavesTheEventLoopWithZeroAndStopsTicks) {
  int ticks = 0;
  screen.StartTimer(20, [&] {
    if (++ticks == 2) screen.EndProgram();
  });
  screen.ShowWindow();
  QTimer::singleShot(3000, [] { QCoreApplication::exit(7); });  // only if EndProgram fails
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(Window().isVisible());

  RunEventLoopFor(150);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
