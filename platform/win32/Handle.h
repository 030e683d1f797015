// One move-only owner for every kind of Win32 handle, and guards for paired calls.
#pragma once

#include <windows.h>

#include <utility>

namespace kanpyon::win32 {

// Traits give the handle type, its invalid value and how it is closed.
template <typename Traits>
class Owned {
 public:
  using H = typename Traits::Type;

  Owned() = default;
  explicit Owned(H handle) : handle_(handle) {}
  ~Owned() { Reset(); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Traits::Invalid())) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, Traits::Invalid());
    }
    return *this;
  }

  H Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Invalid(); }
  H Release() { return std::exchange(handle_, Traits::Invalid()); }
  void Reset(H handle = Traits::Invalid()) {
    if (handle_ != Traits::Invalid()) Traits::Close(handle_);
    handle_ = handle;
  }

 private:
  H handle_ = Traits::Invalid();
};

template <typename T, auto CloseFunction>
struct NullIsInvalid {
  using Type = T;
  static T Invalid() { return nullptr; }
  static void Close(T handle) { CloseFunction(handle); }
};

template <auto CloseFunction>
struct MinusOneIsInvalid {
  using Type = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { CloseFunction(handle); }
};

using FindHandle = Owned<MinusOneIsInvalid<FindClose>>;
using FileHandle = Owned<MinusOneIsInvalid<CloseHandle>>;
using EventHandle = Owned<NullIsInvalid<HANDLE, CloseHandle>>;
using BitmapHandle = Owned<NullIsInvalid<HBITMAP, DeleteObject>>;
using BrushHandle = Owned<NullIsInvalid<HBRUSH, DeleteObject>>;
using FontHandle = Owned<NullIsInvalid<HFONT, DeleteObject>>;
using MemoryDc = Owned<NullIsInvalid<HDC, DeleteDC>>;
using IconHandle = Owned<NullIsInvalid<HICON, DestroyIcon>>;
using MenuHandle = Owned<NullIsInvalid<HMENU, DestroyMenu>>;
using WindowHandle = Owned<NullIsInvalid<HWND, DestroyWindow>>;
using RegistryKey = Owned<NullIsInvalid<HKEY, RegCloseKey>>;
using HookHandle = Owned<NullIsInvalid<HHOOK, UnhookWindowsHookEx>>;

// A screen DC taken with GetDC and given back with ReleaseDC.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() { ReleaseDC(nullptr, dc_); }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// SelectObject with the old object put back on leaving.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selection() { SelectObject(dc_, old_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace kanpyon::win32
