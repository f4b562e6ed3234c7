#pragma once

// How the program ends on an event of the console, as on Linux on the signal the event stands
// for: Ctrl+C and Ctrl+Break as SIGINT (status 130), the console closed as SIGHUP (129), the
// user logging off and the system shutting down as SIGTERM (143). The temporary file of the
// results needs nothing of this: it goes however the program ends (Win32TemporaryFile.h).
// Ctrl+C stays ignored where the program was started ignoring it.

// From now on, for the rest of the program, each event ends it at once with that status, but
// not while the results take their name (ConsoleEventsHeld): an event that comes then ends the
// program once they have it.
void EndOnConsoleEvents();

// Holds back the ending on console events while it lives, in every thread: a handler runs on a
// thread of its own, which the system starts for each event. It may be nested.
class ConsoleEventsHeld {
 public:
  ConsoleEventsHeld();
  ~ConsoleEventsHeld();
  ConsoleEventsHeld(const ConsoleEventsHeld&) = delete;
  ConsoleEventsHeld& operator=(const ConsoleEventsHeld&) = delete;
};
