#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/testing/TestArt.h"
#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

namespace {

class ProgramIconFake final : public platform::Icon {
 public:
  ProgramIconFake(std::shared_ptr<std::set<platform::HandleValue>> live, platform::HandleValue handle, int size)
      : live_(std::move(live)), handle_(handle), size_(size) {
    live_->insert(handle_);
  }
  ~ProgramIconFake() override { live_->erase(handle_); }
  Pixels Render() const override;
  platform::HandleValue Handle() const override { return handle_; }

 private:
  std::shared_ptr<std::set<platform::HandleValue>> live_;
  platform::HandleValue handle_;
  int size_;
};

// A size that is not drawn is made from the nearest drawn one, as the system's loader does.
Pixels ProgramIconFake::Render() const {
  int nearest = platform::ProgramIconSizes[0];
  for (int drawn : platform::ProgramIconSizes) {
    if (std::abs(drawn - size_) <= std::abs(nearest - size_)) nearest = drawn;
  }
  const Pixels source = art::ProgramIcon(nearest);
  if (nearest == size_) return source;
  Pixels scaled(size_, size_, 0);
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) scaled.At(x, y) = source.At(x * nearest / size_, y * nearest / size_);
  }
  return scaled;
}

bool SameIcon(const platform::NotifyIconRecord& a, const platform::NotifyIconRecord& b) {
  return a.hWnd == b.hWnd && a.uID == b.uID;
}

}  // namespace

std::string NotifyCall::Tip() const { return std::string(record.szTip, strnlen(record.szTip, sizeof record.szTip)); }

const platform::NotifyIconRecord* TestTray::Shown(std::uint32_t id) const {
  for (const auto& icon : shown) {
    if (icon.uID == id) return &icon;
  }
  return nullptr;
}

void TestTray::SendTaskTray(std::uintptr_t id, std::intptr_t mouseMessage) {
  if (!window) throw std::logic_error("TestTray::SendTaskTray: no notification window");
  try {
    window->TaskTrayMessage(id, mouseMessage);
  } catch (...) {
    app_.RouteException(std::current_exception());
  }
}

void TestTray::RecreateTaskbar() {
  shown.clear();
  if (!window) return;
  try {
    window->TaskbarCreated();
  } catch (...) {
    app_.RouteException(std::current_exception());
  }
}

bool TestTray::Notify(platform::NotifyOperation operation, const platform::NotifyIconRecord& record) {
  calls.push_back({operation, record, IconIsLive(record.hIcon)});
  const auto found = std::find_if(shown.begin(), shown.end(), [&](const auto& icon) { return SameIcon(icon, record); });
  switch (operation) {
    case platform::NotifyOperation::Add:
      if (refuseAdd || found != shown.end() || record.cbSize != platform::NotifyIconRecordV1Size) return false;
      shown.push_back(record);
      return !answerAddLate;
    case platform::NotifyOperation::Modify: {
      if (refuseModify || found == shown.end()) return false;
      // Members the flags do not name keep what the shell had.
      const std::uint32_t flags = record.uFlags;
      if (flags & 0x1) found->uCallbackMessage = record.uCallbackMessage;
      if (flags & 0x2) found->hIcon = record.hIcon;
      if (flags & 0x4) std::memcpy(found->szTip, record.szTip, sizeof record.szTip);
      found->uFlags = flags;
      return true;
    }
    case platform::NotifyOperation::Delete:
      if (found == shown.end()) return false;
      shown.erase(found);
      return true;
  }
  return false;
}

std::unique_ptr<platform::Icon> TestTray::MakeProgramIcon(int size) {
  programIconSizes.push_back(size);
  return std::make_unique<ProgramIconFake>(liveIcons_, nextIcon_++, size);
}

bool TestPlatform::NotifyIcon(platform::NotifyOperation operation, const platform::NotifyIconRecord& record) {
  return tray.Notify(operation, record);
}

platform::HandleValue TestPlatform::CreateNotifyWindow(platform::NotifyWindowSink& sink) {
  if (tray.window) throw std::logic_error("TestPlatform::CreateNotifyWindow: a second notification window");
  tray.window = &sink;
  tray.windowHandle = tray.nextWindow_++;
  ++tray.windowsCreated;
  return tray.windowHandle;
}

void TestPlatform::DestroyNotifyWindow(platform::HandleValue handle) {
  if (handle != tray.windowHandle) return;
  tray.window = nullptr;
  tray.windowHandle = 0;
  ++tray.windowsDestroyed;
}

std::unique_ptr<platform::Icon> TestPlatform::ProgramIcon(int size) {
  return tray.programIconMissing ? nullptr : tray.MakeProgramIcon(size);
}

Pixels TestPlatform::BaseImageStrip(int imageSize) { return art::BaseImageStrip(imageSize); }

}  // namespace kanpyon::testing
