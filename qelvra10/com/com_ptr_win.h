// A counted reference to a COM interface: AddRef when one is taken, Release when it goes.
#pragma once

#include <cstddef>
#include <utility>

#include "qelvra10/com/platform_win.h"

namespace qelvra::com {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}  // NOLINT: a null reference reads as one
  // Takes a reference of its own to p.
  explicit ComPtr(T* p) : p_(p) {
    if (p_ != nullptr) p_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  // Takes over a reference the caller holds (a new object's, an out parameter's).
  static ComPtr Adopt(T* p) {
    ComPtr c;
    c.p_ = p;
    return c;
  }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const T* p) const { return p_ == p; }

  void Reset() {
    if (p_ != nullptr) std::exchange(p_, nullptr)->Release();
  }
  // Where an out parameter writes the reference this one takes over; it lets go of its own.
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  // Hands the reference to the caller.
  T* Detach() { return std::exchange(p_, nullptr); }

  // The object's interface U, or null.
  template <class U>
  ComPtr<U> As(REFIID iid) const {
    ComPtr<U> u;
    if (p_ != nullptr) p_->QueryInterface(iid, u.PutVoid());
    return u;
  }

 private:
  T* p_ = nullptr;
};

}  // namespace qelvra::com
