// The program's texts with a value in them: "%s に書き込めません" with a path, say.
#pragma once

#include <string>
#include <string_view>

namespace kanpyon {

// The format with its first "%s" replaced by the value, as it stands.
inline std::string FillIn(std::string_view format, std::string_view value) {
  std::string text(format);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace kanpyon
