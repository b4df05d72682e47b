#pragma once
// AutoInstantiateSingletonKelo<T>: a singleton that makes itself, on a persistent object, the
// first time it is asked for.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace KeloExtension {

template <class T>
class AutoInstantiateSingletonKelo : public engine::Component {
 public:
  static T* Instance() {
    if (!instance_) {
      engine::World& w = engine::World::Get();
      engine::GameObject* g = w.CreateGameObject("[Kelo Extension] " + TypeName());
      instance_ = g->AddComponent<T>();
      engine::SceneManager::DontDestroyOnLoad(g);
    }
    return instance_;
  }

 protected:
  void Awake() override {
    if (!instance_) instance_ = static_cast<T*>(this);
    SetUp();
  }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }
  virtual void SetUp() {}

 private:
  // The class name without its namespaces.
  static std::string TypeName() {
    int status = 0;
    char* full = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string n = status == 0 && full ? full : typeid(T).name();
    std::free(full);
    const size_t colon = n.rfind("::");
    return colon == std::string::npos ? n : n.substr(colon + 2);
  }
  static inline T* instance_ = nullptr;
};

// A persistent host for timed sequences that must outlive the object that starts them.
class KeloExtensionsManager : public AutoInstantiateSingletonKelo<KeloExtensionsManager> {};

}  // namespace KeloExtension
