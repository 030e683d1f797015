// The numbers of the program's own window messages, all in one place so that no two windows'
// messages share a number by accident. Plain numbers, so the core (the tray's callback) can use
// them without <windows.h>; the Win32 layer checks the two bases against the system's.
#pragma once

#include <cstdint>

namespace kanpyon {

constexpr std::uint32_t MessageBaseUser = 0x0400;  // WM_USER
constexpr std::uint32_t MessageBaseApp = 0x8000;   // WM_APP

// The notification window: the shell's mouse notifications for our icon. WM_USER + 102 is the
// number the tray has always used.
constexpr std::uint32_t WM_TASKTRAY = MessageBaseUser + 102;

// The menus' owner: a chosen item waits in its queue for the message loop.
constexpr std::uint32_t WM_MENU_CLICK = MessageBaseApp + 1;
// The main window: a refused session end did not take place.
constexpr std::uint32_t WM_SESSION_WENT_ON = MessageBaseApp + 2;
// The icon loader's window: fetched icons wait in the loader's queue. It carries nothing, since
// any process may post it.
constexpr std::uint32_t WM_ICON_LOADED = MessageBaseApp + 3;
// The folder watcher's window: reports wait in the watcher's queue (the message carries none).
constexpr std::uint32_t WM_FOLDERS_CHANGED = MessageBaseApp + 4;
// The menus' owner, from inside a menu's loop: the shell's context menu of the entry right-clicked
// is to be shown; the selection that type-to-find asked for is to be checked.
constexpr std::uint32_t WM_SHOW_SHELL_MENU = MessageBaseApp + 5;
constexpr std::uint32_t WM_CHECK_SELECTION = MessageBaseApp + 6;

// Messages between processes are registered by name instead, and numbered by the system:
// "TaskbarCreated" (the shell's) and "Kanpyon.MenuAsked" (a second start to the running copy).

}  // namespace kanpyon
