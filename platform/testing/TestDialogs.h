// The settings dialog, its error box and the folder browser, played by scripts: each opening
// of the dialog takes the next script of user actions, each browser the next answer.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kanpyon {
class DisplaySettingsDialog;
class BehaviourDialog;
}

namespace kanpyon::testing {

struct TestDialogs {
  // What the user does in one opening of the dialog, step by step. A step may run commands
  // of the main form, even one that opens a second dialog. The dialog ends as soon as a step
  // leaves a modal result; a script that ends without one is a fault of the test.
  using Step = std::function<void(DisplaySettingsDialog&)>;
  using Script = std::vector<Step>;
  std::deque<Script> scripts;
  int openings = 0;
  int open = 0;  // dialogs open right now, of both kinds

  // The same for the 「動作の設定」 dialog.
  using BehaviourStep = std::function<void(BehaviourDialog&)>;
  using BehaviourScript = std::vector<BehaviourStep>;
  std::deque<BehaviourScript> behaviourScripts;
  int behaviourOpenings = 0;

  // Every text the error box showed, in order.
  std::vector<std::string> errors;

  // The browser's answers in order: a folder path, or nothing for a cancel.
  std::deque<std::optional<std::string>> folderAnswers;
  std::vector<std::string> browserTitles;
};

}  // namespace kanpyon::testing
