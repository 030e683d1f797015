// The hidden main window's class name.
#pragma once

namespace kanpyon::win32 {

// The window class of the main window; outside tools (the end-to-end probe) find the running
// program by it.
inline constexpr wchar_t MainWindowClass[] = L"KanpyonMainWindow";

}  // namespace kanpyon::win32
