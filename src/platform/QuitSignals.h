#pragma once

namespace platform {

// SIGTERM and SIGINT ask the program to end the way closing the window does: the host lets the
// game save, then exits 0. The handlers only set a flag; they are installed without SA_RESTART,
// so a read blocked on standard input returns, and a second signal ends the process at once.
// Install before the backend starts: SDL then leaves them in place. Until markStarted, while
// nothing can be saved yet, a quit signal ends the program at once as if it had no handler, so
// a start that hangs (a display that never answers, a stalled disk) can still be ended.
void installQuitSignals();
void markStarted();
bool quitSignalled();
// Forgets a signal seen so far (tests).
void clearQuitSignal();

} // namespace platform
