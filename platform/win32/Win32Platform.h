// The real Windows platform. One class; its members are defined in one source file per area
// (files, system, application, timers, tray, menus, shell icons, clipboard, dialogs). Its state
// lives in it and in the objects of its windows (the application's main window, the menus'
// owner, the timers' window, the notification windows), which their procedures find through the
// window; a platform made and dropped leaves nothing behind.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/Platform.h"
#include "platform/win32/DarkMode_win.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/FindFiles_win.h"
#include "platform/win32/Instance_win.h"
#include "platform/win32/MenuWidths_win.h"
#include "platform/win32/MessageFilter_win.h"
#include "platform/win32/ShellMenu_win.h"
#include "platform/win32/SortKeys_win.h"

namespace kanpyon::win32 {

class Application;
class FetchGate;
class IconCanvas;
class Menus;
class NotifyWindows;
class Timers;

class Win32Platform final : public platform::Platform {
 public:
  Win32Platform();
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  // What the areas' objects share, and the Win32 tests look at or stand in for.
  HWND MainWindowHandle() const;
  // The innermost dialog that is open (the display or the behaviour dialog), or null: the owner
  // for boxes opened meanwhile.
  HWND OpenDialog() const;
  ExceptionReporter& Reporter();
  const std::shared_ptr<FetchGate>& IconFetchGate() const { return fetchGate_; }
  MessageFilter& WindowMessageFilter() { return messageFilter_; }
  DragStarter& DragStart() { return dragStart_; }

  // Text (Text.cpp)
  std::string NarrowText(std::u16string_view utf16) override;
  std::u16string WideText(std::string_view narrow) override;
  std::string SearchForm(const std::string& text) override;  // SearchForm_win.cpp
  std::string SortKey(const std::string& name) override;       // SortKeys_win.cpp

  // Files
  bool DirectoryExists(const std::string& path) override;
  bool FindFiles(const std::string& pattern, const platform::EntryVisitor& visit) override;
  std::uint32_t FileAttributes(const std::string& path) override;
  std::string FinalPath(const std::string& folder) override;  // Links_win.cpp
  platform::FileRead ReadFileUpTo(const std::string& path, std::size_t maxBytes) override;
  bool ReplaceWholeFile(const std::string& path, const std::string& contents) override;
  bool CreateFolder(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;

  // System (System_win.cpp)
  std::string ProgramPath() override;
  int SystemDpi() override;
  int SmallIconSize() override;
  int LargeIconSize() override;
  platform::Point CursorPos() override;

  // Shell
  std::optional<std::string> ShellDesktopFolder() override;    // System_win.cpp
  std::optional<std::string> ShellFavoritesFolder() override;  // System_win.cpp
  std::optional<std::string> LocalAppDataFolder() override;    // System_win.cpp
  std::unique_ptr<platform::Icon> ShellFileIcon(const std::string& path, platform::IconSize size,
                                                platform::IconSource source) override;
  std::optional<std::vector<std::unique_ptr<platform::Icon>>> ShellFileIcons(std::vector<platform::IconQuery> queries,
                                                                           platform::IconSize size) override;
  std::unique_ptr<platform::IconLoader> CreateIconLoader(platform::IconSink& sink) override;
  std::unique_ptr<platform::FolderWatcher> CreateFolderWatcher(platform::FolderChangeSink& sink) override;  // FolderWatcher_win.cpp
  void ShellOpen(const std::string& path) override;
  std::optional<std::string> FolderDisplayName(const std::string& path) override;  // ShellIcons_win.cpp
  std::optional<std::string> BrowseForFolder(const std::string& title) override;
  std::unique_ptr<platform::Icon> ProgramIcon(int size) override;  // Art_win.cpp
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
  bool CloseWaiting() override;
  void SetForegroundMainWindow() override;
  bool RegisterHotKey(const platform::HotKey& hotKey) override;
  void UnregisterHotKey() override;
  bool CanRegisterHotKey(const platform::HotKey& hotKey) override;
  void ProcessMessages() override;
  std::unique_ptr<platform::InstanceClaim> ClaimInstance(const std::string& name) override;  // Instance_win.cpp
  bool AskRunningInstance(const std::string& name) override;  // Instance_win.cpp
  std::u16string UpperCaseText(std::u16string_view utf16) override;  // Instance_win.cpp
  std::optional<std::string> RunValue(const std::string& name) override;  // RunKey_win.cpp
  bool SetRunValue(const std::string& name, const std::string& command) override;  // RunKey_win.cpp
  bool DeleteRunValue(const std::string& name) override;  // RunKey_win.cpp
  void ShowErrorBox(const std::string& message) override;
  bool AskYesNo(const std::string& message) override;
  void SetExceptionHandler(std::function<void(std::exception_ptr)> handler) override;
  platform::HandleValue StartTimer(std::uint32_t milliseconds, std::function<void()> tick) override;  // Timers_win.cpp
  void StopTimer(platform::HandleValue id) override;                                                  // Timers_win.cpp
  bool ModalUiShowing() override;

  // Menus
  void PopupMenu(TPopupMenu& menu, platform::Point at) override;
  int MenuItemWidth(const std::string& caption, int imageWidth, int dpi) override;  // MenuWidths_win.cpp
  platform::MenuSpacing PopupMenuSpacing(int dpi) override;
  bool ShellContextMenu(const std::string& path, platform::Point at, bool extended) override;  // ShellMenu_win.cpp
  void DragOut(const std::string& path) override;                                              // ShellMenu_win.cpp

  // Settings dialog
  int ShowSettingsDialog(DisplaySettingsDialog& dialog) override;
  void ShowDialogError(const std::string& text) override;
  int ShowBehaviourDialog(BehaviourDialog& dialog) override;

  // Clipboard
  platform::ClipboardResult SetClipboardBitmap(const Pixels& picture) override;

 private:
  HWND DialogOwner() const;

  std::unique_ptr<Application> application_;  // first: COM and OLE for everything after it
  MessageFilter messageFilter_;
  Looks looks_;
  std::shared_ptr<FetchGate> fetchGate_;
  std::shared_ptr<IconCanvas> iconCanvas_;  // for the icons read back on the UI thread
  InstanceMark instance_;
  FindSteps findSteps_;
  Enumerator enumerator_{findSteps_};
  MenuMeasures menuMeasures_;
  DragStarter dragStart_ = ShellDrag;
  std::vector<HWND> openDialogs_;  // the display and the behaviour dialog, those open, innermost last
  SortKeyMaker sortKeys_;
  std::unique_ptr<NotifyWindows> notifyWindows_;
  std::unique_ptr<Timers> timers_;
  std::unique_ptr<Menus> menus_;
};

}  // namespace kanpyon::win32
