#include "platform/testing/TestApp.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/testing/TestPlatform.h"
#include "tests/support/ReportedExceptions.h"

namespace kanpyon::testing {
namespace {

class Sink : public platform::MainWindowSink {
 public:
  bool answer = true;
  bool fail = false;
  int queries = 0;
  bool CloseQuery() override {
    ++queries;
    if (fail) throw std::runtime_error("refused");
    return answer;
  }
};

TEST(TestAppTest, LoopRunsQueuedActionsUntilQuit) {
  TestPlatform p;
  std::vector<int> ran;
  p.app.Post([&] { ran.push_back(1); });
  p.app.Post([&] { p.QuitMessageLoop(); });
  p.app.Post([&] { ran.push_back(3); });
  p.RunMessageLoop();
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_TRUE(p.app.quitRequested);
  EXPECT_EQ(p.app.queue.size(), 1u);
}

TEST(TestAppTest, CloseQuitsOnlyWhenTheSinkAgreesAndRoutesItsException) {
  TestPlatform p;
  Sink sink;
  p.CreateMainWindow(sink);
  support::ReportedExceptions handled(p);
  sink.answer = false;
  p.CloseMainWindow();
  EXPECT_FALSE(p.app.quitRequested);
  sink.fail = true;
  p.CloseMainWindow();
  EXPECT_FALSE(p.app.quitRequested);
  EXPECT_EQ(handled.messages, std::vector<std::string>{"refused"});
  EXPECT_FALSE(p.app.QueryEndSession());
  sink.fail = false;
  sink.answer = true;
  EXPECT_TRUE(p.app.QueryEndSession());
  EXPECT_FALSE(p.app.quitRequested);
  p.CloseMainWindow();
  EXPECT_TRUE(p.app.quitRequested);
  EXPECT_EQ(sink.queries, 5);
  EXPECT_THROW(p.CreateMainWindow(sink), std::logic_error);
}

TEST(TestAppTest, CallsAreLoggedInOrderAndProcessMessagesRunsPendingActions) {
  TestPlatform p;
  bool ran = false;
  p.app.Post([&] { ran = true; });
  p.SetForegroundMainWindow();
  p.ProcessMessages();
  p.ShowErrorBox("oops");
  EXPECT_TRUE(ran);
  EXPECT_EQ(p.app.calls, (std::vector<std::string>{"SetForeground", "ProcessMessages", "ShowErrorBox"}));
  EXPECT_EQ(p.app.errorBoxes, std::vector<std::string>{"oops"});
}

TEST(TestAppTest, SystemValuesHaveDefaultsAndCanBeSet) {
  TestPlatform p;
  EXPECT_EQ(p.ProgramPath(), "C:\\Program Files\\Kanpyon\\Kanpyon.exe");
  EXPECT_EQ(p.app.MonitorAt({0, 0}).work.Height(), 768);
  EXPECT_EQ(p.LargeIconSize(), 32);
  p.app.desktopFolder.reset();
  EXPECT_FALSE(p.ShellDesktopFolder());
  p.app.cursor = {10, 20};
  EXPECT_EQ(p.CursorPos().y, 20);
}

TEST(TestAppTest, ExceptionFromALoopActionGoesToTheHandlerOrOutWithoutOne) {
  TestPlatform p;
  p.app.Post([] { throw std::runtime_error("boom"); });
  EXPECT_THROW(p.RunMessageLoop(), std::runtime_error);
  int handled = 0;
  p.SetExceptionHandler([&](std::exception_ptr) { ++handled; });
  p.app.Post([] { throw std::runtime_error("boom"); });
  bool after = false;
  p.app.Post([&] { after = true; });
  p.RunMessageLoop();
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(after);
}

}  // namespace
}  // namespace kanpyon::testing
