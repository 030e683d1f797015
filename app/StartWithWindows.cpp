#include "app/StartWithWindows.h"

#include "app/SingleInstance.h"
#include "shell/Common.h"

namespace kanpyon {

namespace {

// The program a command line names: what its leading quotes enclose, or up to the first blank.
// Neither '"' nor ' ' can be the second byte of a double-byte character.
std::string ProgramOf(const std::string& command) {
  const std::size_t start = command.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  if (command[start] == '"') {
    const std::size_t end = command.find('"', start + 1);
    return command.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
  }
  const std::size_t end = command.find_first_of(" \t", start);
  return command.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::string RunValueName(const std::string& programPath) {
  return shell::ChangeFileExt(programPath.substr(shell::ParentPath(programPath).size()), "");
}

std::string RunCommand(const std::string& programPath) { return '"' + programPath + '"'; }

bool StartsProgram(platform::Platform& platform, const std::string& command, const std::string& programPath) {
  const std::string program = ProgramOf(command);
  return !program.empty() && ComparablePath(platform, program) == ComparablePath(platform, programPath);
}

}  // namespace kanpyon
