// The program's modal loops open right now (menus, dialogs, the folder browser, message boxes).
// UI thread only.
#pragma once

namespace kanpyon::win32 {

class ModalLoops {
 public:
  bool AnyOpen() const { return open_ > 0; }

 private:
  friend class ModalLoop;
  int open_ = 0;
};

// Counts one modal loop for as long as it lives.
class ModalLoop {
 public:
  explicit ModalLoop(ModalLoops& loops) : loops_(loops) { ++loops_.open_; }
  ~ModalLoop() { --loops_.open_; }
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

 private:
  ModalLoops& loops_;
};

}  // namespace kanpyon::win32
