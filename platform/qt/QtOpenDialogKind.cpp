#include "platform/qt/QtOpenDialogKind.h"

#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

namespace {

const char* const kThemeVariable = "QT_QPA_PLATFORMTHEME";

bool PortalInstalled() {
  QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dataDirs.isEmpty()) dataDirs = QStringLiteral("/usr/local/share:/usr/share");
  for (const QString& dir : dataDirs.split(u':', Qt::SkipEmptyParts)) {
    if (QFileInfo::exists(
            dir + QStringLiteral("/dbus-1/services/org.freedesktop.portal.Desktop.service"))) {
      return true;
    }
  }
  return false;
}

}  // namespace

OpenDialogKind ChooseOpenDialogKind(QStringView currentDesktop, bool portalInstalled) {
  if (!portalInstalled) return OpenDialogKind::Own;
  for (const QStringView desktop : currentDesktop.split(u':')) {
    if (desktop.compare(u"GNOME", Qt::CaseInsensitive) == 0 ||
        desktop.compare(u"KDE", Qt::CaseInsensitive) == 0) {
      return OpenDialogKind::Desktop;
    }
  }
  return OpenDialogKind::Own;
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
