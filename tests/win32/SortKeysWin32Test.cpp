// Sort keys from the system's tables, and from a system that refuses digits as numbers as
// Windows Vista does (Wine takes any flag, so the refusal is scripted).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/SortKeys_win.h"

namespace kanpyon::win32 {
namespace {

int calls_with_digits_as_numbers = 0;

// Windows Vista: "SORT_DIGITSASNUMBERS  Windows 7: ..." is a flag it does not know.
int WINAPI VistaMapper(LPCWSTR locale, DWORD flags, LPCWSTR source, int sourceLength, LPWSTR destination,
                       int destinationLength, LPNLSVERSIONINFO version, LPVOID reserved, LPARAM handle) {
  if (flags & SORT_DIGITSASNUMBERS) {
    ++calls_with_digits_as_numbers;
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  return LCMapStringEx(locale, flags, source, sourceLength, destination, destinationLength, version, reserved, handle);
}

TEST(SortKeysWin32Test, DigitsCountAsNumbers) {
  SortKeyMaker keys;
  EXPECT_LT(keys.Key(L"file2.exe"), keys.Key(L"file10.exe"));
  EXPECT_EQ(keys.Key(L"File10.EXE"), keys.Key(L"file10.exe"));
}

TEST(SortKeysWin32Test, WithoutDigitsAsNumbersTheOtherFlagsStay) {
  calls_with_digits_as_numbers = 0;
  SortKeyMaker keys(VistaMapper);
  const std::string ten = keys.Key(L"file10.exe");
  EXPECT_FALSE(ten.empty());
  EXPECT_LT(ten, keys.Key(L"file2.exe"));                                        // digits as text
  EXPECT_EQ(keys.Key(L"\u30AB\u30E1\u30E9"), keys.Key(L"\u304B\u3081\u3089"));  // カメラ かめら
  EXPECT_EQ(calls_with_digits_as_numbers, 1);  // refused once, then left out
}

TEST(SortKeysWin32Test, ALongNameGetsItsWholeKey) {
  SortKeyMaker keys;
  const std::wstring stem(400, L'a');
  const std::string first = keys.Key(stem + L"1");
  EXPECT_GT(first.size(), 512u);
  EXPECT_LT(first, keys.Key(stem + L"2"));
  EXPECT_NE(first.back(), '\0');  // without the terminating zero
}

TEST(SortKeysWin32Test, AnEmptyNameHasAnEmptyKey) {
  SortKeyMaker keys;
  EXPECT_EQ(keys.Key(L""), "");
}

}  // namespace
}  // namespace kanpyon::win32
