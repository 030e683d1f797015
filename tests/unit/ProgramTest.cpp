#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/StartedForm.h"
#include "ui/Errors.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using testing::TestPlatform;

using support::IniFile;

TEST(ProgramTest, RunsTheFormsLoopUntilTheCloseAndWritesTheSettings) {
  TestPlatform p;
  support::Furnish(p);
  p.app.Post([&p] { p.CloseMainWindow(); });
  EXPECT_EQ(RunProgram(p), 0);
  EXPECT_EQ(p.app.title, "Kanpyon");
  EXPECT_EQ(p.app.loopRuns, 1);
  EXPECT_TRUE(p.app.quitRequested);
  EXPECT_TRUE(p.app.errorBoxes.empty());
  EXPECT_NE(p.files.Contents(IniFile).find("[SelFile]"), std::string::npos);
  EXPECT_TRUE(p.tray.shown.empty());
}

TEST(ProgramTest, ErrorHandlerShowsTheMessageAndTheProgramRunsOn) {
  TestPlatform p;
  p.files.AddFile(IniFile, "");
  p.files.SetReadOnly(IniFile);
  p.app.Post([&p] { p.CloseMainWindow(); });
  p.app.Post([] { throw EInvalidOperation("own message"); });
  p.app.Post([] { throw std::runtime_error("library message"); });
  p.app.Post([&p] { p.files.SetReadOnly(IniFile, false); });
  p.app.Post([&p] { p.CloseMainWindow(); });
  EXPECT_EQ(RunProgram(p), 0);
  std::string writeError = "C:\\Program Files\\Kanpyon\\Kanpyon.INI ";
  writeError += "\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1";
  EXPECT_EQ(p.app.errorBoxes, (std::vector<std::string>{writeError, "own message", "library message"}));
  EXPECT_TRUE(p.app.queue.empty());
  EXPECT_FALSE(p.files.Contents(IniFile).empty());
}

TEST(ProgramTest, AFormThatCannotBeMadeIsReportedAndEndsTheProgram) {
  // Without an icon there is nothing to register, nor to wait for.
  TestPlatform p;
  p.tray.programIconMissing = true;
  EXPECT_EQ(RunProgram(p), 1);
  EXPECT_EQ(p.app.errorBoxes, std::vector<std::string>{text::NoIcon});
  EXPECT_EQ(p.app.loopRuns, 0);
  EXPECT_TRUE(p.tray.calls.empty());
  EXPECT_EQ(p.tray.LiveProgramIcons(), 0);
  // The half-made form left no main window that could still call into it.
  EXPECT_EQ(p.app.mainWindow, nullptr);
}

}  // namespace
}  // namespace kanpyon
