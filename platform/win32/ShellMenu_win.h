// The shell's context menu and drag of an entry (Win32Platform::ShellContextMenu, DragOut).
#pragma once

#include <windows.h>
#include <objidl.h>

namespace kanpyon::win32 {

// Runs the drag of the shell's data object; the Win32 tests put their own in the platform's
// (Win32Platform::DragStart) to read the data object handed over.
using DragStarter = HRESULT (*)(HWND owner, IDataObject* data, DWORD allowed);

// SHDoDragDrop.
HRESULT ShellDrag(HWND owner, IDataObject* data, DWORD allowed);

}  // namespace kanpyon::win32
