// A component that keeps one icon in the notification area, and the hidden window shared by
// the components of one tray area that turns the shell's mouse notifications into events and
// menus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/WindowMessages.h"
#include "ui/Component.h"
#include "ui/Icon.h"
#include "ui/MenuItem.h"

namespace kanpyon {

enum TMouseButton : int { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// The shift state set, as its one byte: only the button states are ever passed.
using TShiftState = std::uint8_t;
constexpr TShiftState ssLeft = 0x08;
constexpr TShiftState ssRight = 0x10;
constexpr TShiftState ssMiddle = 0x20;

class TTaskTray;
using TButtonDblClick = std::function<void(TTaskTray& Seft, TMouseButton Button)>;
using TMouseMoveEvent = std::function<void(TComponent& Sender, TShiftState Shift, int X, int Y)>;
using TMouseEvent = std::function<void(TComponent& Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// Id text to component, in the order the components were made; lookups take the first match.
class TTrayIdList {
 public:
  struct Entry {
    std::string text;
    TTaskTray* object;
  };
  int Add(std::string text, TTaskTray* object);
  int IndexOf(const std::string& text) const;
  void Delete(int index);
  int Count() const { return static_cast<int>(entries_.size()); }
  Entry& operator[](int index) { return entries_.at(static_cast<std::size_t>(index)); }
  const Entry& operator[](int index) const { return entries_.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<Entry> entries_;
};

class TNotifyWindow;

// What the tray components of one program share: their ids, the one notification window, and
// whether a notification is being handled.
class TrayArea {
 public:
  TrayArea();
  ~TrayArea();
  TrayArea(const TrayArea&) = delete;
  TrayArea& operator=(const TrayArea&) = delete;

  TTrayIdList& Ids() { return ids_; }
  const TTrayIdList& Ids() const { return ids_; }
  // Null until the first icon reaches the shell, and again once the last component is gone.
  TNotifyWindow* Window() const { return window_.get(); }
  // True while a notification (or a menu asked for without one) is being handled: nested
  // message loops (the pumping, an open menu) must not start a second one.
  bool Notifying() const { return notifying_; }

  // Sets Notifying for its life, however the call into the component ends.
  class Notification {
   public:
    explicit Notification(TrayArea& area) : area_(area) { area_.notifying_ = true; }
    ~Notification() { area_.notifying_ = false; }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

   private:
    TrayArea& area_;
  };

 private:
  friend class TTaskTray;
  TTrayIdList ids_;
  std::unique_ptr<TNotifyWindow> window_;
  bool notifying_ = false;
};

class TTaskTray : public TComponent {
 public:
  TTaskTray(TComponent* owner, platform::Platform& platform, TrayArea& area);
  ~TTaskTray() override;

  // ---- Published properties, in load order ----
  TPopupMenu* PopupMenuL() const { return popup_l_; }
  void SetPopupMenuL(TPopupMenu* menu);
  TPopupMenu* PopupMenuR() const { return popup_r_; }
  void SetPopupMenuR(TPopupMenu* menu);
  const std::string& TipString() const { return tip_; }
  void SetTipString(const std::string& tip);
  TIcon& Icon() { return icon_; }
  // Takes the icon's handle out of `icon` (which is left empty: a handle has one owner); null
  // empties the own icon and takes the icon out of the tray.
  void SetIcon(TIcon* icon);
  int IconID() const { return id_; }
  void SetIconID(int id);
  bool Registered() const { return registered_; }
  void SetRegistered(bool registered);
  TButtonDblClick OnDblClick;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;

  bool InTray() const { return in_tray_; }

  virtual void DeleteIcon();
  virtual void UpdateIcon();
  virtual void DblClick(TMouseButton Button);
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

  // The right button's menu at a point, as a press on the icon brings it: not while a
  // notification is being handled, which goes on instead.
  void ShowMenuAt(platform::Point at);

  // Brings a registered icon into the tray again (the shell made its area anew, or it was not
  // there yet): an add, or a modify where the shell holds the icon already. Throws when an icon
  // that was in the tray cannot be brought back; one that was not stays out until the next try.
  void AddAgain();

 private:
  void IconChange();

  platform::Platform& platform_;
  TrayArea& area_;
  std::string tip_;
  TIcon icon_;
  int id_ = 0;
  // Where the constructor appended the entry; lookups go by the id's text, so it is not kept
  // up to date.
  int TrayIndex = 0;
  TPopupMenu* popup_l_ = nullptr;
  TPopupMenu* popup_r_ = nullptr;
  platform::NotifyIconRecord icon_data_;
  bool registered_ = false;
  bool in_tray_ = false;
};

// The hidden window that receives WM_TASKTRAY for every tray component of its area.
class TNotifyWindow : public TComponent, public platform::NotifyWindowSink {
 public:
  TNotifyWindow(TComponent* owner, platform::Platform& platform, TrayArea& area);
  ~TNotifyWindow() override;
  platform::HandleValue Handle() const { return handle_; }

  void WMTaskTray(std::uintptr_t WParam, std::intptr_t LParam);

 private:
  void TaskTrayMessage(std::uintptr_t wparam, std::intptr_t lparam) override { WMTaskTray(wparam, lparam); }
  void TaskbarCreated() override;

  platform::Platform& platform_;
  TrayArea& area_;
  platform::HandleValue handle_ = 0;
};

}  // namespace kanpyon
