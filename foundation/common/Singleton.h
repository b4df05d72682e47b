#pragma once
// Singleton<T>: the scene singleton base through which managers are reached (T::Ins()).
#include "engine/core/Component.h"

namespace KeloExtension {

template <class T>
class Singleton : public engine::Component {
 public:
  // The current instance; may be null where a scene lacks the manager.
  static T* Ins() { return instance_; }

 protected:
  // Subclasses that override these call the base first.
  void Awake() override {
    instance_ = static_cast<T*>(this);  // a second object simply takes over
    SetUp();
  }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }
  virtual void SetUp() {}

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace KeloExtension
