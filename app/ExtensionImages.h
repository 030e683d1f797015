// The images a build's files share: one per extension, for the files whose icon comes from
// their name alone.
#pragma once

#include <string>
#include <vector>

namespace kanpyon {

class ExtensionImages {
 public:
  struct Record {
    int image = -1;
    std::string ext;
  };

  // The image of the first record of the extension (compared as it is), or -1; an empty
  // extension never has one.
  int Search(const std::string& ext) const;
  void Add(const std::string& ext, int image) { records_.push_back(Record{image, ext}); }
  void Clear() { records_.clear(); }
  const std::vector<Record>& Records() const { return records_; }

 private:
  std::vector<Record> records_;
};

}  // namespace kanpyon
