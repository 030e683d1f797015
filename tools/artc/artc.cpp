// Turns the pixel-art sources in assets/ into what the program embeds and what the test
// platform shows. Built and run on the build machine, also in the cross build.
//
//   artc ASSETS_DIR OUT_DIR
//
// reads   ASSETS_DIR/Kanpyon.txt     the 32 x 32 program and tray icon (16 colours)
//         ASSETS_DIR/BaseImages.txt  the 12 base images of the menu, 18 x 18
// writes  OUT_DIR/Kanpyon.ico        32 x 32, 4 bits a pixel, with its AND mask
//         OUT_DIR/BaseImages.bmp     72 x 72, 16 bits a pixel (5-5-5), four images to a row
//         OUT_DIR/BaseMask.bmp       72 x 72, 1 bit a pixel, set where transparent
//         OUT_DIR/Art.cpp            both pictures as the test platform's pixels
//         OUT_DIR/*-preview.bmp      the pictures enlarged over a checkerboard, for looking at
//
// A source holds a palette, one character a colour, then its pictures, one character a pixel:
//
//   palette
//   . transparent
//   K 000000        (RRGGBB)
//   image NAME
//   ...rows...
//
// Lines starting with # are comments.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // 0 where transparent
};

struct Source {
  std::map<char, std::uint32_t> palette;  // opaque colours as 0xFFRRGGBB, transparent as 0
  std::vector<char> order;                // the palette in its written order
  std::vector<Picture> pictures;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

Source Read(const std::string& file, int width, int height) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file + ": cannot open");
  Source source;
  std::string line;
  int number = 0;
  enum { None, Palette, Image } section = None;
  Picture* picture = nullptr;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line == "palette") {
      section = Palette;
      continue;
    }
    if (line.rfind("image ", 0) == 0) {
      if (picture && static_cast<int>(picture->argb.size()) != width * height) Fail(file, number, "short picture");
      source.pictures.push_back({line.substr(6), width, height, {}});
      picture = &source.pictures.back();
      section = Image;
      continue;
    }
    if (section == Palette) {
      std::istringstream fields(line.substr(1));
      std::string value;
      fields >> value;
      std::uint32_t colour = 0;
      if (value != "transparent") {
        if (value.size() != 6) Fail(file, number, "colour must be RRGGBB");
        colour = 0xFF000000u | static_cast<std::uint32_t>(std::stoul(value, nullptr, 16));
      }
      if (source.palette.count(line[0])) Fail(file, number, "character given twice");
      source.palette[line[0]] = colour;
      source.order.push_back(line[0]);
    } else if (section == Image) {
      if (static_cast<int>(line.size()) != width) Fail(file, number, "row is not " + std::to_string(width) + " wide");
      if (static_cast<int>(picture->argb.size()) >= width * height) Fail(file, number, "too many rows");
      for (char c : line) {
        const auto colour = source.palette.find(c);
        if (colour == source.palette.end()) Fail(file, number, std::string("no colour for '") + c + "'");
        picture->argb.push_back(colour->second);
      }
    } else {
      Fail(file, number, "text before the palette");
    }
  }
  if (!picture || static_cast<int>(picture->argb.size()) != width * height) Fail(file, number, "short picture");
  return source;
}

class Bytes {
 public:
  void U8(unsigned v) { data_.push_back(static_cast<char>(v & 0xFF)); }
  void U16(unsigned v) { U8(v), U8(v >> 8); }
  void U32(std::uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
  void Pad4() {
    while (data_.size() % 4) U8(0);
  }
  std::size_t Size() const { return data_.size(); }
  const std::string& Data() const { return data_; }
  void Append(const Bytes& other) { data_ += other.data_; }

 private:
  std::string data_;
};

void Write(const std::string& file, const std::string& data) {
  std::ofstream out(file, std::ios::binary);
  out << data;
  if (!out) throw std::runtime_error(file + ": cannot write");
}

void InfoHeader(Bytes& b, int width, int height, int bits, std::uint32_t colours) {
  b.U32(40), b.U32(static_cast<std::uint32_t>(width)), b.U32(static_cast<std::uint32_t>(height));
  b.U16(1), b.U16(static_cast<unsigned>(bits)), b.U32(0), b.U32(0);
  b.U32(2835), b.U32(2835), b.U32(colours), b.U32(0);
}

std::string BmpFile(const Bytes& info, const Bytes& bits, std::uint32_t paletteBytes) {
  Bytes file;
  file.U8('B'), file.U8('M');
  file.U32(static_cast<std::uint32_t>(14 + info.Size() + bits.Size()));
  file.U32(0);
  file.U32(14 + 40 + paletteBytes);
  file.Append(info);
  file.Append(bits);
  return file.Data();
}

// 16-bit colour keeps five bits a channel; the same widening is used where the program reads
// the bitmap back, so both platforms show identical pixels.
unsigned To5(unsigned c8) { return (c8 * 31 + 127) / 255; }
unsigned From5(unsigned c5) { return (c5 << 3) | (c5 >> 2); }
std::uint32_t Through555(std::uint32_t argb) {
  if (!(argb >> 24)) return 0;
  const unsigned r = From5(To5((argb >> 16) & 0xFF)), g = From5(To5((argb >> 8) & 0xFF)), b = From5(To5(argb & 0xFF));
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The 12 pictures four to a row; the places after them stay transparent.
Picture Strip(const Source& source) {
  Picture strip{"strip", 72, 72, std::vector<std::uint32_t>(72 * 72, 0)};
  if (source.pictures.size() != 12) throw std::runtime_error("BaseImages.txt: 12 images expected");
  for (std::size_t i = 0; i < source.pictures.size(); ++i) {
    const int left = static_cast<int>(i % 4) * 18, top = static_cast<int>(i / 4) * 18;
    for (int y = 0; y < 18; ++y) {
      for (int x = 0; x < 18; ++x) {
        strip.argb[static_cast<std::size_t>((top + y) * 72 + left + x)] =
            Through555(source.pictures[i].argb[static_cast<std::size_t>(y * 18 + x)]);
      }
    }
  }
  return strip;
}

void WriteStrip(const Picture& strip, const std::string& outDir) {
  Bytes info, bits;
  InfoHeader(info, 72, 72, 16, 0);
  for (int y = 71; y >= 0; --y) {
    for (int x = 0; x < 72; ++x) {
      const std::uint32_t p = strip.argb[static_cast<std::size_t>(y * 72 + x)];
      bits.U16((To5((p >> 16) & 0xFF) << 10) | (To5((p >> 8) & 0xFF) << 5) | To5(p & 0xFF));
    }
    bits.Pad4();
  }
  Write(outDir + "/BaseImages.bmp", BmpFile(info, bits, 0));

  Bytes maskInfo, maskBits;
  InfoHeader(maskInfo, 72, 72, 1, 2);
  maskInfo.U32(0x000000), maskInfo.U32(0xFFFFFF);
  for (int y = 71; y >= 0; --y) {
    unsigned byte = 0;
    for (int x = 0; x < 72; ++x) {
      if (!(strip.argb[static_cast<std::size_t>(y * 72 + x)] >> 24)) byte |= 0x80u >> (x % 8);
      if (x % 8 == 7) maskBits.U8(byte), byte = 0;
    }
    maskBits.Pad4();
  }
  Write(outDir + "/BaseMask.bmp", BmpFile(maskInfo, maskBits, 8));
}

void WriteIcon(const Source& source, const std::string& outDir) {
  // Index 0 is black: under a set AND bit it leaves the screen as it is.
  std::vector<std::uint32_t> colours{0xFF000000u};
  for (char c : source.order) {
    const std::uint32_t colour = source.palette.at(c);
    if (colour && colour != colours[0]) colours.push_back(colour);
  }
  if (colours.size() > 16) throw std::runtime_error("Kanpyon.txt: more than 16 colours");
  colours.resize(16, 0xFF000000u);
  const Picture& icon = source.pictures.at(0);
  auto index = [&](std::uint32_t colour) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
      if (colours[i] == colour) return static_cast<unsigned>(i);
    }
    return 0u;
  };

  Bytes image;
  InfoHeader(image, 32, 64, 4, 16);  // the height counts the colour bits and the mask
  for (std::uint32_t c : colours) image.U32(c & 0xFFFFFF);
  for (int y = 31; y >= 0; --y) {
    for (int x = 0; x < 32; x += 2) {
      const auto at = [&](int px) { return icon.argb[static_cast<std::size_t>(y * 32 + px)]; };
      image.U8((index(at(x)) << 4) | index(at(x + 1)));
    }
  }
  for (int y = 31; y >= 0; --y) {
    std::uint32_t row = 0;
    for (int x = 0; x < 32; ++x) {
      if (!(icon.argb[static_cast<std::size_t>(y * 32 + x)] >> 24)) row |= 0x80000000u >> x;
    }
    image.U8(row >> 24), image.U8(row >> 16), image.U8(row >> 8), image.U8(row);
  }

  Bytes file;
  file.U16(0), file.U16(1), file.U16(1);                      // icon directory, one image
  file.U8(32), file.U8(32), file.U8(16), file.U8(0);          // 32 x 32, 16 colours
  file.U16(1), file.U16(4);                                    // planes, bits
  file.U32(static_cast<std::uint32_t>(image.Size())), file.U32(6 + 16);
  file.Append(image);
  Write(outDir + "/Kanpyon.ico", file.Data());
}

void WritePreview(const Picture& picture, const std::string& file) {
  constexpr int Scale = 8;
  const int w = picture.width * Scale, h = picture.height * Scale;
  Bytes info, bits;
  InfoHeader(info, w, h, 24, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = picture.argb[static_cast<std::size_t>((y / Scale) * picture.width + x / Scale)];
      if (!(p >> 24)) p = ((x / 4 + y / 4) % 2) ? 0xD0D0D0 : 0xF0F0F0;
      bits.U8(p & 0xFF), bits.U8((p >> 8) & 0xFF), bits.U8((p >> 16) & 0xFF);
    }
    bits.Pad4();
  }
  Write(file, BmpFile(info, bits, 0));
}

void Array(std::ostream& out, const char* name, const Picture& picture) {
  out << "constexpr std::uint32_t " << name << "[] = {";
  for (std::size_t i = 0; i < picture.argb.size(); ++i) {
    if (i % 8 == 0) out << "\n   ";
    char text[16];
    std::snprintf(text, sizeof text, " 0x%08X,", static_cast<unsigned>(picture.argb[i]));
    out << text;
  }
  out << "\n};\n\n";
}

void WriteSource(const Picture& icon, const Picture& strip, const std::string& outDir) {
  std::ostringstream out;
  out << "// Made by tools/artc from assets/.\n"
         "#include <cstdint>\n#include <iterator>\n\n"
         "#include \"platform/testing/TestArt.h\"\n\n"
         "namespace kanpyon::art {\n\nnamespace {\n\n";
  Array(out, "IconPixels", icon);
  Array(out, "StripPixels", strip);
  out << "Pixels Make(int width, int height, const std::uint32_t* begin, const std::uint32_t* end) {\n"
         "  Pixels pixels(width, height, 0);\n"
         "  pixels.argb.assign(begin, end);\n"
         "  return pixels;\n"
         "}\n\n}  // namespace\n\n"
         "Pixels ProgramIcon() { return Make(32, 32, std::begin(IconPixels), std::end(IconPixels)); }\n"
         "Pixels BaseImageStrip() { return Make(72, 72, std::begin(StripPixels), std::end(StripPixels)); }\n\n"
         "}  // namespace kanpyon::art\n";
  Write(outDir + "/Art.cpp", out.str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: artc ASSETS_DIR OUT_DIR\n";
    return 2;
  }
  try {
    const std::string assets = argv[1], outDir = argv[2];
    const Source iconSource = Read(assets + "/Kanpyon.txt", 32, 32);
    const Source baseSource = Read(assets + "/BaseImages.txt", 18, 18);
    if (iconSource.pictures.size() != 1) throw std::runtime_error("Kanpyon.txt: one image expected");
    const Picture strip = Strip(baseSource);
    WriteIcon(iconSource, outDir);
    WriteStrip(strip, outDir);
    WriteSource(iconSource.pictures[0], strip, outDir);
    WritePreview(iconSource.pictures[0], outDir + "/Kanpyon-preview.bmp");
    WritePreview(strip, outDir + "/BaseImages-preview.bmp");
  } catch (const std::exception& e) {
    std::cerr << "artc: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
