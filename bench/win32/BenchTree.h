// Real folder trees for the Wine benchmarks, made once and kept, a clock, and a wait for the
// menu's icon loader.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "ui/ImageList.h"

namespace kanpyon::bench {

// What a user's launcher folders hold, per hundred files: programs, shortcuts and internet
// shortcuts (each fetches an icon of its own), documents and pictures (which share one per
// extension), and a few files without extension.
struct Share {
  const wchar_t* ext;
  int count;
};
constexpr Share Mix[] = {
    {L".exe", 12}, {L".lnk", 14}, {L".url", 6}, {L".txt", 12}, {L".doc", 8}, {L".xls", 5}, {L".pdf", 10},
    {L".jpg", 10}, {L".png", 6},  {L".zip", 5}, {L".ini", 4},  {L".dll", 3}, {L".htm", 2}, {L"", 3},
};

// The extension of the n-th file of a folder, cycling through the mix.
inline const wchar_t* ExtensionOf(int n) {
  int slot = n % 100;
  for (const Share& share : Mix) {
    if (slot < share.count) return share.ext;
    slot -= share.count;
  }
  return L"";
}

using support::MakeFile;

// Gives each file a new last write time, `tick` seconds after a fixed day, so that a build sees
// it changed since the one before (its size and contents stay as they are).
inline bool ChangeLastWrite(const std::vector<std::wstring>& paths, int tick) {
  constexpr std::uint64_t Day = 133000000000000000;  // in 2022, in 100 ns steps since 1601
  const std::uint64_t time = Day + std::uint64_t(tick) * 10000000;
  const FILETIME written{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
  for (const std::wstring& path : paths) {
    const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool changed = SetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    if (!changed) return false;
  }
  return true;
}

// A folder of `files` files named in the mix's order.
inline bool MakeFolder(const std::wstring& folder, int files) {
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  for (int n = 0; n < files; ++n) {
    wchar_t name[64];
    std::swprintf(name, 64, L"\\Item %04d%ls", n, ExtensionOf(n));
    if (!MakeFile(folder + name)) return false;
  }
  return true;
}

// `groups` folders under root, each with `subs` sub-folders, every folder holding `files` files.
// A marker file says the tree is complete, so later runs reuse it.
inline bool MakeTree(const std::wstring& root, int groups, int subs, int files) {
  const std::wstring marker = root + L"\\complete.mark";
  if (GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  if (!CreateDirectoryW(root.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  for (int g = 0; g < groups; ++g) {
    wchar_t group[32];
    std::swprintf(group, 32, L"\\Group %02d", g);
    if (!MakeFolder(root + group, files)) return false;
    for (int s = 0; s < subs; ++s) {
      wchar_t sub[32];
      std::swprintf(sub, 32, L"\\Sub %02d", s);
      if (!MakeFolder(root + group + sub, files)) return false;
    }
  }
  // The marker is hidden, so the scan leaves it out.
  return MakeFile(marker) && SetFileAttributesW(marker.c_str(), FILE_ATTRIBUTE_HIDDEN);
}

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The message loop's part until the loader has delivered every icon of the build.
inline void WaitForIcons(const TImageList& images) {
  int first = 12;
  for (;;) {
    while (first < images.Count() && !images.Pending(first)) ++first;
    if (first == images.Count()) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

}  // namespace kanpyon::bench
