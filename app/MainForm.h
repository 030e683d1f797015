// The hidden main form: owner of all state, the fixed tray menu and every menu command.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FolderWatch.h"
#include "app/MenuIcons.h"
#include "app/entries/Entry.h"
#include "platform/Platform.h"
#include "settings/DisplaySettings.h"
#include "ui/Component.h"
#include "ui/ImageList.h"
#include "ui/MenuItem.h"

namespace kanpyon {

class TTaskTray;
class TrayWait;

class TForm1 : public TForm, private platform::MainWindowSink {
 public:
  // Creates the form: its components are loaded first (the tray icon reaches the shell while
  // they load), then FormCreate runs.
  explicit TForm1(platform::Platform& platform);
  ~TForm1() override;

  // The hidden main window lives from before the components load until after they are gone,
  // also when loading fails, so it never calls into a form that is no longer there.
  class MainWindowLink {
   public:
    MainWindowLink(platform::Platform& platform, platform::MainWindowSink& sink) : platform_(platform) {
      platform_.CreateMainWindow(sink);
    }
    ~MainWindowLink() { platform_.DestroyMainWindow(); }
    MainWindowLink(const MainWindowLink&) = delete;
    MainWindowLink& operator=(const MainWindowLink&) = delete;

   private:
    platform::Platform& platform_;
  };
  MainWindowLink MainWindow;

  // ---- Components, in load order ----
  std::unique_ptr<TTaskTray> TaskTray1;
  TPopupMenu PopupMenu1;
  TImageList ImageList1;
  // Fetches the shell icons of ImageList1's pending images; gone before the image list.
  TMenuIcons Icons;
  // Builds the menu anew when its folders change; gone before the menu and the lists.
  TFolderWatch FolderWatch;

  // Fixed items of PopupMenu1 (owned by the menu's tree).
  TMenuItem* PopUserBer = nullptr;
  TMenuItem* PopWeb = nullptr;
  TMenuItem* PopWebBar = nullptr;
  TMenuItem* PopDisk = nullptr;
  TMenuItem* PopDiskBar = nullptr;
  TMenuItem* PopMenu = nullptr;
  TMenuItem* PopSel = nullptr;
  TMenuItem* UpdatePop = nullptr;
  TMenuItem* PopSelBar = nullptr;
  TMenuItem* PopFolder = nullptr;
  TMenuItem* PopDel = nullptr;
  TMenuItem* PopStartupBar = nullptr;
  TMenuItem* PopStartup = nullptr;
  TMenuItem* PopComm = nullptr;
  TMenuItem* PopEXEC = nullptr;
  TMenuItem* PopIMG = nullptr;
  TMenuItem* PopIcons = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* PopVer = nullptr;
  TMenuItem* PopName = nullptr;
  TMenuItem* PopDate = nullptr;
  TMenuItem* PopCnt = nullptr;
  TMenuItem* PopBar1 = nullptr;
  TMenuItem* PopClose = nullptr;

  // ---- Fields ----
  std::string FavoritesPath;
  std::string DesktopPath;
  std::string IniPath;
  // Both lists exist from the end of FormCreate; null after its early end.
  std::unique_ptr<std::vector<TPopRec>> PopList;
  std::unique_ptr<std::vector<TKindRec>> KindList;
  std::string UserPath;
  int MaxRows = 0;
  TSysDat SysDat;
  // The settings file's hotkey as written there ("Ctrl+Alt+K"); empty for none. The program never
  // writes it, so the file keeps it as the user wrote it.
  std::string HotKeyText;

  // ---- Lifecycle ----
  void FormCreate();
  // Writes the settings; the flag stays as the caller set it. A refused write throws.
  void FormCloseQuery(bool& CanClose);
  void FormDestroy();

  // ---- Commands ----
  void PopCloseClick(TMenuItem& sender);
  void PopFolderClick(TMenuItem& sender);
  void UpdatePopClick(TMenuItem& sender);
  void PopDelClick(TMenuItem& sender);
  void PopSelClick(TMenuItem& sender);
  void PopEXECClick(TMenuItem& sender);
  void PopIMGClick(TMenuItem& sender);
  void PopIconsClick(TMenuItem& sender);
  // Ticked, the program starts with Windows (the user's Run key names it); the tick shows the
  // key as it is each time the menu opens.
  void PopStartupClick(TMenuItem& sender);
  void PopupMenu1Popup();

  // ---- Menu building ----
  void ScanFolder(const std::string& path, TMenuItem* parent, bool Filter);
  bool IsShownExtension(const std::string& ext) const;
  int KindSearch(const std::string& ext) const;
  void KindAdd(const std::string& ext, int imageIndex);
  void RebuildMenu(const std::string& userPath);
  void ClearMenu();
  // The column breaks of a level about to show on a monitor; the top level's rows per column
  // become MaxRows.
  void LayOutLevel(TMenuItem& level, const platform::Monitor& monitor);

  // ---- Settings ----
  // Reads the settings; a file that is there but cannot be read is said once and kept.
  void LoadSettings();
  // Writes the folder in force with the record: a folder chosen but not yet confirmed is not.
  // Writes nothing over a file that could not be read at start.
  void SaveSettings();
  // UserPath, except while a chosen folder awaits its settings dialog: then the one in force
  // before the first such choice that is still open.
  const std::string& FolderInForce() const { return folderBeforeChoice_ ? *folderBeforeChoice_ : UserPath; }
  void PackKinds();
  bool RunSelectDialog();

  // ---- Item actions ----
  void ItemClick(TMenuItem& sender);
  // The full path of the entry a dynamic item stands for; empty for the fixed items.
  std::string EntryPathOf(const TMenuItem& item) const;

  // ---- Hotkey ----
  // Registers HotKeyText; a value that cannot be read or a combination Windows refuses is said
  // once in the error box, and the program runs on without a hotkey.
  void StartHotKey();

  platform::Platform& Platform() const { return platform_; }

  // Why the tray icon never came when the wait for the notification area gave up (the message
  // loop has been quit then); null otherwise.
  std::exception_ptr TrayRefusal() const;

 private:
  friend class FolderChoice;
  bool CloseQuery() override;
  bool SessionEndQuery() override;
  // Offers the settings kept at an earlier session end; keeps the settings when a session end
  // finds the settings file refusing them.
  void OfferKeptSettings();
  void KeepSettings();
  // The menu at the pointer, as a right-button press on the tray icon brings it.
  void HotKeyPressed() override;
  // Another start for the same settings file: the menu shows the user the program is running.
  void MenuAsked() override;
  void LoadComponents();

  platform::Platform& platform_;
  bool hotKeyRegistered_ = false;
  // The settings file was there at start but could not be read: it is never written.
  bool settingsFileKept_ = false;
  // A copy of the settings kept at a session end that is there, until a save has worked.
  std::optional<std::string> keptCopy_;
  const std::string* folderBeforeChoice_ = nullptr;
  // While the icon that could not be added at start is awaited; goes before TaskTray1.
  std::unique_ptr<TrayWait> trayWait_;
};

// The program block: title, the one form, the message loop. Returns the exit code.
int RunProgram(platform::Platform& platform);

}  // namespace kanpyon
