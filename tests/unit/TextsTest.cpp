// Every text the user sees, checked against a decoding of its own: the texts as they read, in
// UTF-8 here, turned into code page 932 by the C library (iconv's WINDOWS-31J, Microsoft's
// Shift-JIS), so one wrong byte in ui/Texts.h fails.
#include "ui/Texts.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace kanpyon::text {
namespace {

std::string ToCp932(std::u8string_view utf8) {
  const iconv_t converter = iconv_open("WINDOWS-31J", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no WINDOWS-31J in iconv");
  std::string input(reinterpret_cast<const char*>(utf8.data()), utf8.size());
  std::string output(input.size() * 2 + 1, '\0');
  char* in = input.data();
  char* out = output.data();
  std::size_t inLeft = input.size();
  std::size_t outLeft = output.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("a character without a code page 932 form");
  output.resize(output.size() - outLeft);
  return output;
}

struct Case {
  const char* name;
  const char* bytes;
  std::u8string_view reads;
};

const Case Cases[] = {
    {"WriteError", WriteError, u8"%s に書き込めません"},
    {"KeptSettingsQuestion", KeptSettingsQuestion, u8"前回 Windows が終了したとき %s に書き込めなかった設定を、%s に残しました。\r\nこの設定を使いますか？"},
    {"SettingsUnreadable", SettingsUnreadable, u8"%s を読み込めません。\r\n初期設定で動作します。このファイルには書き込みません。"},
    {"SettingsTooLarge", SettingsTooLarge, u8"%s は大きすぎるため読み込めません。\r\n初期設定で動作します。このファイルには書き込みません。"},
    {"SettingsTooLargeAtClose", SettingsTooLargeAtClose, u8"%s は大きすぎるため読み込めません。\r\nこのファイルには書き込まずに終了します。"},
    {"ClipboardBusy", ClipboardBusy, u8"クリップボードを開くことができません"},
    {"BitmapTooLarge", BitmapTooLarge, u8"ビットマップを作成することができません"},
    {"SheetTooLarge", SheetTooLarge, u8"アイコンが多すぎて一覧を作成できません"},
    {"IdZeroOrLess", IdZeroOrLess, u8"0以下は指定できません"},
    {"IdExists", IdExists, u8"同じアイコン識別子が有ります"},
    {"NoIcon", NoIcon, u8"アイコンが指定されていません"},
    {"CannotRegister", CannotRegister, u8"タスクトレイに登録できません"},
    {"Favorites", Favorites, u8"お気に入り"},
    {"Desktop", Desktop, u8"ディスクトップ"},
    {"MenuSettings", MenuSettings, u8"メニュー設定"},
    {"Functions", Functions, u8"機能"},
    {"Information", Information, u8"情報"},
    {"Exit", Exit, u8"Kanpyon終了"},
    {"SelectFiles", SelectFiles, u8"表示ファイル選択"},
    {"UpdateMenu", UpdateMenu, u8"メニュー更新"},
    {"ChooseFolder", ChooseFolder, u8"任意フォルダ指定"},
    {"RemoveFolder", RemoveFolder, u8"ユーザ指定削除"},
    {"StartWithWindows", StartWithWindows, u8"Windows起動時に開始"},
    {"OutOfSystemResources", OutOfSystemResources, u8"システムリソースが不足しています（%s）"},
    {"OpenMode", OpenMode, u8"ファイル起動"},
    {"IconMode", IconMode, u8"アイコンゲット"},
    {"IconSheet", IconSheet, u8"アイコン一覧ゲット"},
    {"Version", Version, u8"Ver    : 1.14d"},
    {"Author", Author, u8"Name : Kesoru"},
    {"Date", Date, u8"Date  : 99/12/09"},
    {"CountInitial", CountInitial, u8"件数  :"},
    {"CountPrefix", CountPrefix, u8"件数  : "},
    {"CountSuffix", CountSuffix, u8"項目"},
    {"CountMaximum", CountMaximum, u8"件数  : 最大項目"},
    {"FolderBrowserTitle", FolderBrowserTitle, u8"フォルダ選択"},
    {"DialogCaption", DialogCaption, u8"表示MENU指定"},
    {"DialogFont", DialogFont, u8"ＭＳ Ｐゴシック"},
    {"Confirm", Confirm, u8"更新"},
    {"Back", Back, u8"戻る"},
    {"UserFileGroup", UserFileGroup, u8"ユーザ指定ファイル選択"},
    {"AllFilesRadio", AllFilesRadio, u8"全ファイル"},
    {"ChosenFilesRadio", ChosenFilesRadio, u8"ファイル指定"},
    {"ExeCheck", ExeCheck, u8"実行ﾌｧｲﾙ (EXE)"},
    {"LnkCheck", LnkCheck, u8"ｼｮｰﾄｶｯﾄﾌｧｲﾙ"},
    {"UrlCheck", UrlCheck, u8"ｲﾝﾀｰﾈｯﾄｼｮｰﾄｶｯﾄ"},
    {"NoExtensionCheck", NoExtensionCheck, u8"拡張子無し"},
    {"BaseMenuGroup", BaseMenuGroup, u8"基本メニュー"},
    {"ExtensionHeader", ExtensionHeader, u8"選択拡張子"},
    {"ErrorTitle", ErrorTitle, u8"エラー"},
    {"BadExtension", BadExtension, u8"拡張子の指定が間違っています。\r\n[*.txt]ではなく[txt]と拡張子のみ入力して下さい。"},
    {"ReservedExtension", ReservedExtension, u8"]拡張子の設定はできません。"},
    {"UseCheckBoxes", UseCheckBoxes, u8"左のチェックボックスで指定して下さい。"},
    {"HotKeyUnreadable", HotKeyUnreadable, u8"ホットキー「%s」の指定が間違っています。\r\n例: Ctrl+Alt+K"},
    {"HotKeyTaken", HotKeyTaken,
     u8"ホットキー「%s」を登録できません。\r\n他のプログラムが使っている組み合わせかもしれません。"},
    {"HotKeyReserved", HotKeyReserved, u8"ホットキー「%s」を登録できません。\r\nF12キーはデバッガー用にWindowsが予約しています。"},
    {"Behaviour", Behaviour, u8"動作の設定"},
    {"AddFolder", AddFolder, u8"フォルダ追加"},
    {"RemoveAddedFolder", RemoveAddedFolder, u8"フォルダ削除"},
    {"MenuHotKeyLabel", MenuHotKeyLabel, u8"メニューのホットキー"},
    {"SearchHotKeyLabel", SearchHotKeyLabel, u8"検索のホットキー"},
    {"NoHotKey", NoHotKey, u8"なし"},
    {"WatchFolders", WatchFolders, u8"フォルダーの変更を見張る"},
    {"OkButton", OkButton, u8"OK"},
    {"CancelButton", CancelButton, u8"キャンセル"},
    {"HotKeyNeedsModifier", HotKeyNeedsModifier, u8"ホットキー「%s」は使えません。\r\nF1～F24 以外のキーは Ctrl、Alt、Win のどれかと組み合わせて下さい。"},
    {"HotKeyUnnamed", HotKeyUnnamed, u8"このキーはホットキーに使えません。\r\n英字、数字、F1～F24 などのキーを使って下さい。"},
    {"HotKeySameTwice", HotKeySameTwice, u8"メニューと検索に同じホットキー「%s」は指定できません。"},
    {"FolderAlreadyAdded", FolderAlreadyAdded, u8"フォルダ「%s」は既に追加されています。"},
    {"FolderAlreadyShown", FolderAlreadyShown, u8"フォルダ「%s」は既にメニューに表示されています。"},
    {"TooManyFolders", TooManyFolders, u8"フォルダは20個まで追加できます。"},
};

TEST(TextsTest, EveryTextHasTheBytesOfItsJapanese) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(c.bytes), ToCp932(c.reads));
  }
}

// A text added to ui/Texts.h without a line here would go unchecked.
TEST(TextsTest, EveryTextOfTheTableIsChecked) {
  std::ifstream header(KANPYON_SOURCE_DIR "/ui/Texts.h");
  ASSERT_TRUE(header) << "ui/Texts.h not found";
  std::stringstream contents;
  contents << header.rdbuf();
  const std::string text = contents.str();
  std::set<std::string> declared;
  const std::regex declaration(R"(inline constexpr char (\w+)\[\])");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it) {
    declared.insert((*it)[1]);
  }
  std::set<std::string> checked;
  for (const Case& c : Cases) checked.insert(c.name);
  EXPECT_EQ(declared, checked);
}

}  // namespace
}  // namespace kanpyon::text
