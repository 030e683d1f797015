#include <exception>

#include "app/SingleInstance.h"
#include "app/MainForm.h"
#include "settings/Settings.h"
#include "ui/Errors.h"

namespace kanpyon {

namespace {

// The application's default error handler: the message in a box, and the program runs on.
void ShowException(platform::Platform& platform, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    platform.ShowErrorBox(e.what());
  } catch (...) {
    // Only exceptions of the standard library's family are thrown; others carry no text.
    platform.ShowErrorBox("");
  }
}

}  // namespace

int RunProgram(platform::Platform& platform) {
  platform.SetApplicationTitle("Kanpyon");
  platform.SetExceptionHandler([&platform](std::exception_ptr error) { ShowException(platform, error); });
  // One copy per settings file. A second start ends at once, writing nothing, and shows the
  // running copy's menu instead; the claim is held until the settings have been written.
  const std::string instance = InstanceName(platform, settings::SettingsFilePath(platform));
  const auto claim = platform.ClaimInstance(instance);
  if (!claim) {
    platform.AskRunningInstance(instance);
    return 0;
  }
  try {
    MainForm form(platform);
    platform.RunMessageLoop();
    // The notification area never came: the refusal is told once the form has gone.
    if (const std::exception_ptr refusal = form.Tray.Refusal()) std::rethrow_exception(refusal);
  } catch (...) {
    // The form could not be made or its tray icon never came: nothing can run without them.
    ShowException(platform, std::current_exception());
    return 1;
  }
  return 0;
}

}  // namespace kanpyon
