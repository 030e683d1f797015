#include "platform/testing/TestFiles.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "platform/testing/TestPlatform.h"
#include "ui/Cp932.h"

namespace kanpyon::testing {

using platform::attr::Archive;
using platform::attr::Directory;
using platform::attr::Invalid;
using platform::attr::ReadOnly;
using platform::attr::ReparsePoint;

namespace {

// Names compare as Windows compares them here: ASCII letters without case, double-byte
// characters byte for byte (their second byte may look like a letter).
std::string Fold(std::string_view text) {
  std::string folded(text);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto byte = static_cast<unsigned char>(folded[i]);
    if (cp932::IsLeadByte(byte)) {
      ++i;
    } else if (byte >= 'a' && byte <= 'z') {
      folded[i] = static_cast<char>(byte - 0x20);
    }
  }
  return folded;
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool Match(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (Match(pattern.substr(1), name.substr(skip))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  if (pattern[0] != '?' && pattern[0] != name[0]) return false;
  return Match(pattern.substr(1), name.substr(1));
}

// "*.*" is every name, and a trailing ".*" also matches names without a dot, as on Windows.
bool WildcardMatch(const std::string& pattern, const std::string& name) {
  const std::string p = Fold(pattern);
  const std::string n = Fold(name);
  if (Match(p, n)) return true;
  return p.size() >= 2 && p.ends_with(".*") && Match(p.substr(0, p.size() - 2), n);
}

constexpr int MaxLinkDepth = 16;

}  // namespace

struct TestFiles::Node {
  std::string name;
  std::string shortName;
  std::uint32_t attributes = 0;
  std::string contents;
  std::uint64_t writeTime = 0;
  bool unreadable = false;
  // How much longer another program holds the file open (TestFiles::Forever: for good).
  std::uint64_t heldFor = 0;
  bool denyWrites = false;
  bool refusesNewFiles = false;
  std::string linkTarget;
  std::vector<std::unique_ptr<Node>> children;

  bool IsFolder() const { return (attributes & Directory) != 0; }

  Node* Child(const std::string& wanted) const {
    const std::string folded = Fold(wanted);
    for (const auto& child : children) {
      if (Fold(child->name) == folded) return child.get();
    }
    for (const auto& child : children) {
      if (!child->shortName.empty() && Fold(child->shortName) == folded) return child.get();
    }
    return nullptr;
  }
};

// A path taken apart: "C:", its elements, and whether it ended in a backslash.
struct TestFiles::Split {
  bool valid = false;
  std::string drive;
  std::vector<std::string> elements;
  bool trailingBackslash = false;

  explicit Split(const std::string& path) {
    if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) return;
    drive = Fold(path.substr(0, 2));
    std::string element;
    const auto flush = [this, &element] {
      if (element == "..") {
        if (!elements.empty()) elements.pop_back();
      } else if (!element.empty() && element != ".") {
        elements.push_back(element);
      }
      element.clear();
    };
    for (std::size_t i = 2; i < path.size(); ++i) {
      const auto byte = static_cast<unsigned char>(path[i]);
      if (cp932::IsLeadByte(byte) && i + 1 < path.size()) {
        element += path.substr(i, 2);
        ++i;
      } else if (byte == '\\') {
        flush();
      } else {
        element += path[i];
      }
    }
    flush();
    trailingBackslash = cp932::EndsWithBackslash(path);
    valid = true;
  }
};

TestFiles::TestFiles() { MakeFolders("C:\\", 0); }
TestFiles::~TestFiles() = default;

TestFiles::Node* TestFiles::Resolve(Node* node, int depth) const {
  while (node && !node->linkTarget.empty()) {
    if (depth > MaxLinkDepth) return nullptr;
    const Split target(node->linkTarget);
    node = Walk(target, target.elements.size(), depth + 1);
    ++depth;
  }
  return node;
}

// The node named by the first count elements; links on the way are followed, the last one
// is given as it stands.
TestFiles::Node* TestFiles::Walk(const Split& split, std::size_t count, int depth) const {
  if (!split.valid) return nullptr;
  Node* node = nullptr;
  for (const auto& drive : drives_) {
    if (drive->name == split.drive) node = drive.get();
  }
  for (std::size_t i = 0; node && i < count; ++i) {
    node = Resolve(node, depth);
    if (!node || !node->IsFolder()) return nullptr;
    node = node->Child(split.elements[i]);
  }
  return node;
}

TestFiles::Node* TestFiles::Find(const std::string& path) const {
  const Split split(path);
  Node* node = Walk(split, split.elements.size(), 0);
  if (node && split.trailingBackslash && !node->IsFolder()) return nullptr;
  return node;
}

TestFiles::Node& TestFiles::Require(const std::string& path) const {
  Node* node = Find(path);
  if (!node) throw std::invalid_argument("TestFiles: no such path: " + path);
  return *node;
}

TestFiles::Node& TestFiles::MakeFolders(const std::string& path, std::uint32_t attributes) {
  const Split split(path);
  if (!split.valid) throw std::invalid_argument("TestFiles: not an absolute path: " + path);
  Node* node = Walk(split, 0, 0);
  if (!node) {
    drives_.push_back(std::make_unique<Node>());
    node = drives_.back().get();
    node->name = split.drive;
    node->attributes = Directory;
  }
  for (std::size_t i = 0; i < split.elements.size(); ++i) {
    node = Resolve(node, 0);
    if (!node || !node->IsFolder()) throw std::invalid_argument("TestFiles: not a folder on the way: " + path);
    Node* child = node->Child(split.elements[i]);
    if (!child) {
      node->children.push_back(std::make_unique<Node>());
      child = node->children.back().get();
      child->name = split.elements[i];
      child->attributes = Directory | (i + 1 == split.elements.size() ? attributes : 0);
    }
    node = child;
  }
  return *node;
}

void TestFiles::AddFile(const std::string& path, const std::string& contents, std::uint32_t attributes) {
  const Split split(path);
  if (!split.valid || split.elements.empty() || split.trailingBackslash) {
    throw std::invalid_argument("TestFiles: not a file path: " + path);
  }
  std::string parentPath = split.drive + "\\";
  for (std::size_t i = 0; i + 1 < split.elements.size(); ++i) parentPath += split.elements[i] + "\\";
  Node* folder = Resolve(&MakeFolders(parentPath, 0), 0);
  Node* file = folder->Child(split.elements.back());
  if (file && file->IsFolder()) throw std::invalid_argument("TestFiles: a folder stands there: " + path);
  if (!file) {
    folder->children.push_back(std::make_unique<Node>());
    file = folder->children.back().get();
    file->name = split.elements.back();
  }
  file->attributes = attributes & ~Directory;
  file->contents = contents;
  file->writeTime = ++clock_;
}

void TestFiles::AddFolder(const std::string& path, std::uint32_t attributes) {
  Node& folder = MakeFolders(path, attributes);
  folder.attributes |= attributes | Directory;
}

void TestFiles::AddLink(const std::string& path, const std::string& target) {
  Node& link = MakeFolders(path, 0);
  if (!link.children.empty()) throw std::invalid_argument("TestFiles: a link must be empty: " + path);
  link.attributes |= Directory | ReparsePoint;
  link.linkTarget = target;
}

void TestFiles::Remove(const std::string& path) {
  const Split split(path);
  if (split.elements.empty()) throw std::invalid_argument("TestFiles: cannot remove a drive: " + path);
  Node* parent = Resolve(Walk(split, split.elements.size() - 1, 0), 0);
  Node* node = Find(path);
  if (!parent || !node) throw std::invalid_argument("TestFiles: no such path: " + path);
  std::erase_if(parent->children, [node](const std::unique_ptr<Node>& child) { return child.get() == node; });
}

void TestFiles::SetShortName(const std::string& path, const std::string& shortName) {
  Require(path).shortName = shortName;
}

void TestFiles::SetAttributes(const std::string& path, std::uint32_t attributes) {
  Node& node = Require(path);
  node.attributes = (attributes & ~Directory) | (node.attributes & Directory);
}

void TestFiles::SetReadOnly(const std::string& path, bool readOnly) {
  Node& node = Require(path);
  node.attributes = readOnly ? (node.attributes | ReadOnly) : (node.attributes & ~ReadOnly);
  if (node.IsFolder()) node.denyWrites = readOnly;
}

void TestFiles::SetRefusesNewFiles(const std::string& folder, bool refuses) {
  Node& node = Require(folder);
  if (!node.IsFolder()) throw std::invalid_argument("TestFiles: not a folder: " + folder);
  node.refusesNewFiles = refuses;
}

void TestFiles::SetUnreadable(const std::string& path, bool unreadable) { Require(path).unreadable = unreadable; }

void TestFiles::FailWritesTo(const std::string& path, bool fail) {
  if (fail) {
    failing_writes_.insert(Fold(path));
  } else {
    failing_writes_.erase(Fold(path));
  }
}

bool TestFiles::Exists(const std::string& path) const { return Find(path) != nullptr; }

std::string TestFiles::Contents(const std::string& path) const {
  const Node& node = Require(path);
  if (node.IsFolder()) throw std::invalid_argument("TestFiles: a folder has no contents: " + path);
  return node.contents;
}

std::vector<const TestFiles::Node*> TestFiles::Listing(const Node& folder) const {
  std::vector<const Node*> entries;
  for (const auto& child : folder.children) entries.push_back(child.get());
  switch (order_) {
    case Order::Insertion:
      break;
    case Order::ReverseInsertion:
      std::reverse(entries.begin(), entries.end());
      break;
    case Order::ByName:
      std::stable_sort(entries.begin(), entries.end(),
                       [](const Node* a, const Node* b) { return Fold(a->name) < Fold(b->name); });
      break;
  }
  return entries;
}

std::vector<std::string> TestFiles::Names(const std::string& folder) const {
  const Node* node = Resolve(&Require(folder), 0);
  if (!node || !node->IsFolder()) throw std::invalid_argument("TestFiles: not a folder: " + folder);
  std::vector<std::string> names;
  for (const Node* entry : Listing(*node)) names.push_back(entry->name);
  return names;
}

bool TestFiles::DirectoryExists(const std::string& path) const {
  const std::uint32_t attributes = FileAttributes(path);
  return attributes != Invalid && (attributes & Directory) != 0;
}

bool TestFiles::FindFiles(const std::string& pattern, const platform::EntryVisitor& visit) const {
  if (listing) listing(pattern);
  const Split split(pattern);
  if (!split.valid || split.elements.empty() || split.trailingBackslash) return false;
  const std::size_t depth = split.elements.size() - 1;
  Node* const folder = Resolve(Walk(split, depth, 0), 0);
  if (!folder || !folder->IsFolder() || folder->unreadable) return false;
  const std::string& last = split.elements.back();

  if (!HasWildcard(last)) {
    const Node* entry = folder->Child(last);
    if (!entry) return false;
    visit(platform::FoundEntry{entry->name, entry->attributes});
    return true;
  }

  std::vector<platform::FoundEntry> found;
  // A drive's root has no "." and "..", as on NTFS.
  if (depth > 0) {
    const Node* parent = Resolve(Walk(split, depth - 1, 0), 0);
    if (WildcardMatch(last, ".")) found.push_back({".", folder->attributes & ~ReparsePoint});
    if (WildcardMatch(last, "..")) found.push_back({"..", parent ? parent->attributes : Directory});
  }
  for (const Node* entry : Listing(*folder)) {
    if (WildcardMatch(last, entry->name) || (!entry->shortName.empty() && WildcardMatch(last, entry->shortName))) {
      found.push_back({entry->name, entry->attributes, entry->contents.size(), entry->writeTime});
    }
  }
  for (const auto& entry : found) {
    if (!visit(entry)) break;
  }
  return !found.empty();
}

std::uint32_t TestFiles::FileAttributes(const std::string& path) const {
  const Node* node = Find(path);
  return node ? node->attributes : Invalid;
}

std::string TestFiles::Final(const std::string& path, int depth) const {
  const Split split(path);
  Node* node = Walk(split, 0, depth);
  if (!node || depth > MaxLinkDepth) return {};
  std::string final = split.drive;
  for (std::size_t i = 0;; ++i) {
    if (!node->linkTarget.empty()) {
      final = Final(node->linkTarget, depth + 1);
      node = Resolve(node, depth);
      if (final.empty() || !node) return {};
    }
    if (i == split.elements.size()) break;
    if (!node->IsFolder()) return {};
    node = node->Child(split.elements[i]);
    if (!node) return {};
    final += "\\" + node->name;
  }
  if (split.trailingBackslash && !node->IsFolder()) return {};
  return final;
}

std::string TestFiles::FinalPath(const std::string& path) const { return Final(path, 0); }

std::optional<std::string> TestFiles::ReadWholeFile(const std::string& path) const {
  platform::FileRead read = ReadFileUpTo(path, SIZE_MAX);
  if (read.status != platform::ReadStatus::Read) return std::nullopt;
  return std::move(read.bytes);
}

// A held file is tried again for a while, and only that long passes.
bool TestFiles::OutwaitHold(Node& node) const {
  if (node.heldFor == 0) return true;
  const std::uint64_t waited = std::min<std::uint64_t>(node.heldFor, platform::HeldFilePatience);
  heldWaits.push_back(waited);
  if (node.heldFor != Forever) node.heldFor -= waited;
  return node.heldFor == 0;
}

bool TestFiles::CreateFolder(const std::string& path) {
  if (const Node* node = Find(path)) return node->IsFolder();
  MakeFolders(path, 0);
  return true;
}

bool TestFiles::RemoveFile(const std::string& path) {
  const Node* node = Find(path);
  if (!node || node->IsFolder() || node->heldFor > 0) return false;
  Remove(path);
  return true;
}

void TestFiles::HoldOpen(const std::string& path, std::uint64_t milliseconds) {
  Require(path).heldFor = milliseconds;
}

platform::FileRead TestFiles::ReadFileUpTo(const std::string& path, std::size_t maxBytes) const {
  readAttempts.push_back(path);
  Node* node = Find(path);
  if (!node) return {platform::ReadStatus::Missing, {}};
  if (!OutwaitHold(*node)) return {platform::ReadStatus::Unreadable, {}};
  if (node->IsFolder() || node->unreadable) return {platform::ReadStatus::Unreadable, {}};
  if (node->contents.size() > maxBytes) return {platform::ReadStatus::TooLarge, {}};
  return {platform::ReadStatus::Read, node->contents};
}

bool TestFiles::ReplaceWholeFile(const std::string& path, const std::string& contents) {
  replaceAttempts.push_back(path);
  const Split split(path);
  if (!split.valid || split.elements.empty() || split.trailingBackslash) return false;
  Node* folder = Resolve(Walk(split, split.elements.size() - 1, 0), 0);
  if (!folder || !folder->IsFolder() || folder->denyWrites) return false;
  if (failing_writes_.contains(Fold(path))) return false;
  Node* file = folder->Child(split.elements.back());
  if (file && (file->IsFolder() || (file->attributes & ReadOnly))) return false;
  if (file && !OutwaitHold(*file)) return false;
  if (folder->refusesNewFiles) {
    if (!file) return false;
    rewrittenInPlace.push_back(path);
  }
  if (!file) {
    folder->children.push_back(std::make_unique<Node>());
    file = folder->children.back().get();
    file->name = split.elements.back();
    file->attributes = Archive;
  }
  file->contents = contents;
  file->writeTime = ++clock_;
  replaced.push_back(path);
  return true;
}

bool TestPlatform::DirectoryExists(const std::string& path) { return files.DirectoryExists(path); }
bool TestPlatform::FindFiles(const std::string& pattern, const platform::EntryVisitor& visit) {
  return files.FindFiles(pattern, visit);
}
std::uint32_t TestPlatform::FileAttributes(const std::string& path) { return files.FileAttributes(path); }
std::string TestPlatform::FinalPath(const std::string& folder) { return files.FinalPath(folder); }
platform::FileRead TestPlatform::ReadFileUpTo(const std::string& path, std::size_t maxBytes) {
  return files.ReadFileUpTo(path, maxBytes);
}
bool TestPlatform::CreateFolder(const std::string& path) { return files.CreateFolder(path); }
bool TestPlatform::RemoveFile(const std::string& path) { return files.RemoveFile(path); }
bool TestPlatform::ReplaceWholeFile(const std::string& path, const std::string& contents) {
  return files.ReplaceWholeFile(path, contents);
}

}  // namespace kanpyon::testing
