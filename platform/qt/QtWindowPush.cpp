#include "platform/qt/QtWindowPush.h"

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <wayland-client-core.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

// Qt's own connection to the compositor, or null on another platform.
wl_display* WaylandDisplay() {
  if (!OnWayland()) return nullptr;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (native == nullptr) return nullptr;
  return static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
}

// Qt's Wayland window learns on another thread that the compositor has shown a frame, and is told
// by a queued call; without it the window counts as hidden 100 ms after its last frame and paints
// nothing more. Only the calls queued for that window are made: no timer or input event.
void TakeFrameNews(QWidget& window) {
  const QWindow* native = window.windowHandle();
  auto* platformWindow = native != nullptr ? dynamic_cast<QObject*>(native->handle()) : nullptr;
  if (platformWindow != nullptr)
    QCoreApplication::sendPostedEvents(platformWindow, QEvent::MetaCall);
}

}  // namespace

bool OnWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void PushWindowChange(QWidget& window) {
  wl_display* display = WaylandDisplay();
  if (display == nullptr) return;
  if (window.isVisible()) {
    TakeFrameNews(window);
    // Painting the window now also paints the title bar that Qt draws on Wayland, and commits it.
    window.repaint();
  }
  // Sends what is buffered; a full socket leaves the rest for the next push or the event loop.
  wl_display_flush(display);
}
