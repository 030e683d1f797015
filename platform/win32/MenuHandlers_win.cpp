#include "platform/win32/MenuHandlers_win.h"

#include <algorithm>

namespace kanpyon::win32 {

bool MenuHandlerChain::Handle(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  // A copy: a handler may show a menu of its own, whose host joins the chain meanwhile.
  const std::vector<MenuMessageHandler*> handlers = handlers_;
  for (MenuMessageHandler* handler : handlers) {
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) continue;
    if (handler->Handle(message, wparam, lparam, result)) return true;
  }
  return false;
}

ChainedHandler::ChainedHandler(MenuHandlerChain& chain, MenuMessageHandler& handler, Place place)
    : chain_(chain), handler_(handler) {
  auto& handlers = chain_.handlers_;
  handlers.insert(place == Place::Front ? handlers.begin() : handlers.end(), &handler_);
}

ChainedHandler::~ChainedHandler() { std::erase(chain_.handlers_, &handler_); }

}  // namespace kanpyon::win32
