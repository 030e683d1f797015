// The menu model: the tree of items is the truth; a platform renders it when it pops up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Monitor.h"
#include "ui/Component.h"

namespace kanpyon {

class TImageList;

enum class TMenuBreak { mbNone, mbBreak, mbBarBreak };
enum class TMenuAutoFlag { maAutomatic, maManual, maParent };

class TMenuItem;
using TClickEvent = std::function<void(TMenuItem& sender)>;

class TMenuItem {
 public:
  TMenuItem() = default;
  explicit TMenuItem(std::string caption, int tag = 0) : Caption(std::move(caption)), Tag(tag) {}
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  std::string Name;  // the component name of a fixed item ("PopWeb"); empty for dynamic ones
  std::string Caption;
  int Tag = 0;
  int ImageIndex = -1;
  bool Visible = true;
  bool Enabled = true;
  bool Checked = false;
  TMenuBreak Break = TMenuBreak::mbNone;
  TMenuAutoFlag AutoHotkeys = TMenuAutoFlag::maParent;
  TMenuAutoFlag AutoLineReduction = TMenuAutoFlag::maParent;
  TClickEvent OnClick;
  // Made for a folder entry: its caption is a name, so even "-" is shown and can be chosen.
  bool Entry = false;

  // Only the menu's own items captioned "-" are separator lines.
  bool IsLine() const { return !Entry && Caption == "-"; }

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem& Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
  TMenuItem* Parent() const { return parent_; }
  int IndexOf(const TMenuItem* item) const;

  // Appends as the last sub-item.
  TMenuItem& Add(std::unique_ptr<TMenuItem> item);
  // Puts the item at index, the later ones moving down.
  TMenuItem& Insert(int index, std::unique_ptr<TMenuItem> item);
  // Frees the sub-item at index together with its own sub-items.
  void Delete(int index);

  // Runs OnClick when assigned; exceptions go on to the caller.
  void Click();

  // Whether this item's sub-menu has its separators reduced when it opens.
  bool ReducesLines() const;

 private:
  friend class TPopupMenu;
  TMenuItem* parent_ = nullptr;
  const class TPopupMenu* menu_ = nullptr;  // set on a menu's root item only
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner = nullptr) : TComponent(owner) { items_.menu_ = this; }

  TImageList* Images = nullptr;
  TMenuAutoFlag AutoHotkeys = TMenuAutoFlag::maAutomatic;
  TMenuAutoFlag AutoLineReduction = TMenuAutoFlag::maAutomatic;
  // The full path of the file or folder an item stands for; empty for the menu's own items. What
  // the shell's context menu and a drag out act on.
  std::function<std::string(const TMenuItem&)> EntryPath;
  // Runs just before the menu pops up.
  std::function<void()> OnPopup;
  // Lays a level out for the monitor it opens on (its column breaks), each time the level is
  // about to show: the top level at the popup, a sub-menu as it opens. Unset: shown as it is.
  std::function<void(TMenuItem& level, const platform::Monitor& monitor)> OnLayout;

  // The root whose sub-items are the menu's top level.
  TMenuItem& Items() { return items_; }
  const TMenuItem& Items() const { return items_; }

 private:
  TMenuItem items_;
};

// A chosen item whose click is delivered later, from the message loop, as a menu's command
// message is. The click reaches the item only while it still stands at the same place of the
// same tree, so a rebuild in between clicks nothing.
class TChosenItem {
 public:
  explicit TChosenItem(TMenuItem& item);
  // Clicks the item if it is still there; exceptions go on to the caller.
  void Click() const;

 private:
  TMenuItem* root_;
  std::vector<int> path_;
  TMenuItem* item_;
};

// Hides redundant separators among the sub-items of parent: none before the first and after the
// last visible item, and one at most between two visible items.
void ReduceSeparators(TMenuItem& parent);

// Whether the sub-items of parent show in more than one column: a visible item after the first
// visible one has a break.
bool HasColumnBreaks(const TMenuItem& parent);

}  // namespace kanpyon
