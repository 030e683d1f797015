// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

bool Win32Platform::DirectoryExists(const std::string&) { throw std::logic_error("Win32Platform::DirectoryExists: not built yet"); }
bool Win32Platform::FindFiles(const std::string&, const platform::EntryVisitor&) { throw std::logic_error("Win32Platform::FindFiles: not built yet"); }
std::uint32_t Win32Platform::FileAttributes(const std::string&) { throw std::logic_error("Win32Platform::FileAttributes: not built yet"); }
std::optional<std::string> Win32Platform::ReadWholeFile(const std::string&) { throw std::logic_error("Win32Platform::ReadWholeFile: not built yet"); }
bool Win32Platform::ReplaceWholeFile(const std::string&, const std::string&) { throw std::logic_error("Win32Platform::ReplaceWholeFile: not built yet"); }

}  // namespace kanpyon::win32
