// The per-build icon cache: extension to image index.
#include "app/MainForm.h"

namespace kanpyon {

int TForm1::KindSearch(const std::string& ext) const {
  if (ext.empty()) return -1;
  for (const TKindRec& kind : *KindList) {
    if (kind.Ext == ext) return kind.ImageIndex;
  }
  return -1;
}

void TForm1::KindAdd(const std::string& ext, int imageIndex) {
  KindList->push_back(TKindRec{imageIndex, ext});
}

}  // namespace kanpyon
