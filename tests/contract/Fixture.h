// A folder of files made for one contract test, on whichever platform this build tests: in the
// in-memory file system natively, as real files in a temporary folder under Wine or Windows.
// Paths given to it are relative to Root().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kanpyon::contract {

class Fixture {
 public:
  Fixture();
  ~Fixture();
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  platform::Platform& Platform();
  // The fixture's folder, without a trailing backslash.
  const std::string& Root() const;
  std::string PathOf(const std::string& relative) const { return Root() + "\\" + relative; }

  void AddFolder(const std::string& relative, std::uint32_t attributes = 0);
  void AddFile(const std::string& relative, const std::string& contents, std::uint32_t attributes = 0);

  // Entries named as Windows names them, made without the platform's own text conversion (real
  // UTF-16 names on Windows), so a test can hold that conversion to them.
  void AddFolderNamed(const std::u16string& relative);
  void AddFileNamed(const std::u16string& relative, const std::string& contents);
  // A program that, once started, leaves "<its name>.ran" beside itself.
  void AddProgramNamed(const std::u16string& relative);
  // Whether the program has been started, waiting a while for it to leave its trace.
  bool ProgramRan(const std::u16string& relative);
  // The entry's 8.3 short name as the file system gives it (made for it in memory); empty when
  // the file system keeps none.
  std::string ShortName(const std::string& relative);
  void SetReadOnly(const std::string& relative);
  // Whether writes into the folder are now refused. A read-only mark on a folder does not stop
  // writes everywhere; the answer says whether this system can test a refusing folder at all.
  bool FolderRefusesWrites(const std::string& relative);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kanpyon::contract
