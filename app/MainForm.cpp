#include "app/MainForm.h"

#include <string>

#include "app/EntryActions.h"
#include "app/IconSheet.h"
#include "app/commands/AddedFolderCommands.h"
#include "app/commands/BehaviourCommand.h"
#include "app/commands/DisplaySettingsCommand.h"
#include "app/commands/FolderCommands.h"
#include "app/commands/ModeCommands.h"
#include "app/commands/StartWithWindowsCommand.h"
#include "settings/Settings.h"
#include "shell/Common.h"
#include "ui/Errors.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

MainForm::MainForm(platform::Platform& platform)
    : platform_(platform),
      MainWindow(platform, *this),
      Settings(platform),
      Entries(platform),
      Menu(this, platform),
      Icons(platform, Menu.Images),
      FolderWatch(platform, [this] { Build.Rebuild(Settings.FolderInForce()); }),
      Build(platform, Settings, Entries, Menu, Icons, FolderWatch,
            [this](EntryKey key) { ActivateEntry(platform_, Entries.Find(key), Menu.OpenMode->Checked); }),
      // The menu opens on this press: a root that could not be watched may be back by now.
      Tray(*this, platform, Menu.Popup, [this] { FolderWatch.MenuOpening(); }),
      HotKey(platform) {
  Menu.Load();
  WireCommands();
  Start();
}

// The parts go in the opposite order: the hotkey first, then the tray icon, since the end of the
// icon loader may wait for a shell call and the program is gone for the user once its icon is.
MainForm::~MainForm() = default;

void MainForm::WireCommands() {
  const commands::Rebuild rebuild = [this](const std::string& userFolder) { Build.Rebuild(userFolder); };
  Menu.Popup.EntryPath = [this](const TMenuItem& item) {
    // Only entries' items are marked so: the count item's Tag is a number, not a key.
    return item.Entry ? Entries.PathOf(item.Tag) : std::string();
  };
  Menu.Popup.OnPopup = [this] { commands::ShowStartWithWindows(platform_, *Menu.StartWithWindows); };
  Menu.SelectFiles->OnClick = [this, rebuild](TMenuItem&) {
    commands::EditDisplaySettings(platform_, this, Settings, *Menu.SelectFiles, rebuild);
  };
  Menu.UpdateMenu->OnClick = [this, rebuild](TMenuItem&) { commands::UpdateMenu(Settings, rebuild); };
  Menu.ChooseFolder->OnClick = [this, rebuild](TMenuItem&) {
    commands::ChooseUserFolder(platform_, this, Settings, *Menu.SelectFiles, rebuild);
  };
  Menu.RemoveFolder->OnClick = [this, rebuild](TMenuItem&) { commands::RemoveUserFolder(Settings, rebuild); };
  Menu.AddFolder->OnClick = [this, rebuild](TMenuItem&) {
    const DisplaySettings& display = Settings.Display;
    commands::AddFolder(platform_, Settings,
                        {Settings.FolderInForce(), display.ShowFavorites ? Build.FavoritesFolder : std::string(),
                         display.ShowDesktop ? Build.DesktopFolder : std::string()},
                        rebuild);
  };
  Build.OnRemoveAddedFolder = [this, rebuild](std::size_t index) {
    commands::RemoveAddedFolder(Settings, index, rebuild);
  };
  Menu.Behaviour->OnClick = [this, rebuild](TMenuItem&) {
    commands::EditBehaviour(platform_, Settings, HotKey, *Menu.Behaviour, rebuild);
  };
  Menu.StartWithWindows->OnClick = [this](TMenuItem&) {
    commands::ToggleStartWithWindows(platform_, *Menu.StartWithWindows);
  };
  Menu.OpenMode->OnClick = [this](TMenuItem&) { commands::ChooseMode(*Menu.OpenMode, *Menu.IconMode, true); };
  Menu.IconMode->OnClick = [this](TMenuItem&) { commands::ChooseMode(*Menu.OpenMode, *Menu.IconMode, false); };
  Menu.IconSheet->OnClick = [this](TMenuItem&) { CopyIconSheet(platform_, Entries.All(), Menu.Images.Count()); };
  Menu.Exit->OnClick = [this](TMenuItem&) { platform_.CloseMainWindow(); };
}

// The main window is created hidden and without a taskbar button: nothing is shown but the tray
// icon.
void MainForm::Start() {
  // Both folders are worked out from the desktop's path, which stands in the Favorites' place
  // until then: an early end leaves it there.
  Build.FavoritesFolder = shell::GetDesktopPath(platform_);
  const auto folders = shell::DeriveShellFolders(Build.FavoritesFolder, shell::GetFavoritesPath(platform_));
  if (!folders) return;
  Settings.Load(settings::SettingsFilePath(platform_));
  Build.Start(folders->FavoritesPath, folders->DesktopPath);
  Build.Rebuild(Settings.UserFolder);
  HotKey.Start(Settings.Behaviour.menuHotKey);
}

// The close never refuses by itself; only a refused write does, by its exception. A file grown
// too large to read back is left as it is, as one that could not be read at start is, and the
// close goes on.
bool MainForm::CloseQuery() {
  if (!Settings.Save()) platform_.ShowErrorBox(FillIn(text::SettingsTooLargeAtClose, Settings.FilePath()));
  return true;
}

// The settings file refuses the save as Windows ends the session, and Windows may end the
// program whatever it answers: what the save would have written is kept for the next start.
// The refusal goes on, so that the session stays if Windows lets it and the error shows then.
// No box opens inside the query (it would sit behind the shutdown screen), so a file grown too
// large is left without a word, as at a close.
bool MainForm::SessionEndQuery() {
  try {
    Settings.Save();
    return true;
  } catch (const EIniFileError&) {
    Settings.KeepForNextStart();
    throw;
  }
}

void MainForm::HotKeyPressed() { Tray.ShowMenuAt(platform_.CursorPos()); }

void MainForm::MenuAsked() { Tray.ShowMenuAt(platform_.CursorPos()); }

}  // namespace kanpyon
