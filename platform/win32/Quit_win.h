// Ending the message loop from anywhere on the UI thread, also from inside a menu's own loop.
#pragma once

namespace kanpyon::win32 {

// Posts the quit and remembers it until the message loop has ended. A menu that shows is ended
// (EndMenu): its own loop takes the WM_QUIT, and the program would run on after it.
void RequestQuit();

// Whether a quit waits for the message loop. No menu opens then, and one that was showing posts
// the quit again once TrackPopupMenuEx has returned.
bool QuitRequested();

}  // namespace kanpyon::win32
