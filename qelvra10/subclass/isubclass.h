// The callback interface of the subclassing registry, and the counted reference that owns a
// client.
//
// Lifetime. The registry stores nothing but the client's address on the window, so the client
// itself must never outlive its attachments' usefulness nor die under a call:
//  - Every ISubclass is born holding one reference, its creator's. MakeSubclass hands that
//    reference to a SubclassRef; when the last SubclassRef goes, the client first detaches
//    every message it still holds and then deletes itself.
//  - While the hook calls a client it holds a reference of its own, so a client released by
//    its owner (or by itself) inside WindowProc lives until that call has returned.
//  - A client that is a plain member or local (never handed to a SubclassRef) keeps its
//    creator's reference for good and is never deleted by a Release; its destructor still
//    detaches everything. Such an owner must not destroy it from inside its own WindowProc.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "qelvra10/platform/types.h"
#include "qelvra10/subclass/msg_response.h"

namespace qelvra {

class ISubclass {
 public:
  ISubclass(const ISubclass&) = delete;
  ISubclass& operator=(const ISubclass&) = delete;

  // How the client wants the current message handled. The registry reads it before the first
  // client's call and after the last client's call; GSubclass::CurrentMessage tells which
  // message it is. On its own a plain stored value, initially emrConsume.
  virtual EMsgResponse MsgResponse();
  virtual void SetMsgResponse(EMsgResponse value);

  // Called for each message the client attached. On its own it answers 0.
  virtual LRESULT WindowProc(HWND hwnd, Long iMsg, WPARAM wParam, LPARAM lParam);

  void AddRef() noexcept { ++refs_; }
  // Drops one reference; the last one detaches everything and deletes the client.
  void Release() noexcept {
    if (--refs_ > 0) return;
    ReleaseLast();
  }

  // The (window, message) pairs this client is attached to now, in order of attachment; a
  // window's pairs go when the window ends.
  struct Attachment {
    HWND hwnd = 0;
    Long iMsg = 0;
  };
  const std::vector<Attachment>& Attachments() const { return attachments_; }

 protected:
  ISubclass() = default;
  // Detaches whatever is still attached, so no window keeps this client's address.
  virtual ~ISubclass();
  // For a derived destructor that may cause messages: detach before its own members go.
  void DetachAllMessages() noexcept;

 private:
  void ReleaseLast() noexcept;
  friend void AttachMessage(ISubclass& client, HWND hwnd, Long iMsg);
  friend void DetachMessage(ISubclass& client, HWND hwnd, Long iMsg) noexcept;
  friend void ForgetWindow(HWND hwnd) noexcept;
  friend void ForgetWindowRecords(HWND hwnd) noexcept;

  long refs_ = 1;
  EMsgResponse msgResponse_ = emrConsume;
  std::vector<Attachment> attachments_;
};

// An owning, counted reference to a client (intrusive, like a COM interface pointer).
template <typename T>
class SubclassRef {
 public:
  SubclassRef() = default;
  // Takes a new reference to p.
  explicit SubclassRef(T* p) noexcept : p_(p) {
    if (p_) p_->AddRef();
  }
  // Takes over a reference the caller already holds.
  static SubclassRef Adopt(T* p) noexcept {
    SubclassRef r;
    r.p_ = p;
    return r;
  }
  SubclassRef(const SubclassRef& other) noexcept : SubclassRef(other.p_) {}
  SubclassRef(SubclassRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <typename U>
  SubclassRef(const SubclassRef<U>& other) noexcept : SubclassRef(other.get()) {}
  SubclassRef& operator=(SubclassRef other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~SubclassRef() { reset(); }

  void reset() noexcept {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

template <typename T, typename... Args>
SubclassRef<T> MakeSubclass(Args&&... args) {
  return SubclassRef<T>::Adopt(new T(std::forward<Args>(args)...));
}

}  // namespace qelvra
