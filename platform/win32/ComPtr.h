// A move-only owner of one COM interface pointer: Release on leaving, as Owned<Traits> closes a
// handle. Out() hands its slot to a call that returns an interface (QueryInterface,
// GetUIObjectOf), releasing what it held first.
#pragma once

#include <unknwn.h>

#include <utility>

namespace kanpyon::win32 {

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller owns.
  explicit ComPtr(Interface* pointer) : pointer_(pointer) {}
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }

  Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  void Reset() {
    if (pointer_) std::exchange(pointer_, nullptr)->Release();
  }
  Interface** Out() {
    Reset();
    return &pointer_;
  }
  // For calls that take a riid and a void** (QueryInterface, GetUIObjectOf, SHBindToParent).
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }

  // Another interface of the same object; empty when it has none.
  template <typename Other>
  ComPtr<Other> As(REFIID iid) const {
    ComPtr<Other> other;
    if (pointer_) pointer_->QueryInterface(iid, other.OutVoid());
    return other;
  }

 private:
  Interface* pointer_ = nullptr;
};

}  // namespace kanpyon::win32
