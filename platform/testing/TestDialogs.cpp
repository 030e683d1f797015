#include <stdexcept>

#include "platform/testing/TestPlatform.h"
#include "settings/DisplaySettingsDialog.h"

namespace kanpyon::testing {

int TestPlatform::ShowSettingsDialog(DisplaySettingsDialog& dialog) {
  if (dialogs.scripts.empty()) throw std::logic_error("TestPlatform::ShowSettingsDialog: no script for this opening");
  // Taken out first: a step that opens a second dialog takes the next script.
  const TestDialogs::Script script = std::move(dialogs.scripts.front());
  dialogs.scripts.pop_front();
  ++dialogs.openings;
  // Open while the script runs, closed again however it ends.
  struct OpenCount {
    int& open;
    explicit OpenCount(int& o) : open(o) { ++open; }
    ~OpenCount() { --open; }
  } counting(dialogs.open);
  for (const auto& step : script) {
    step(dialog);
    if (dialog.ModalResult != mrNone) return dialog.ModalResult;
  }
  throw std::logic_error("TestPlatform::ShowSettingsDialog: the script ended with the dialog open");
}

void TestPlatform::ShowDialogError(const std::string& text) { dialogs.errors.push_back(text); }

std::optional<std::string> TestPlatform::BrowseForFolder(const std::string& title) {
  dialogs.browserTitles.push_back(title);
  if (dialogs.folderAnswers.empty()) throw std::logic_error("TestPlatform::BrowseForFolder: no answer scripted");
  auto answer = std::move(dialogs.folderAnswers.front());
  dialogs.folderAnswers.pop_front();
  return answer;
}

}  // namespace kanpyon::testing
