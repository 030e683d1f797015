// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

bool TestPlatform::DirectoryExists(const std::string&) { throw std::logic_error("TestPlatform::DirectoryExists: not built yet"); }
bool TestPlatform::FindFiles(const std::string&, const platform::EntryVisitor&) { throw std::logic_error("TestPlatform::FindFiles: not built yet"); }
std::uint32_t TestPlatform::FileAttributes(const std::string&) { throw std::logic_error("TestPlatform::FileAttributes: not built yet"); }
std::optional<std::string> TestPlatform::ReadWholeFile(const std::string&) { throw std::logic_error("TestPlatform::ReadWholeFile: not built yet"); }
bool TestPlatform::ReplaceWholeFile(const std::string&, const std::string&) { throw std::logic_error("TestPlatform::ReplaceWholeFile: not built yet"); }

}  // namespace kanpyon::testing
