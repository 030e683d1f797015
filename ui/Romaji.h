// Whether a name starts with what was typed, romaji typed without an input method standing for
// the kana they spell. Both texts are search forms (Platform::SearchForm): lower case, Latin
// narrow, kana as full-width hiragana, so katakana and half-width names match the same way.
#pragma once

#include <string_view>

namespace kanpyon {

// Romaji are read as Hepburn or kunrei (shi or si, tsu or tu, ja or zya), ん as n (m before b, m
// and p), nn or n', っ as the next consonant doubled (tch before ch), a long vowel mark as "-",
// as the vowel again or left out, and う after o or u and お after o left out as Hepburn does
// (tokyo for とうきょう). Kana typed as kana and every other character match themselves. What
// was typed may end inside a spelling: "k" starts かさ. Kanji have no reading here, so romaji
// never start a name that begins with one.
bool StartsAsTyped(std::string_view name, std::string_view typed);

}  // namespace kanpyon
