// How wide Windows draws popup menus, for the rule that keeps a menu within the screen.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

// The menu font of one dpi in a memory DC and the metrics around it, taken once for the run:
// a menu's font and metrics at a dpi do not change while the program runs, and a
// GetSystemMetrics call costs about 0.1 ms under Wine, 25 times a caption's measuring.
class MenuMeasure {
 public:
  explicit MenuMeasure(int dpi);

  // GDI lays a line out as the sum of its characters' advances, so each character is measured
  // once and kept: a caption then costs a look-up a character instead of a text extent, about
  // 4 us under Wine. A line with a surrogate pair is measured whole.
  int CaptionWidth(const std::string& caption);
  int CheckWidth() const { return checkWidth_; }
  int FrameWidth() const { return frameWidth_; }

 private:
  int MeasuredWidth(const std::wstring& text);
  int Advance(wchar_t c);
  int TextWidth(const std::wstring& text) const;

  // Declared first, destroyed last: the DC lets go of the font before the font is deleted.
  FontHandle font_;
  MemoryDc dc_;
  int checkWidth_;
  int frameWidth_;
  std::vector<short> advances_ = std::vector<short>(0x10000, -1);  // per UTF-16 unit; -1 not measured yet
};

// One measure a dpi met: the monitors of one desktop have a few scales at most.
class MenuMeasures {
 public:
  MenuMeasure& At(int dpi) { return measures_.try_emplace(dpi, dpi).first->second; }

 private:
  std::map<int, MenuMeasure> measures_;
};

}  // namespace kanpyon::win32
