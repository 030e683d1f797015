// What the tray tests share: a test platform, an owner form and tray components on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/TestPlatform.h"
#include "tray/TaskTray.h"

namespace kanpyon {

using testing::NotifyCall;

class TrayTest : public ::testing::Test {
 protected:
  std::unique_ptr<TTaskTray> Make(TComponent* owner = nullptr) {
    return std::make_unique<TTaskTray>(owner ? owner : &form, platform, area);
  }
  void GiveIcon(TTaskTray& tray) { tray.Icon().SetHandle(platform.ProgramIcon(32), 32); }
  // A component whose icon the shell has accepted.
  std::unique_ptr<TTaskTray> MakeInTray(const std::string& tip = "Kanpyon") {
    auto tray = Make();
    tray->SetTipString(tip);
    GiveIcon(*tray);
    tray->SetRegistered(true);
    return tray;
  }
  std::vector<NotifyCall>& Calls() { return platform.tray.calls; }
  const NotifyCall& LastCall() { return platform.tray.calls.back(); }

  testing::TestPlatform platform;
  TrayArea area;
  TForm form;
};

}  // namespace kanpyon
