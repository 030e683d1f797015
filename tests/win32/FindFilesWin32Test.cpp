// The enumeration's two forms on a real (Wine) file system, with a system that refuses the fast
// form scripted as Windows Vista refuses it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/FindFiles_win.h"
#include "tests/support/ScratchFolder.h"

namespace kanpyon::win32 {
namespace {

struct Call {
  FINDEX_INFO_LEVELS level;
  DWORD flags;
  bool operator==(const Call&) const = default;
};

const Call Fast{FindExInfoBasic, FIND_FIRST_EX_LARGE_FETCH};
const Call Standard{FindExInfoStandard, 0};

// Refuses what the system of the script lacks, with the error that system gives; otherwise
// the real call.
class ScriptedFind : public FindSteps {
 public:
  // Vista and Server 2008: the basic level and large fetches are invalid parameters.
  bool refusesFastForm = false;
  // A pattern both forms refuse.
  bool refusesEveryForm = false;
  std::vector<Call> calls;

  HANDLE FindFirst(const std::wstring& pattern, FINDEX_INFO_LEVELS level, WIN32_FIND_DATAW& data,
                   DWORD flags) override {
    calls.push_back({level, flags});
    const bool fast = level == FindExInfoBasic || (flags & FIND_FIRST_EX_LARGE_FETCH) != 0;
    if (refusesEveryForm || (refusesFastForm && fast)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
    }
    return FindSteps::FindFirst(pattern, level, data, flags);
  }
};

class FindFilesTest : public ::testing::Test {
 protected:
  FindFilesTest() {
    CreateDirectoryW((folder_ + L"\\sub").c_str(), nullptr);
    support::MakeFile(folder_ + L"\\a.txt");
  }

  // The names listed, sorted, or nothing when the enumeration failed.
  static std::vector<std::wstring> List(Enumerator& enumerator, const std::wstring& pattern, bool& listed) {
    std::vector<std::wstring> names;
    listed = enumerator.Enumerate(pattern, [&](const WIN32_FIND_DATAW& data) {
      names.push_back(data.cFileName);
      return true;
    });
    std::sort(names.begin(), names.end());
    return names;
  }

  support::ScratchFolder scratch_{L"kanpyon-find-"};
  const std::wstring folder_ = scratch_.Path();
};

using Names = std::vector<std::wstring>;
using Calls = std::vector<Call>;

TEST_F(FindFilesTest, AFolderIsListedWhetherOrNotTheSystemTakesTheFastForm) {
  struct Case {
    const char* system;
    bool refusesFastForm;
    Calls first;
    Calls then;
  } cases[] = {
      {"Windows 7 and later", false, {Fast}, {Fast}},
      // The refusal is no empty folder: the standard form lists it, and is asked first after.
      {"Windows Vista", true, {Fast, Standard}, {Standard}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    ScriptedFind steps;
    steps.refusesFastForm = c.refusesFastForm;
    Enumerator enumerator(steps);
    bool listed = false;
    EXPECT_EQ(List(enumerator, folder_ + L"\\*", listed), (Names{L".", L"..", L"a.txt", L"sub"}));
    EXPECT_TRUE(listed);
    EXPECT_EQ(steps.calls, c.first);
    steps.calls.clear();
    EXPECT_EQ(List(enumerator, folder_ + L"\\sub\\*", listed), (Names{L".", L".."}));
    EXPECT_TRUE(listed);
    EXPECT_EQ(steps.calls, c.then);
  }
}

TEST_F(FindFilesTest, OtherFailuresAreNotRetriedAndChangeNothing) {
  struct Case {
    const char* what;
    std::wstring pattern;
  } cases[] = {
      {"a missing folder", folder_ + L"\\missing\\*"},
      {"no match", folder_ + L"\\nothing*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedFind steps;
    Enumerator enumerator(steps);
    bool listed = true;
    EXPECT_EQ(List(enumerator, c.pattern, listed), Names{});
    EXPECT_FALSE(listed);
    EXPECT_EQ(steps.calls, Calls{Fast});
    steps.calls.clear();
    List(enumerator, folder_ + L"\\*", listed);
    EXPECT_EQ(steps.calls, Calls{Fast});
  }
}

TEST_F(FindFilesTest, APatternBothFormsRefuseLeavesTheFastFormFirst) {
  ScriptedFind steps;
  steps.refusesEveryForm = true;
  Enumerator enumerator(steps);
  bool listed = true;
  EXPECT_EQ(List(enumerator, folder_ + L"\\*", listed), Names{});
  EXPECT_FALSE(listed);
  EXPECT_EQ(steps.calls, (Calls{Fast, Standard}));
  steps.refusesEveryForm = false;
  steps.calls.clear();
  EXPECT_EQ(List(enumerator, folder_ + L"\\*", listed).size(), 4u);
  EXPECT_EQ(steps.calls, Calls{Fast});
}

}  // namespace
}  // namespace kanpyon::win32
