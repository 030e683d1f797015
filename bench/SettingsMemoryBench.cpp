// What reading a settings file costs in memory: the heap the reader holds at its peak, beyond
// what it held before, per byte of file, for files of the largest size read (MaxIniFileSize)
// in the shapes that cost most: blank lines, short keys, a typical file's key lines and long
// comment lines. Counted by this program's own operator new, so it needs no tool.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/testing/TestPlatform.h"
#include "settings/IniFile.h"

namespace {

std::size_t live = 0;
std::size_t peak = 0;

struct Header {
  std::size_t size;
  std::max_align_t align;
};

}  // namespace

void* operator new(std::size_t size) {
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (header == nullptr) throw std::bad_alloc();
  header->size = size;
  live += size;
  if (live > peak) peak = live;
  return &header->align;
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  auto* header = reinterpret_cast<Header*>(static_cast<char*>(pointer) - offsetof(Header, align));
  live -= header->size;
  std::free(header);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace {

struct Shape {
  const char* name;
  std::string line;
};

}  // namespace

int main() {
  const std::string path = "C:\\Kanpyon\\Kanpyon.INI";
  const Shape shapes[] = {
      {"blank CR LF lines", "\r\n"},
      {"blank LF lines", "\n"},
      {"short keys (a=1)", "a=1\r\n"},
      {"settings lines (Kind01=TXT)", "Kind01=TXT\r\n"},
      {"comment lines of 100 bytes", "; " + std::string(96, 'x') + "\r\n"},
  };
  std::printf("%-30s %14s %16s\n", "shape", "file bytes", "peak heap/byte");
  for (const Shape& shape : shapes) {
    kanpyon::testing::TestPlatform os;
    std::string text = "[SelFile]\r\nAllFiles=0\r\n";
    while (text.size() + shape.line.size() <= kanpyon::MaxIniFileSize) text += shape.line;
    os.files.AddFile(path, text);
    const std::size_t before = live;
    peak = live;
    {
      const kanpyon::TIniFile ini(os, path);
      if (ini.ReadBool("SelFile", "AllFiles", true)) return 1;
    }
    std::printf("%-30s %14zu %16.1f\n", shape.name, text.size(),
                static_cast<double>(peak - before) / static_cast<double>(text.size()));
  }
  return 0;
}
