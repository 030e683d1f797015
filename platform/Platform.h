// The one interface between the program and the operating system.
//
// Text crossing this interface is CP932 bytes. Paths are absolute Windows paths. Two
// implementations exist: platform/win32 (the real program) and platform/testing (an in-memory
// Windows-like machine for the unit tests). Nothing above this header includes <windows.h>.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Look.h"
#include "platform/Monitor.h"
#include "platform/Pixels.h"

namespace kanpyon {
class TPopupMenu;
class TMenuItem;
class TImageList;
class DisplaySettingsDialog;
class BehaviourDialog;
}  // namespace kanpyon

namespace kanpyon::platform {

// File attribute bits as Windows defines them.
namespace attr {
constexpr std::uint32_t ReadOnly = 0x01;
constexpr std::uint32_t Hidden = 0x02;
constexpr std::uint32_t System = 0x04;
constexpr std::uint32_t VolumeLabel = 0x08;
constexpr std::uint32_t Directory = 0x10;
constexpr std::uint32_t Archive = 0x20;
constexpr std::uint32_t ReparsePoint = 0x400;  // a junction, symbolic link or mount point
// What an attribute query gives when it fails (every bit set, the directory bit among them).
constexpr std::uint32_t Invalid = 0xFFFFFFFF;
}  // namespace attr

struct FoundEntry {
  std::string name;          // the stored (long) name, CP932
  std::uint32_t attributes;  // as the find data carries them
  std::uint64_t size = 0;       // in bytes
  std::uint64_t writeTime = 0;  // the last write, as the find data carries it (FILETIME)
};

// A window or icon handle, or a timer's id, as the core holds it: pointer-sized, as Win32's are,
// so one core serves the x86 and the x64 program.
using HandleValue = std::uintptr_t;

// Return false to stop an enumeration early.
using EntryVisitor = std::function<bool(const FoundEntry&)>;

// A shell icon the caller owns (an HICON in the real program). Destroyed with the object.
class Icon {
 public:
  virtual ~Icon() = default;
  // The pixels at the icon's own size, straight alpha; transparent where the mask is set.
  virtual Pixels Render() const = 0;
  // The value that goes into a notify-icon record's hIcon member.
  virtual HandleValue Handle() const = 0;
};

enum class IconSize { Small, Large };

// Where a file's shell icon comes from.
enum class IconSource {
  Name,     // by name only (SHGFI_USEFILEATTRIBUTES): the file is not opened, the extension decides
  OwnFile,  // the file's own icon (a program's, a shortcut's); by name when the file gives none
};

// A shell icon to ask for: the path, and where from.
struct IconQuery {
  std::string path;
  IconSource source = IconSource::Name;
};

// A small icon for an icon loader to fetch: the image of a build it fills, and where from.
struct IconRequest {
  int image = 0;
  std::string path;
  IconSource source = IconSource::Name;
};

// Where an icon loader's results arrive: on the UI thread, from its message loop (a menu's or a
// dialog's modal loop too), never from inside a call into the loader.
class IconSink {
 public:
  virtual ~IconSink() = default;
  // The small icon of an image of a build; empty pixels when the shell gave none.
  virtual void IconLoaded(std::uint32_t build, int image, const Pixels& pixels) = 0;
};

// Fetches small shell icons away from the UI thread, one at a time: the preferred images first,
// then the build's requests in their order. Every result is tagged with its build. Destroying
// the loader drops what is pending and waits for the fetch under way at most; its sink hears
// nothing more after that.
class IconLoader {
 public:
  virtual ~IconLoader() = default;
  // Drops every request not fetched yet and queues the build's requests in their order.
  virtual void Load(std::uint32_t build, std::vector<IconRequest> requests) = 0;
  // Images of the current build that a menu shows right now: fetched before everything else
  // pending, in this order (ahead of those preferred earlier). Other builds' images are ignored.
  virtual void Prefer(std::uint32_t build, const std::vector<int>& images) = 0;
  // Drops every request not fetched yet.
  virtual void Cancel() = 0;
};

// Where a folder watcher's reports arrive: on the UI thread, from its message loop (a menu's or
// a dialog's modal loop too), never from inside a call into the watcher.
class FolderChangeSink {
 public:
  virtual ~FolderChangeSink() = default;
  // Something changed under a root of the watch: a name made, removed or renamed, so many changes
  // at once that the system lost count, a root that left its place, or one that takes its watch
  // again. Nothing more is said: the sink builds everything anew.
  virtual void FoldersChanged(std::uint32_t watch) = 0;
};

// Watches folders with their sub-folders away from the UI thread, sleeping between changes.
// Destroying the watcher ends every watch; its sink hears nothing more.
class FolderWatcher {
 public:
  virtual ~FolderWatcher() = default;
  // Watches these folders from now on, in place of the earlier ones (empty paths are skipped);
  // a folder watched already keeps its watch. Reports carry `watch`, and those still on their
  // way for an earlier watch are dropped. A folder that is missing or refuses to be watched (a
  // network share, a removable drive) stays unwatched without a word until Retry. Returns once
  // the folders are watched, so a change right after is reported, or after a short wait: a
  // folder that takes its watch later is reported changed then.
  virtual void Watch(std::uint32_t watch, const std::vector<std::string>& roots) = 0;
  // Away from the UI thread: tries the unwatched roots again and checks that the watched ones
  // are still where they were. A root that takes its watch now, or one gone from its place, is
  // reported changed.
  virtual void Retry() = 0;
};

enum class ClipboardResult { Ok, Busy, TooLarge };

// What a whole-file read found.
enum class ReadStatus { Read, Missing, Unreadable, TooLarge };
struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;  // the whole file when Read
};

// How long a read or a replace tries again while another program holds the file: a scanner, the
// indexer or a sync client opens a file for a moment without sharing it.
constexpr std::uint32_t HeldFilePatience = 1000;

enum class NotifyOperation { Add = 0, Modify = 1, Delete = 2 };

// The notify-icon record of version 1 (NOTIFYICONDATAA up to szTip) as the core fills it. cbSize
// names that version by its size on x86; the platform lays the record out in its own form and
// gives the shell its own size for it (88 bytes on x86, 104 on x64).
constexpr std::uint32_t NotifyIconRecordV1Size = 88;
struct NotifyIconRecord {
  std::uint32_t cbSize = 0;
  HandleValue hWnd = 0;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = 0;
  std::uint32_t uCallbackMessage = 0;
  HandleValue hIcon = 0;
  char szTip[64] = {};
};

// What the hidden notification window passes on.
class NotifyWindowSink {
 public:
  virtual ~NotifyWindowSink() = default;
  // The message's parameters at their full width (WPARAM, LPARAM): the icon id and the mouse
  // message.
  virtual void TaskTrayMessage(std::uintptr_t wparam, std::intptr_t lparam) = 0;
  // The notification area was created anew (Explorer restarted): icons must be added again.
  virtual void TaskbarCreated() = 0;
};

// A system-wide hotkey: modifier bits and a virtual-key code, as Windows numbers them.
namespace hotkey {
constexpr std::uint32_t Alt = 0x1;
constexpr std::uint32_t Control = 0x2;
constexpr std::uint32_t Shift = 0x4;
constexpr std::uint32_t Win = 0x8;
}  // namespace hotkey
struct HotKey {
  std::uint32_t modifiers = 0;
  std::uint32_t key = 0;
  bool operator==(const HotKey&) const = default;
};

// What the hidden main window passes on.
class MainWindowSink {
 public:
  virtual ~MainWindowSink() = default;
  // The registered hotkey was pressed, whatever program has the focus.
  virtual void HotKeyPressed() {}
  // Another start of the program for the same settings file asked this one to show its menu.
  virtual void MenuAsked() {}
  // A close request (WM_CLOSE) or Windows asking whether it may end the session. Returns whether
  // the close may go on; an exception from it has already been shown by the error handler and
  // counts as a refusal.
  virtual bool CloseQuery() = 0;
  // Windows asking whether it may end the session (WM_QUERYENDSESSION): the close query, unless
  // the sink does more. An exception counts as a refusal and is shown only if the session goes
  // on.
  virtual bool SessionEndQuery() { return CloseQuery(); }
};

struct Point {
  int x = 0;
  int y = 0;
};

// The dots per inch of a display at 100 %, which every stored size of the program is given for.
constexpr int BaseDpi = 96;

// The sizes the program's art is drawn at: the 12 base images for 100, 150 and 200 %, and the
// program icon (32 is the main icon).
constexpr int BaseImageSizes[] = {18, 27, 36};
constexpr int ProgramIconSizes[] = {16, 20, 24, 32, 48};

// What a popup menu adds to the widths of its columns.
struct MenuSpacing {
  int columnGap = 0;  // between two columns
  int frame = 0;      // left and right edges together
};

// A name claimed in the user's session (a named kernel object in the real program), held for
// as long as the claim lives.
class InstanceClaim {
 public:
  virtual ~InstanceClaim() = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // ---- Text ----
  // The program's narrow form of UTF-16 text and back, without loss: code page 932 for every
  // character it writes exactly, an escape of user-defined characters for any other
  // (platform/LosslessText.h), so WideText(NarrowText(x)) == x for every text Windows can hold.
  virtual std::string NarrowText(std::u16string_view utf16) = 0;
  virtual std::u16string WideText(std::string_view narrow) = 0;
  // A name's key in Explorer's order, on the user's locale: two names compare as Explorer
  // compares them when their keys compare as unsigned bytes. Digits count as numbers (from
  // Windows 7 on), case, width and the kana's kind count for nothing, kana sort by their reading.
  // Names that differ only in what counts for nothing have equal keys. Made once per name, so
  // that a sort compares bytes instead of asking the system for every pair.
  virtual std::string SortKey(const std::string& name) = 0;

  // ---- Files ----
  virtual bool DirectoryExists(const std::string& path) = 0;
  // FindFirstFile/FindNextFile over a pattern: "folder\*.*" lists a folder (".", ".." included,
  // as Windows gives them); a pattern without wildcards finds that one entry, matching its long
  // or its short name. Every entry is given with its attributes; masks are the caller's business.
  // Returns false when nothing could be enumerated (missing, unreadable, no match).
  virtual bool FindFiles(const std::string& pattern, const EntryVisitor& visit) = 0;
  virtual std::uint32_t FileAttributes(const std::string& path) = 0;
  // The folder's path with every junction, symbolic link and mount point on the way resolved
  // (no trailing backslash), or empty when it cannot be resolved.
  virtual std::string FinalPath(const std::string& folder) = 0;
  // The whole file when it holds at most maxBytes (TooLarge, nothing read, when more). A file
  // another program holds (a sharing violation, or access denied) is tried again for
  // HeldFilePatience milliseconds, as a replace is; Unreadable when it is still held then, or
  // cannot be read at all; Missing when there is no such file.
  virtual FileRead ReadFileUpTo(const std::string& path, std::size_t maxBytes) = 0;
  // The whole file, or nothing when it is missing or unreadable.
  std::optional<std::string> ReadWholeFile(const std::string& path) {
    FileRead read = ReadFileUpTo(path, SIZE_MAX);
    if (read.status != ReadStatus::Read) return std::nullopt;
    return std::move(read.bytes);
  }
  // Replaces the file's contents atomically: a temporary file in the same folder, then a rename
  // over the old one. Where the folder refuses new files but the file takes writes, the file is
  // rewritten in place instead (flushed, then read back). False, with the old file whole, when
  // the file or its folder is read-only or every way fails.
  virtual bool ReplaceWholeFile(const std::string& path, const std::string& contents) = 0;
  // Makes the folder, and the folders on the way; true when it is there afterwards.
  virtual bool CreateFolder(const std::string& path) = 0;
  // Deletes the file; false when there was none or it could not be deleted.
  virtual bool RemoveFile(const std::string& path) = 0;

  // ---- System ----
  virtual std::string ProgramPath() = 0;
  // The system's dots per inch: 96 at 100 %, 144 at 150 %, 192 at 200 %, the scale the
  // program's image list is made for. A monitor of another scale has its own (Monitor::dpi).
  virtual int SystemDpi() = 0;
  virtual int SmallIconSize() = 0;  // SM_CXSMICON (square icons)
  virtual int LargeIconSize() = 0;  // SM_CXICON
  virtual Point CursorPos() = 0;

  // ---- Shell ----
  // The desktop folder's path from the shell (allocator, id list, path of the id list), or
  // nothing when any of those steps fails.
  virtual std::optional<std::string> ShellDesktopFolder() = 0;
  // The Favorites folder's path from the shell the same way, or nothing when it names none.
  virtual std::optional<std::string> ShellFavoritesFolder() = 0;
  // The user's local application data folder (%LOCALAPPDATA%: always the user's to write, and
  // never roamed), or nothing when the shell names none.
  virtual std::optional<std::string> LocalAppDataFolder() = 0;
  // The shell's icon for a path: by name only (SHGFI_USEFILEATTRIBUTES, attributes 0), or the
  // file's own, falling back to the one by name when the file gives none (it is gone, say); null
  // when the shell gives none.
  virtual std::unique_ptr<Icon> ShellFileIcon(const std::string& path, IconSize size, IconSource source) = 0;
  // The shell's icons for the queries, in their order (null where the shell gives none), asked
  // away from the UI thread while its messages keep moving, so that thousands of them or one on
  // an offline share do not freeze the tray. Commands may run meanwhile, a rebuild among them:
  // the caller passes copies and keeps no reference into what a command may change. Nothing
  // (nullopt) when the program was told to quit before the icons came.
  virtual std::optional<std::vector<std::unique_ptr<Icon>>> ShellFileIcons(std::vector<IconQuery> queries,
                                                                           IconSize size) = 0;
  // A loader of small shell icons whose results reach the sink; the sink outlives it.
  virtual std::unique_ptr<IconLoader> CreateIconLoader(IconSink& sink) = 0;
  // A watcher of folders whose reports reach the sink; the sink outlives it.
  virtual std::unique_ptr<FolderWatcher> CreateFolderWatcher(FolderChangeSink& sink) = 0;
  // Opens a path with its default action, the main window as owner ("Open", no parameters,
  // "" as directory, SW_SHOW). Failures are silent.
  virtual void ShellOpen(const std::string& path) = 0;
  // The name Explorer shows for a folder (the shell's display name: a drive's root with its
  // label and letter, a folder by its localized name where it has one); nothing when the shell
  // names none, as for a folder that is not there.
  virtual std::optional<std::string> FolderDisplayName(const std::string& path) = 0;
  // The folder browser (file-system folders only), titled as given. Nothing when cancelled.
  virtual std::optional<std::string> BrowseForFolder(const std::string& title) = 0;
  // The program's own icon at size pixels square: one of ProgramIconSizes as drawn, another
  // size made by the system from the nearest one.
  virtual std::unique_ptr<Icon> ProgramIcon(int size) = 0;
  // The 12 base images of the menu drawn at imageSize pixels square (one of BaseImageSizes),
  // four to a row in a strip four places square, the last four places empty; alpha 0 where the
  // 1-bit mask is set. Empty for a size that is not drawn.
  virtual Pixels BaseImageStrip(int imageSize) = 0;

  // ---- Tray ----
  virtual bool NotifyIcon(NotifyOperation operation, const NotifyIconRecord& record) = 0;
  // Creates the hidden window that receives WM_TASKTRAY and "TaskbarCreated". Returns its
  // handle as the notify-icon record carries it. The sink outlives the window.
  virtual HandleValue CreateNotifyWindow(NotifyWindowSink& sink) = 0;
  // Destroys that window; its sink is not called again.
  virtual void DestroyNotifyWindow(HandleValue handle) = 0;

  // ---- Application ----
  // The hidden main window (no taskbar button, never shown). Created once, before the form's
  // components are loaded.
  virtual void CreateMainWindow(MainWindowSink& sink) = 0;
  // Destroys the main window without a close query; its sink is not called again.
  virtual void DestroyMainWindow() = 0;
  virtual void SetApplicationTitle(const std::string& title) = 0;
  // Runs the message loop until QuitMessageLoop.
  virtual void RunMessageLoop() = 0;
  virtual void QuitMessageLoop() = 0;
  // Asks the main window to close, as WM_CLOSE would: the close query runs first.
  virtual void CloseMainWindow() = 0;
  // Whether the program is asked to end while the UI thread is busy (a long build asks between
  // its folders): a close waits in the queue for the main window (another program's WM_CLOSE),
  // or the message loop has been told to end. Cheap enough to ask often. It runs no message
  // handler of the program, as far as the system allows: one may run all the same (under Wine a
  // look at the queue runs what another thread sent meanwhile), so what it could start must be
  // harmless in the middle of a build.
  virtual bool CloseWaiting() = 0;
  virtual void SetForegroundMainWindow() = 0;
  // Registers the hotkey on the main window (held keys do not repeat it); false when Windows
  // refuses it, as when another program holds the combination. One at a time: it replaces an
  // earlier one.
  virtual bool RegisterHotKey(const HotKey& hotKey) = 0;
  virtual void UnregisterHotKey() = 0;
  // Whether Windows would register the combination now: tried on the main window and let go at
  // once. False when any program holds it, this one included.
  virtual bool CanRegisterHotKey(const HotKey& hotKey) = 0;
  virtual void ProcessMessages() = 0;

  // ---- One running copy per settings file ----
  // Claims the name in the user's session; null when another process holds it. The main window
  // of the process that holds a claim carries its name, made before or after the claim.
  virtual std::unique_ptr<InstanceClaim> ClaimInstance(const std::string& name) = 0;
  // Asks the process whose main window carries the name to show its menu (MenuAsked), letting
  // it take the foreground. False when no such window is there.
  virtual bool AskRunningInstance(const std::string& name) = 0;
  // The text in upper case as the file system compares names: the case of every letter Windows
  // knows an upper case of, not only a to z.
  virtual std::u16string UpperCaseText(std::u16string_view utf16) = 0;

  // ---- Starting with Windows: a value of the user's Run key ----
  // (HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run)
  // The value's text, or nothing when the value is not there or holds no text.
  virtual std::optional<std::string> RunValue(const std::string& name) = 0;
  // Writes the value as text; false when the key or the value refuses it.
  virtual bool SetRunValue(const std::string& name, const std::string& command) = 0;
  // Deletes the value; true also when it was not there, false when the key refuses it.
  virtual bool DeleteRunValue(const std::string& name) = 0;

  // The application's default error handler: a message box titled "Kanpyon" with the message.
  virtual void ShowErrorBox(const std::string& message) = 0;
  // A question box titled "Kanpyon" with "はい" and "いいえ" (Yes and No); true for Yes.
  virtual bool AskYesNo(const std::string& message) = 0;
  // Every exception that escapes a message handler reaches this handler. Set once by the
  // application object.
  virtual void SetExceptionHandler(std::function<void(std::exception_ptr)> handler) = 0;
  // Runs `tick` from the message loop (modal loops inside it included) every `milliseconds`
  // until the timer is stopped; what it throws reaches the exception handler. Returns the
  // timer's id, never 0.
  virtual HandleValue StartTimer(std::uint32_t milliseconds, std::function<void()> tick) = 0;
  // No tick of the timer runs afterwards, also when it is stopped from its own tick; an id not
  // in use is ignored.
  virtual void StopTimer(HandleValue id) = 0;
  // Whether a popup menu, the settings dialog, the folder browser or a message box is open, or a
  // chosen item's click still waits for the message loop. Timer ticks and posted messages run
  // inside their modal loops too, and what changes the menu must wait until this says no.
  virtual bool ModalUiShowing() = 0;

  // ---- Menus ----
  // Shows the menu at a screen point and returns when it has closed. The chosen item's Click
  // runs afterwards from the message loop, as a menu's command message would, so it runs outside
  // whatever handler popped the menu up; its exceptions reach the exception handler. Sub-menus
  // are filled, and their separators reduced, when they open; each level hands the images it
  // shows to the menu's image list (TImageList::Want) as it fills, and a picture that comes for
  // it while the menu is open (TImageList::OnFilled) is drawn where the item shows it. Each
  // level, before it is shown, goes through the menu's OnLayout with the monitor it opens on:
  // the top level the monitor of the point, a sub-menu the monitor of its parent item; its
  // images are drawn at that monitor's scale. The whole menu takes the look Windows' colour
  // settings give (ChooseLook).
  virtual void PopupMenu(TPopupMenu& menu, Point at) = 0;
  // How wide the system draws a popup menu's item on a monitor of that dpi: its caption in the
  // menu font beside an image imageWidth pixels wide, with the room for a check mark and a
  // sub-menu arrow that every item keeps. Never less than the system's own width, so a menu
  // said to fit does fit.
  virtual int MenuItemWidth(const std::string& caption, int imageWidth, int dpi) = 0;
  virtual MenuSpacing PopupMenuSpacing(int dpi) = 0;
  // The shell's own context menu of a file or folder at a screen point, its extended verbs too
  // when asked (Shift held). Returns once it has closed: true when a verb was chosen and run
  // (with the main window as owner), false when it was dismissed or the shell has none. A popup
  // menu shows it for the entry the user right-clicks (TPopupMenu::EntryPath).
  virtual bool ShellContextMenu(const std::string& path, Point at, bool extended) = 0;
  // Drags a file or folder out as the shell's own data object (copied, linked with Alt held) and
  // returns when it was dropped or given up. A popup menu starts it for the entry dragged.
  virtual void DragOut(const std::string& path) = 0;
  // A text as type-to-find compares it: letters in lower case, full-width Latin letters, digits
  // and signs narrow, half-width katakana wide with their sound marks joined, katakana as
  // hiragana (NORM_IGNORECASE, NORM_IGNOREWIDTH, NORM_IGNOREKANATYPE).
  virtual std::string SearchForm(const std::string& text) = 0;

  // ---- The settings dialog ----
  // Shows the dialog model modally and returns its modal result (1 OK, 2 cancel).
  virtual int ShowSettingsDialog(DisplaySettingsDialog& dialog) = 0;
  // The dialog's error box: titled "エラー", error symbol, one "OK" button.
  virtual void ShowDialogError(const std::string& text) = 0;
  // Shows the 「動作の設定」 dialog model modally and returns its modal result (1 OK, 2 cancel).
  virtual int ShowBehaviourDialog(BehaviourDialog& dialog) = 0;

  // ---- Clipboard ----
  // Replaces the clipboard's contents with one bitmap (CF_BITMAP). Busy when the clipboard
  // cannot be opened or emptied, the old contents kept; also when it refuses the bitmap after
  // it was emptied, which leaves it empty. TooLarge when the bitmap cannot be made.
  virtual ClipboardResult SetClipboardBitmap(const Pixels& picture) = 0;
};

}  // namespace kanpyon::platform
