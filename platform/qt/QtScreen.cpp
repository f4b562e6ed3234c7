#include "platform/qt/QtScreen.h"

#include <QApplication>
#include <chrono>
#include <utility>

#include "app/MemoryReserve.h"
#include "platform/TitleThrottle.h"
#include "platform/qt/QtCp1251.h"
#include "platform/qt/QtLengthChart.h"
#include "platform/qt/QtMainWindow.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtOpenDialog.h"
#include "platform/qt/QtTickTimer.h"
#include "platform/qt/QtWindowPush.h"

QtScreen::QtScreen() {
  QApplication::setQuitOnLastWindowClosed(false);
  flushTitleOnIdle_.setSingleShot(true);
  flushTitleOnIdle_.setInterval(0);
  QObject::connect(&flushTitleOnIdle_, &QTimer::timeout, [this] { titles_->Flush(); });
}

QtScreen::~QtScreen() = default;

void QtScreen::CreateMainWindow(const std::string& title) {
  MemoryReserve::RequireRoomFor(kRoomForTheWindow);
  title_ = title;
  window_ = std::make_unique<QtMainWindow>(QtFromCp1251(title));
  titles_ = std::make_unique<TitleThrottle>(
      title,
      [this](const std::string& shown) {
        // The stage goes on working without the event loop, so the title is pushed out at once.
        window_->setWindowTitle(QtFromCp1251(shown));
        window_->FitTitleBar();
        PushWindowChange(*window_);
      },
      [this] { flushTitleOnIdle_.start(); });
}

void QtScreen::StartTimer(int intervalMs, std::function<void()> onTick) {
  timer_ = std::make_unique<QtTickTimer>(std::chrono::milliseconds(intervalMs), std::move(onTick));
}

void QtScreen::ShowWindow() {
  window_->ShowCentred();
}

void QtScreen::HideWindow() {
  window_->hide();
}

void QtScreen::SetTitle(const std::string& title) {
  title_ = title;
  titles_->Offer(title);
}

void QtScreen::ShowMessage(const std::string& title, const std::string& text) {
  ShowMessageBox(QtFromCp1251(title), QtFromCp1251(text));
}

std::size_t QtScreen::Ask(const std::string& title, const std::string& text,
                          const std::vector<std::string>& answers) {
  QStringList captions;
  for (const std::string& answer : answers) captions.push_back(QtFromCp1251(answer));
  return AskQuestion(QtFromCp1251(title), QtFromCp1251(text), captions);
}

void QtScreen::ShowReport(const std::string& title, const std::string& text,
                          const std::vector<LengthShare>& shares) {
  ShowMessageBox(QtFromCp1251(title), QtFromCp1251(text),
                 shares.empty() ? nullptr : std::make_unique<QtLengthChart>(shares));
}

std::string QtScreen::ChooseExistingFile(const std::string& title) {
  return ::ChooseExistingFile(QtFromCp1251(title));
}

std::vector<std::string> QtScreen::ChooseExistingFiles(const std::string& title) {
  return ::ChooseExistingFiles(QtFromCp1251(title));
}

bool QtScreen::StopRequested() {
  return window_ && window_->CloseAsked();
}

void QtScreen::EndProgram() {
  if (timer_) timer_->Stop();
  if (window_) {
    window_->AllowClose();
    window_->close();
  }
  QCoreApplication::exit(0);
}
