#pragma once

class QWidget;

// Makes a change just made to `window` (its title) reach the window system now, while the caller
// goes on working without returning to the event loop. On X11 Qt already sends each change at
// once. On Wayland Qt keeps requests in its connection's buffer until the event loop runs, and
// the title bar it draws itself is repainted only then: so here the window is repainted and the
// connection flushed. Runs no event loop, so no timer or input event is delivered meanwhile.
void PushWindowChange(QWidget& window);

// Whether the program is a Wayland client (Qt's wayland platform), where the above has work to do.
bool OnWayland();
