#pragma once

#include <QWidget>

#include "platform/ScreenSizes.h"

class QCloseEvent;

// Form1 on screen: a title bar with the main window's client area of ScreenSizes.h (wider where Qt
// draws the bar itself: see FitTitleBar), fixed size, no window controls asked of the window
// manager. It is created hidden, with its native window already made so that titles reach the
// window system before it is first shown. A close request from the window manager is refused until
// the run allows it at its end; it is kept as the user's wish to stop (CloseAsked), which a run on
// several files heeds after the file at hand.
class QtMainWindow : public QWidget {
 public:
  static constexpr int kClientWidth = kMainWindowWidth;
  static constexpr int kClientHeight = kMainWindowHeight;

  explicit QtMainWindow(const QString& title);

  // Shows the window centred on the screen under the mouse pointer.
  void ShowCentred();
  // Where Qt draws the title bar itself (Wayland without server-side decorations), it centres the
  // title and cuts both ends of one too wide for the bar: there the window is widened, never
  // narrowed, so that the whole title shows. Where the window manager draws the bar, nothing
  // changes.
  void FitTitleBar();
  // Lets the next close request through.
  void AllowClose() { closable_ = true; }
  // Whether a close request was refused.
  bool CloseAsked() const { return closeAsked_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Room Qt's title bar keeps on its right for the buttons and the space beside them; the title,
  // centred, needs as much on its left.
  static constexpr int kTitleBarButtons = 90;

  bool closable_ = false;
  bool closeAsked_ = false;
};
