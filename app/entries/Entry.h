// The entry registry's record and the icon cache's record of one build.
#pragma once

#include <string>

namespace kanpyon {

enum TPopKind : int { pkFolder = 1, pkExe = 2, pkUrl = 3, pkLnk = 4, pkOther = 5 };

struct TPopRec {
  std::string Path;  // folder path + name as enumerated; a folder has no trailing backslash
  std::string Name;  // the caption
  std::string Ext;   // upper case, without the dot
  int Kind = 0;
  bool OwnIcon = false;
};

struct TKindRec {
  int ImageIndex = -1;
  std::string Ext;
};

// Kind first, then the upper-cased names byte by byte as unsigned values, shorter first.
int ComparePopRec(const TPopRec& a, const TPopRec& b);

}  // namespace kanpyon
