#include "settings/IniEncoding.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPlatform.h"

namespace kanpyon {
namespace {

using testing::TestPlatform;

TEST(IniEncodingTest, Utf8IsOnlyWellFormedUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"ASCII", "abc", true},
      {"two, three and four bytes", "\xC3\xA9\xE8\xA1\xA8\xF0\x9F\x98\x80", true},
      {"the last code point", "\xF4\x8F\xBF\xBF", true},
      {"beyond the last code point", "\xF4\x90\x80\x80", false},
      {"an overlong slash", "\xC0\xAF", false},
      {"an overlong three-byte form", "\xE0\x80\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"a cut character", "\xE8\xA1", false},
      {"a lone continuation byte", "\x80", false},
      {"code page 932 Japanese", "\x95\x5C\x8E\xA6", false},
      {"half-width katakana", "\xB1\xB2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsUtf8(c.bytes), c.valid);
  }
}

TEST(IniEncodingTest, TheEncodingIsTakenFromTheMarkOrFromTheBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    IniEncoding encoding;
  };
  const Case cases[] = {
      {"UTF-16 little-endian", "\xFF\xFE[\0", IniEncoding::Utf16LE},
      {"UTF-16 big-endian", "\xFE\xFF\0[", IniEncoding::Utf16BE},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[S]", IniEncoding::Utf8WithMark},
      {"a mark alone", "\xEF\xBB\xBF", IniEncoding::Utf8WithMark},
      {"UTF-8 beyond ASCII", "[S]\r\nK=\xC3\xA9", IniEncoding::Utf8},
      {"ASCII only", "[S]\r\nK=v", IniEncoding::Cp932},
      {"code page 932", "[S]\r\nK=\x95\x5C", IniEncoding::Cp932},
      {"UTF-8 with one bad byte", "[S]\r\nK=\xC3\xA9\xFF", IniEncoding::Cp932},
      {"empty", "", IniEncoding::Cp932},
  };
  TestPlatform p;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeIni(p, c.bytes).form.encoding, c.encoding);
  }
}

TEST(IniEncodingTest, EveryFileReadsBackToItsOwnBytes) {
  const std::string cases[] = {
      std::string("\xFF\xFE[\0S\0]\0", 8),
      std::string("\xFF\xFE[\0S\0]\0x", 9),                       // an odd byte at the end
      std::string("\xFF\xFE\x00\xD8\x41\x00\x00\xDC", 8),         // lone surrogates
      std::string("\xFF\xFE\x00\xE0\x3D\xD8\x00\xDE", 8),         // private use, an emoji
      std::string("\xFE\xFF\x30\xA2\x00\x0D", 6),
      "\xEF\xBB\xBF[S]\r\nK=\xC3\xA9\xFF\x80\xED\xA0\x80\xF4\x90\x80\x80",  // bytes that are no UTF-8
      "[S]\r\nK=\xE8\xA1\xA8\xF0\x9F\x98\x80",
      "[S]\r\nK=\x95\x5C\x81\xF0\x40\x80",                          // code page 932 with stray bytes
      "\xEF\xBB\xBF",
  };
  TestPlatform p;
  for (const auto& bytes : cases) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    const IniContents contents = DecodeIni(p, bytes);
    EXPECT_EQ(EncodeIni(p, contents.form, contents.text), bytes);
  }
}

TEST(IniEncodingTest, TextOfTheFileReachesTheProgramAsCodePage932) {
  TestPlatform p;
  EXPECT_EQ(DecodeIni(p, "\xEF\xBB\xBF" "K=\xE8\xA1\xA8").text, "K=\x95\x5C");
  EXPECT_EQ(DecodeIni(p, std::string("\xFF\xFEK\0=\0\x68\x88", 8)).text, "K=\x95\x5C");
  EXPECT_EQ(DecodeIni(p, "K=\x95\x5C").text, "K=\x95\x5C");
  // A byte that is no UTF-8 travels as a lone surrogate, which the program holds as an escape.
  EXPECT_EQ(DecodeIni(p, "\xEF\xBB\xBF" "K=\xFF").text, "K=" + p.NarrowText(u"\xDCFF"));
}

TEST(IniEncodingTest, Utf16AndUtf8ConvertBothWays) {
  const std::u16string text = u"a\u00E9\u8868\U0001F600";
  EXPECT_EQ(Utf16ToUtf8(text), "a\xC3\xA9\xE8\xA1\xA8\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  EXPECT_EQ(Utf8ToUtf16("\x80\xC3"), u"\xDC80\xDCC3");
  EXPECT_EQ(Utf16ToUtf8(u"\xDC80\xDCC3"), "\x80\xC3");
}

}  // namespace
}  // namespace kanpyon
