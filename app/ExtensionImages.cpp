#include "app/ExtensionImages.h"

namespace kanpyon {

int ExtensionImages::Search(const std::string& ext) const {
  if (ext.empty()) return -1;
  for (const Record& record : records_) {
    if (record.ext == ext) return record.image;
  }
  return -1;
}

}  // namespace kanpyon
