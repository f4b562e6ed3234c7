#include "platform/qt/QtOpenDialogKind.h"

#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>

namespace {

const char* const kThemeVariable = "QT_QPA_PLATFORMTHEME";

// The portal is started on demand by the session bus, which finds it by its service file.
bool PortalInstalled() {
  QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dataDirs.isEmpty()) dataDirs = QStringLiteral("/usr/local/share:/usr/share");
  return std::ranges::any_of(dataDirs.split(u':', Qt::SkipEmptyParts), [](const QString& dir) {
    return QFileInfo::exists(
        dir + QStringLiteral("/dbus-1/services/org.freedesktop.portal.Desktop.service"));
  });
}

}  // namespace

OpenDialogKind ChooseOpenDialogKind(QStringView currentDesktop, bool portalInstalled) {
  const auto offersPortal = [](QStringView desktop) {
    return desktop.compare(u"GNOME", Qt::CaseInsensitive) == 0 ||
           desktop.compare(u"KDE", Qt::CaseInsensitive) == 0;
  };
  const bool known = std::ranges::any_of(currentDesktop.split(u':'), offersPortal);
  return portalInstalled && known ? OpenDialogKind::Desktop : OpenDialogKind::Own;
}

OpenDialogKind SessionOpenDialogKind() {
  return ChooseOpenDialogKind(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), PortalInstalled());
}

void PreferDesktopOpenDialog() {
  if (SessionOpenDialogKind() == OpenDialogKind::Desktop &&
      qEnvironmentVariableIsEmpty(kThemeVariable)) {
    qputenv(kThemeVariable, "xdgdesktopportal");
  }
}
