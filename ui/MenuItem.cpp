#include "ui/MenuItem.h"

#include <stdexcept>

namespace kanpyon {

int TMenuItem::IndexOf(const TMenuItem* item) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return static_cast<int>(i);
  }
  return -1;
}

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
  return Insert(Count(), std::move(item));
}

TMenuItem& TMenuItem::Insert(int index, std::unique_ptr<TMenuItem> item) {
  if (index < 0 || index > Count()) throw std::out_of_range("menu index out of bounds");
  item->parent_ = this;
  auto& placed = *item;
  items_.insert(items_.begin() + index, std::move(item));
  return placed;
}

void TMenuItem::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("menu index out of bounds");
  items_.erase(items_.begin() + index);
}

void TMenuItem::Click() {
  if (OnClick) OnClick(*this);
}

bool TMenuItem::ReducesLines() const {
  for (const TMenuItem* item = this; item; item = item->parent_) {
    if (item->AutoLineReduction != TMenuAutoFlag::maParent) {
      return item->AutoLineReduction == TMenuAutoFlag::maAutomatic;
    }
    if (item->menu_) return item->menu_->AutoLineReduction == TMenuAutoFlag::maAutomatic;
  }
  return true;
}

TChosenItem::TChosenItem(TMenuItem& item) : root_(&item), item_(&item) {
  for (; root_->Parent(); root_ = root_->Parent()) path_.insert(path_.begin(), root_->Parent()->IndexOf(root_));
}

void TChosenItem::Click() const {
  TMenuItem* level = root_;
  for (const int index : path_) {
    if (index >= level->Count()) return;
    level = &level->Items(index);
  }
  if (level == item_) item_->Click();
}

bool HasColumnBreaks(const TMenuItem& parent) {
  bool first = true;
  for (int i = 0; i < parent.Count(); ++i) {
    const TMenuItem& item = parent.Items(i);
    if (!item.Visible) continue;
    if (!first && item.Break != TMenuBreak::mbNone) return true;
    first = false;
  }
  return false;
}

void ReduceSeparators(TMenuItem& parent) {
  TMenuItem* pending = nullptr;
  bool seen_item = false;
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem& item = parent.Items(i);
    if (item.IsLine()) {
      if (!seen_item) {
        item.Visible = false;
      } else {
        if (pending) pending->Visible = false;
        pending = &item;
      }
    } else if (item.Visible) {
      if (pending) pending->Visible = true;
      pending = nullptr;
      seen_item = true;
    }
  }
  // A separator still pending stands after the last visible item.
  if (pending) pending->Visible = false;
  for (int i = parent.Count() - 1; i >= 0; --i) {
    TMenuItem& item = parent.Items(i);
    if (!item.IsLine() && item.Visible) break;
    if (item.IsLine()) item.Visible = false;
  }
}

}  // namespace kanpyon
