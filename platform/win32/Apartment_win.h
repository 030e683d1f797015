// COM on a worker thread that calls the shell: shell extensions want a single-threaded apartment
// on the calling thread. Undone when the object goes.
#pragma once

#include <objbase.h>

namespace kanpyon::win32 {

class ApartmentThread {
 public:
  ApartmentThread() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ApartmentThread() {
    if (initialised_) CoUninitialize();
  }
  ApartmentThread(const ApartmentThread&) = delete;
  ApartmentThread& operator=(const ApartmentThread&) = delete;

 private:
  bool initialised_;
};

}  // namespace kanpyon::win32
