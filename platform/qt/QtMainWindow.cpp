#include "platform/qt/QtMainWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "platform/qt/QtWindowPush.h"

QtMainWindow::QtMainWindow(const QString& title)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setFixedSize(kClientWidth, kClientHeight);
  setWindowTitle(title);
  winId();
}

void QtMainWindow::ShowCentred() {
  const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    // The frame is unknown before the window manager has drawn it; centring the client area
    // is off by half a title bar at most.
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  FitTitleBar();
}

void QtMainWindow::FitTitleBar() {
  // Only Qt's own title bar on Wayland is known to be part of the window's frame margins.
  if (!OnWayland()) return;
  const QWindow* native = windowHandle();
  if (native == nullptr || !isVisible()) return;
  const QMargins frame = native->frameMargins();
  if (frame.top() == 0) return;
  // Qt's bar draws the title at 14 pixels in the application's font, centred over the whole bar,
  // and shows it between the icon on the left and the three buttons on the right.
  QFont font = QGuiApplication::font();
  font.setPixelSize(14);
  const int text = QFontMetrics(font).horizontalAdvance(windowTitle());
  const int wanted = text + kTitleBarButtons * 2 - frame.left() - frame.right();
  if (wanted > width()) setFixedSize(wanted, kClientHeight);
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (closable_) {
    event->accept();
  } else {
    event->ignore();
  }
}
