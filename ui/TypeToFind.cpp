#include "ui/TypeToFind.h"

#include "ui/MenuItem.h"
#include "ui/Romaji.h"

namespace kanpyon {

TTypeToFind::TTypeToFind(std::function<std::string(const std::string&)> searchForm) : search_form_(std::move(searchForm)) {}

int TTypeToFind::Typed(const std::string& character, std::uint32_t now, const TMenuItem& level,
                       const std::vector<const TMenuItem*>& items, int selected) {
  // Unsigned difference: the clock may wrap round (GetTickCount after 49 days).
  const bool goesOn = level_ == &level && !text_.empty() && now - last_ < Pause;
  text_ = goesOn ? text_ + search_form_(character) : search_form_(character);
  last_ = now;
  level_ = &level;
  const int count = static_cast<int>(items.size());
  if (count == 0) return -1;
  const int first = selected < 0 ? 0 : (goesOn ? selected : selected + 1) % count;
  for (int step = 0; step < count; ++step) {
    const int position = (first + step) % count;
    const TMenuItem* item = items[static_cast<std::size_t>(position)];
    if (item && item->Entry && StartsAsTyped(search_form_(item->Caption), text_)) return position;
  }
  return -1;
}

}  // namespace kanpyon
