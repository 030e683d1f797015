#include "platform/win32/SelGrid_win.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/win32/Handle.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/Text.h"

namespace kanpyon::win32 {
namespace {

constexpr wchar_t ClassName[] = L"KanpyonSelGrid";
constexpr int EditorId = 1;
constexpr int FirstRow = 1;
constexpr int LastRow = TStringGrid::RowCount - 1;

void RegisterGridClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = ClassName;
    return RegisterClassExW(&window_class) != 0;
  }();
  static_cast<void>(registered);
}

void FillRect(HDC dc, const RECT& rect, COLORREF colour) {
  const BrushHandle brush(CreateSolidBrush(colour));
  ::FillRect(dc, &rect, brush.Get());
}

// Text sits 2 pixels in from the cell's top left corner, where the editor shows it too.
constexpr int TextInset = 2;

void DrawCellText(HDC dc, const std::wstring& text, RECT rect, COLORREF colour) {
  rect.left += TextInset;
  rect.top += TextInset;
  SetTextColor(dc, colour);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

void SelGridView::Create(HWND parent, const RECT& bounds, HFONT font, int columnWidth, int rowHeight,
                         Events events) {
  RegisterGridClass(&SelGridView::WindowProc);
  font_ = font;
  column_width_ = columnWidth;
  row_height_ = rowHeight;
  events_ = std::move(events);
  // WS_EX_CONTROLPARENT lets the dialog manager tab into the editor.
  window_ = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, ClassName, L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, bounds.left,
                            bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                            GetModuleHandleW(nullptr), this);
  editor_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, columnWidth,
                            rowHeight, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(EditorId)), GetModuleHandleW(nullptr),
                            nullptr);
  SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(editor_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  SetWindowLongPtrW(editor_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  editor_default_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SelGridView::EditorProc)));
  UpdateScrollBar();
}

void SelGridView::Render(const TStringGrid& grid) {
  rendering_ = true;
  for (int row = 0; row < TStringGrid::RowCount; ++row) cells_[row] = Wide(grid.Cells[row]);
  const bool moved = grid.Row != row_;
  row_ = grid.Row;
  enabled_ = grid.Enabled;
  EnableWindow(window_, enabled_);
  EnableWindow(editor_, enabled_);
  if (row_ < top_) ScrollTo(row_);
  if (row_ >= top_ + VisibleRows()) ScrollTo(row_ - VisibleRows() + 1);
  // Rewriting the text would move the caret under the user's typing.
  std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(editor_)), L'\0');
  GetWindowTextW(editor_, shown.data(), static_cast<int>(shown.size()) + 1);
  if (shown != cells_[row_]) SetWindowTextW(editor_, cells_[row_].c_str());
  if (moved) SendMessageW(editor_, EM_SETSEL, 0, -1);
  PlaceEditor();
  InvalidateRect(window_, nullptr, TRUE);
  rendering_ = false;
}

void SelGridView::FocusEditor() {
  if (!enabled_) return;
  SetFocus(editor_);
  SendMessageW(editor_, EM_SETSEL, 0, -1);
}

LRESULT CALLBACK SelGridView::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (OwnCreation(window, message)) {
    auto* self = static_cast<SelGridView*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<SelGridView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  try {
    return self->Handle(message, wparam, lparam);
  } catch (...) {
    self->events_.failed(std::current_exception());
    return 0;
  }
}

LRESULT CALLBACK SelGridView::EditorProc(HWND editor, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<SelGridView*>(GetWindowLongPtrW(editor, GWLP_USERDATA));
  try {
    if (message == WM_KEYDOWN && self->HandleEditorKey(wparam)) return 0;
  } catch (...) {
    self->events_.failed(std::current_exception());
    return 0;
  }
  if (message == WM_GETDLGCODE) {
    // The row keys belong to the grid, not to the dialog manager.
    return CallWindowProcW(self->editor_default_, editor, message, wparam, lparam) | DLGC_WANTARROWS;
  }
  return CallWindowProcW(self->editor_default_, editor, message, wparam, lparam);
}

bool SelGridView::HandleEditorKey(WPARAM key) {
  int target = row_;
  switch (key) {
    case VK_UP: target = row_ - 1; break;
    case VK_DOWN: target = row_ + 1; break;
    case VK_PRIOR: target = row_ - VisibleRows(); break;
    case VK_NEXT: target = row_ + VisibleRows(); break;
    default: return false;
  }
  target = std::clamp(target, FirstRow, LastRow);
  if (target != row_) events_.moved(target);
  return true;
}

LRESULT SelGridView::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      Paint(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_CTLCOLOREDIT:
      if (!editor_brush_) break;
      SetTextColor(reinterpret_cast<HDC>(wparam), colours_.windowText);
      SetBkColor(reinterpret_cast<HDC>(wparam), colours_.window);
      return reinterpret_cast<LRESULT>(editor_brush_.Get());
    case WM_COMMAND:
      if (LOWORD(wparam) == EditorId && HIWORD(wparam) == EN_CHANGE && !rendering_) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(editor_)), L'\0');
        GetWindowTextW(editor_, text.data(), static_cast<int>(text.size()) + 1);
        events_.edited(row_, Narrow(text));
      }
      return 0;
    case WM_LBUTTONDOWN: {
      const int row = RowAt(GET_Y_LPARAM(lparam));
      if (row >= FirstRow && GET_X_LPARAM(lparam) < column_width_ && row != row_) events_.moved(row);
      SetFocus(editor_);
      return 0;
    }
    case WM_MOUSEWHEEL:
      ScrollTo(top_ - GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA * 3);
      return 0;
    case WM_VSCROLL: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(window_, SB_VERT, &info);
      switch (LOWORD(wparam)) {
        case SB_LINEUP: ScrollTo(top_ - 1); break;
        case SB_LINEDOWN: ScrollTo(top_ + 1); break;
        case SB_PAGEUP: ScrollTo(top_ - VisibleRows()); break;
        case SB_PAGEDOWN: ScrollTo(top_ + VisibleRows()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollTo(info.nTrackPos); break;
        case SB_TOP: ScrollTo(FirstRow); break;
        case SB_BOTTOM: ScrollTo(LastRow); break;
        default: break;
      }
      return 0;
    }
    case WM_SIZE:
      UpdateScrollBar();
      PlaceEditor();
      return 0;
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

void SelGridView::Paint(HDC dc) const {
  RECT client;
  GetClientRect(window_, &client);
  FillRect(dc, client, colours_.window);
  const Selection font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF text_colour = enabled_ ? colours_.windowText : colours_.grayText;

  RECT header{0, 0, column_width_, row_height_};
  FillRect(dc, header, colours_.face);
  DrawEdge(dc, &header, BDR_RAISEDINNER, BF_RECT);
  DrawCellText(dc, cells_[0], header, colours_.faceText);

  for (int row = top_; row <= LastRow; ++row) {
    const int y = Pitch() * (1 + row - top_);
    if (y >= client.bottom) break;
    RECT cell{0, y, column_width_, y + row_height_};
    // The current cell stays marked while the grid is disabled, so a refused row shows.
    if (row == row_) {
      FillRect(dc, cell, enabled_ ? colours_.highlight : colours_.face);
      DrawCellText(dc, cells_[row], cell, enabled_ ? colours_.highlightText : colours_.grayText);
    } else {
      DrawCellText(dc, cells_[row], cell, text_colour);
    }
  }

  const BrushHandle line(CreateSolidBrush(colours_.line));
  for (int y = row_height_; y < client.bottom; y += Pitch()) {
    RECT rule{0, y, column_width_ + 1, y + 1};
    ::FillRect(dc, &rule, line.Get());
  }
  RECT column_rule{column_width_, 0, column_width_ + 1, client.bottom};
  ::FillRect(dc, &column_rule, line.Get());
}

void SelGridView::SetColours(const DialogColours& colours) {
  colours_ = colours;
  editor_brush_.Reset(CreateSolidBrush(colours.window));
  if (window_) InvalidateRect(window_, nullptr, FALSE);
  if (editor_) InvalidateRect(editor_, nullptr, TRUE);
}

int SelGridView::VisibleRows() const {
  RECT client;
  GetClientRect(window_, &client);
  return std::max(1, static_cast<int>(client.bottom - Pitch()) / Pitch());
}

int SelGridView::RowAt(int y) const {
  if (y < Pitch()) return 0;
  return std::min(LastRow, top_ + (y - Pitch()) / Pitch());
}

void SelGridView::ScrollTo(int top) {
  top = std::clamp(top, FirstRow, std::max(FirstRow, LastRow - VisibleRows() + 1));
  if (top == top_) return;
  top_ = top;
  UpdateScrollBar();
  PlaceEditor();
  InvalidateRect(window_, nullptr, TRUE);
}

void SelGridView::PlaceEditor() {
  // Scrolled out of view, the editor waits above the client area rather than hidden: hiding
  // it would take the focus away, and the next keys with it. Typing scrolls its row back.
  const bool in_view = row_ >= top_ && row_ < top_ + VisibleRows();
  const int y = in_view ? Pitch() * (1 + row_ - top_) : -2 * Pitch();
  SetWindowPos(editor_, nullptr, TextInset, y + TextInset, column_width_ - TextInset, row_height_ - TextInset,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(editor_, enabled_ ? SW_SHOWNA : SW_HIDE);
}

void SelGridView::UpdateScrollBar() {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = FirstRow;
  info.nMax = LastRow;
  info.nPage = static_cast<UINT>(VisibleRows());
  info.nPos = top_;
  SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

}  // namespace kanpyon::win32
