// The main form started on an in-memory machine that has what start-up looks for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"

namespace kanpyon::support {

// Where the program keeps its settings on the test machine (beside Kanpyon.exe).
inline const std::string IniFile = "C:\\Program Files\\Kanpyon\\Kanpyon.INI";

// Gives the machine the folders start-up finds: the desktop, Favorites and the program's own.
void Furnish(testing::TestPlatform& machine);

// A furnished machine; each test adds its files and settings, then starts the form.
class StartedFormTest : public ::testing::Test {
 protected:
  StartedFormTest();

  // Starts the form, ending the one started before (one main window at a time).
  MainForm& Start();

  testing::TestPlatform os;
  std::unique_ptr<MainForm> form;
};

}  // namespace kanpyon::support
