#include "platform/qt/QtMainWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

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
  // Qt's bar draws the title at 14 pixels in the application's font, and shows it between the
  // icon on the left and the three buttons on the right. It centres the title over the whole bar
  // by the title's width in the application's own size, which is smaller on Debian 13 (12
  // pixels): there the title begins right of the centre and its right end, at
  // (bar - centredWidth) / 2 + drawnWidth, ran under the buttons.
  QFont drawn = QGuiApplication::font();
  drawn.setPixelSize(14);
  const int drawnWidth = QFontMetrics(drawn).horizontalAdvance(windowTitle());
  const int centredWidth = QFontMetrics(QGuiApplication::font()).horizontalAdvance(windowTitle());
  const int bar = std::max(drawnWidth, 2 * drawnWidth - centredWidth) + kTitleBarButtons * 2;
  const int wanted = bar - frame.left() - frame.right();
  if (wanted > width()) setFixedSize(wanted, kClientHeight);
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (closable_) {
    event->accept();
  } else {
    closeAsked_ = true;
    event->ignore();
  }
}
