// The shell's icons, its open operation and the clipboard, in memory.
//
// Icons by name, as the real shell gives them with SHGFI_USEFILEATTRIBUTES: a rule for the exact
// path wins over one for the extension, which wins over the generic document icon. A file's own
// icon is the one set for the file while it exists in the test's file system (its icon by name
// when none is set), and the icon by name once it is gone. Names compare case-insensitively
// (ASCII letters).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kanpyon::testing {

struct TestShell {
  // What the shell gives for a name: one picture per icon size.
  struct Art {
    Pixels large;
    Pixels small;
  };
  // A square icon of one colour at both sizes.
  static Art Solid(std::uint32_t argb, int largeSize = 32, int smallSize = 16);

  // One question to the shell; an own icon that the file does not give is asked for again by name.
  struct IconCall {
    std::string path;
    platform::IconSize size;
    platform::IconSource source;
  };

  // Rules: a value of nothing means the shell gives no icon for the name.
  void SetPathIcon(const std::string& path, std::optional<Art> art);
  // The extension without the dot, e.g. "EXE"; "" for names without one.
  void SetExtensionIcon(const std::string& ext, std::optional<Art> art);
  // The icon a file carries itself (a program's, a shortcut's target's).
  void SetOwnIcon(const std::string& path, Art art);
  std::optional<Art> otherIcon = Solid(0xFF808080);

  std::vector<IconCall> iconCalls;
  // Runs once while ShellFileIcons waits for its icons, after the first of them, as messages run
  // while the real platform waits (a command the user chose meanwhile, say).
  std::function<void()> whileFetching;
  // Set to have ShellFileIcons end with nothing, as the real one ends when the program quits.
  bool quitWhileFetching = false;
  // Icons handed out and not yet destroyed.
  int LiveIcons() const { return *live_; }

  std::vector<std::string> opened;

  // The names the shell gives folders (a drive's label, a localized name), by path; any other
  // folder that is there is named by the last part of its path.
  std::map<std::string, std::string> displayNames;

  // The shell's context menus shown, and whether the user chooses a verb in the coming ones.
  struct ContextMenuCall {
    std::string path;
    platform::Point at;
    bool extended = false;
  };
  std::vector<ContextMenuCall> contextMenus;
  bool chooseVerb = true;
  std::vector<std::string> dragged;

  // The last picture set; nothing while the clipboard is empty.
  std::optional<Pixels> clipboard;
  int clipboardWrites = 0;
  // Ok, or the failure every further write gives (Busy and TooLarge leave the contents alone).
  platform::ClipboardResult clipboardFailure = platform::ClipboardResult::Ok;

  // The rule that applies to a path (used by TestPlatform::ShellFileIcon).
  const std::optional<Art>& ArtFor(const std::string& path) const;
  // The file's own icon rule, if one is set.
  const Art* OwnArtFor(const std::string& path) const;
  std::unique_ptr<platform::Icon> MakeIcon(Pixels pixels);

 private:
  std::map<std::string, std::optional<Art>> byPath_;
  std::map<std::string, std::optional<Art>> byExtension_;
  std::map<std::string, Art> own_;
  std::shared_ptr<int> live_ = std::make_shared<int>(0);
  platform::HandleValue nextHandle_ = 0x1000;
};

}  // namespace kanpyon::testing
