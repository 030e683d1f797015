#include "platform/win32/ModalUi_win.h"

#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

int openLoops = 0;

}  // namespace

ModalLoop::ModalLoop() { ++openLoops; }

ModalLoop::~ModalLoop() { --openLoops; }

bool ModalLoop::AnyOpen() { return openLoops > 0; }

bool Win32Platform::ModalUiShowing() { return ModalLoop::AnyOpen() || MenuClickPending(); }

}  // namespace kanpyon::win32
