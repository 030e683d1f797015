// The program's texts with a value in them: "%s に書き込めません" with a path, say.
#pragma once

#include <string>
#include <string_view>

namespace kanpyon {

// The format with its first "%s" replaced by the value, as it stands.
inline std::string FillIn(std::string_view format, std::string_view value) {
  const std::size_t at = format.find("%s");
  if (at == std::string_view::npos) return std::string(format);
  // Put together, not replaced in place: GCC 12 warns of overlaps in an inlined replace of a
  // constant format that cannot happen (-Wrestrict).
  std::string text;
  text.reserve(format.size() - 2 + value.size());
  text.append(format.substr(0, at)).append(value).append(format.substr(at + 2));
  return text;
}

}  // namespace kanpyon
