#pragma once

#include <QStringView>

// Which open dialog the program shows.
enum class OpenDialogKind {
  Desktop,  // the desktop session's own, through the XDG desktop portal
  Own,      // Qt's own, the same under every desktop and scriptable by the tests
};

// The session's own dialog where the session is GNOME or KDE (`currentDesktop` is
// XDG_CURRENT_DESKTOP, a colon-separated list such as "ubuntu:GNOME") and the portal is installed;
// Qt's own everywhere else.
OpenDialogKind ChooseOpenDialogKind(QStringView currentDesktop, bool portalInstalled);

// The kind for this session: its XDG_CURRENT_DESKTOP and whether the portal's D-Bus service is
// installed in one of XDG_DATA_DIRS.
OpenDialogKind SessionOpenDialogKind();

// Before the QApplication is made: where the session's own dialog is wanted and the user has
// chosen no platform theme, has Qt load its portal theme (Debian's
// qt6-xdgdesktopportal-platformtheme), which shows the portal's dialog and leaves everything else
// to the usual theme. Without that package Qt's own dialog is shown.
void PreferDesktopOpenDialog();
