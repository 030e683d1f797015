// The hidden main form: it owns the program's parts, in the order they load, and wires the tray
// menu's items and the main window's events to the commands.
#pragma once

#include <exception>

#include "app/FolderWatch.h"
#include "app/HotKeyRegistration.h"
#include "app/MenuBuild.h"
#include "app/MenuIcons.h"
#include "app/TrayIcon.h"
#include "app/TrayMenu.h"
#include "app/entries/EntryModel.h"
#include "platform/Platform.h"
#include "settings/ProgramSettings.h"
#include "ui/Component.h"

namespace kanpyon {

class MainForm : public TForm, private platform::MainWindowSink {
 public:
  // Loads the parts (the tray icon reaches the shell while they load), then starts: the shell's
  // folders, the settings, the first build and the hotkey. Without a usable desktop folder the
  // start ends early: nothing is built and nothing written.
  explicit MainForm(platform::Platform& platform);
  ~MainForm() override;

  // The hidden main window lives from before the parts load until after they are gone, also
  // when loading fails, so it never calls into a form that is no longer there.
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

 private:
  platform::Platform& platform_;

 public:
  // ---- The parts, in load order ----
  MainWindowLink MainWindow;
  ProgramSettings Settings;
  EntryModel Entries;
  TrayMenu Menu;
  // Fetches the shell icons of the menu's pending images; gone before the image list.
  TMenuIcons Icons;
  // Builds the menu anew when its folders change; gone before the menu and the entries.
  TFolderWatch FolderWatch;
  MenuBuild Build;
  TrayIcon Tray;
  HotKeyRegistration HotKey;

 private:
  void WireCommands();
  void Start();

  // Writes the settings; a refused write throws.
  bool CloseQuery() override;
  // Keeps the settings when a session end finds the settings file refusing them.
  bool SessionEndQuery() override;
  // The hotkey, and another start for the same settings file: the menu at the pointer.
  void HotKeyPressed() override;
  void MenuAsked() override;
};

// The program block: title, the one form, the message loop. Returns the exit code.
int RunProgram(platform::Platform& platform);

}  // namespace kanpyon
