#include "platform/win32/MenuRenderer_win.h"

#include <set>
#include <string_view>

#include "platform/win32/MenuInput_win.h"
#include "platform/win32/Monitor_win.h"
#include "platform/win32/Text.h"
#include "ui/Errors.h"
#include "ui/ImageList.h"
#include "ui/MenuItem.h"

namespace kanpyon::win32 {

namespace {

UINT BreakType(TMenuBreak brk) {
  switch (brk) {
    case TMenuBreak::mbBarBreak:
      return MFT_MENUBARBREAK;
    case TMenuBreak::mbBreak:
      return MFT_MENUBREAK;
    case TMenuBreak::mbNone:
      break;
  }
  return 0;
}

// An image cell's data: the image index and, above it, the image's size on the level's monitor.
constexpr int SizeShift = 24;
ULONG_PTR CellData(int index, int size) {
  return static_cast<ULONG_PTR>(index) | static_cast<ULONG_PTR>(size) << SizeShift;
}
int IndexOf(ULONG_PTR data) { return static_cast<int>(data & ((ULONG_PTR{1} << SizeShift) - 1)); }
int SizeOf(ULONG_PTR data) { return static_cast<int>(data >> SizeShift); }
// The index of a cell that only keeps an image's room: no list reaches it, so nothing is drawn.
constexpr int NoImage = (1 << SizeShift) - 1;

// Whether any item the level shows has an image of the list.
bool ShowsImages(const TMenuItem& level, const MenuBitmaps& bitmaps) {
  for (int i = 0; i < level.Count(); ++i) {
    const TMenuItem& item = level.Items(i);
    if (item.Visible && !item.IsLine() && bitmaps.Has(item.ImageIndex)) return true;
  }
  return false;
}

// Windows may not open a sub-menu that has no items; this keeps it openable until
// WM_INITMENUPOPUP replaces it with the real items.
void AddPlaceholder(HMENU menu) { AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, L""); }

BOOL CALLBACK CollectMenuWindow(HWND window, LPARAM found) {
  wchar_t name[8] = {};
  if (IsWindowVisible(window) && GetClassNameW(window, name, 8) && std::wstring_view(name) == L"#32768") {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  }
  return TRUE;
}

// The popup menu windows (class #32768) this thread shows right now.
std::vector<HWND> OpenMenuWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectMenuWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The menu a menu window shows (https://learn.microsoft.com/windows/win32/winmsg/mn-gethmenu).
HMENU ShownMenu(HWND window) { return reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)); }

// Has an open menu paint one item again. GetMenuItemRect finds a popup menu's window itself when
// given none and answers in screen coordinates
// (https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getmenuitemrect).
void RedrawItem(HWND window, HMENU menu, UINT position) {
  RECT rect;
  if (!GetMenuItemRect(nullptr, menu, position, &rect)) return;
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  InvalidateRect(window, &rect, FALSE);
}

}  // namespace

std::wstring MenuText(const std::string& caption) {
  const std::wstring wide = Wide(caption);
  std::wstring text;
  text.reserve(wide.size());
  for (wchar_t c : wide) {
    if (c == L'&') text += L'&';
    text += c;
  }
  return text;
}

MenuRenderer::MenuRenderer(TPopupMenu& menu, MenuBitmaps& bitmaps, const platform::Monitor& opensOn, bool systemBlends)
    : menu_(menu),
      images_(menu.Images),
      bitmaps_(bitmaps),
      top_monitor_(opensOn),
      system_blends_(systemBlends),
      root_(CreatePopupMenu()),
      shown_(menu.Images) {
  if (!root_) throw SystemRefused("CreatePopupMenu");
  shown_.Open(root_.Get(), [&](Level& shown) { Fill(root_.Get(), menu.Items(), top_monitor_, shown); });
  open_.insert(root_.Get());
}

bool MenuRenderer::Opening(HMENU menu) {
  const auto waiting = waiting_.find(menu);
  const bool filled = waiting == waiting_.end();
  if (filled && !shown_.Find(menu)) return false;
  // Asked again on every opening: a level opened, left for another and opened again is the one
  // the user looks at, so its pictures go ahead of the other's.
  const Level& level = shown_.Open(menu, [&](Level& shown) {
    const Waiting sub = waiting->second;
    waiting_.erase(waiting);
    DeleteMenu(menu, 0, MF_BYPOSITION);
    Fill(menu, *sub.level, MonitorOf(sub), shown);
  });
  if (filled && level.itemBitmaps) AttachBitmaps(menu, level, false);
  open_.insert(menu);
  TrimBitmaps();
  return true;
}

platform::Monitor MenuRenderer::MonitorOf(const Waiting& sub) const {
  RECT item;
  // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getmenuitemrect
  if (!GetMenuItemRect(nullptr, sub.parent, sub.position, &item)) return top_monitor_;
  return MonitorOfRect(item);
}

void MenuRenderer::Closed(HMENU menu) {
  if (menu == root_.Get() || !open_.erase(menu)) return;
  if (const Level* level = shown_.Find(menu); level && level->itemBitmaps) AttachBitmaps(menu, *level, true);
  TrimBitmaps();
}

void MenuRenderer::AttachBitmaps(HMENU menu, const Level& level, bool blank) {
  for (std::size_t position = 0; position < level.images.size(); ++position) {
    const int index = level.images[position];
    if (index < 0) continue;
    const bool pending = images_ && images_->Pending(index);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_BITMAP;
    info.hbmpItem = blank || pending ? bitmaps_.Blank(level.imageSize) : bitmaps_.Bitmap(index, level.imageSize);
    SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
  }
}

void MenuRenderer::TrimBitmaps() {
  std::set<MenuBitmaps::Shown> shown;
  for (const HMENU menu : open_) {
    const Level* level = shown_.Find(menu);
    if (!level) continue;
    for (const int index : level->images) {
      if (index >= 0) shown.insert({index, level->imageSize});
    }
  }
  bitmaps_.Trim(shown);
}

TMenuItem* MenuRenderer::Command(UINT id) const {
  if (id == 0 || id > commands_.size()) return nullptr;
  return commands_[id - 1];
}

TMenuItem* MenuRenderer::ItemAt(HMENU menu, int position) const {
  const Level* shown = shown_.Find(menu);
  if (!shown || position < 0 || static_cast<std::size_t>(position) >= shown->items.size()) return nullptr;
  return shown->items[static_cast<std::size_t>(position)];
}

TMenuItem* MenuRenderer::LevelOf(HMENU menu) const {
  const Level* shown = shown_.Find(menu);
  return shown ? shown->level : nullptr;
}

bool MenuRenderer::Measure(MEASUREITEMSTRUCT& measure) const {
  if (measure.CtlType != ODT_MENU) return false;
  const auto size = static_cast<UINT>(SizeOf(measure.itemData));
  measure.itemWidth = size;
  measure.itemHeight = size;
  return true;
}

void MenuRenderer::ImageFilled(int index) {
  // Items with bitmaps of their own change their blank one for the picture in open menus, and
  // are painted again (on Windows, whose menus blend such bitmaps, that is quick); a closed one
  // takes its pictures when it opens again.
  bool swapped = false;
  for (const HMENU menu : open_) {
    const Level& level = *shown_.Find(menu);
    if (!level.itemBitmaps) continue;
    for (std::size_t position = 0; position < level.images.size(); ++position) {
      if (level.images[position] != index) continue;
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_BITMAP;
      info.hbmpItem = bitmaps_.Bitmap(index, level.imageSize);
      SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
      swapped = true;
    }
  }
  if (swapped) RedrawShowing(index, true);

  std::vector<HWND> scrolled;
  const auto [first, last] = blanks_.equal_range(index);
  for (auto blank = first; blank != last; ++blank) {
    const Blank& where = blank->second;
    if (!IsWindowVisible(where.window) || ShownMenu(where.window) != where.menu) continue;
    if (!ShowsImageAt(where, index)) {
      scrolled.push_back(where.window);
      continue;
    }
    const HDC dc = GetDC(where.window);
    DrawImage(dc, where.cell, index, where.size, where.disabled);
    ReleaseDC(where.window, dc);
  }
  blanks_.erase(index);
  // A menu that scrolls (Wine's, where every level is drawn here) moves the pixels it has drawn
  // without drawing its items again, so every cell it left blank may show another item by now.
  // It is painted again once, which leaves its blank cells afresh. (GetMenuItemRect does not
  // follow Wine's scrolling, so the moved items cannot be painted alone.)
  for (const HWND window : scrolled) {
    std::erase_if(blanks_, [window](const auto& blank) { return blank.second.window == window; });
    InvalidateRect(window, nullptr, FALSE);
  }
  if (repaint_.erase(index)) RedrawShowing(index, false);
}

bool MenuRenderer::ShowsImageAt(const Blank& where, int index) const {
  const Level* shown = shown_.Find(where.menu);
  if (!shown) return false;
  POINT centre{(where.cell.left + where.cell.right) / 2, (where.cell.top + where.cell.bottom) / 2};
  ClientToScreen(where.window, &centre);
  // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-menuitemfrompoint
  const int position = MenuItemFromPoint(nullptr, where.menu, centre);
  const std::vector<int>& images = shown->images;
  return position >= 0 && static_cast<std::size_t>(position) < images.size() && images[position] == index;
}

void MenuRenderer::RedrawShowing(int index, bool itemBitmaps) {
  for (const HWND window : OpenMenuWindows()) {
    const HMENU menu = ShownMenu(window);
    const Level* shown = shown_.Find(menu);
    if (!shown || shown->itemBitmaps != itemBitmaps) continue;
    const std::vector<int>& images = shown->images;
    for (std::size_t position = 0; position < images.size(); ++position) {
      if (images[position] == index) RedrawItem(window, menu, static_cast<UINT>(position));
    }
  }
}

bool MenuRenderer::Draw(const DRAWITEMSTRUCT& draw) {
  if (draw.CtlType != ODT_MENU || !shown_.Find(reinterpret_cast<HMENU>(draw.hwndItem))) return false;
  // A menu paints every item even for a small update; those outside it cost nothing then.
  if (!RectVisible(draw.hDC, &draw.rcItem)) return true;
  const int index = IndexOf(draw.itemData);
  const int size = SizeOf(draw.itemData);
  // A disabled item's picture is shown faded, as Windows greys its text.
  const bool disabled = (draw.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
  if (images_ && images_->Pending(index)) {
    RememberBlank(draw, index, size, disabled);
  } else {
    DrawImage(draw.hDC, draw.rcItem, index, size, disabled);
  }
  return true;
}

int MenuRenderer::ImageSizeOn(const platform::Monitor& monitor) const {
  const int list = bitmaps_.ImageSize().cx;
  const int system = GetSystemMetrics(SM_CXSMICON);
  return system > 0 && monitor.smallIconSize != system ? list * monitor.smallIconSize / system : list;
}

void MenuRenderer::DrawImage(HDC dc, const RECT& cell, int index, int side, bool disabled) {
  const HBITMAP bitmap = bitmaps_.Bitmap(index, side);
  if (!bitmap) return;
  const SIZE size{side, side};
  MemoryDc source(CreateCompatibleDC(dc));
  if (!source) return;
  Selection selected(source.Get(), bitmap);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(disabled ? 96 : 255), AC_SRC_ALPHA};
  const int x = cell.left + (cell.right - cell.left - size.cx) / 2;
  const int y = cell.top + (cell.bottom - cell.top - size.cy) / 2;
  GdiAlphaBlend(dc, x, y, size.cx, size.cy, source.Get(), 0, 0, size.cx, size.cy, blend);
}

void MenuRenderer::RememberBlank(const DRAWITEMSTRUCT& draw, int index, int size, bool disabled) {
  // Painting the whole menu again for one picture costs as much as showing it (a third of a
  // second for a thousand items under Wine), so the picture goes straight to the place left
  // blank, in the coordinates of the menu window's own DC. A menu drawn through a buffer of its
  // own (no window behind the DC) has its items repainted instead.
  const HWND window = WindowFromDC(draw.hDC);
  if (!window) {
    repaint_.insert(index);
    return;
  }
  Blank blank{reinterpret_cast<HMENU>(draw.hwndItem), window, draw.rcItem, size, disabled};
  LPtoDP(draw.hDC, reinterpret_cast<POINT*>(&blank.cell), 2);
  const auto [first, last] = blanks_.equal_range(index);
  for (auto known = first; known != last; ++known) {
    Blank& same = known->second;
    if (same.window == blank.window && same.cell.left == blank.cell.left && same.cell.top == blank.cell.top) {
      same = blank;
      return;
    }
  }
  blanks_.emplace(index, blank);
}

void MenuRenderer::Fill(HMENU menu, TMenuItem& level, const platform::Monitor& monitor, Level& shown) {
  if (level.ReducesLines()) ReduceSeparators(level);
  if (menu_.OnLayout) menu_.OnLayout(level, monitor);
  const bool item_bitmaps = UseItemBitmaps(system_blends_, HasColumnBreaks(level));
  // Where the system would lay an item without an image out too narrow for its caption, the
  // item keeps an empty cell of the images' size.
  const bool blank_cells = !item_bitmaps && SystemNarrowsItemsWithoutImages() && ShowsImages(level, bitmaps_);
  UINT position = 0;
  std::wstring text;
  const int image_size = ImageSizeOn(monitor);
  shown = Level{item_bitmaps, {}, image_size, &level, {}};
  for (int i = 0; i < level.Count(); ++i) {
    TMenuItem& item = level.Items(i);
    if (!item.Visible) continue;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    info.fType = BreakType(item.Break);
    MenuHandle sub_menu;
    int image = -1;  // the image the item shows
    if (item.IsLine()) {
      info.fType |= MFT_SEPARATOR;
    } else {
      text = MenuText(item.Caption);
      info.fMask |= MIIM_STRING | MIIM_STATE;
      info.dwTypeData = text.data();
      info.fState = (item.Enabled ? 0 : MFS_DISABLED) | (item.Checked ? MFS_CHECKED : 0);
      if (item_bitmaps) {
        // A picture that has not come yet keeps its place with a transparent bitmap.
        const bool pending = images_ && images_->Pending(item.ImageIndex);
        if (const HBITMAP bitmap = pending ? bitmaps_.Blank(image_size) : bitmaps_.Bitmap(item.ImageIndex, image_size)) {
          info.fMask |= MIIM_BITMAP;
          info.hbmpItem = bitmap;
          image = item.ImageIndex;
        }
      } else if (bitmaps_.Has(item.ImageIndex) || blank_cells) {
        if (bitmaps_.Has(item.ImageIndex)) image = item.ImageIndex;
        info.fMask |= MIIM_BITMAP | MIIM_DATA;
        info.hbmpItem = HBMMENU_CALLBACK;
        info.dwItemData = CellData(image < 0 ? NoImage : image, image_size);
      }
      if (item.Count() > 0) {
        sub_menu.Reset(CreatePopupMenu());
        if (!sub_menu) continue;
        AddPlaceholder(sub_menu.Get());
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = sub_menu.Get();
      } else {
        info.fMask |= MIIM_ID;
        info.wID = static_cast<UINT>(commands_.size() + 1);
      }
    }
    if (!InsertMenuItemW(menu, position, TRUE, &info)) continue;
    ++position;
    shown.images.push_back(image);
    shown.items.push_back(&item);
    if (sub_menu) {
      waiting_.emplace(sub_menu.Get(), Waiting{&item, menu, position - 1});
      sub_menu.Release();  // the parent menu destroys it now
    } else if (info.fMask & MIIM_ID) {
      commands_.push_back(&item);
    }
  }
  AllowDragOut(menu, level);
}

}  // namespace kanpyon::win32
