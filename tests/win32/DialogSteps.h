// Driving a real modal dialog from a test: what the user does runs one step a timer tick while a
// dialog of this thread shows (a step may block in a nested loop, the error box's: the next tick
// then runs the next step inside it), and a dialog's controls and boxes are found by caption.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/win32/Text.h"
#include "tests/support/WindowText.h"
#include "ui/Texts.h"

namespace kanpyon::win32 {

using support::ClassOf;
using support::TextOf;

struct DialogSearch {
  const std::function<bool(HWND)>& wanted;
  HWND found = nullptr;
};

inline BOOL CALLBACK TakeThreadDialog(HWND window, LPARAM lparam) {
  auto& search = *reinterpret_cast<DialogSearch*>(lparam);
  if (!IsWindowVisible(window) || ClassOf(window) != L"#32770" || !search.wanted(window)) return TRUE;
  search.found = window;
  return FALSE;
}

// The first visible dialog window (#32770) of this thread that the test takes: a test names
// its dialog by what sets it apart.
inline HWND ThreadDialog(const std::function<bool(HWND)>& wanted) {
  DialogSearch search{wanted};
  EnumThreadWindows(GetCurrentThreadId(), TakeThreadDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline std::deque<std::function<void()>>& PendingSteps() {
  static std::deque<std::function<void()>> steps;
  return steps;
}

inline void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD) {
  if (PendingSteps().empty() || !ThreadDialog([](HWND) { return true; })) return;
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

// The dialog's control with this caption.
inline HWND ControlOf(HWND dialog, const char* caption) {
  const std::wstring wanted = Wide(caption);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (TextOf(child) == wanted) return child;
  }
  return nullptr;
}

inline HWND ErrorBox() {
  return ThreadDialog([](HWND box) { return TextOf(box) == Wide(text::ErrorTitle); });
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
