// The test platform's text as type-to-find and the sort compare it: letters in lower case, the
// Latin range narrow, half-width katakana wide with their sound marks joined, katakana as
// hiragana, an ideographic space as a space.
#pragma once

#include <string>
#include <string_view>

namespace kanpyon::testing {

std::u16string FoldedText(std::u16string_view wide);

}  // namespace kanpyon::testing
