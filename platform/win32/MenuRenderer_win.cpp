#include "platform/win32/MenuRenderer_win.h"

#include "platform/win32/Text.h"
#include "ui/Errors.h"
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

// Windows may not open a sub-menu that has no items; this keeps it openable until
// WM_INITMENUPOPUP replaces it with the real items.
void AddPlaceholder(HMENU menu) { AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, L""); }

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

MenuRenderer::MenuRenderer(TPopupMenu& menu, MenuBitmaps& bitmaps, bool systemBlends)
    : bitmaps_(bitmaps), system_blends_(systemBlends), root_(CreatePopupMenu()) {
  if (!root_) throw EOutOfResources("CreatePopupMenu");
  Fill(root_.Get(), menu.Items());
}

bool MenuRenderer::Opening(HMENU menu) {
  const auto found = waiting_.find(menu);
  if (found == waiting_.end()) return false;
  TMenuItem& level = *found->second;
  waiting_.erase(found);
  DeleteMenu(menu, 0, MF_BYPOSITION);
  Fill(menu, level);
  return true;
}

TMenuItem* MenuRenderer::Command(UINT id) const {
  if (id == 0 || id > commands_.size()) return nullptr;
  return commands_[id - 1];
}

bool MenuRenderer::Measure(MEASUREITEMSTRUCT& measure) const {
  if (measure.CtlType != ODT_MENU) return false;
  const SIZE size = bitmaps_.ImageSize();
  measure.itemWidth = static_cast<UINT>(size.cx);
  measure.itemHeight = static_cast<UINT>(size.cy);
  return true;
}

bool MenuRenderer::Draw(const DRAWITEMSTRUCT& draw) {
  if (draw.CtlType != ODT_MENU) return false;
  const HBITMAP bitmap = bitmaps_.Bitmap(static_cast<int>(draw.itemData));
  if (!bitmap) return true;
  const SIZE size = bitmaps_.ImageSize();
  MemoryDc source(CreateCompatibleDC(draw.hDC));
  if (!source) return true;
  Selection selected(source.Get(), bitmap);
  // A disabled item's picture is shown faded, as Windows greys its text.
  const bool disabled = (draw.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(disabled ? 96 : 255), AC_SRC_ALPHA};
  const int x = draw.rcItem.left + (draw.rcItem.right - draw.rcItem.left - size.cx) / 2;
  const int y = draw.rcItem.top + (draw.rcItem.bottom - draw.rcItem.top - size.cy) / 2;
  GdiAlphaBlend(draw.hDC, x, y, size.cx, size.cy, source.Get(), 0, 0, size.cx, size.cy, blend);
  return true;
}

void MenuRenderer::Fill(HMENU menu, TMenuItem& level) {
  if (level.ReducesLines()) ReduceSeparators(level);
  const bool item_bitmaps = UseItemBitmaps(system_blends_, HasColumnBreaks(level));
  UINT position = 0;
  std::wstring text;
  for (int i = 0; i < level.Count(); ++i) {
    TMenuItem& item = level.Items(i);
    if (!item.Visible) continue;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    info.fType = BreakType(item.Break);
    MenuHandle sub_menu;
    if (item.IsLine()) {
      info.fType |= MFT_SEPARATOR;
    } else {
      text = MenuText(item.Caption);
      info.fMask |= MIIM_STRING | MIIM_STATE;
      info.dwTypeData = text.data();
      info.fState = (item.Enabled ? 0 : MFS_DISABLED) | (item.Checked ? MFS_CHECKED : 0);
      if (item_bitmaps) {
        if (const HBITMAP bitmap = bitmaps_.Bitmap(item.ImageIndex)) {
          info.fMask |= MIIM_BITMAP;
          info.hbmpItem = bitmap;
        }
      } else if (bitmaps_.Has(item.ImageIndex)) {
        info.fMask |= MIIM_BITMAP | MIIM_DATA;
        info.hbmpItem = HBMMENU_CALLBACK;
        info.dwItemData = static_cast<ULONG_PTR>(item.ImageIndex);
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
    if (sub_menu) {
      waiting_.emplace(sub_menu.Get(), &item);
      sub_menu.Release();  // the parent menu destroys it now
    } else if (info.fMask & MIIM_ID) {
      commands_.push_back(&item);
    }
  }
}

}  // namespace kanpyon::win32
