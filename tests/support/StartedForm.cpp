#include "tests/support/StartedForm.h"

namespace kanpyon::support {

void Furnish(testing::TestPlatform& machine) {
  machine.files.AddFolder("C:\\Users\\guest\\Desktop");
  machine.files.AddFolder("C:\\Users\\guest\\Favorites");
  machine.files.AddFolder("C:\\Program Files\\Kanpyon");
}

StartedFormTest::StartedFormTest() { Furnish(os); }

MainForm& StartedFormTest::Start() {
  form.reset();
  form = std::make_unique<MainForm>(os);
  return *form;
}

}  // namespace kanpyon::support
