// The one-column string grid of the settings dialog: a fixed header row, data rows painted by
// the grid and an edit control that always lies over the current cell, scrolling as needed.
// The grid shows what Render gives it and reports the user's edits and row changes.
#pragma once

#include <windows.h>

#include <array>
#include <exception>
#include <functional>
#include <string>

#include "platform/win32/DarkMode_win.h"
#include "platform/win32/Handle.h"
#include "settings/DisplaySettingsDialog.h"

namespace kanpyon::win32 {

class SelGridView {
 public:
  struct Events {
    std::function<void(int row, const std::string& text)> edited;
    std::function<void(int row)> moved;
    // Nothing may leave a window procedure: what the grid's own code throws goes here.
    std::function<void(std::exception_ptr)> failed;
  };

  SelGridView() = default;
  SelGridView(const SelGridView&) = delete;
  SelGridView& operator=(const SelGridView&) = delete;

  // A child of parent at bounds (client pixels); the window goes with its parent.
  void Create(HWND parent, const RECT& bounds, HFONT font, int columnWidth, int rowHeight, Events events);
  void Render(const TStringGrid& grid);
  // The current cell's editor gets the focus with its text selected.
  void FocusEditor();
  // Moves the grid and sizes its rows and column anew, as when the dialog's dpi changes.
  void Place(const RECT& bounds, HFONT font, int columnWidth, int rowHeight);
  // The colours of the dialog's look; the system's until told otherwise.
  void SetColours(const DialogColours& colours);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK EditorProc(HWND editor, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  bool HandleEditorKey(WPARAM key);

  void Paint(HDC dc) const;
  int Pitch() const { return row_height_ + 1; }  // a row and its grid line
  int VisibleRows() const;
  int RowAt(int y) const;
  void ScrollTo(int top);
  void PlaceEditor();
  void UpdateScrollBar();

  HWND window_ = nullptr;
  HWND editor_ = nullptr;
  WNDPROC editor_default_ = nullptr;
  HFONT font_ = nullptr;
  int column_width_ = 0;
  int row_height_ = 0;
  Events events_;
  DialogColours colours_ = ColoursOf(platform::Look::Light);
  BrushHandle editor_brush_;

  std::array<std::wstring, TStringGrid::RowCount> cells_;
  int row_ = 1;
  int top_ = 1;  // the first data row in view
  bool enabled_ = true;
  bool rendering_ = false;  // edits made by Render are not the user's
};

}  // namespace kanpyon::win32
