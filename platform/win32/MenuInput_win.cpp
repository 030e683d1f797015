#include "platform/win32/MenuInput_win.h"

#include <string_view>
#include <utility>

#include "platform/WindowMessages.h"
#include "platform/win32/MenuRenderer_win.h"
#include "platform/win32/Text.h"
#include "ui/MenuItem.h"

namespace kanpyon::win32 {

namespace {

bool IsMenuWindow(HWND window) {
  wchar_t name[8] = {};
  return window && GetClassNameW(window, name, 8) && std::wstring_view(name) == L"#32768";
}

// The menu a menu window shows (https://learn.microsoft.com/windows/win32/winmsg/mn-gethmenu).
HMENU ShownMenu(HWND window) { return reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)); }

struct MenuWindowSearch {
  HMENU menu;
  HWND found;
};

BOOL CALLBACK FindMenuWindow(HWND window, LPARAM search) {
  auto& wanted = *reinterpret_cast<MenuWindowSearch*>(search);
  if (IsWindowVisible(window) && IsMenuWindow(window) && ShownMenu(window) == wanted.menu) {
    wanted.found = window;
    return FALSE;
  }
  return TRUE;
}

HWND MenuWindowOf(HMENU menu) {
  MenuWindowSearch search{menu, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindMenuWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int HighlightedPosition(HMENU menu) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) return i;
  }
  return -1;
}

// WM_MENUSELECT names a sub-menu's item by position and a command item by its id.
int SelectedPosition(HMENU menu, UINT item, UINT flags) {
  if (!menu || flags == 0xFFFF) return -1;
  if (flags & MF_POPUP) return static_cast<int>(item);
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (GetMenuItemID(menu, i) == item) return i;
  }
  return -1;
}

bool IsSeparator(HMENU menu, int position) {
  return (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

}  // namespace

void AllowDragOut(HMENU menu, const TMenuItem& level) {
  bool entries = false;
  for (int i = 0; i < level.Count() && !entries; ++i) entries = level.Items(i).Entry;
  if (!entries) return;
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_STYLE;
  GetMenuInfo(menu, &info);
  info.dwStyle |= MNS_DRAGDROP;
  SetMenuInfo(menu, &info);
}

MenuInput::MenuInput(TPopupMenu& menu, const MenuRenderer& renderer, platform::Platform& platform, HWND owner,
                     MenuHandlerChain& chain)
    : menu_(menu),
      renderer_(renderer),
      platform_(platform),
      owner_(owner),
      finder_([&platform](const std::string& text) { return platform.SearchForm(text); }),
      chained_(chain, *this, ChainedHandler::Place::Back) {}

std::string MenuInput::EntryAt(HMENU menu, int position) const {
  const TMenuItem* item = renderer_.ItemAt(menu, position);
  return item && menu_.EntryPath ? menu_.EntryPath(*item) : std::string();
}

bool MenuInput::Filtered(const MSG& message) {
  if (message.message == WM_CHAR && IS_HIGH_SURROGATE(message.wParam)) {
    // The first half of a character outside the Basic Multilingual Plane waits for the second,
    // away from the menu, which would beep at it.
    highSurrogate_ = static_cast<wchar_t>(message.wParam);
    return true;
  }
  if (message.message == WM_RBUTTONUP) {
    // Windows sends WM_MENURBUTTONUP only with MNS_NOTIFYBYPOS and Wine never does; the hook
    // sees the button in both. A fixed item goes on to be chosen by it, as before.
    const HWND window = WindowFromPoint(message.pt);
    if (!IsMenuWindow(window)) return false;
    const HMENU shown = ShownMenu(window);
    std::string path = EntryAt(shown, MenuItemFromPoint(nullptr, shown, message.pt));
    if (path.empty()) return false;
    RequestShellMenu(std::move(path), message.pt);
    return true;
  }
  // F10 comes as WM_SYSKEYDOWN, never WM_KEYDOWN, Shift held or not; the Apps key as WM_KEYDOWN.
  // https://learn.microsoft.com/windows/win32/inputdev/wm-syskeydown
  const bool appsKey = message.message == WM_KEYDOWN && message.wParam == VK_APPS;
  const bool shiftF10 = message.message == WM_SYSKEYDOWN && message.wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0;
  if (!appsKey && !shiftF10) return false;
  std::string path = EntryAt(selectedMenu_, selectedPosition_);
  if (path.empty()) return false;
  RECT rect{};
  GetMenuItemRect(nullptr, selectedMenu_, static_cast<UINT>(selectedPosition_), &rect);
  RequestShellMenu(std::move(path), POINT{rect.left + (rect.bottom - rect.top), rect.bottom});
  return true;
}

void MenuInput::RequestShellMenu(std::string path, POINT at) {
  // Shown from the owner's message, not from inside the hook: the menu loop has not taken the
  // button's message from the queue yet, and a menu shown now would read it again.
  request_ = ShellMenuRequest{std::move(path), at, GetKeyState(VK_SHIFT) < 0};
  PostMessageW(owner_, WM_SHOW_SHELL_MENU, 0, 0);
}

bool MenuInput::Handle(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  switch (message) {
    case WM_MENUSELECT:
      // https://learn.microsoft.com/windows/win32/menurc/wm-menuselect
      selectedMenu_ = reinterpret_cast<HMENU>(lparam);
      selectedPosition_ = SelectedPosition(selectedMenu_, LOWORD(wparam), HIWORD(wparam));
      return false;
    case WM_SHOW_SHELL_MENU: {
      if (!request_) return false;
      const ShellMenuRequest request = std::move(*request_);
      request_.reset();
      // A verb ran: the tray menu has done its work.
      if (platform_.ShellContextMenu(request.path, {request.at.x, request.at.y}, request.extended)) EndMenu();
      result = 0;
      return true;
    }
    case WM_MENUDRAG: {
      // https://learn.microsoft.com/windows/win32/menurc/wm-menudrag
      const std::string path = EntryAt(reinterpret_cast<HMENU>(lparam), static_cast<int>(wparam));
      if (!path.empty()) platform_.DragOut(path);
      result = MND_CONTINUE;
      return true;
    }
    case WM_MENUCHAR: {
      const HMENU menu = reinterpret_cast<HMENU>(lparam);
      if (!renderer_.LevelOf(menu)) return false;
      result = TypedCharacter(static_cast<wchar_t>(LOWORD(wparam)), menu);
      return true;
    }
    case WM_CHECK_SELECTION:
      if (typedMenu_) CheckSelection(std::exchange(typedMenu_, nullptr), typedPosition_);
      result = 0;
      return true;
    default:
      return false;
  }
}

LRESULT MenuInput::TypedCharacter(wchar_t character, HMENU menu) {
  // A low surrogate completes the high one just before it; either half alone is dropped.
  // https://learn.microsoft.com/windows/win32/intl/surrogates-and-supplementary-characters
  const wchar_t high = std::exchange(highSurrogate_, L'\0');
  std::wstring typed(1, character);
  if (IS_LOW_SURROGATE(character)) {
    if (!high) return MAKELRESULT(0, MNC_IGNORE);
    typed.insert(typed.begin(), high);
  }
  if (character < L' ') return MAKELRESULT(0, MNC_IGNORE);
  const TMenuItem& level = *renderer_.LevelOf(menu);
  std::vector<const TMenuItem*> items;
  for (int position = 0; position < GetMenuItemCount(menu); ++position) items.push_back(renderer_.ItemAt(menu, position));
  const int found = finder_.Typed(Narrow(typed), GetTickCount(), level, items,
                                  HighlightedPosition(menu));
  if (found < 0) return MAKELRESULT(0, MNC_IGNORE);
  typedMenu_ = menu;
  typedPosition_ = found;
  PostMessageW(owner_, WM_CHECK_SELECTION, 0, 0);
  // https://learn.microsoft.com/windows/win32/menurc/wm-menuchar
  return MAKELRESULT(found, MNC_SELECT);
}

void MenuInput::CheckSelection(HMENU menu, int position) {
  const int highlighted = HighlightedPosition(menu);
  if (highlighted == position) return;
  const HWND window = MenuWindowOf(menu);
  if (!window) return;
  // Down moves to the next item that is not a separator, wrapping round.
  const int count = GetMenuItemCount(menu);
  int downs = 0;
  for (int at = highlighted;;) {
    at = (at + 1) % count;
    if (!IsSeparator(menu, at)) ++downs;
    if (at == position || downs > count) break;
  }
  for (int i = 0; i < downs; ++i) PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
}

}  // namespace kanpyon::win32
