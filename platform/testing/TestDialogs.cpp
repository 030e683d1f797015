#include <stdexcept>
#include <string>

#include "platform/testing/TestPlatform.h"
#include "settings/BehaviourDialog.h"
#include "settings/DisplaySettingsDialog.h"

namespace kanpyon::testing {

namespace {

// Runs the next script of an opening; the dialog ends as soon as a step leaves a modal result.
template <typename Dialog, typename Scripts>
int RunScript(Dialog& dialog, Scripts& scripts, int& openings, int& open, const char* what) {
  if (scripts.empty()) throw std::logic_error(std::string(what) + ": no script for this opening");
  // Taken out first: a step that opens a second dialog takes the next script.
  const auto script = std::move(scripts.front());
  scripts.pop_front();
  ++openings;
  // Open while the script runs, closed again however it ends.
  struct OpenCount {
    int& open;
    explicit OpenCount(int& o) : open(o) { ++open; }
    ~OpenCount() { --open; }
  } counting(open);
  for (const auto& step : script) {
    step(dialog);
    if (dialog.ModalResult != mrNone) return dialog.ModalResult;
  }
  throw std::logic_error(std::string(what) + ": the script ended with the dialog open");
}

}  // namespace

int TestPlatform::ShowSettingsDialog(DisplaySettingsDialog& dialog) {
  return RunScript(dialog, dialogs.scripts, dialogs.openings, dialogs.open, "TestPlatform::ShowSettingsDialog");
}

int TestPlatform::ShowBehaviourDialog(BehaviourDialog& dialog) {
  return RunScript(dialog, dialogs.behaviourScripts, dialogs.behaviourOpenings, dialogs.open,
                   "TestPlatform::ShowBehaviourDialog");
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
