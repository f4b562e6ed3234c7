#include "platform/qt/QtWindowPush.h"

#include <wayland-client-core.h>

#include <QGuiApplication>
#include <QWidget>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif

namespace {

// Qt's own connection to the compositor, or null on another platform.
wl_display* WaylandDisplay() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  const auto* wayland = qApp->nativeInterface<QNativeInterface::QWaylandApplication>();
  return wayland != nullptr ? wayland->display() : nullptr;
#else
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (native == nullptr) return nullptr;
  return static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
#endif
}

}  // namespace

void PushWindowChange(QWidget& window) {
  wl_display* display = WaylandDisplay();
  if (display == nullptr) return;
  // Painting the window now also paints the title bar that Qt draws on Wayland, and commits it.
  if (window.isVisible()) window.repaint();
  // Sends what is buffered; a full socket leaves the rest for the next push or the event loop.
  wl_display_flush(display);
}
