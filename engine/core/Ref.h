#pragma once
// Ref<T>: a reference from one object to another that reads as null once the target is gone.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Untyped part, so that reflection and remapping can handle every Ref alike.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) { Reset(o); }
  Object* GetObject() const { return anchor_ ? anchor_->ptr : nullptr; }
  void Reset(const Object* o = nullptr) { anchor_ = o ? o->GetAnchor() : nullptr; }
  // True when it was set to an object that is gone since (a "missing" reference).
  bool IsDangling() const { return anchor_ && !anchor_->ptr; }

 protected:
  std::shared_ptr<detail::Anchor> anchor_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(AsObject(p)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : RefBase(AsObject(static_cast<T*>(other.Get()))) {}

  T* Get() const {
    Object* o = GetObject();
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(o);
    else return dynamic_cast<T*>(o);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  Ref& operator=(T* p) {
    Reset(AsObject(p));
    return *this;
  }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  static const Object* AsObject(T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) return p;
    else return dynamic_cast<const Object*>(p);  // interfaces implemented by components
  }
};

// Typed cast of an untyped Ref's target.
template <class T>
T* RefCast(const RefBase& r) {
  return dynamic_cast<T*>(r.GetObject());
}

}  // namespace engine
