// The shell's objects for a menu entry under Wine or Windows: the data object a drag hands on
// names the entry's file, and the context menu the host shows holds the shell's verbs.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/ComPtr.h"
#include "platform/win32/ShellItem_win.h"
#include "platform/win32/ShellMenu_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {
namespace {

// A file of its own in the temporary folder, removed afterwards.
class TempFile {
 public:
  explicit TempFile(const std::wstring& name) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    path_ = std::wstring(folder) + name;
    const HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "x", 1, &written, nullptr);
    CloseHandle(file);
  }
  ~TempFile() { DeleteFileW(path_.c_str()); }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

// The files a data object carries as CF_HDROP, by their full paths.
std::vector<std::wstring> DroppedFiles(IDataObject* data) {
  std::vector<std::wstring> files;
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (FAILED(data->GetData(&format, &medium))) return files;
  const auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size()));
    name.resize(name.size() - 1);
    files.push_back(name);
  }
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);
  return files;
}

struct Drag {
  std::vector<std::wstring> files;
  DWORD allowed = 0;
  int count = 0;
};
Drag* seen = nullptr;

HRESULT RecordDrag(HWND, IDataObject* data, DWORD allowed) {
  ++seen->count;
  seen->files = DroppedFiles(data);
  seen->allowed = allowed;
  return DRAGDROP_S_CANCEL;
}

class ShellMenuWin32Test : public ::testing::Test {
 protected:
  ShellMenuWin32Test() {
    platform_.DragStart() = RecordDrag;
    seen = &drag_;
  }
  ~ShellMenuWin32Test() override { seen = nullptr; }

  Win32Platform platform_;
  Drag drag_;
};

TEST_F(ShellMenuWin32Test, ADraggedEntryGoesAsTheShellsDataObjectOfItsFile) {
  // 表示.txt: a name whose second byte is a backslash in code page 932.
  const TempFile file(L"\u8868\u793A drag.txt");
  platform_.DragOut(Narrow(file.Path()));
  ASSERT_EQ(drag_.count, 1);
  ASSERT_EQ(drag_.files.size(), 1u);
  EXPECT_EQ(CompareStringOrdinal(drag_.files[0].c_str(), -1, file.Path().c_str(), -1, TRUE), CSTR_EQUAL)
      << Narrow(drag_.files[0]);
  EXPECT_EQ(drag_.allowed, static_cast<DWORD>(DROPEFFECT_COPY | DROPEFFECT_LINK));
}

TEST_F(ShellMenuWin32Test, AnEntryThatIsGoneStartsNoDrag) {
  platform_.DragOut("C:\\no such folder\\gone.txt");
  EXPECT_EQ(drag_.count, 0);
}

TEST_F(ShellMenuWin32Test, TheShellGivesAContextMenuWithVerbsForAFile) {
  const TempFile file(L"verbs.txt");
  const ShellItem item(Narrow(file.Path()));
  ASSERT_TRUE(item);
  const auto menu = item.UiObject<IContextMenu>(nullptr, IID_IContextMenu);
  ASSERT_TRUE(menu);
  MenuHandle popup(CreatePopupMenu());
  ASSERT_TRUE(SUCCEEDED(menu->QueryContextMenu(popup.Get(), 0, 1, 0x7FFF, CMF_NORMAL)));
  EXPECT_GT(GetMenuItemCount(popup.Get()), 0);
  // The copy verb is there by its canonical name.
  bool copy = false;
  for (int i = 0; i < GetMenuItemCount(popup.Get()); ++i) {
    const UINT id = GetMenuItemID(popup.Get(), i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    char verb[64] = {};
    if (SUCCEEDED(menu->GetCommandString(id - 1, GCS_VERBA, nullptr, verb, sizeof verb)) && std::string(verb) == "copy") copy = true;
  }
  EXPECT_TRUE(copy);
}

}  // namespace
}  // namespace kanpyon::win32
