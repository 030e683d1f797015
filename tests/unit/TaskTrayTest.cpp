#include "tray/TaskTray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <utility>

#include "tests/unit/TrayFixture.h"
#include "ui/Errors.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using platform::NotifyOperation;

std::string ThrownMessage(const std::function<void()>& write) {
  try {
    write();
  } catch (const EInvalidOperation& e) {
    return e.what();
  }
  return "";
}

std::vector<std::string> ListTexts(const TrayArea& area) {
  std::vector<std::string> texts;
  for (int i = 0; i < area.Ids().Count(); ++i) texts.push_back(area.Ids()[i].text);
  return texts;
}

// ---- Construction ids ----

TEST_F(TrayTest, ConstructionIdsFollowTheLiveComponents) {
  // Steps: "+" makes a component (its id is checked against the next expected one), "-N"
  // destroys the component with id N, "N>M" writes IconID M on the component with id N.
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::vector<int> made;
  };
  const Case cases[] = {
      {"first 1, then 2 and 3", {"+", "+", "+"}, {1, 2, 3}},
      {"the last one's id comes again", {"+", "+", "-2", "+"}, {1, 2, 2}},
      {"an earlier one's id does not", {"+", "+", "-1", "+"}, {1, 2, 3}},
      {"after every one is gone, 1 again", {"+", "+", "-1", "-2", "+"}, {1, 2, 1}},
      // The last entry holds 2, but 3 is taken by the moved first component.
      {"above an id moved past the last", {"+", "+", "1>3", "+"}, {1, 2, 4}},
      {"above an id moved far up", {"+", "1>9", "+", "+"}, {1, 10, 11}},
      // Nothing is above the largest id.
      {"past the largest id, the smallest free one", {"+", "1>2147483647", "+", "+", "+"}, {1, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<int, std::unique_ptr<TTaskTray>> live;
    std::vector<int> made;
    for (const auto& step : c.steps) {
      if (step == "+") {
        auto tray = Make();
        made.push_back(tray->IconID());
        ASSERT_FALSE(live.count(tray->IconID())) << "an id handed out twice";
        live[tray->IconID()] = std::move(tray);
      } else if (step[0] == '-') {
        live.erase(std::stoi(step.substr(1)));
      } else {
        const int from = std::stoi(step), to = std::stoi(step.substr(step.find('>') + 1));
        live[from]->SetIconID(to);
        live[to] = std::move(live[from]);
        live.erase(from);
      }
    }
    EXPECT_EQ(made, c.made);
    for (const auto& [id, tray] : live) EXPECT_EQ(area.Ids()[area.Ids().IndexOf(std::to_string(id))].object, tray.get());
    live.clear();
    EXPECT_EQ(area.Ids().Count(), 0);
  }
}

TEST_F(TrayTest, ConstructionMakesNoShellCall) {
  auto tray = Make();
  EXPECT_FALSE(tray->Registered());
  EXPECT_FALSE(tray->InTray());
  EXPECT_EQ(tray->TipString(), "");
  EXPECT_EQ(tray->PopupMenuL(), nullptr);
  EXPECT_EQ(tray->PopupMenuR(), nullptr);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(area.Window(), nullptr);
}

// ---- IconID ----

TEST_F(TrayTest, IconIdWritesCheckInOrder) {
  struct Case {
    const char* name;
    int value;
    const char* message;  // null: no error
    int idAfter;
  };
  // The component has id 2; another live component holds 1.
  const Case cases[] = {
      {"zero", 0, text::IdZeroOrLess, 2},
      {"negative", -5, text::IdZeroOrLess, 2},
      {"its own id: no error although the list holds it", 2, nullptr, 2},
      {"another component's id", 1, text::IdExists, 2},
      {"a free id", 7, nullptr, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto other = Make();
    auto tray = Make();
    ASSERT_EQ(tray->IconID(), 2);
    const std::string message = ThrownMessage([&] { tray->SetIconID(c.value); });
    EXPECT_EQ(message, c.message ? c.message : "");
    EXPECT_EQ(tray->IconID(), c.idAfter);
    EXPECT_EQ(ListTexts(area), (std::vector<std::string>{"1", std::to_string(c.idAfter)}));
    EXPECT_TRUE(Calls().empty());
  }
}

TEST_F(TrayTest, IconIdWritesThatChangeNothingLeaveTheIconInTheTray) {
  auto other = Make();
  auto tray = MakeInTray();
  ASSERT_EQ(tray->IconID(), 2);
  Calls().clear();
  const std::pair<int, const char*> writes[] = {
      {0, text::IdZeroOrLess}, {-1, text::IdZeroOrLess}, {2, ""}, {1, text::IdExists}};
  for (const auto& [value, message] : writes) {
    SCOPED_TRACE(value);
    EXPECT_EQ(ThrownMessage([&] { tray->SetIconID(value); }), message);
  }
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(tray->IconID(), 2);
  EXPECT_TRUE(tray->Registered());
  EXPECT_TRUE(tray->InTray());
  EXPECT_NE(platform.tray.Shown(2), nullptr);
}

TEST_F(TrayTest, IconIdWriteInTheTrayDeletesUnderTheOldIdAndAddsUnderTheNew) {
  auto tray = MakeInTray();
  auto second = Make();
  Calls().clear();
  tray->SetIconID(7);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].operation, NotifyOperation::Delete);
  EXPECT_EQ(Calls()[0].record.uID, 1u);
  EXPECT_EQ(Calls()[1].operation, NotifyOperation::Add);
  EXPECT_EQ(Calls()[1].record.uID, 7u);
  EXPECT_TRUE(tray->Registered());
  EXPECT_TRUE(tray->InTray());
  // The entry keeps its place.
  EXPECT_EQ(ListTexts(area), (std::vector<std::string>{"7", "2"}));
  ASSERT_EQ(platform.tray.shown.size(), 1u);
  EXPECT_EQ(platform.tray.shown[0].uID, 7u);
}

TEST_F(TrayTest, IconIdWriteWhileNotRegisteredOnlyRenames) {
  auto tray = Make();
  GiveIcon(*tray);
  tray->SetIconID(4);
  EXPECT_EQ(tray->IconID(), 4);
  EXPECT_EQ(ListTexts(area), std::vector<std::string>{"4"});
  EXPECT_TRUE(Calls().empty());
  tray->SetRegistered(true);
  EXPECT_EQ(LastCall().record.uID, 4u);
}

// ---- Registered ----

TEST_F(TrayTest, RegisteredTrueWithoutAnIconFails) {
  auto tray = Make();
  EXPECT_EQ(ThrownMessage([&] { tray->SetRegistered(true); }), text::NoIcon);
  EXPECT_FALSE(tray->Registered());
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(area.Window(), nullptr);
}

TEST_F(TrayTest, RegisteredFalseWhileNotInTheTrayMakesNoCall) {
  auto tray = Make();
  GiveIcon(*tray);
  tray->SetRegistered(false);
  platform.tray.refuseAdd = true;
  EXPECT_EQ(ThrownMessage([&] { tray->SetRegistered(true); }), text::CannotRegister);
  Calls().clear();
  tray->SetRegistered(false);
  EXPECT_FALSE(tray->Registered());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(TrayTest, RegisteredFalseInTheTrayDeletesTheIcon) {
  auto tray = MakeInTray();
  tray->SetRegistered(false);
  EXPECT_EQ(LastCall().operation, NotifyOperation::Delete);
  EXPECT_FALSE(tray->Registered());
  EXPECT_FALSE(tray->InTray());
  EXPECT_TRUE(platform.tray.shown.empty());
}

TEST_F(TrayTest, ARefusedDeleteIsNotReportedAndClearsBothFlags) {
  auto tray = MakeInTray();
  platform.tray.shown.clear();  // the shell lost the icon, so it refuses the delete
  Calls().clear();
  EXPECT_NO_THROW(tray->SetRegistered(false));
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].operation, NotifyOperation::Delete);
  EXPECT_FALSE(tray->Registered());
  EXPECT_FALSE(tray->InTray());
}

// ---- The record and the shell calls ----

TEST_F(TrayTest, TheAddCarriesTheWholeRecord) {
  auto tray = MakeInTray("Kanpyon");
  ASSERT_EQ(Calls().size(), 1u);
  const auto& call = Calls()[0];
  EXPECT_EQ(call.operation, NotifyOperation::Add);
  EXPECT_EQ(call.record.cbSize, 88u);
  ASSERT_NE(area.Window(), nullptr);
  EXPECT_EQ(call.record.hWnd, area.Window()->Handle());
  EXPECT_EQ(call.record.hWnd, platform.tray.windowHandle);
  EXPECT_EQ(call.record.uID, 1u);
  EXPECT_EQ(call.record.uFlags, 7u);
  EXPECT_EQ(call.record.uCallbackMessage, 0x466u);
  EXPECT_EQ(call.record.hIcon, testing::TestTray::FirstIconHandle);
  EXPECT_TRUE(call.iconLive);
  EXPECT_EQ(call.Tip(), "Kanpyon");
  EXPECT_TRUE(tray->InTray());
}

TEST_F(TrayTest, EachStateSendsItsCall) {
  struct Case {
    const char* name;
    std::function<void(TTaskTray&)> write;
    std::vector<NotifyOperation> operations;
    std::uint32_t flags;  // of the last call
    const char* tip;      // of the last call
  };
  const Case cases[] = {
      {"a new tip", [](TTaskTray& t) { t.SetTipString("Other"); }, {NotifyOperation::Modify}, 7, "Other"},
      {"the same tip", [](TTaskTray& t) { t.SetTipString("Kanpyon"); }, {}, 0, nullptr},
      {"an empty tip", [](TTaskTray& t) { t.SetTipString(""); }, {NotifyOperation::Modify}, 3, ""},
      {"loaded", [](TTaskTray& t) { t.Loaded(); }, {NotifyOperation::Modify}, 7, "Kanpyon"},
      {"its own icon again", [](TTaskTray& t) { t.SetIcon(&t.Icon()); }, {}, 0, nullptr},
      {"no icon", [](TTaskTray& t) { t.SetIcon(nullptr); }, {NotifyOperation::Modify, NotifyOperation::Delete}, 7, "Kanpyon"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto tray = MakeInTray("Kanpyon");
    Calls().clear();
    c.write(*tray);
    std::vector<NotifyOperation> operations;
    for (const auto& call : Calls()) operations.push_back(call.operation);
    EXPECT_EQ(operations, c.operations);
    for (const auto& call : Calls()) {
      EXPECT_TRUE(call.record.hIcon == 0 || call.iconLive) << "a destroyed icon's handle";
    }
    if (!c.tip) continue;
    EXPECT_EQ(LastCall().record.uFlags, c.flags);
    EXPECT_EQ(LastCall().Tip(), c.tip);
    EXPECT_EQ(LastCall().record.cbSize, 88u);
    EXPECT_EQ(LastCall().record.uCallbackMessage, WM_TASKTRAY);
  }
}

TEST_F(TrayTest, AModifyWithoutTipLeavesTheShownTip) {
  auto tray = MakeInTray("Kanpyon");
  tray->SetTipString("");
  ASSERT_NE(platform.tray.Shown(1), nullptr);
  EXPECT_STREQ(platform.tray.Shown(1)->szTip, "Kanpyon");
}

TEST_F(TrayTest, AnEmptyTipAddsWithFlagsThree) {
  auto tray = Make();
  GiveIcon(*tray);
  tray->SetRegistered(true);
  EXPECT_EQ(LastCall().record.uFlags, 3u);
  EXPECT_EQ(LastCall().Tip(), "");
}

TEST_F(TrayTest, IconNilInTheTrayTakesTheIconOut) {
  auto tray = MakeInTray();
  tray->SetIcon(nullptr);
  EXPECT_FALSE(tray->Registered());
  EXPECT_FALSE(tray->InTray());
  EXPECT_TRUE(tray->Icon().Empty());
  EXPECT_TRUE(platform.tray.shown.empty());
  EXPECT_EQ(platform.tray.LiveProgramIcons(), 0);
}

TEST_F(TrayTest, AnotherIconIsTakenOverAndShown) {
  auto tray = MakeInTray();
  const std::uint32_t before = tray->Icon().HandleValue();
  TIcon other(platform.ProgramIcon(32), 32);
  const std::uint32_t taken = other.HandleValue();
  ASSERT_NE(taken, before);
  Calls().clear();
  tray->SetIcon(&other);
  EXPECT_TRUE(other.Empty());
  EXPECT_EQ(tray->Icon().HandleValue(), taken);
  // One modify from the icon's change, one from the write; both carry the new icon.
  ASSERT_EQ(Calls().size(), 2u);
  for (const auto& call : Calls()) {
    EXPECT_EQ(call.operation, NotifyOperation::Modify);
    EXPECT_EQ(call.record.hIcon, taken);
    EXPECT_TRUE(call.iconLive);
  }
  ASSERT_NE(platform.tray.Shown(1), nullptr);
  EXPECT_EQ(platform.tray.Shown(1)->hIcon, taken);
  EXPECT_FALSE(platform.tray.IconIsLive(before));
  EXPECT_EQ(platform.tray.LiveProgramIcons(), 1);
}

TEST_F(TrayTest, ARefusedAddKeepsRegisteredAndTriesAgain) {
  platform.tray.refuseAdd = true;
  auto tray = Make();
  GiveIcon(*tray);
  EXPECT_EQ(ThrownMessage([&] { tray->SetRegistered(true); }), text::CannotRegister);
  EXPECT_TRUE(tray->Registered());
  EXPECT_FALSE(tray->InTray());
  platform.tray.refuseAdd = false;
  tray->Loaded();
  EXPECT_EQ(LastCall().operation, NotifyOperation::Add);
  EXPECT_TRUE(tray->InTray());
}

TEST_F(TrayTest, ARefusedModifyKeepsTheIconInTheTray) {
  auto tray = MakeInTray();
  platform.tray.refuseModify = true;
  EXPECT_EQ(ThrownMessage([&] { tray->SetTipString("Other"); }), text::CannotRegister);
  EXPECT_TRUE(tray->InTray());
  EXPECT_EQ(tray->TipString(), "Other");
  platform.tray.refuseModify = false;
  tray->Loaded();
  EXPECT_EQ(LastCall().operation, NotifyOperation::Modify);
}

TEST_F(TrayTest, TheTipIsCutAt63BytesWithoutSplittingACharacter) {
  const std::string kan = "\x8A\xA3";  // 干, two bytes
  struct Case {
    const char* name;
    std::string tip;
    std::string sent;
  };
  const Case cases[] = {
      {"63 single bytes fit", std::string(63, 'a'), std::string(63, 'a')},
      {"the 64th byte goes", std::string(64, 'b'), std::string(63, 'b')},
      {"a pair ending at byte 63 fits", std::string(61, 'c') + kan, std::string(61, 'c') + kan},
      {"a pair across byte 63 goes whole", std::string(62, 'd') + kan, std::string(62, 'd')},
      {"pairs only: 31 of them fit", [&] { std::string s; for (int i = 0; i < 40; ++i) s += kan; return s; }(),
       [&] { std::string s; for (int i = 0; i < 31; ++i) s += kan; return s; }()},
      // 表 (95 5C): its second byte looks like a backslash but belongs to the pair.
      {"one byte then pairs", "x" + [&] { std::string s; for (int i = 0; i < 40; ++i) s += "\x95\x5C"; return s; }(),
       "x" + [&] { std::string s; for (int i = 0; i < 31; ++i) s += "\x95\x5C"; return s; }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto tray = MakeInTray(c.tip);
    EXPECT_EQ(tray->TipString(), c.tip);
    EXPECT_EQ(LastCall().Tip(), c.sent);
    EXPECT_EQ(LastCall().record.szTip[63], '\0');
  }
}

// ---- Design mode ----

TEST_F(TrayTest, DesignModeMakesNoCallAndNoWindow) {
  auto tray = Make();
  tray->SetDesigning(true);
  GiveIcon(*tray);
  tray->SetTipString("Kanpyon");
  tray->SetRegistered(true);
  tray->SetIconID(3);
  tray->Loaded();
  tray->SetTipString("Other");
  tray->SetIcon(nullptr);
  tray.reset();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(platform.tray.windowsCreated, 0);
}

TEST_F(TrayTest, DesignModeLeavesRegisteredSet) {
  auto tray = Make();
  tray->SetDesigning(true);
  GiveIcon(*tray);
  tray->SetRegistered(true);
  EXPECT_TRUE(tray->Registered());
  EXPECT_FALSE(tray->InTray());
}

// ---- Menus ----

TEST_F(TrayTest, DestroyingAMenuClearsBothReferences) {
  auto tray = Make();
  auto menu = std::make_unique<TPopupMenu>();
  TPopupMenu kept;
  tray->SetPopupMenuL(menu.get());
  tray->SetPopupMenuR(menu.get());
  menu.reset();
  EXPECT_EQ(tray->PopupMenuL(), nullptr);
  EXPECT_EQ(tray->PopupMenuR(), nullptr);

  auto right = std::make_unique<TPopupMenu>();
  tray->SetPopupMenuL(&kept);
  tray->SetPopupMenuR(right.get());
  right.reset();
  EXPECT_EQ(tray->PopupMenuL(), &kept);
  EXPECT_EQ(tray->PopupMenuR(), nullptr);
}

// ---- Notification window, TaskbarCreated, destruction ----

TEST_F(TrayTest, OneNotificationWindowServesEveryComponent) {
  auto first = MakeInTray();
  auto second = MakeInTray();
  EXPECT_EQ(platform.tray.windowsCreated, 1);
  ASSERT_NE(area.Window(), nullptr);
  EXPECT_EQ(area.Window()->Owner(), &form);
  EXPECT_EQ(Calls()[0].record.hWnd, Calls()[1].record.hWnd);
  EXPECT_EQ(Calls()[1].record.uID, 2u);
  first.reset();
  EXPECT_EQ(platform.tray.windowsDestroyed, 0);
  second.reset();
  EXPECT_EQ(platform.tray.windowsDestroyed, 1);
  EXPECT_EQ(area.Window(), nullptr);
}

TEST_F(TrayTest, DestructionTakesTheIconOutAndTheEntryAway) {
  auto other = Make();
  auto tray = MakeInTray();
  Calls().clear();
  tray.reset();
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].operation, NotifyOperation::Delete);
  EXPECT_EQ(Calls()[0].record.uID, 2u);
  // The icon goes only after it has left the tray.
  EXPECT_TRUE(Calls()[0].iconLive);
  EXPECT_TRUE(platform.tray.shown.empty());
  EXPECT_EQ(ListTexts(area), std::vector<std::string>{"1"});
  EXPECT_EQ(platform.tray.LiveProgramIcons(), 0);
}

TEST_F(TrayTest, ANewTaskbarGetsEveryRegisteredIconAgain) {
  auto shown = MakeInTray("Kanpyon");
  auto hidden = Make();
  GiveIcon(*hidden);
  platform.tray.refuseAdd = true;
  EXPECT_EQ(ThrownMessage([&] { hidden->SetRegistered(true); }), text::CannotRegister);
  platform.tray.refuseAdd = false;
  auto unregistered = Make();
  GiveIcon(*unregistered);
  Calls().clear();

  platform.tray.RecreateTaskbar();

  ASSERT_EQ(Calls().size(), 2u);
  for (const auto& call : Calls()) {
    EXPECT_EQ(call.operation, NotifyOperation::Add);
    EXPECT_EQ(call.record.cbSize, 88u);
    EXPECT_EQ(call.record.hWnd, platform.tray.windowHandle);
  }
  ASSERT_NE(platform.tray.Shown(1), nullptr);
  EXPECT_STREQ(platform.tray.Shown(1)->szTip, "Kanpyon");
  EXPECT_NE(platform.tray.Shown(2), nullptr);
  EXPECT_EQ(platform.tray.Shown(3), nullptr);
  EXPECT_TRUE(shown->InTray());
  EXPECT_TRUE(hidden->InTray());
  // Afterwards the icon is modified as usual.
  shown->SetTipString("Other");
  EXPECT_EQ(LastCall().operation, NotifyOperation::Modify);
  EXPECT_STREQ(platform.tray.Shown(1)->szTip, "Other");
}

TEST_F(TrayTest, ATaskbarCreatedWhileTheShellStillHoldsTheIconsKeepsThem) {
  // Anyone may broadcast the message; here the shell has kept every icon.
  auto tray = MakeInTray("Kanpyon");
  Calls().clear();
  EXPECT_NO_THROW(platform.tray.window->TaskbarCreated());
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].operation, NotifyOperation::Add);
  EXPECT_EQ(Calls()[1].operation, NotifyOperation::Modify);
  EXPECT_TRUE(tray->InTray());
  ASSERT_EQ(platform.tray.shown.size(), 1u);
  EXPECT_STREQ(platform.tray.Shown(1)->szTip, "Kanpyon");
  tray->SetTipString("Other");
  EXPECT_EQ(LastCall().operation, NotifyOperation::Modify);
  EXPECT_STREQ(platform.tray.Shown(1)->szTip, "Other");
}

TEST_F(TrayTest, ANewTaskbarRefusingOneIconStillGetsTheOthers) {
  auto first = MakeInTray();
  auto second = MakeInTray();
  platform.tray.shown.clear();
  platform.tray.refuseAdd = true;
  EXPECT_THROW(platform.tray.window->TaskbarCreated(), EInvalidOperation);
  // Each icon: the add, then a modify in case the shell had kept it; the empty shell refuses both.
  std::vector<NotifyOperation> operations;
  for (std::size_t i = 2; i < Calls().size(); ++i) operations.push_back(Calls()[i].operation);
  EXPECT_EQ(operations, (std::vector<NotifyOperation>{NotifyOperation::Add, NotifyOperation::Modify,
                                                       NotifyOperation::Add, NotifyOperation::Modify}));
  EXPECT_FALSE(first->InTray());
  EXPECT_FALSE(second->InTray());
  platform.tray.refuseAdd = false;
  platform.tray.RecreateTaskbar();
  EXPECT_EQ(platform.tray.shown.size(), 2u);
}

TEST_F(TrayTest, AnotherTryForAnIconTheShellNeverTookIsQuietUntilItGetsIn) {
  platform.tray.refuseAdd = true;
  auto tray = Make();
  GiveIcon(*tray);
  EXPECT_EQ(ThrownMessage([&] { tray->SetRegistered(true); }), text::CannotRegister);
  Calls().clear();
  // Its refusal was told where it was registered; another try that fails tells nothing more.
  EXPECT_NO_THROW(platform.tray.window->TaskbarCreated());
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].operation, NotifyOperation::Add);
  EXPECT_EQ(Calls()[1].operation, NotifyOperation::Modify);
  EXPECT_TRUE(tray->Registered());
  EXPECT_FALSE(tray->InTray());
  platform.tray.refuseAdd = false;
  tray->AddAgain();
  EXPECT_TRUE(tray->InTray());
  EXPECT_NE(platform.tray.Shown(1), nullptr);
}

TEST_F(TrayTest, AnotherTryFindsAnIconTheShellTookButAnsweredTooLate) {
  platform.tray.answerAddLate = true;
  auto tray = Make();
  GiveIcon(*tray);
  EXPECT_EQ(ThrownMessage([&] { tray->SetRegistered(true); }), text::CannotRegister);
  ASSERT_EQ(platform.tray.shown.size(), 1u);
  tray->AddAgain();
  EXPECT_TRUE(tray->InTray());
  EXPECT_EQ(LastCall().operation, NotifyOperation::Modify);
  EXPECT_EQ(platform.tray.shown.size(), 1u);
}

// ---- The tray icon as the main form loads it ----

TEST_F(TrayTest, TheMainFormsLoadAddsWhileLoadingThenModifies) {
  TPopupMenu popup;
  auto tray = Make();
  tray->SetPopupMenuR(&popup);
  tray->SetTipString("Kanpyon");
  tray->Icon().SetHandle(platform.ProgramIcon(32), 32);
  tray->SetIconID(1);
  EXPECT_TRUE(Calls().empty());
  tray->SetRegistered(true);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].operation, NotifyOperation::Add);
  tray->Loaded();
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[1].operation, NotifyOperation::Modify);
  EXPECT_EQ(0, std::memcmp(&Calls()[0].record, &Calls()[1].record, sizeof Calls()[0].record));
  EXPECT_EQ(tray->PopupMenuR(), &popup);
}

}  // namespace
}  // namespace kanpyon
