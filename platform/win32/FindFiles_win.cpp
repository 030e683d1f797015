#include "platform/win32/FindFiles_win.h"

#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

HANDLE FindSteps::FindFirst(const std::wstring& pattern, FINDEX_INFO_LEVELS level, WIN32_FIND_DATAW& data,
                            DWORD flags) {
  return FindFirstFileExW(pattern.c_str(), level, &data, FindExSearchNameMatch, nullptr, flags);
}

bool Enumerator::Enumerate(const std::wstring& pattern, const FoundVisitor& visit) {
  WIN32_FIND_DATAW data;
  FindHandle find;
  if (!standardOnly_.load(std::memory_order_relaxed)) {
    // The basic level skips the short names, and large fetches cut the calls per folder;
    // together they halve the cost of a scan under Wine.
    find.Reset(steps_.FindFirst(pattern, FindExInfoBasic, data, FIND_FIRST_EX_LARGE_FETCH));
    if (!find && GetLastError() == ERROR_INVALID_PARAMETER) {
      // Both are "not supported until Windows Server 2008 R2 and Windows 7", where the call
      // fails as a whole: a refusal, not an empty folder
      // (learn.microsoft.com/windows/win32/api/minwinbase/ne-minwinbase-findex_info_levels).
      find.Reset(steps_.FindFirst(pattern, FindExInfoStandard, data, 0));
      if (find) standardOnly_.store(true, std::memory_order_relaxed);
    }
  } else {
    find.Reset(steps_.FindFirst(pattern, FindExInfoStandard, data, 0));
  }
  if (!find) return false;
  do {
    if (!visit(data)) break;
  } while (FindNextFileW(find.Get(), &data));
  return true;
}

}  // namespace kanpyon::win32
