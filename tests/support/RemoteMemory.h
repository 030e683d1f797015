// Reading a control of another process (a tooltip of the shell, a tree of Kanpyon's folder
// browser): a common control writes what it is asked for only into its own address space, so the
// record it fills is lent there and read back.
#pragma once

#include <windows.h>

#include "platform/win32/Handle.h"

namespace kanpyon::support {

using ProcessHandle = win32::Owned<win32::NullIsInvalid<HANDLE, CloseHandle>>;

// The process of the window, opened to lend and read memory.
inline ProcessHandle OpenWindowsProcess(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  return ProcessHandle(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id));
}

// Memory lent in another process, given back on leaving.
class RemoteMemory {
 public:
  RemoteMemory(HANDLE process, SIZE_T size)
      : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
  ~RemoteMemory() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;
  char* Get() const { return static_cast<char*>(address_); }

 private:
  HANDLE process_;
  void* address_;
};

}  // namespace kanpyon::support
