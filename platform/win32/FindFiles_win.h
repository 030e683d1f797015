// Enumeration of a pattern on the real file system. Its fast form is refused before Windows 7,
// so the one call that may refuse it sits behind a small interface, which tests replace to
// refuse it as Windows Vista does.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

namespace kanpyon::win32 {

class FindSteps {
 public:
  virtual ~FindSteps() = default;
  // FindFirstFileExW matching names, no filter; leaves the error for GetLastError.
  virtual HANDLE FindFirst(const std::wstring& pattern, FINDEX_INFO_LEVELS level, WIN32_FIND_DATAW& data,
                           DWORD flags);
};

using FoundVisitor = std::function<bool(const WIN32_FIND_DATAW&)>;

// Lists a pattern's entries until the visitor says stop. First the fast form (no short names,
// large fetches); where the system refuses it as an invalid parameter, the standard form, which
// is then asked first from then on once it has worked. False when nothing could be enumerated
// (missing, unreadable, no match).
class Enumerator {
 public:
  explicit Enumerator(FindSteps& steps) : steps_(steps) {}
  bool Enumerate(const std::wstring& pattern, const FoundVisitor& visit);

 private:
  FindSteps& steps_;
  // Scans may run on more than one thread.
  std::atomic<bool> standardOnly_{false};
};

}  // namespace kanpyon::win32
