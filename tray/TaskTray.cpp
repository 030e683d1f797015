#include "tray/TaskTray.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "ui/Cp932.h"
#include "ui/Errors.h"
#include "ui/Texts.h"

namespace kanpyon {

namespace {

constexpr std::uint32_t NIF_MESSAGE = 0x1;
constexpr std::uint32_t NIF_ICON = 0x2;
constexpr std::uint32_t NIF_TIP = 0x4;

std::string IdText(int id) { return std::to_string(id); }

// The list's texts are always our own decimal ids.
int IdOf(const std::string& text) {
  int id = 0;
  std::from_chars(text.data(), text.data() + text.size(), id);
  return id;
}

// The first bytes of text that fit a szTip of `size` bytes with its NUL, never half a
// double-byte character.
std::string CutTip(const std::string& text, std::size_t size) {
  std::size_t end = 0;
  while (end < text.size()) {
    const bool pair = cp932::IsLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size();
    const std::size_t next = end + (pair ? 2 : 1);
    if (next > size - 1) break;
    end = next;
  }
  return text.substr(0, end);
}

}  // namespace

int TTrayIdList::Add(std::string text, TTaskTray* object) {
  entries_.push_back({std::move(text), object});
  return Count() - 1;
}

int TTrayIdList::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (entries_[static_cast<std::size_t>(i)].text == text) return i;
  }
  return -1;
}

void TTrayIdList::Delete(int index) { entries_.erase(entries_.begin() + index); }

TrayArea::TrayArea() = default;
TrayArea::~TrayArea() = default;

TTaskTray::TTaskTray(TComponent* owner, platform::Platform& platform, TrayArea& area)
    : TComponent(owner), platform_(platform), area_(area) {
  // Above every id in the list, so that a moved id can never be handed out twice; nothing is
  // above the largest id, so then the smallest free one.
  int highest = 0;
  auto& list = area_.Ids();
  for (int i = 0; i < list.Count(); ++i) highest = std::max(highest, IdOf(list[i].text));
  if (highest < std::numeric_limits<int>::max()) {
    id_ = highest + 1;
  } else {
    id_ = 1;
    while (list.IndexOf(IdText(id_)) >= 0) ++id_;
  }
  TrayIndex = list.Add(IdText(id_), this);
  icon_.OnChange = [this] { IconChange(); };
}

TTaskTray::~TTaskTray() {
  DeleteIcon();
  auto& list = area_.Ids();
  const int index = list.IndexOf(IdText(id_));
  if (index >= 0) list.Delete(index);
  // The shared window has nothing left to serve.
  if (list.Count() == 0) area_.window_.reset();
}

void TTaskTray::SetPopupMenuL(TPopupMenu* menu) {
  if (menu != popup_l_) popup_l_ = menu;
  if (popup_l_) popup_l_->FreeNotification(this);
}

void TTaskTray::SetPopupMenuR(TPopupMenu* menu) {
  if (menu != popup_r_) popup_r_ = menu;
  if (popup_r_) popup_r_->FreeNotification(this);
}

void TTaskTray::SetTipString(const std::string& tip) {
  if (tip == tip_) return;
  tip_ = tip;
  UpdateIcon();
}

void TTaskTray::SetIcon(TIcon* icon) {
  if (icon == &icon_) return;
  if (icon) {
    const int size = icon->Width();
    icon_.SetHandle(icon->TakeHandle(), size);
    UpdateIcon();
  } else {
    icon_.Clear();
    DeleteIcon();
  }
}

void TTaskTray::SetIconID(int id) {
  if (id <= 0) throw EInvalidOperation(text::IdZeroOrLess);
  if (id == id_) return;
  auto& list = area_.Ids();
  const int position = list.IndexOf(IdText(id_));
  if (list.IndexOf(IdText(id)) >= 0) throw EInvalidOperation(text::IdExists);
  if (registered_) {
    DeleteIcon();
    registered_ = true;
  }
  id_ = id;
  if (position >= 0) list[position].text = IdText(id);
  UpdateIcon();
}

void TTaskTray::SetRegistered(bool registered) {
  if (registered == registered_) return;
  if (registered) {
    if (icon_.Empty()) throw EInvalidOperation(text::NoIcon);
    registered_ = true;
    UpdateIcon();
  } else {
    DeleteIcon();
  }
}

void TTaskTray::IconChange() { UpdateIcon(); }

void TTaskTray::UpdateIcon() {
  if (Designing() || !registered_) return;
  auto& window = area_.window_;
  if (!window) window = std::make_unique<TNotifyWindow>(Owner(), platform_, area_);
  if (!in_tray_) {
    icon_data_.cbSize = platform::NotifyIconRecordV1Size;
    icon_data_.hWnd = window->Handle();
    icon_data_.uCallbackMessage = WM_TASKTRAY;
  }
  icon_data_.uID = static_cast<std::uint32_t>(id_);
  icon_data_.uFlags = tip_.empty() ? NIF_MESSAGE | NIF_ICON : NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon_data_.hIcon = icon_.HandleValue();
  std::memset(icon_data_.szTip, 0, sizeof icon_data_.szTip);
  const std::string tip = CutTip(tip_, sizeof icon_data_.szTip);
  std::memcpy(icon_data_.szTip, tip.data(), tip.size());
  const auto operation = in_tray_ ? platform::NotifyOperation::Modify : platform::NotifyOperation::Add;
  if (!platform_.NotifyIcon(operation, icon_data_)) throw EInvalidOperation(text::CannotRegister);
  in_tray_ = true;
}

void TTaskTray::DeleteIcon() {
  if (in_tray_) platform_.NotifyIcon(platform::NotifyOperation::Delete, icon_data_);
  in_tray_ = false;
  registered_ = false;
}

void TTaskTray::AddAgain() {
  const bool shown = in_tray_;
  in_tray_ = false;
  try {
    UpdateIcon();
    return;
  } catch (const EInvalidOperation&) {
  }
  // The shell may hold the icon already: any program may broadcast "TaskbarCreated", and a shell
  // busy starting up may take an add yet answer it too late. Such a shell refuses a second add
  // and takes a modify; one that refuses that too does not hold the icon.
  in_tray_ = true;
  try {
    UpdateIcon();
  } catch (const EInvalidOperation&) {
    in_tray_ = false;
    // An icon that was shown is lost, which the user must hear of; one the shell has not taken
    // yet waits for the next try.
    if (shown) throw;
  }
}

void TTaskTray::Loaded() {
  if (!Designing()) UpdateIcon();
  TComponent::Loaded();
}

void TTaskTray::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  // Compared by address: a menu being destroyed is no longer a TPopupMenu when it tells us.
  if (component == popup_l_) popup_l_ = nullptr;
  if (component == popup_r_) popup_r_ = nullptr;
}

void TTaskTray::DblClick(TMouseButton Button) {
  if (OnDblClick) OnDblClick(*this, Button);
}

void TTaskTray::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (dynamic_cast<TForm*>(Owner())) {
    platform_.SetForegroundMainWindow();
    platform_.ProcessMessages();
  }
  if (OnMouseDown) OnMouseDown(*this, Button, Shift, X, Y);
  TPopupMenu* menu = Button == mbLeft ? popup_l_ : Button == mbRight ? popup_r_ : nullptr;
  if (!menu) return;
  if (menu->OnPopup) menu->OnPopup();
  platform_.PopupMenu(*menu, {X, Y});
}

void TTaskTray::ShowMenuAt(platform::Point at) {
  if (area_.Notifying()) return;
  const TrayArea::Notification notification(area_);
  MouseDown(mbRight, ssRight, at.x, at.y);
}

void TTaskTray::MouseMove(int X, int Y) {
  if (OnMouseMove) OnMouseMove(*this, 0, X, Y);
}

void TTaskTray::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(*this, Button, Shift, X, Y);
}

}  // namespace kanpyon
