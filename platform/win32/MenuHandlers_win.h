// The menu owner window's messages go through a short chain of handlers: the first that claims
// a message answers it. The shell's context menu, while it is up, stands at the front, so the
// owner-drawn items of its sub-menus ("Send to", "Open with") reach the shell and not the
// renderer, which draws the images of our own levels.
#pragma once

#include <windows.h>

#include <vector>

namespace kanpyon::win32 {

class MenuMessageHandler {
 public:
  virtual ~MenuMessageHandler() = default;
  // True when the message was this handler's; result is then the window procedure's answer.
  virtual bool Handle(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) = 0;
};

class MenuHandlerChain {
 public:
  // Asks the handlers in order. They may join or leave the chain while one of them runs.
  bool Handle(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

 private:
  friend class ChainedHandler;
  std::vector<MenuMessageHandler*> handlers_;
};

// A handler in the chain for the time of a scope: at the front, or at the end.
class ChainedHandler {
 public:
  enum class Place { Front, Back };
  ChainedHandler(MenuHandlerChain& chain, MenuMessageHandler& handler, Place place);
  ~ChainedHandler();
  ChainedHandler(const ChainedHandler&) = delete;
  ChainedHandler& operator=(const ChainedHandler&) = delete;

 private:
  MenuHandlerChain& chain_;
  MenuMessageHandler& handler_;
};

}  // namespace kanpyon::win32
