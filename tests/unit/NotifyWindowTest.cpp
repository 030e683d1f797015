#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/unit/TrayFixture.h"

namespace kanpyon {
namespace {

struct Event {
  std::string kind;
  int button = -1;
  int shift = -1;
  int x = -1;
  int y = -1;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << e.kind << "(button " << e.button << ", shift " << e.shift << ", " << e.x << ", " << e.y << ")";
}

class NotifyWindowTest : public TrayTest {
 protected:
  // A component in the tray whose four events are logged.
  std::unique_ptr<TTaskTray> MakeWatched(TComponent* owner = nullptr) {
    auto tray = Make(owner);
    GiveIcon(*tray);
    tray->SetRegistered(true);
    TTaskTray* self = tray.get();
    tray->OnDblClick = [this, self](TTaskTray& sender, TMouseButton button) {
      EXPECT_EQ(&sender, self);
      events.push_back({"DblClick", button});
    };
    tray->OnMouseMove = [this, self](TComponent& sender, TShiftState shift, int x, int y) {
      EXPECT_EQ(&sender, self);
      events.push_back({"MouseMove", -1, shift, x, y});
    };
    tray->OnMouseDown = [this, self](TComponent& sender, TMouseButton button, TShiftState shift, int x, int y) {
      EXPECT_EQ(&sender, self);
      events.push_back({"MouseDown", button, shift, x, y});
      platform.app.calls.push_back("OnMouseDown");
    };
    tray->OnMouseUp = [this, self](TComponent& sender, TMouseButton button, TShiftState shift, int x, int y) {
      EXPECT_EQ(&sender, self);
      events.push_back({"MouseUp", button, shift, x, y});
    };
    return tray;
  }
  void Send(std::uint32_t mouseMessage, std::uint32_t id = 1) { platform.tray.SendTaskTray(id, mouseMessage); }

  std::vector<Event> events;
};

TEST_F(NotifyWindowTest, EachMouseMessageRaisesItsEvent) {
  struct Case {
    std::uint32_t lparam;
    std::vector<Event> raised;  // x and y are the cursor's, (100 + row, 200 + row)
  };
  const Case cases[] = {
      {0x200, {{"MouseMove", -1, 0x00}}},
      {0x201, {{"MouseDown", mbLeft, ssLeft}}},
      {0x202, {{"MouseUp", mbLeft, ssLeft}}},
      {0x203, {{"DblClick", mbLeft}}},
      {0x204, {{"MouseDown", mbRight, ssRight}}},
      {0x205, {{"MouseUp", mbRight, ssRight}}},
      // The second press of two quick ones is reported this way: it is a press as well.
      {0x206, {{"DblClick", mbRight}, {"MouseDown", mbRight, ssRight}}},
      {0x207, {{"MouseDown", mbMiddle, ssMiddle}}},
      {0x208, {{"MouseUp", mbMiddle, ssMiddle}}},
      {0x209, {}},
      {0x1FF, {}},
      {0x20A, {}},
      {0x400, {}},
  };
  auto tray = MakeWatched();
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lparam);
    events.clear();
    platform.app.cursor = {100 + row, 200 + row};
    Send(c.lparam);
    std::vector<Event> expected = c.raised;
    for (auto& e : expected) {
      if (e.kind != "DblClick") e.x = 100 + row, e.y = 200 + row;
    }
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(area.Notifying());
    ++row;
  }
  EXPECT_TRUE(platform.menus.popups.empty());
}

TEST_F(NotifyWindowTest, APressOpensItsButtonsMenuAtTheCursor) {
  struct Case {
    const char* name;
    std::uint32_t lparam;
    bool left;
    bool right;
    const char* opened;  // "L", "R" or null
  };
  const Case cases[] = {
      {"right press, right menu", 0x204, true, true, "R"},
      {"left press, left menu", 0x201, true, true, "L"},
      {"left press without a left menu", 0x201, false, true, nullptr},
      {"middle press opens none", 0x207, true, true, nullptr},
      {"right release opens none", 0x205, true, true, nullptr},
      {"a right press reported as a double click, right menu", 0x206, true, true, "R"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPopupMenu left, right;
    platform.menus.popups.clear();
    platform.app.cursor = {640, 700};
    auto tray = MakeWatched();
    if (c.left) tray->SetPopupMenuL(&left);
    if (c.right) tray->SetPopupMenuR(&right);
    Send(c.lparam);
    if (!c.opened) {
      EXPECT_TRUE(platform.menus.popups.empty());
      continue;
    }
    ASSERT_EQ(platform.menus.popups.size(), 1u);
    EXPECT_EQ(platform.menus.popups[0].menu, std::string(c.opened) == "L" ? &left : &right);
    EXPECT_EQ(platform.menus.popups[0].at.x, 640);
    EXPECT_EQ(platform.menus.popups[0].at.y, 700);
  }
}

TEST_F(NotifyWindowTest, APressForegroundsTheFormPumpsThenRaisesTheEventThenOpensTheMenu) {
  TPopupMenu menu;
  auto tray = MakeWatched();
  tray->SetPopupMenuR(&menu);
  platform.menus.Then([this](testing::OpenMenu&) { platform.app.calls.push_back("Popup"); });
  platform.app.calls.clear();
  Send(0x204);
  EXPECT_EQ(platform.app.calls, (std::vector<std::string>{"SetForeground", "ProcessMessages", "OnMouseDown", "Popup"}));
}

TEST_F(NotifyWindowTest, AnOwnerThatIsNoFormGetsNoForegroundStep) {
  TComponent owner;
  TPopupMenu menu;
  auto tray = MakeWatched(&owner);
  tray->SetPopupMenuR(&menu);
  platform.app.calls.clear();
  Send(0x204);
  EXPECT_EQ(platform.app.calls, std::vector<std::string>{"OnMouseDown"});
  EXPECT_EQ(platform.menus.popups.size(), 1u);
}

TEST_F(NotifyWindowTest, NotificationsWhileTheMenuIsOpenAreDropped) {
  TPopupMenu menu;
  auto tray = MakeWatched();
  auto other = MakeWatched();
  tray->SetPopupMenuR(&menu);
  other->SetPopupMenuR(&menu);
  platform.menus.ThenWhileOpen([&] {
    EXPECT_TRUE(area.Notifying());
    Send(0x204);     // a second right press
    Send(0x206);     // the same, reported as a double click
    Send(0x205);     // the release of the press that opened the menu
    Send(0x201, 2);  // another icon
  });
  Send(0x204);
  EXPECT_EQ(platform.menus.popups.size(), 1u);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, "MouseDown");
  EXPECT_FALSE(area.Notifying());
  // Once the menu has closed, notifications are handled again.
  Send(0x205);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, "MouseUp");
}

// A right click soon after a quick choice in the menu: the shell reports that press as a double
// click of the one that opened the menu, and it opens the menu again.
TEST_F(NotifyWindowTest, ARightPressReportedAsADoubleClickAfterTheMenuClosedOpensItAgain) {
  TPopupMenu menu;
  auto tray = MakeWatched();
  tray->SetPopupMenuR(&menu);
  platform.menus.ThenWhileOpen([&] { Send(0x205); });
  Send(0x204);
  Send(0x205);
  platform.menus.ThenDismiss();
  Send(0x206);
  Send(0x205);
  EXPECT_EQ(platform.menus.popups.size(), 2u);
  std::vector<std::string> kinds;
  for (const auto& e : events) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"MouseDown", "MouseUp", "DblClick", "MouseDown", "MouseUp"}));
}

TEST_F(NotifyWindowTest, TheFlagIsClearedWhenAHandlerThrows) {
  auto tray = MakeWatched();
  tray->OnMouseMove = [](TComponent&, TShiftState, int, int) { throw std::runtime_error("handler failed"); };
  EXPECT_THROW(Send(0x200), std::runtime_error);
  EXPECT_FALSE(area.Notifying());
  Send(0x201);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, "MouseDown");
}

TEST_F(NotifyWindowTest, ALeftDoubleClickIsFourEvents) {
  auto tray = MakeWatched();
  for (std::uint32_t message : {0x201u, 0x202u, 0x203u, 0x202u}) Send(message);
  std::vector<std::string> kinds;
  for (const auto& e : events) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"MouseDown", "MouseUp", "DblClick", "MouseUp"}));
}

TEST_F(NotifyWindowTest, AnIdOfNoLiveComponentDoesNothing) {
  TPopupMenu menu;
  auto first = MakeWatched();
  auto second = MakeWatched();
  first->SetPopupMenuR(&menu);
  second.reset();
  platform.app.calls.clear();
  for (std::uint32_t id : {0u, 2u, 3u, 0xFFFFFFFFu}) Send(0x204, id);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(platform.app.calls.empty());
  EXPECT_TRUE(platform.menus.popups.empty());
  Send(0x204, 1);
  EXPECT_EQ(events.size(), 1u);
}

// On x64 WPARAM and LPARAM are 64 bits wide: a value whose low half alone names the icon or a
// mouse message names neither.
TEST_F(NotifyWindowTest, ParametersWiderThanTheirLowHalfNameNoIconAndNoMouseMessage) {
  if (sizeof(std::intptr_t) < 8) GTEST_SKIP() << "WPARAM and LPARAM are 32 bits wide here";
  TPopupMenu menu;
  auto tray = MakeWatched();
  tray->SetPopupMenuR(&menu);
  const std::uint64_t high = std::uint64_t{1} << 32;
  platform.tray.SendTaskTray(static_cast<std::uintptr_t>(high | 1), 0x204);
  platform.tray.SendTaskTray(1, static_cast<std::intptr_t>(high | 0x204));
  platform.tray.SendTaskTray(1, static_cast<std::intptr_t>(high | 0x203));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(platform.menus.popups.empty());
  Send(0x204, 1);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(NotifyWindowTest, TheMessageGoesToTheComponentWithThatId) {
  auto first = MakeWatched();
  auto second = MakeWatched();
  second->SetIconID(9);
  TTaskTray* raised = nullptr;
  first->OnDblClick = [&](TTaskTray& sender, TMouseButton) { raised = &sender; };
  second->OnDblClick = [&](TTaskTray& sender, TMouseButton) { raised = &sender; };
  Send(0x203, 9);
  EXPECT_EQ(raised, second.get());
  Send(0x203, 1);
  EXPECT_EQ(raised, first.get());
}

}  // namespace
}  // namespace kanpyon
