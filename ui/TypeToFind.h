// Type-to-find in an open menu level: the characters typed within a second of each other make
// one text, and each character typed moves the selection to the next entry whose name starts
// with that text (StartsAsTyped). The menu's own items are never found.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kanpyon {

class TMenuItem;

class TTypeToFind {
 public:
  // How long after a character the next one still adds to the text, in milliseconds.
  static constexpr std::uint32_t Pause = 1000;

  // searchForm gives a text as the comparison sees it (Platform::SearchForm).
  explicit TTypeToFind(std::function<std::string(const std::string&)> searchForm);

  // One character (CP932) typed at `now` (milliseconds) in the level whose items stand at their
  // positions in `items` (null where a position holds none), `selected` highlighted (-1 for
  // none). A text that goes on is looked for from the selected item itself, a new one (after a
  // pause, or in another level) from the item after it, wrapping round. Returns the position to
  // select, or -1 when no entry starts with the text.
  int Typed(const std::string& character, std::uint32_t now, const TMenuItem& level, const std::vector<const TMenuItem*>& items,
            int selected);

 private:
  std::function<std::string(const std::string&)> search_form_;
  std::string text_;
  std::uint32_t last_ = 0;
  const TMenuItem* level_ = nullptr;
};

}  // namespace kanpyon
