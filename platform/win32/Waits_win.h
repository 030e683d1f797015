// Waits that keep a thread's messages moving, for the worker threads and the UI thread.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace kanpyon::win32 {

// Waits until one of the handles is set or the time is up (INFINITE for none) and returns the
// index of the one set, or WAIT_TIMEOUT. A worker thread that is a single-threaded apartment
// keeps its own messages moving meanwhile (all of them: it has no windows of its own to guard).
DWORD WaitDispatchingAll(std::initializer_list<HANDLE> handles, DWORD milliseconds = INFINITE);

// Waits until the handle is set or the time is up (false). Messages that other threads send to
// this one are handled meanwhile, so a thread that waits for this one's answer (a shell call on a
// worker, say) is not waited for in turn; posted messages stay queued.
bool WaitHandlingSent(HANDLE handle, DWORD milliseconds);

// The UI thread waits until the handle is set, handling its messages meanwhile as its message
// loop does, so the tray and its menu stay usable. False when the program was told to quit
// first: the quit is put back for the loop it belongs to.
bool WaitDispatching(HANDLE handle);

}  // namespace kanpyon::win32
