// The per-build icon cache (extension to image index) and the icon fetch that feeds it.
#include "app/SmallIcon.h"
#include "app/Unit1.h"

namespace kanpyon {

int AddSmallShellIcon(TImageList& images, platform::Platform& platform, const std::string& path) {
  return images.AddDeferred([&platform, path] {
    const std::unique_ptr<platform::Icon> icon = platform.ShellFileIcon(path, platform::IconSize::Small);
    return icon ? icon->Render() : Pixels{};
  });
}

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
