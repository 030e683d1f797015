// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

int TestPlatform::ShowSettingsDialog(TForm2&) { throw std::logic_error("TestPlatform::ShowSettingsDialog: not built yet"); }
void TestPlatform::ShowDialogError(const std::string&) { throw std::logic_error("TestPlatform::ShowDialogError: not built yet"); }
std::optional<std::string> TestPlatform::BrowseForFolder(const std::string&) { throw std::logic_error("TestPlatform::BrowseForFolder: not built yet"); }

}  // namespace kanpyon::testing
