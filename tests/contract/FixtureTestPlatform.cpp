// The fixture in the test platform's in-memory file system.
#ifndef KANPYON_CONTRACT_WIN32

#include <algorithm>

#include "platform/testing/TestPlatform.h"
#include "tests/contract/Fixture.h"

namespace kanpyon::contract {

struct Fixture::State {
  testing::TestPlatform platform;
  std::string root = "C:\\Contract";
  int shortNames = 0;
};

Fixture::Fixture() : state_(std::make_unique<State>()) { state_->platform.files.AddFolder(state_->root); }
Fixture::~Fixture() = default;

platform::Platform& Fixture::Platform() { return state_->platform; }
const std::string& Fixture::Root() const { return state_->root; }

void Fixture::AddFolder(const std::string& relative, std::uint32_t attributes) {
  state_->platform.files.AddFolder(PathOf(relative), attributes);
}

void Fixture::AddFile(const std::string& relative, const std::string& contents, std::uint32_t attributes) {
  state_->platform.files.AddFile(PathOf(relative), contents, attributes | platform::attr::Archive);
}

void Fixture::AddFolderNamed(const std::u16string& relative) {
  state_->platform.files.AddFolder(PathOf(state_->platform.NarrowText(relative)));
}

void Fixture::AddFileNamed(const std::u16string& relative, const std::string& contents) {
  AddFile(state_->platform.NarrowText(relative), contents);
}

void Fixture::AddProgramNamed(const std::u16string& relative) {
  state_->platform.files.AddFile(PathOf(state_->platform.NarrowText(relative)), "MZ");
}

bool Fixture::ProgramRan(const std::u16string& relative) {
  const auto& opened = state_->platform.shell.opened;
  return std::find(opened.begin(), opened.end(), PathOf(state_->platform.NarrowText(relative))) != opened.end();
}

std::string Fixture::ShortName(const std::string& relative) {
  const std::string name = "SHORT~" + std::to_string(++state_->shortNames);
  state_->platform.files.SetShortName(PathOf(relative), name);
  return name;
}

void Fixture::SetReadOnly(const std::string& relative) { state_->platform.files.SetReadOnly(PathOf(relative)); }

bool Fixture::FolderRefusesWrites(const std::string&) { return true; }

}  // namespace kanpyon::contract

#endif
