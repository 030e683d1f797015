#include "platform/win32/DialogFont_win.h"

#include <cwchar>

namespace kanpyon::win32 {
namespace {

struct Search {
  const wchar_t* face;  // null: any face
  std::wstring found;
};

int CALLBACK Visit(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  // '@' faces are the vertical variants.
  if (font->lfFaceName[0] == L'@') return 1;
  if (search.face && std::wcscmp(font->lfFaceName, search.face) != 0) return 1;
  search.found = font->lfFaceName;
  return 0;
}

// A Shift-JIS face: the one named when given, else the first the system lists.
std::wstring FindShiftJisFace(const wchar_t* face) {
  LOGFONTW want{};
  want.lfCharSet = SHIFTJIS_CHARSET;
  if (face) wcsncpy(want.lfFaceName, face, LF_FACESIZE - 1);
  Search search{face, {}};
  const ScreenDc dc;
  EnumFontFamiliesExW(dc.Get(), &want, &Visit, reinterpret_cast<LPARAM>(&search), 0);
  return search.found;
}

}  // namespace

FontHandle CreateDialogFont(const std::wstring& face, int pixelHeight) {
  LOGFONTW font{};
  font.lfHeight = -pixelHeight;
  font.lfWeight = FW_NORMAL;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfCharSet = SHIFTJIS_CHARSET;
  std::wstring chosen = FindShiftJisFace(face.c_str());
  if (chosen.empty()) chosen = FindShiftJisFace(L"MS UI Gothic");
  if (chosen.empty()) chosen = FindShiftJisFace(nullptr);
  if (chosen.empty()) {
    // No Shift-JIS face at all: ask by name and let font linking find the glyphs.
    font.lfCharSet = DEFAULT_CHARSET;
    chosen = face;
  }
  wcsncpy(font.lfFaceName, chosen.c_str(), LF_FACESIZE - 1);
  return FontHandle(CreateFontIndirectW(&font));
}

}  // namespace kanpyon::win32
