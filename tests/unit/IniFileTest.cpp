#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPlatform.h"
#include "tests/unit/ProfileReadCases.h"
#include "ui/Errors.h"

namespace kanpyon {
namespace {

using testing::TestPlatform;

const std::string Path = "C:\\K\\Kanpyon.INI";

TEST(IniFileTest, FlagReadsEveryIntegerFormAndFallsBackToTheDefault) {
  struct Case {
    std::string value;
    bool withDefaultTrue;
    bool withDefaultFalse;
  };
  const Case cases[] = {
      {"", true, false},          {"0", false, false},         {"1", true, true},
      {"2", true, true},          {"-1", true, true},          {"+0", false, false},
      {"-0", false, false},       {"+7", true, true},          {"0x1", true, true},
      {"0X0", false, false},      {"0x", true, false},         {"$10", true, true},
      {"$0", false, false},       {"$", true, false},          {"x1F", true, true},
      {"X0", false, false},       {"xg", true, false},         {"0xFFFFFFFF", true, true},
      {"0x100000000", true, false}, {"2147483647", true, true}, {"2147483648", true, false},
      {"-2147483648", true, true}, {"-2147483649", true, false}, {"no", true, false},
      {"yes", true, false},       {"true", true, false},       {"false", true, false},
      {"1a", true, false},        {"1.0", true, false},        {"--1", true, false},
      {"+$1", true, false},       {"-0x1", true, false},       {" 0", false, false},
      {"  1", true, true},        {"0 1", true, false},        {"00", false, false},
      {"-", true, false},         {"+", true, false},          {" -1", true, true},
      {"- 1", true, false},       {"$FFFFFFFF", true, true},   {"$100000000", true, false},
      {"0xab", true, true},       {"x", true, false},          {"0x-1", true, false},
      {"0000000000001", true, true}, {"-00", false, false},    {"1 ", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value \"" + c.value + "\"");
    EXPECT_EQ(IniFlag(c.value, true), c.withDefaultTrue);
    EXPECT_EQ(IniFlag(c.value, false), c.withDefaultFalse);
  }
}

TEST(IniFileTest, ReadBoolTakesTheValueOfTheFileAndTheDefaultForAMissingKey) {
  TestPlatform p;
  p.files.AddFile(Path, "[SelFile]\r\nAllFiles = 0 \r\nDiskFile=0x1\r\nWebFile=\r\n");
  const TIniFile ini(p, Path);
  EXPECT_FALSE(ini.ReadBool("SelFile", "AllFiles", true));
  EXPECT_TRUE(ini.ReadBool("selfile", "DISKFILE", false));
  EXPECT_TRUE(ini.ReadBool("SelFile", "WebFile", true));
  EXPECT_FALSE(ini.ReadBool("SelFile", "Missing", false));
  EXPECT_TRUE(ini.ReadBool("Other", "AllFiles", true));
  EXPECT_TRUE(TIniFile(p, "C:\\K\\none.ini").ReadBool("SelFile", "AllFiles", true));
}

TEST(IniFileTest, StringValuesAreCutAt2047BytesWithoutSplittingACharacter) {
  TestPlatform p;
  const std::string longValue(3000, 'a');
  // A double-byte character across the cut: its first byte would be byte 2047.
  const std::string split = std::string(2046, 'b') + "\x95\x5C" + "tail";
  p.files.AddFile(Path, "[S]\r\nLong=" + longValue + "\r\nSplit=" + split + "\r\nExact=" + std::string(2047, 'c') + "\r\n");
  const TIniFile ini(p, Path);
  EXPECT_EQ(ini.ReadString("S", "Long", ""), std::string(2047, 'a'));
  EXPECT_EQ(ini.ReadString("S", "Split", ""), std::string(2046, 'b'));
  EXPECT_EQ(ini.ReadString("S", "Exact", ""), std::string(2047, 'c'));
  EXPECT_EQ(ini.ReadString("S", "Missing", "dflt"), "dflt");
}

TEST(IniFileTest, FlagValuesAreCutAt2047BytesBeforeTheyAreRead) {
  TestPlatform p;
  // Cut to 2047 bytes, the first value reads as 0 and the second as 1.
  const std::string zeroAfterCut = std::string(2047, '0') + "1";
  const std::string oneAfterCut = std::string(2046, '0') + "1x";
  p.files.AddFile(Path, "[S]\r\nZero=" + zeroAfterCut + "\r\nOne=" + oneAfterCut + "\r\n");
  const TIniFile ini(p, Path);
  EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
  EXPECT_TRUE(ini.ReadBool("S", "One", false));
}

TEST(IniFileTest, ReadsHandWrittenFilesAsTheProfileFunctionsDo) {
  const std::string missing = "(missing)";
  for (const auto& c : profile_cases::ReadCases()) {
    SCOPED_TRACE(c.name);
    TestPlatform p;
    p.files.AddFile(Path, c.text);
    EXPECT_EQ(TIniFile(p, Path).ReadString(c.section, c.key, missing), c.expected.value_or(missing));
  }
}

TEST(IniFileTest, ReadsEveryEncodingItKnows) {
  for (const auto& c : profile_cases::EncodingCases()) {
    SCOPED_TRACE(c.name);
    TestPlatform p;
    p.files.AddFile(Path, c.bytes);
    EXPECT_EQ(TIniFile(p, Path).ReadString("System", "Path", "(missing)"), c.expected);
  }
}

TEST(IniFileTest, TheFileIsReadOnceForAllItsValues) {
  TestPlatform p;
  p.files.AddFile(Path, "[S]\r\nA=1\r\nB=0\r\n");
  const TIniFile ini(p, Path);
  EXPECT_EQ(ini.ReadString("S", "A", ""), "1");
  EXPECT_FALSE(ini.ReadBool("S", "B", true));
  EXPECT_EQ(ini.ReadString("S", "C", "c"), "c");
  EXPECT_EQ(p.files.readAttempts, std::vector<std::string>{Path});
}

TEST(IniFileTest, WriteChangesOneLineAndKeepsEverythingElse) {
  TestPlatform p;
  const std::string before =
      "; my notes\r\n[Other]\r\nKey=keep\r\n\r\n[System]\r\n; about the path\r\nPath=C:\\Old\r\nExtra=1\r\n\r\n[Tail]\nA=b";
  p.files.AddFile(Path, before);
  TIniFile ini(p, Path);
  ini.WriteString("system", "path", "C:\\New");
  EXPECT_EQ(p.files.Contents(Path), before);
  ini.UpdateFile();
  EXPECT_EQ(p.files.Contents(Path),
            "; my notes\r\n[Other]\r\nKey=keep\r\n\r\n[System]\r\n; about the path\r\nPath=C:\\New\r\nExtra=1\r\n\r\n[Tail]\nA=b");
  ini.WriteString("System", "Added", "v");
  ini.WriteBool("Tail", "Flag", true);
  ini.WriteBool("New", "Flag", false);
  ini.UpdateFile();
  EXPECT_EQ(p.files.Contents(Path),
            "; my notes\r\n[Other]\r\nKey=keep\r\n\r\n[System]\r\n; about the path\r\nPath=C:\\New\r\nExtra=1\r\n"
            "Added=v\r\n\r\n[Tail]\nA=b\r\nFlag=1\r\n[New]\r\nFlag=0\r\n");
}

TEST(IniFileTest, RefusedWriteThrowsTheMessageWithThePathAndChangesNothing) {
  TestPlatform p;
  p.files.AddFile(Path, "[System]\r\nPath=C:\\Old\r\n");
  p.files.SetReadOnly(Path);
  TIniFile ini(p, Path);
  ini.WriteString("System", "Path", "C:\\New");
  try {
    ini.UpdateFile();
    FAIL() << "no error";
  } catch (const EIniFileError& e) {
    EXPECT_STREQ(e.what(), "C:\\K\\Kanpyon.INI \x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1");
  }
  EXPECT_EQ(p.files.Contents(Path), "[System]\r\nPath=C:\\Old\r\n");
}

TEST(IniFileTest, AnUnreadableFileRefusesTheWriteRatherThanLoseItsOtherLines) {
  TestPlatform p;
  p.files.AddFile(Path, "[Mine]\r\nKeep=this\r\n");
  p.files.SetUnreadable(Path);
  TIniFile ini(p, Path);
  EXPECT_EQ(ini.ReadString("Mine", "Keep", "default"), "default");
  ini.WriteString("System", "Path", "C:\\New");
  EXPECT_THROW(ini.UpdateFile(), EIniFileError);
  EXPECT_EQ(p.files.Contents(Path), "[Mine]\r\nKeep=this\r\n");
  EXPECT_TRUE(p.files.replaceAttempts.empty());
}

TEST(IniFileTest, AllWritesGoIntoTheFileInOneReplace) {
  TestPlatform p;
  p.files.AddFolder("C:\\K");
  TIniFile ini(p, Path);
  ini.WriteString("A", "x", "1");
  ini.WriteBool("B", "y", true);
  ini.WriteString("A", "z", "");
  EXPECT_TRUE(p.files.replaceAttempts.empty());
  EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
  ini.UpdateFile();
  EXPECT_EQ(p.files.replaceAttempts.size(), 1u);
  EXPECT_EQ(p.files.Contents(Path), "[A]\r\nx=1\r\nz=\r\n[B]\r\ny=1\r\n");
}

TEST(IniFileTest, RefusedUpdateThrowsAndLeavesTheFileWhole) {
  TestPlatform p;
  p.files.AddFile("C:\\Locked\\k.ini", "[A]\r\nx=old\r\n");
  p.files.SetReadOnly("C:\\Locked");
  TIniFile ini(p, "C:\\Locked\\k.ini");
  ini.WriteString("A", "x", "new");
  EXPECT_THROW(ini.UpdateFile(), EIniFileError);
  EXPECT_EQ(p.files.Contents("C:\\Locked\\k.ini"), "[A]\r\nx=old\r\n");
}

}  // namespace
}  // namespace kanpyon
