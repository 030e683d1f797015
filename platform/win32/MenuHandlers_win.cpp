#include "platform/win32/MenuHandlers_win.h"

#include <algorithm>
#include <vector>

namespace kanpyon::win32 {

namespace {

std::vector<MenuMessageHandler*>& Chain() {
  static std::vector<MenuMessageHandler*> chain;
  return chain;
}

}  // namespace

bool HandleMenuMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  // A copy: a handler may show a menu of its own, whose host joins the chain meanwhile.
  const std::vector<MenuMessageHandler*> handlers = Chain();
  for (MenuMessageHandler* handler : handlers) {
    if (std::find(Chain().begin(), Chain().end(), handler) == Chain().end()) continue;
    if (handler->Handle(message, wparam, lparam, result)) return true;
  }
  return false;
}

ChainedHandler::ChainedHandler(MenuMessageHandler& handler, Place place) : handler_(handler) {
  auto& chain = Chain();
  chain.insert(place == Place::Front ? chain.begin() : chain.end(), &handler_);
}

ChainedHandler::~ChainedHandler() { std::erase(Chain(), &handler_); }

}  // namespace kanpyon::win32
