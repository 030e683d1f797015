// Driving a real modal dialog from a test: what the user does runs one step a timer tick while
// the dialog's modal loop runs (a step may block in a nested loop, the error box's: the next tick
// then runs the next step inside it), and the dialog's controls and boxes are found by caption.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/win32/ModalDialog_win.h"
#include "platform/win32/Text.h"
#include "tests/win32/WindowText.h"
#include "ui/Texts.h"

namespace kanpyon::win32 {

inline std::deque<std::function<void()>>& PendingSteps() {
  static std::deque<std::function<void()>> steps;
  return steps;
}

// The innermost dialog open.
inline HWND Dialog() { return ModalDialog::Innermost(); }

inline void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD) {
  if (PendingSteps().empty() || !Dialog()) return;
  auto step = std::move(PendingSteps().front());
  PendingSteps().pop_front();
  step();
}

class Steps {
 public:
  explicit Steps(std::initializer_list<std::function<void()>> given) : timer_(SetTimer(nullptr, 0, 30, RunNextStep)) {
    PendingSteps().assign(given);
  }
  ~Steps() {
    KillTimer(nullptr, timer_);
    PendingSteps().clear();
  }
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

 private:
  UINT_PTR timer_;
};

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The dialog's control with this caption.
inline HWND Control(const char* caption) {
  const std::wstring wanted = Wide(caption);
  for (HWND child = GetWindow(Dialog(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (TextOf(child) == wanted) return child;
  }
  return nullptr;
}

inline bool Checked(const char* caption) { return SendMessageW(Control(caption), BM_GETCHECK, 0, 0) == BST_CHECKED; }
inline void Click(const char* caption) { SendMessageW(Control(caption), BM_CLICK, 0, 0); }
inline void Command(int id) { SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

inline HWND ErrorBox() {
  for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
       box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
    if (IsWindowVisible(box) && TextOf(box) == Wide(text::ErrorTitle)) return box;
  }
  return nullptr;
}

// The error box's message: its static control that carries text.
inline std::wstring ErrorText(HWND box) {
  std::wstring text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == L"Static" && !TextOf(child).empty()) text = TextOf(child);
  }
  return text;
}

}  // namespace kanpyon::win32
