// An in-memory Windows-like machine for the unit tests: drive-letter paths with
// case-insensitive names, attributes, short names, a chosen enumeration order, injected
// failures, and a record of every shell, tray, clipboard and UI call.
//
// One class; its state is kept per area, each area in a header of its own, and the members
// of an area are defined in that area's source file.
#pragma once

#include "platform/Platform.h"
#include "platform/testing/TestApp.h"
#include "platform/testing/TestDialogs.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestIcons.h"
#include "platform/testing/TestMenus.h"
#include "platform/testing/TestSession.h"
#include "platform/testing/TestShell.h"
#include "platform/testing/TestTray.h"
#include "platform/testing/TestWatch.h"

namespace kanpyon::testing {

class TestPlatform final : public platform::Platform {
 public:
  TestFiles files;      // TestFiles.cpp
  TestApp app;          // TestApp.cpp: system, desktop folder, application
  TestTray tray{app};   // TestTray.cpp: notify icons, program icon, base images
  TestMenus menus;      // TestMenus.cpp: popup menus
  TestShell shell;      // TestShell.cpp: shell icons, open, clipboard
  TestDialogs dialogs;  // TestDialogs.cpp: settings dialog, error box, folder browser
  TestIcons icons;      // TestIcons.cpp: the icon loader
  TestWatch watch;      // TestWatch.cpp: the folder watcher, a scripted change feed
  // TestSession.cpp: claims and the Run key; shared by the test platforms of one session.
  std::shared_ptr<TestSession> session = std::make_shared<TestSession>();

  // Text (TestText.cpp)
  std::string NarrowText(std::u16string_view utf16) override;
  std::u16string WideText(std::string_view narrow) override;
  std::string SearchForm(const std::string& text) override;
  std::string SortKey(const std::string& name) override;  // TestSortKey.cpp

  // Files
  bool DirectoryExists(const std::string& path) override;
  bool FindFiles(const std::string& pattern, const platform::EntryVisitor& visit) override;
  std::uint32_t FileAttributes(const std::string& path) override;
  std::string FinalPath(const std::string& folder) override;
  platform::FileRead ReadFileUpTo(const std::string& path, std::size_t maxBytes) override;
  bool ReplaceWholeFile(const std::string& path, const std::string& contents) override;
  bool CreateFolder(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;

  // System
  std::string ProgramPath() override;
  int SystemDpi() override;
  int SmallIconSize() override;
  int LargeIconSize() override;
  platform::Point CursorPos() override;

  // Shell
  std::optional<std::string> ShellDesktopFolder() override;
  std::optional<std::string> ShellFavoritesFolder() override;
  std::optional<std::string> LocalAppDataFolder() override;
  std::unique_ptr<platform::Icon> ShellFileIcon(const std::string& path, platform::IconSize size,
                                                platform::IconSource source) override;
  std::optional<std::vector<std::unique_ptr<platform::Icon>>> ShellFileIcons(std::vector<platform::IconQuery> queries,
                                                                           platform::IconSize size) override;  // TestShell.cpp
  std::unique_ptr<platform::IconLoader> CreateIconLoader(platform::IconSink& sink) override;  // TestIcons.cpp
  std::unique_ptr<platform::FolderWatcher> CreateFolderWatcher(platform::FolderChangeSink& sink) override;  // TestWatch.cpp
  void ShellOpen(const std::string& path) override;
  std::optional<std::string> FolderDisplayName(const std::string& path) override;  // TestShell.cpp
  std::optional<std::string> BrowseForFolder(const std::string& title) override;
  std::unique_ptr<platform::Icon> ProgramIcon(int size) override;
  Pixels BaseImageStrip(int imageSize) override;

  // Tray
  bool NotifyIcon(platform::NotifyOperation operation, const platform::NotifyIconRecord& record) override;
  platform::HandleValue CreateNotifyWindow(platform::NotifyWindowSink& sink) override;
  void DestroyNotifyWindow(platform::HandleValue handle) override;

  // Application
  void CreateMainWindow(platform::MainWindowSink& sink) override;
  void DestroyMainWindow() override;
  void SetApplicationTitle(const std::string& title) override;
  void RunMessageLoop() override;
  void QuitMessageLoop() override;
  void CloseMainWindow() override;
  // A close posted (TestApp::PostClose) and not yet run, or the loop told to end.
  bool CloseWaiting() override;
  void SetForegroundMainWindow() override;
  bool RegisterHotKey(const platform::HotKey& hotKey) override;
  void UnregisterHotKey() override;
  bool CanRegisterHotKey(const platform::HotKey& hotKey) override;
  void ProcessMessages() override;
  void ShowErrorBox(const std::string& message) override;
  bool AskYesNo(const std::string& message) override;
  void SetExceptionHandler(std::function<void(std::exception_ptr)> handler) override;
  platform::HandleValue StartTimer(std::uint32_t milliseconds, std::function<void()> tick) override;
  void StopTimer(platform::HandleValue id) override;
  // A menu open (menus.open), a chosen click queued, the dialog, the browser or an error box.
  bool ModalUiShowing() override;

  // One running copy, the Run key (TestSession.cpp)
  std::unique_ptr<platform::InstanceClaim> ClaimInstance(const std::string& name) override;
  bool AskRunningInstance(const std::string& name) override;
  std::u16string UpperCaseText(std::u16string_view utf16) override;
  std::optional<std::string> RunValue(const std::string& name) override;
  bool SetRunValue(const std::string& name, const std::string& command) override;
  bool DeleteRunValue(const std::string& name) override;

  // Menus
  void PopupMenu(TPopupMenu& menu, platform::Point at) override;
  int MenuItemWidth(const std::string& caption, int imageWidth, int dpi) override;
  platform::MenuSpacing PopupMenuSpacing(int dpi) override;
  bool ShellContextMenu(const std::string& path, platform::Point at, bool extended) override;
  void DragOut(const std::string& path) override;

  // Settings dialog
  int ShowSettingsDialog(DisplaySettingsDialog& dialog) override;
  void ShowDialogError(const std::string& text) override;
  int ShowBehaviourDialog(BehaviourDialog& dialog) override;

  // Clipboard
  platform::ClipboardResult SetClipboardBitmap(const Pixels& picture) override;
};

}  // namespace kanpyon::testing
