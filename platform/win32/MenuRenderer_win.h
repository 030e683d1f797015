// Renders a TMenuItem tree as native popup menus. The top level is built at once; each
// sub-menu starts with a placeholder and is reduced and filled the first time Windows opens it
// (WM_INITMENUPOPUP), so a huge tree costs only what is shown.
//
// Images are drawn by the owner window (HBMMENU_CALLBACK: WM_MEASUREITEM, WM_DRAWITEM) with
// AlphaBlend, because Wine copies a menu item's own bitmap with BitBlt, which turns transparent
// pixels black. On Windows a level without column breaks gives its items their own bitmaps
// instead, so that it keeps the visual style (MenuImages_win.h). Under Wine an item without an
// image, in a level with images, gets an empty cell of their size, so that its caption is not
// cut off (SystemNarrowsItemsWithoutImages). An image whose picture has not come yet shows a
// blank cell of the same size (nothing drawn, or a transparent item bitmap); what a level shows
// is handed to the image list every time it opens (so its pictures come first), and a picture
// that comes while its menu is open is drawn where the blank was. The bitmaps of the levels
// open right now are kept; those of levels closed may go (MenuBitmaps).
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/MenuLevels.h"
#include "platform/Monitor.h"
#include "platform/win32/Handle.h"
#include "platform/win32/MenuBitmaps_win.h"
#include "platform/win32/MenuImages_win.h"

namespace kanpyon {
class TImageList;
class TMenuItem;
class TPopupMenu;
}  // namespace kanpyon

namespace kanpyon::win32 {

// A caption as the menu shows it: "&" stays "&" (no accelerators).
std::wstring MenuText(const std::string& caption);

class MenuRenderer {
 public:
  // Reduces, lays out for the monitor it opens on and builds the top level. Images come from the
  // menu's image list through bitmaps, which must have been given that list (MenuBitmaps::Use);
  // systemBlends says whether the system's menus blend an item's own bitmap.
  MenuRenderer(TPopupMenu& menu, MenuBitmaps& bitmaps, const platform::Monitor& opensOn,
               bool systemBlends = SystemBlendsItemBitmaps());
  MenuRenderer(const MenuRenderer&) = delete;
  MenuRenderer& operator=(const MenuRenderer&) = delete;

  // The top-level menu; it and every sub-menu in it are destroyed with the renderer.
  HMENU Root() const { return root_.Get(); }
  // For WM_INITMENUPOPUP: a sub-menu of this tree opens. It is filled the first time, and every
  // time the images it shows are asked for first. Returns false for any other menu, which is
  // left alone.
  bool Opening(HMENU menu);
  // For WM_UNINITMENUPOPUP: a sub-menu of this tree has closed, so its bitmaps may go.
  void Closed(HMENU menu);
  // The item of a command id that the menu returned; null for 0 (nothing chosen) or an unknown id.
  TMenuItem* Command(UINT id) const;
  // The item shown at a position of a filled menu of this tree, null for none; and the item
  // whose sub-items a filled menu shows.
  TMenuItem* ItemAt(HMENU menu, int position) const;
  TMenuItem* LevelOf(HMENU menu) const;
  // For WM_MEASUREITEM and WM_DRAWITEM of an item's image; false when the message is about
  // something else (Draw: an item of a menu not of this tree).
  bool Measure(MEASUREITEMSTRUCT& measure) const;
  bool Draw(const DRAWITEMSTRUCT& draw);
  // The image's picture has come: every item of this tree that shows it gets it, and those of
  // open menus are drawn again.
  void ImageFilled(int index);

 private:
  // A filled menu: the image index of each position (-1 for none), whether its items carry
  // their images as their own bitmaps, the images' size on its monitor, and its items.
  struct Level {
    bool itemBitmaps = false;
    std::vector<int> images;
    int imageSize = 0;
    TMenuItem* level = nullptr;
    std::vector<TMenuItem*> items;  // by position
  };
  // A cell left blank for a picture not there yet, in the device coordinates of the window.
  struct Blank {
    HMENU menu;
    HWND window;
    RECT cell;
    int size;
    bool disabled;
  };

  // A sub-menu not filled yet: its level, and the item of the parent menu it opens from.
  struct Waiting {
    TMenuItem* level;
    HMENU parent;
    UINT position;
  };

  void Fill(HMENU menu, TMenuItem& level, const platform::Monitor& monitor, Level& shown);
  // Where a sub-menu opens: the monitor of the item it opens from (Windows keeps a sub-menu on
  // its parent item's monitor), else the top level's.
  platform::Monitor MonitorOf(const Waiting& sub) const;
  // The image size on a monitor: the list's, scaled as the small icons of its dpi are.
  int ImageSizeOn(const platform::Monitor& monitor) const;
  // Gives the items of a level with bitmaps of their own the bitmaps of their images now (or the
  // blank one), so that none keeps a bitmap that may go.
  void AttachBitmaps(HMENU menu, const Level& level, bool blank);
  // Lets the bitmaps go that no open level shows, beyond those kept.
  void TrimBitmaps();
  void DrawImage(HDC dc, const RECT& cell, int index, int size, bool disabled);
  void RememberBlank(const DRAWITEMSTRUCT& draw, int index, int size, bool disabled);
  // Whether the item under the blank cell is still one that shows the image.
  bool ShowsImageAt(const Blank& where, int index) const;
  // Has every open menu that shows the image at a position of a level whose items take `which`
  // paint that item again.
  void RedrawShowing(int index, bool itemBitmaps);

  TPopupMenu& menu_;
  TImageList* images_;
  MenuBitmaps& bitmaps_;
  const platform::Monitor top_monitor_;
  const bool system_blends_;
  MenuHandle root_;
  std::unordered_map<HMENU, Waiting> waiting_;            // sub-menus not filled yet
  platform::MenuLevels<HMENU, Level> shown_;              // filled menus
  std::unordered_set<HMENU> open_;                        // filled menus open now
  std::unordered_multimap<int, Blank> blanks_;            // image index to where it was left blank
  std::unordered_set<int> repaint_;                       // images left blank where no window was at hand
  std::vector<TMenuItem*> commands_;                      // command id - 1 to item
};

}  // namespace kanpyon::win32
