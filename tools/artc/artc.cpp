// Turns the pixel-art sources in assets/ into what the program embeds and what the test
// platform shows. Built and run on the build machine, also in the cross build.
//
//   artc ASSETS_DIR OUT_DIR
//
// reads   ASSETS_DIR/Kanpyon.txt          the 32 x 32 program icon, the main one (16 colours)
//         ASSETS_DIR/KanpyonNN.txt        the same picture drawn at 16, 20, 24 and 48 pixels
//         ASSETS_DIR/BaseImages.txt       the 12 base images of the menu at 100 %, 18 x 18
//         ASSETS_DIR/BaseImages150.txt    the same 12 drawn for 150 %, 27 x 27
// writes  OUT_DIR/Kanpyon.ico             every icon size with its AND mask: the 32 x 32 image
//                                         first, 4 bits a pixel; the others 32 bits a pixel
//         OUT_DIR/BaseImagesNN.bmp        per image size NN (18, 27 and 36, the last one the
//                                         100 % images doubled): 16 bits a pixel (5-5-5), four
//                                         images to a row in a strip four places square
//         OUT_DIR/BaseMaskNN.bmp          the same size, 1 bit a pixel, set where transparent
//         OUT_DIR/Art.cpp                 every picture as the test platform's pixels
//         OUT_DIR/*-preview.bmp           the pictures enlarged over a checkerboard, for looking at
//
// A source holds a palette, one character a colour, then its pictures, one character a pixel:
//
//   palette
//   . transparent
//   K 000000        (RRGGBB)
//   image NAME
//   ...rows...
//
// Lines starting with # are comments. A source drawn at another size must have exactly the
// palette of the one it is drawn after, and the base images their names in the same order, so
// every scale shows the same pictures in the same colours.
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

constexpr int BaseImageCount = 12;
constexpr int StripPlaces = 4;  // places to a row and rows of places in a strip
constexpr int MainIconSize = 32;
constexpr int IconColours = 16;

struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // 0 where transparent

  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

struct Source {
  std::string file;
  std::map<char, std::uint32_t> palette;  // opaque colours as 0xFFRRGGBB, transparent as 0
  std::vector<char> order;                // the palette in its written order
  std::vector<Picture> pictures;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

// Every picture of the source must be size x size.
Source Read(const std::string& file, int size) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file + ": cannot open");
  Source source;
  source.file = file;
  std::string line;
  int number = 0;
  enum { None, Palette, Image } section = None;
  Picture* picture = nullptr;
  const auto complete = [&] { return static_cast<int>(picture->argb.size()) == size * size; };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line == "palette") {
      section = Palette;
      continue;
    }
    if (line.rfind("image ", 0) == 0) {
      if (picture && !complete()) Fail(file, number, "short picture: " + std::to_string(size) + " rows expected");
      source.pictures.push_back({line.substr(6), size, size, {}});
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
      if (static_cast<int>(line.size()) != size) Fail(file, number, "row is not " + std::to_string(size) + " wide");
      if (complete()) Fail(file, number, "too many rows: " + std::to_string(size) + " expected");
      for (char c : line) {
        const auto colour = source.palette.find(c);
        if (colour == source.palette.end()) Fail(file, number, std::string("no colour for '") + c + "'");
        picture->argb.push_back(colour->second);
      }
    } else {
      Fail(file, number, "text before the palette");
    }
  }
  if (!picture || !complete()) Fail(file, number, "short picture: " + std::to_string(size) + " rows expected");
  return source;
}

// A picture drawn at another size keeps the colours of the one it is drawn after.
void CheckSamePalette(const Source& drawn, const Source& original) {
  if (drawn.order != original.order || drawn.palette != original.palette) {
    throw std::runtime_error(drawn.file + ": the palette differs from the one of " + original.file);
  }
}

void CheckSameNames(const Source& drawn, const Source& original) {
  if (drawn.pictures.size() != original.pictures.size()) {
    throw std::runtime_error(drawn.file + ": " + std::to_string(original.pictures.size()) + " images expected");
  }
  for (std::size_t i = 0; i < drawn.pictures.size(); ++i) {
    if (drawn.pictures[i].name != original.pictures[i].name) {
      throw std::runtime_error(drawn.file + ": image " + std::to_string(i) + " is \"" + drawn.pictures[i].name +
                               "\", expected \"" + original.pictures[i].name + "\"");
    }
  }
}

Picture Doubled(const Picture& picture) {
  Picture doubled{picture.name, picture.width * 2, picture.height * 2, {}};
  for (int y = 0; y < doubled.height; ++y) {
    for (int x = 0; x < doubled.width; ++x) doubled.argb.push_back(picture.At(x / 2, y / 2));
  }
  return doubled;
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

// Rows of a 1-bit picture, bottom-up, each padded to four bytes: a bit is set where the picture
// is transparent.
void MaskRows(Bytes& bits, const Picture& picture) {
  for (int y = picture.height - 1; y >= 0; --y) {
    unsigned byte = 0;
    for (int x = 0; x < picture.width; ++x) {
      if (!(picture.At(x, y) >> 24)) byte |= 0x80u >> (x % 8);
      if (x % 8 == 7) bits.U8(byte), byte = 0;
    }
    if (picture.width % 8) bits.U8(byte);
    bits.Pad4();
  }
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
Picture Strip(const std::vector<Picture>& images, int size) {
  const int side = StripPlaces * size;
  Picture strip{"strip", side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side * side), 0)};
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int left = static_cast<int>(i % StripPlaces) * size, top = static_cast<int>(i / StripPlaces) * size;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        strip.argb[static_cast<std::size_t>((top + y) * side + left + x)] = Through555(images[i].At(x, y));
      }
    }
  }
  return strip;
}

void WriteStrip(const Picture& strip, int size, const std::string& outDir) {
  Bytes info, bits;
  InfoHeader(info, strip.width, strip.height, 16, 0);
  for (int y = strip.height - 1; y >= 0; --y) {
    for (int x = 0; x < strip.width; ++x) {
      const std::uint32_t p = strip.At(x, y);
      bits.U16((To5((p >> 16) & 0xFF) << 10) | (To5((p >> 8) & 0xFF) << 5) | To5(p & 0xFF));
    }
    bits.Pad4();
  }
  const std::string suffix = std::to_string(size) + ".bmp";
  Write(outDir + "/BaseImages" + suffix, BmpFile(info, bits, 0));

  Bytes maskInfo, maskBits;
  InfoHeader(maskInfo, strip.width, strip.height, 1, 2);
  maskInfo.U32(0x000000), maskInfo.U32(0xFFFFFF);
  MaskRows(maskBits, strip);
  Write(outDir + "/BaseMask" + suffix, BmpFile(maskInfo, maskBits, 8));
}

// Index 0 is black: under a set AND bit it leaves the screen as it is.
std::vector<std::uint32_t> IconPalette(const Source& source) {
  std::vector<std::uint32_t> colours{0xFF000000u};
  for (char c : source.order) {
    const std::uint32_t colour = source.palette.at(c);
    if (colour && colour != colours[0]) colours.push_back(colour);
  }
  if (colours.size() > IconColours) throw std::runtime_error(source.file + ": more than 16 colours");
  colours.resize(IconColours, 0xFF000000u);
  return colours;
}

Bytes IconImage(const Picture& icon, const std::vector<std::uint32_t>& colours) {
  auto index = [&](std::uint32_t colour) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
      if (colours[i] == colour) return static_cast<unsigned>(i);
    }
    return 0u;
  };
  Bytes image;
  InfoHeader(image, icon.width, icon.height * 2, 4, IconColours);  // the height counts the colour bits and the mask
  for (std::uint32_t c : colours) image.U32(c & 0xFFFFFF);
  for (int y = icon.height - 1; y >= 0; --y) {
    for (int x = 0; x < icon.width; x += 2) image.U8((index(icon.At(x, y)) << 4) | index(icon.At(x + 1, y)));
    image.Pad4();
  }
  MaskRows(image, icon);
  return image;
}

// The same picture in 32-bit colour with its alpha (0 or 255), the AND mask after it.
Bytes IconImage32(const Picture& icon) {
  Bytes image;
  InfoHeader(image, icon.width, icon.height * 2, 32, 0);
  for (int y = icon.height - 1; y >= 0; --y) {
    for (int x = 0; x < icon.width; ++x) {
      const std::uint32_t p = icon.At(x, y);
      image.U8(p & 0xFF), image.U8((p >> 8) & 0xFF), image.U8((p >> 16) & 0xFF), image.U8(p >> 24);
    }
  }
  MaskRows(image, icon);
  return image;
}

// The main icon keeps 16 colours; the sizes drawn after it are stored in 32-bit colour, because
// Wine's notification area shows the bottom rows of a 16-colour icon of 20 or 24 pixels black
// where they are transparent (measured at 120 and 144 dpi), and Windows reads both.
void WriteIcon(const std::vector<Picture>& icons, const std::vector<std::uint32_t>& colours,
               const std::string& outDir) {
  std::vector<Bytes> images;
  for (std::size_t i = 0; i < icons.size(); ++i) images.push_back(i == 0 ? IconImage(icons[i], colours) : IconImage32(icons[i]));
  Bytes file;
  file.U16(0), file.U16(1), file.U16(static_cast<unsigned>(icons.size()));  // icon directory
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * icons.size());
  for (std::size_t i = 0; i < icons.size(); ++i) {
    file.U8(static_cast<unsigned>(icons[i].width)), file.U8(static_cast<unsigned>(icons[i].height));
    file.U8(i == 0 ? IconColours : 0), file.U8(0);
    file.U16(1), file.U16(i == 0 ? 4 : 32);  // planes, bits
    file.U32(static_cast<std::uint32_t>(images[i].Size())), file.U32(offset);
    offset += static_cast<std::uint32_t>(images[i].Size());
  }
  for (const Bytes& image : images) file.Append(image);
  Write(outDir + "/Kanpyon.ico", file.Data());
}

void WritePreview(const Picture& picture, const std::string& file) {
  constexpr int Scale = 8;
  const int w = picture.width * Scale, h = picture.height * Scale;
  Bytes info, bits;
  InfoHeader(info, w, h, 24, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = picture.At(x / Scale, y / Scale);
      if (!(p >> 24)) p = ((x / 4 + y / 4) % 2) ? 0xD0D0D0 : 0xF0F0F0;
      bits.U8(p & 0xFF), bits.U8((p >> 8) & 0xFF), bits.U8((p >> 16) & 0xFF);
    }
    bits.Pad4();
  }
  Write(file, BmpFile(info, bits, 0));
}

void Array(std::ostream& out, const std::string& name, const Picture& picture) {
  out << "constexpr std::uint32_t " << name << "[] = {";
  for (std::size_t i = 0; i < picture.argb.size(); ++i) {
    if (i % 8 == 0) out << "\n   ";
    char text[16];
    std::snprintf(text, sizeof text, " 0x%08X,", static_cast<unsigned>(picture.argb[i]));
    out << text;
  }
  out << "\n};\n\n";
}

// One function that gives the pixels of a picture by its size, empty for a size not drawn.
void Lookup(std::ostream& out, const std::string& signature, const std::string& prefix,
            const std::vector<Picture>& pictures, int sizeOf(const Picture&)) {
  out << "Pixels " << signature << " {\n  switch (size) {\n";
  for (const Picture& picture : pictures) {
    const std::string name = prefix + std::to_string(sizeOf(picture));
    out << "    case " << sizeOf(picture) << ": return Make(" << picture.width << ", " << picture.height << ", "
        << "std::begin(" << name << "), std::end(" << name << "));\n";
  }
  out << "    default: return {};\n  }\n}\n\n";
}

void WriteSource(const std::vector<Picture>& icons, const std::vector<std::pair<int, Picture>>& strips,
                 const std::string& outDir) {
  std::ostringstream out;
  out << "// Made by tools/artc from assets/.\n"
         "#include <cstdint>\n#include <iterator>\n\n"
         "#include \"platform/testing/TestArt.h\"\n\n"
         "namespace kanpyon::art {\n\nnamespace {\n\n";
  for (const Picture& icon : icons) Array(out, "IconPixels" + std::to_string(icon.width), icon);
  std::vector<Picture> stripPictures;
  for (const auto& [size, strip] : strips) {
    Array(out, "StripPixels" + std::to_string(size), strip);
    stripPictures.push_back(strip);
    stripPictures.back().name = std::to_string(size);
  }
  out << "Pixels Make(int width, int height, const std::uint32_t* begin, const std::uint32_t* end) {\n"
         "  Pixels pixels(width, height, 0);\n"
         "  pixels.argb.assign(begin, end);\n"
         "  return pixels;\n"
         "}\n\n}  // namespace\n\n";
  Lookup(out, "ProgramIcon(int size)", "IconPixels", icons, [](const Picture& p) { return p.width; });
  Lookup(out, "BaseImageStrip(int size)", "StripPixels", stripPictures,
         [](const Picture& p) { return std::stoi(p.name); });
  out << "}  // namespace kanpyon::art\n";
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

    // The main icon first: Explorer and the resource loader take the first image of a size.
    const Source mainIcon = Read(assets + "/Kanpyon.txt", MainIconSize);
    if (mainIcon.pictures.size() != 1) throw std::runtime_error(mainIcon.file + ": one image expected");
    const std::vector<std::uint32_t> iconColours = IconPalette(mainIcon);
    std::vector<Picture> icons{mainIcon.pictures[0]};
    for (int size : {16, 20, 24, 48}) {
      const Source drawn = Read(assets + "/Kanpyon" + std::to_string(size) + ".txt", size);
      CheckSamePalette(drawn, mainIcon);
      if (drawn.pictures.size() != 1) throw std::runtime_error(drawn.file + ": one image expected");
      icons.push_back(drawn.pictures[0]);
    }

    const Source base = Read(assets + "/BaseImages.txt", 18);
    if (base.pictures.size() != BaseImageCount) throw std::runtime_error(base.file + ": 12 images expected");
    const Source base150 = Read(assets + "/BaseImages150.txt", 27);
    CheckSamePalette(base150, base);
    CheckSameNames(base150, base);
    std::vector<Picture> base200;
    for (const Picture& picture : base.pictures) base200.push_back(Doubled(picture));
    const std::vector<std::pair<int, Picture>> strips{
        {18, Strip(base.pictures, 18)}, {27, Strip(base150.pictures, 27)}, {36, Strip(base200, 36)}};

    WriteIcon(icons, iconColours, outDir);
    for (const auto& [size, strip] : strips) {
      WriteStrip(strip, size, outDir);
      WritePreview(strip, outDir + "/BaseImages" + std::to_string(size) + "-preview.bmp");
    }
    for (const Picture& icon : icons) {
      WritePreview(icon, outDir + "/Kanpyon" + std::to_string(icon.width) + "-preview.bmp");
    }
    WriteSource(icons, strips, outDir);
  } catch (const std::exception& e) {
    std::cerr << "artc: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
