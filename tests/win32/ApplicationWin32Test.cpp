// The real application object: the hidden main window, its close and session-end answers, the
// message loop and the exception boundary.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Application_win.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/HotKeys_win.h"
#include "platform/win32/MainWindow.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "tests/support/ReportedExceptions.h"
#include "ui/Errors.h"

namespace kanpyon::win32 {
namespace {

enum class Answer { Allow, Refuse, Throw };

class ScriptedSink : public platform::MainWindowSink {
 public:
  explicit ScriptedSink(Answer answer) : answer_(answer) {}
  bool CloseQuery() override {
    ++queries;
    if (answer_ == Answer::Throw) throw EIniFileError("C:\\K\\Kanpyon.INI cannot be written");
    return answer_ == Answer::Allow;
  }
  int queries = 0;

 private:
  Answer answer_;
};

// Removes a WM_QUIT waiting in this thread's queue; true when there was one.
bool TakeQuit(WPARAM* code = nullptr) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      if (code != nullptr) *code = message.wParam;
      return true;
    }
    DispatchMessageW(&message);
  }
  return false;
}

// A platform whose exception handler records the messages it is given.
struct Application {
  Application() { TakeQuit(); }
  ~Application() { TakeQuit(); }

  Win32Platform platform;
  support::ReportedExceptions reported{platform};
};

class ApplicationTest : public ::testing::Test {
 protected:
  Application application_;
  Win32Platform& platform_ = application_.platform;
  std::vector<std::string>& reported_ = application_.reported.messages;
};

TEST_F(ApplicationTest, MainWindowIsAHiddenToolWindowFoundByItsClass) {
  ScriptedSink sink(Answer::Allow);
  platform_.SetApplicationTitle("Kanpyon");
  platform_.CreateMainWindow(sink);
  const HWND window = platform_.MainWindowHandle();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_POPUP, 0);
  EXPECT_EQ(FindWindowW(MainWindowClass, nullptr), window);
  wchar_t title[32] = {};
  GetWindowTextW(window, title, 32);
  EXPECT_STREQ(title, L"Kanpyon");
}

TEST_F(ApplicationTest, TitleSetAfterCreationReachesTheWindow) {
  ScriptedSink sink(Answer::Allow);
  platform_.CreateMainWindow(sink);
  platform_.SetApplicationTitle("Kanpyon\x8FI\x97\xB9");  // Kanpyon終了 in CP932
  wchar_t title[32] = {};
  GetWindowTextW(platform_.MainWindowHandle(), title, 32);
  EXPECT_STREQ(title, L"Kanpyon\u7D42\u4E86");
}

TEST(ApplicationLifetime, PlatformEndTakesTheMainWindowWithIt) {
  HWND window = nullptr;
  {
    Win32Platform platform;
    ScriptedSink sink(Answer::Allow);
    platform.CreateMainWindow(sink);
    window = platform.MainWindowHandle();
    ASSERT_TRUE(IsWindow(window));
  }
  EXPECT_FALSE(IsWindow(window));
  const Win32Platform next;
  EXPECT_EQ(next.MainWindowHandle(), nullptr) << "nothing of the platform before is left";
}

TEST_F(ApplicationTest, DestroyedMainWindowNeverCallsItsSinkAgain) {
  ScriptedSink sink(Answer::Allow);
  platform_.CreateMainWindow(sink);
  const HWND window = platform_.MainWindowHandle();
  platform_.DestroyMainWindow();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(platform_.MainWindowHandle(), nullptr);
  platform_.CloseMainWindow();
  EXPECT_EQ(sink.queries, 0);
  EXPECT_FALSE(TakeQuit());
}

struct CloseCase {
  const char* name;
  Answer answer;
  bool quits;
  std::size_t reports;
};

TEST(ApplicationClose, CloseEndsTheLoopOnlyWhenTheCloseQueryAllows) {
  const CloseCase cases[] = {
      {"allowed", Answer::Allow, true, 0},
      {"refused", Answer::Refuse, false, 0},
      {"query throws", Answer::Throw, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Application application;
    ScriptedSink sink(c.answer);
    application.platform.CreateMainWindow(sink);
    application.platform.CloseMainWindow();
    // Sent, not posted: the query has run when CloseMainWindow returns.
    EXPECT_EQ(sink.queries, 1);
    EXPECT_EQ(TakeQuit(), c.quits);
    EXPECT_EQ(application.reported.messages.size(), c.reports);
    EXPECT_TRUE(IsWindow(application.platform.MainWindowHandle()));
  }
}

TEST(ApplicationClose, SessionEndQueryIsAnsweredByTheCloseQuery) {
  const struct {
    const char* name;
    Answer answer;
    LRESULT expected;
  } cases[] = {
      {"allowed", Answer::Allow, TRUE},
      {"refused", Answer::Refuse, FALSE},
      {"query throws", Answer::Throw, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Application application;
    ScriptedSink sink(c.answer);
    application.platform.CreateMainWindow(sink);
    EXPECT_EQ(SendMessageW(application.platform.MainWindowHandle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), c.expected);
    EXPECT_EQ(sink.queries, 1);
    // Answering the query ends nothing by itself.
    EXPECT_FALSE(TakeQuit());
  }
}

// The session end has its own query, where the form keeps what it cannot save before it
// refuses (Windows may end a program without a visible window all the same); a close does not.
TEST(ApplicationClose, TheSessionEndAsksTheSessionEndQueryAndACloseTheCloseQuery) {
  class CountingSink : public platform::MainWindowSink {
   public:
    bool CloseQuery() override {
      ++closes;
      return false;
    }
    bool SessionEndQuery() override {
      ++sessionEnds;
      return false;
    }
    int closes = 0;
    int sessionEnds = 0;
  };
  Application application;
  CountingSink sink;
  application.platform.CreateMainWindow(sink);
  EXPECT_EQ(SendMessageW(application.platform.MainWindowHandle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
  EXPECT_EQ(sink.sessionEnds, 1);
  EXPECT_EQ(sink.closes, 0);
  application.platform.CloseMainWindow();
  EXPECT_EQ(sink.sessionEnds, 1);
  EXPECT_EQ(sink.closes, 1);
}

// A box opened inside WM_QUERYENDSESSION sits behind the shutdown screen where nobody sees it,
// so the refusal is the whole answer; the error is shown only if the session then goes on.
TEST(ApplicationClose, ASessionEndQueryShowsNoBoxAndItsErrorFollowsOnlyIfTheSessionGoesOn) {
  for (const BOOL sessionEnds : {FALSE, TRUE}) {
    SCOPED_TRACE(sessionEnds ? "the session ends" : "the session goes on");
    Application application;
    ScriptedSink sink(Answer::Throw);
    application.platform.CreateMainWindow(sink);
    EXPECT_EQ(SendMessageW(application.platform.MainWindowHandle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    EXPECT_FALSE(TakeQuit());
    EXPECT_TRUE(application.reported.messages.empty());
    SendMessageW(application.platform.MainWindowHandle(), WM_ENDSESSION, sessionEnds, ENDSESSION_LOGOFF);
    EXPECT_EQ(TakeQuit(), sessionEnds != FALSE);
    EXPECT_EQ(application.reported.messages,
              sessionEnds ? std::vector<std::string>{} : std::vector<std::string>{"C:\\K\\Kanpyon.INI cannot be written"});
  }
}

TEST(ApplicationClose, ASessionEndQueryThatWritesForgetsAnEarlierFailure) {
  Application application;
  ScriptedSink failing(Answer::Throw);
  application.platform.CreateMainWindow(failing);
  EXPECT_EQ(SendMessageW(application.platform.MainWindowHandle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
  application.platform.DestroyMainWindow();
  ScriptedSink writing(Answer::Allow);
  application.platform.CreateMainWindow(writing);
  EXPECT_EQ(SendMessageW(application.platform.MainWindowHandle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  // Another program cancelled the log-off: there is nothing to tell.
  SendMessageW(application.platform.MainWindowHandle(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
  EXPECT_FALSE(TakeQuit());
  EXPECT_TRUE(application.reported.messages.empty());
}

TEST_F(ApplicationTest, SessionEndEndsTheLoopOnlyWhenTheSessionEnds) {
  ScriptedSink sink(Answer::Allow);
  platform_.CreateMainWindow(sink);
  SendMessageW(platform_.MainWindowHandle(), WM_ENDSESSION, FALSE, 0);
  EXPECT_FALSE(TakeQuit());
  SendMessageW(platform_.MainWindowHandle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(TakeQuit());
  EXPECT_EQ(sink.queries, 0);
}

TEST_F(ApplicationTest, MessageLoopRunsUntilAnAllowedClose) {
  ScriptedSink sink(Answer::Allow);
  platform_.CreateMainWindow(sink);
  ASSERT_NE(platform_.MainWindowHandle(), nullptr);
  PostMessageW(platform_.MainWindowHandle(), WM_CLOSE, 0, 0);
  platform_.RunMessageLoop();
  EXPECT_EQ(sink.queries, 1);
}

TEST_F(ApplicationTest, ProcessMessagesLeavesTheQuitForTheOuterLoop) {
  ScriptedSink sink(Answer::Refuse);
  platform_.CreateMainWindow(sink);
  ASSERT_NE(platform_.MainWindowHandle(), nullptr);
  PostMessageW(platform_.MainWindowHandle(), WM_CLOSE, 0, 0);
  PostQuitMessage(7);
  platform_.ProcessMessages();
  EXPECT_EQ(sink.queries, 1);
  WPARAM code = 0;
  EXPECT_TRUE(TakeQuit(&code));
  EXPECT_EQ(code, 7u);
}

// What a build asks between folders: a WM_CLOSE another program posted is seen and left for the
// loop; a message another thread sends meanwhile is not run by the look (under Wine any peek
// would run it, here a close query in the middle of the build); a quit requested is seen at once.
TEST_F(ApplicationTest, ACloseWaitingIsSeenWithoutRunningAnyMessage) {
  ScriptedSink sink(Answer::Allow);
  platform_.CreateMainWindow(sink);
  const HWND window = platform_.MainWindowHandle();
  ASSERT_NE(window, nullptr);
  const auto look = [&] {
    // The queue is read at most every CloseLook.
    Sleep(static_cast<DWORD>(win32::Application::CloseLook) + 20);
    return platform_.CloseWaiting();
  };
  EXPECT_FALSE(look());

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(look());
  EXPECT_EQ(sink.queries, 0) << "the close is left for the loop";

  std::thread sender([window] {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_NORMAL, 10000, &result);
  });
  for (int tries = 0; tries < 500 && (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) == 0; ++tries) Sleep(10);
  EXPECT_FALSE(look()) << "not read while a message sent waits";
  EXPECT_EQ(sink.queries, 0) << "the sent close did not run inside the look";

  EXPECT_TRUE(TakeQuit());
  sender.join();
  EXPECT_EQ(sink.queries, 2);
  platform_.QuitMessageLoop();
  EXPECT_TRUE(platform_.CloseWaiting()) << "a quit requested is seen at once";
  EXPECT_TRUE(TakeQuit());
}

TEST_F(ApplicationTest, GuardedHandlerReportsWhatItThrowsAndGivesTheErrorResult) {
  ExceptionReporter& reporter = platform_.Reporter();
  EXPECT_EQ(Guarded(reporter, []() -> LRESULT { throw EInvalidOperation("no parent"); }, -5), -5);
  EXPECT_EQ(Guarded(reporter, []() -> LRESULT { return 42; }, -5), 42);
  EXPECT_EQ(Guarded(reporter, [] { throw std::runtime_error("plain"); }), 0);
  EXPECT_EQ(reported_, (std::vector<std::string>{"no parent", "plain"}));
}

class HotKeySink : public platform::MainWindowSink {
 public:
  bool CloseQuery() override { return true; }
  void HotKeyPressed() override { ++presses; }
  int presses = 0;
};

// Whether a combination is free: this thread can take it (and gives it back at once).
bool Free(UINT modifiers, UINT key) {
  if (!::RegisterHotKey(nullptr, 0x7000, modifiers, key)) return false;
  ::UnregisterHotKey(nullptr, 0x7000);
  return true;
}

TEST_F(ApplicationTest, TheHotKeyIsRegisteredWithItsModifiersAndKeyAndItsPressReachesTheSink) {
  HotKeySink sink;
  platform_.CreateMainWindow(sink);
  ASSERT_TRUE(Free(MOD_CONTROL | MOD_ALT, 'K'));
  ASSERT_TRUE(platform_.RegisterHotKey({platform::hotkey::Control | platform::hotkey::Alt, 'K'}));
  EXPECT_FALSE(Free(MOD_CONTROL | MOD_ALT, 'K'));
  EXPECT_TRUE(Free(MOD_CONTROL, 'K'));
  EXPECT_TRUE(Free(MOD_CONTROL | MOD_ALT, 'L'));

  // What Windows posts when the combination is pressed.
  PostMessageW(platform_.MainWindowHandle(), WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'K'));
  TakeQuit();
  EXPECT_EQ(sink.presses, 1);

  // A second registration replaces the first.
  ASSERT_TRUE(platform_.RegisterHotKey({platform::hotkey::Win | platform::hotkey::Shift, VK_SPACE}));
  EXPECT_TRUE(Free(MOD_CONTROL | MOD_ALT, 'K'));
  platform_.UnregisterHotKey();
  EXPECT_TRUE(Free(MOD_WIN | MOD_SHIFT, VK_SPACE));
}

// Any program may post WM_HOTKEY: only the one the system posts for the combination registered
// is a press. A menu opened by a stray one shows over nothing the user did, and under Wine a
// malformed message queued behind it (a WM_DDE_EXECUTE naming no memory) keeps that menu's loop
// from ever reading on, so the program no longer closes.
TEST_F(ApplicationTest, AHotKeyMessageTheSystemDidNotSendForTheCombinationIsNoPress) {
  HotKeySink sink;
  platform_.CreateMainWindow(sink);
  const LPARAM pressed = MAKELPARAM(MOD_CONTROL | MOD_ALT, 'K');
  const struct {
    const char* name;
    WPARAM id;
    LPARAM combination;
  } strays[] = {{"another id", 2, pressed},
                {"the system's snap-desktop id", static_cast<WPARAM>(IDHOT_SNAPDESKTOP), pressed},
                {"other modifiers", 1, MAKELPARAM(MOD_CONTROL, 'K')},
                {"another key", 1, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'L')},
                {"random parameters", 0x6B8B4567, 0x327B23C6}};
  PostMessageW(platform_.MainWindowHandle(), WM_HOTKEY, 1, pressed);
  TakeQuit();
  EXPECT_EQ(sink.presses, 0) << "no hotkey is registered yet";

  ASSERT_TRUE(Free(MOD_CONTROL | MOD_ALT, 'K'));
  ASSERT_TRUE(platform_.RegisterHotKey({platform::hotkey::Control | platform::hotkey::Alt, 'K'}));
  for (const auto& stray : strays) {
    SCOPED_TRACE(stray.name);
    PostMessageW(platform_.MainWindowHandle(), WM_HOTKEY, stray.id, stray.combination);
    TakeQuit();
    EXPECT_EQ(sink.presses, 0);
  }
  PostMessageW(platform_.MainWindowHandle(), WM_HOTKEY, 1, pressed);
  TakeQuit();
  EXPECT_EQ(sink.presses, 1);

  platform_.UnregisterHotKey();
  PostMessageW(platform_.MainWindowHandle(), WM_HOTKEY, 1, pressed);
  TakeQuit();
  EXPECT_EQ(sink.presses, 1) << "the hotkey is given back";
}

TEST_F(ApplicationTest, ACombinationAnotherHolderHasIsRefused) {
  HotKeySink sink;
  platform_.CreateMainWindow(sink);
  ASSERT_TRUE(::RegisterHotKey(nullptr, 0x7001, MOD_CONTROL | MOD_SHIFT, 'J'));
  EXPECT_FALSE(platform_.RegisterHotKey({platform::hotkey::Control | platform::hotkey::Shift, 'J'}));
  ::UnregisterHotKey(nullptr, 0x7001);
  EXPECT_TRUE(platform_.RegisterHotKey({platform::hotkey::Control | platform::hotkey::Shift, 'J'}));
  platform_.UnregisterHotKey();
}

// The system as Windows Vista answers a flag it does not know, or as any Windows answers a
// combination another program holds.
struct RegistrarScript {
  std::vector<BOOL> answers;
  DWORD error = 0;
  std::vector<UINT> modifiers;  // of each call
};
RegistrarScript registrarScript;

BOOL WINAPI ScriptedRegistrar(HWND, int, UINT modifiers, UINT) {
  registrarScript.modifiers.push_back(modifiers);
  const BOOL answer = registrarScript.answers.at(registrarScript.modifiers.size() - 1);
  if (!answer) SetLastError(registrarScript.error);
  return answer;
}

TEST(HotKeyRegistrationTest, WithoutRepeatsWhereTheSystemTakesThatAndWithThemWhereItDoesNot) {
  struct Case {
    const char* name;
    std::vector<BOOL> answers;
    DWORD error;
    bool registered;
    std::vector<UINT> modifiers;
  };
  const UINT ctrlAlt = MOD_CONTROL | MOD_ALT;
  const Case cases[] = {
      {"the flag taken", {TRUE}, 0, true, {ctrlAlt | MOD_NOREPEAT}},
      {"the flag refused", {FALSE, TRUE}, ERROR_INVALID_PARAMETER, true, {ctrlAlt | MOD_NOREPEAT, ctrlAlt}},
      {"refused both ways", {FALSE, FALSE}, ERROR_INVALID_PARAMETER, false, {ctrlAlt | MOD_NOREPEAT, ctrlAlt}},
      {"held by another program", {FALSE}, ERROR_HOTKEY_ALREADY_REGISTERED, false, {ctrlAlt | MOD_NOREPEAT}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    registrarScript = {c.answers, c.error, {}};
    EXPECT_EQ(RegisterWithoutRepeats(ScriptedRegistrar, nullptr, 1, ctrlAlt, 'K'), c.registered);
    EXPECT_EQ(registrarScript.modifiers, c.modifiers);
  }
}

TEST_F(ApplicationTest, ProgramPathNamesTheRunningExe) {
  const std::string path = platform_.ProgramPath();
  ASSERT_GT(path.size(), 4u);
  EXPECT_EQ(path.substr(path.size() - 4), ".exe");
  EXPECT_NE(platform_.FileAttributes(path), platform::attr::Invalid);
  EXPECT_EQ(platform_.FileAttributes(path) & platform::attr::Directory, 0u);
}

TEST_F(ApplicationTest, DesktopFolderIsAnExistingFolderWithoutTrailingBackslash) {
  const auto desktop = platform_.ShellDesktopFolder();
  ASSERT_TRUE(desktop.has_value());
  ASSERT_FALSE(desktop->empty());
  EXPECT_NE(desktop->back(), '\\');
  EXPECT_TRUE(platform_.DirectoryExists(*desktop));
}

// The shell names the Favorites folder itself, as the known folder wherever it has been moved.
TEST_F(ApplicationTest, FavoritesFolderIsTheKnownFolderTheShellNames) {
  const auto favorites = platform_.ShellFavoritesFolder();
  ASSERT_TRUE(favorites.has_value());
  PWSTR known = nullptr;
  ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_Favorites, 0, nullptr, &known), S_OK);
  const std::string expected = Narrow(known);
  CoTaskMemFree(known);
  EXPECT_EQ(*favorites, expected);
  EXPECT_NE(favorites->back(), '\\');
  EXPECT_NE(*favorites, *platform_.ShellDesktopFolder());
}

}  // namespace
}  // namespace kanpyon::win32
