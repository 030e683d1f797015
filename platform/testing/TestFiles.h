// The in-memory file system of the test platform: drive-letter paths, names compared without
// regard to ASCII case but stored as given, attributes, optional 8.3 short names, folders that
// cannot be listed or written, links between folders and injected write failures.
//
// Build a tree in a few lines:
//   files.AddFile("C:\\U\\a.txt", "contents");
//   files.AddFolder("C:\\U\\Sub", attr::Hidden);
//   files.SetShortName("C:\\Program Files", "PROGRA~1");
// Missing parent folders are created on the way.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kanpyon::testing {

class TestFiles {
 public:
  // The order in which a folder's listing gives its entries ("." and ".." always first).
  enum class Order { Insertion, ReverseInsertion, ByName };

  TestFiles();
  ~TestFiles();
  TestFiles(const TestFiles&) = delete;
  TestFiles& operator=(const TestFiles&) = delete;

  // A file with contents; an existing file is overwritten (and written later than any before). attr::Archive when no attributes
  // are given, as Windows marks a new file.
  void AddFile(const std::string& path, const std::string& contents = "",
               std::uint32_t attributes = platform::attr::Archive);
  // A folder (attr::Directory is always added). An existing folder keeps its entries.
  void AddFolder(const std::string& path, std::uint32_t attributes = 0);
  // A folder whose listing is that of target (a junction): attr::Directory | attr::ReparsePoint.
  void AddLink(const std::string& path, const std::string& target);
  // Removes a file, or a folder with everything in it.
  void Remove(const std::string& path);

  void SetShortName(const std::string& path, const std::string& shortName);
  void SetAttributes(const std::string& path, std::uint32_t attributes);
  // A read-only file refuses to be replaced; a read-only folder refuses every file written into
  // it, as a folder whose permissions deny the user does.
  void SetReadOnly(const std::string& path, bool readOnly = true);
  // A folder that refuses new files (no temporary file can be made in it) while the files in it
  // still take writes, a common per-file permission: a replace rewrites the file in place.
  void SetRefusesNewFiles(const std::string& folder, bool refuses = true);
  // An unreadable folder cannot be listed and nothing inside it can be found; an unreadable file
  // cannot be read.
  void SetUnreadable(const std::string& path, bool unreadable = true);
  // Every replace of this file fails (a full disk, a sharing violation).
  void FailWritesTo(const std::string& path, bool fail = true);
  // Another program holds the file open without sharing it for that long (Forever: for good).
  // Time passes only while a read waits for it: each read waits up to HeldFilePatience, as the
  // real one does, and reads the file once the hold has run out.
  static constexpr std::uint64_t Forever = UINT64_MAX;
  void HoldOpen(const std::string& path, std::uint64_t milliseconds);

  void SetOrder(Order order) { order_ = order; }

  bool Exists(const std::string& path) const;
  // The stored contents of a file; throws when there is no such file (tests only).
  std::string Contents(const std::string& path) const;
  // The stored long names of a folder's entries in listing order; throws when missing.
  std::vector<std::string> Names(const std::string& folder) const;

  // Runs as each listing (FindFiles) begins, with its pattern: a test's way to act in the middle
  // of a build, as another program or the user would.
  std::function<void(const std::string& pattern)> listing;
  // Every whole-file read that was asked for, in order.
  mutable std::vector<std::string> readAttempts;
  // How long each read waited for a held file, in order.
  mutable std::vector<std::uint64_t> heldWaits;
  // Every replace that was asked for, successful or not, in order.
  std::vector<std::string> replaceAttempts;
  // The replaces that changed a file.
  std::vector<std::string> replaced;
  // Those of them that rewrote the file in place.
  std::vector<std::string> rewrittenInPlace;

  // ---- The platform's file operations ----
  bool DirectoryExists(const std::string& path) const;
  bool FindFiles(const std::string& pattern, const platform::EntryVisitor& visit) const;
  std::uint32_t FileAttributes(const std::string& path) const;
  // The path with every link on the way replaced by its target, in stored case, without a
  // trailing backslash; empty when the path does not exist.
  std::string FinalPath(const std::string& path) const;
  std::optional<std::string> ReadWholeFile(const std::string& path) const;
  platform::FileRead ReadFileUpTo(const std::string& path, std::size_t maxBytes) const;
  bool ReplaceWholeFile(const std::string& path, const std::string& contents);
  bool CreateFolder(const std::string& path);
  bool RemoveFile(const std::string& path);

 private:
  struct Node;
  struct Split;

  Node* Find(const std::string& path) const;
  Node& Require(const std::string& path) const;
  // Waits for a hold on the file as a reader or writer would; false when it outlasts the wait.
  bool OutwaitHold(Node& node) const;
  Node* Resolve(Node* node, int depth) const;
  Node* Walk(const Split& split, std::size_t count, int depth) const;
  std::string Final(const std::string& path, int depth) const;
  Node& MakeFolders(const std::string& path, std::uint32_t attributes);
  std::vector<const Node*> Listing(const Node& folder) const;

  std::vector<std::unique_ptr<Node>> drives_;
  Order order_ = Order::Insertion;
  std::set<std::string> failing_writes_;
  std::uint64_t clock_ = 0;  // every write of a file is one tick later than the one before
};

}  // namespace kanpyon::testing
