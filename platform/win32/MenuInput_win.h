// What the user does to an open tray menu besides choosing: a right click, Shift+F10 or the
// Apps key on an entry shows the shell's context menu for it; an entry dragged out goes as the
// shell's data object; letters typed move the selection to the entry they start (type-to-find).
// The menu's own items keep their plain behaviour.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/win32/MenuHandlers_win.h"
#include "ui/TypeToFind.h"

namespace kanpyon {
class TMenuItem;
class TPopupMenu;
}  // namespace kanpyon

namespace kanpyon::win32 {

class MenuRenderer;

// A level holding entries lets them be dragged (MNS_DRAGDROP: WM_MENUDRAG to the owner).
void AllowDragOut(HMENU menu, const TMenuItem& level);

// For the time one tray menu is shown: the menus' MSGF_MENU message hook hands it the right
// button and the keys before the menu sees them (Filtered), and the owner's messages of the menu
// loop come to Handle through the owner's chain.
class MenuInput final : public MenuMessageHandler {
 public:
  MenuInput(TPopupMenu& menu, const MenuRenderer& renderer, platform::Platform& platform, HWND owner,
            MenuHandlerChain& chain);
  MenuInput(const MenuInput&) = delete;
  MenuInput& operator=(const MenuInput&) = delete;

  // Whether the message is taken from the menu.
  bool Filtered(const MSG& message);
  bool Handle(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;

 private:
  struct ShellMenuRequest {
    std::string path;
    POINT at;
    bool extended;
  };
  // The entry's path at a position of one of our menus; empty for the menu's own items.
  std::string EntryAt(HMENU menu, int position) const;
  void RequestShellMenu(std::string path, POINT at);
  LRESULT TypedCharacter(wchar_t character, HMENU menu);
  // Where the system ignored MNC_SELECT (Wine does), the selection is moved with arrow keys.
  void CheckSelection(HMENU menu, int position);

  TPopupMenu& menu_;
  const MenuRenderer& renderer_;
  platform::Platform& platform_;
  HWND owner_;
  TTypeToFind finder_;
  // The item last selected, as WM_MENUSELECT said.
  HMENU selectedMenu_ = nullptr;
  int selectedPosition_ = -1;
  std::optional<ShellMenuRequest> request_;
  HMENU typedMenu_ = nullptr;
  int typedPosition_ = -1;
  wchar_t highSurrogate_ = L'\0';  // the first half of a character typed, until its second
  ChainedHandler chained_;
};

}  // namespace kanpyon::win32
