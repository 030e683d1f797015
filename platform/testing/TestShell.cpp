#include "platform/testing/TestShell.h"

#include <utility>

#include "platform/testing/TestPlatform.h"
#include "ui/Cp932.h"

namespace kanpyon::testing {

namespace {

class TestIcon final : public platform::Icon {
 public:
  TestIcon(Pixels pixels, platform::HandleValue handle, std::shared_ptr<int> live)
      : pixels_(std::move(pixels)), handle_(handle), live_(std::move(live)) {
    ++*live_;
  }
  ~TestIcon() override { --*live_; }
  Pixels Render() const override { return pixels_; }
  platform::HandleValue Handle() const override { return handle_; }

 private:
  Pixels pixels_;
  platform::HandleValue handle_;
  std::shared_ptr<int> live_;
};

// The extension of the path's last name, upper-cased, without the dot.
std::string ExtensionOf(const std::string& path) {
  const std::size_t slash = cp932::LastBackslash(path);
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) return "";
  return cp932::UpperAscii(path.substr(dot + 1));
}

}  // namespace

TestShell::Art TestShell::Solid(std::uint32_t argb, int largeSize, int smallSize) {
  return {Pixels(largeSize, largeSize, argb), Pixels(smallSize, smallSize, argb)};
}

void TestShell::SetPathIcon(const std::string& path, std::optional<Art> art) {
  byPath_[cp932::UpperAscii(path)] = std::move(art);
}

void TestShell::SetExtensionIcon(const std::string& ext, std::optional<Art> art) {
  byExtension_[cp932::UpperAscii(ext)] = std::move(art);
}

void TestShell::SetOwnIcon(const std::string& path, Art art) { own_[cp932::UpperAscii(path)] = std::move(art); }

const TestShell::Art* TestShell::OwnArtFor(const std::string& path) const {
  const auto found = own_.find(cp932::UpperAscii(path));
  return found == own_.end() ? nullptr : &found->second;
}

const std::optional<TestShell::Art>& TestShell::ArtFor(const std::string& path) const {
  if (auto found = byPath_.find(cp932::UpperAscii(path)); found != byPath_.end()) return found->second;
  if (auto found = byExtension_.find(ExtensionOf(path)); found != byExtension_.end()) return found->second;
  return otherIcon;
}

std::unique_ptr<platform::Icon> TestShell::MakeIcon(Pixels pixels) {
  return std::make_unique<TestIcon>(std::move(pixels), nextHandle_++, live_);
}

std::unique_ptr<platform::Icon> TestPlatform::ShellFileIcon(const std::string& path, platform::IconSize size,
                                                            platform::IconSource source) {
  const auto pick = [size](const TestShell::Art& art) { return size == platform::IconSize::Large ? art.large : art.small; };
  shell.iconCalls.push_back({path, size, source});
  if (source == platform::IconSource::OwnFile) {
    if (!files.Exists(path)) {
      // A file that is gone gives no icon of its own: the shell is asked again by name.
      shell.iconCalls.push_back({path, size, platform::IconSource::Name});
    } else if (const TestShell::Art* own = shell.OwnArtFor(path)) {
      return shell.MakeIcon(pick(*own));
    }
  }
  const auto& art = shell.ArtFor(path);
  return art ? shell.MakeIcon(pick(*art)) : nullptr;
}

std::optional<std::vector<std::unique_ptr<platform::Icon>>> TestPlatform::ShellFileIcons(
    std::vector<platform::IconQuery> queries, platform::IconSize size) {
  std::vector<std::unique_ptr<platform::Icon>> icons;
  for (const platform::IconQuery& query : queries) {
    icons.push_back(ShellFileIcon(query.path, size, query.source));
    if (const auto meanwhile = std::exchange(shell.whileFetching, nullptr)) meanwhile();
  }
  if (shell.quitWhileFetching) return std::nullopt;
  return icons;
}

void TestPlatform::ShellOpen(const std::string& path) { shell.opened.push_back(path); }

std::optional<std::string> TestPlatform::FolderDisplayName(const std::string& path) {
  if (!files.DirectoryExists(path)) return std::nullopt;
  if (const auto named = shell.displayNames.find(path); named != shell.displayNames.end()) return named->second;
  std::string_view name = path;
  if (cp932::EndsWithBackslash(name)) name.remove_suffix(1);
  const std::size_t slash = cp932::LastBackslash(name);
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

platform::ClipboardResult TestPlatform::SetClipboardBitmap(const Pixels& picture) {
  if (shell.clipboardFailure != platform::ClipboardResult::Ok) return shell.clipboardFailure;
  shell.clipboard = picture;
  ++shell.clipboardWrites;
  return platform::ClipboardResult::Ok;
}

}  // namespace kanpyon::testing
