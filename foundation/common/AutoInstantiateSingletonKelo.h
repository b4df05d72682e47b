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
  // The current world's instance, made the first time it is asked for.
  static T* Instance() { return Of(engine::World::Get()); }
  // One per world, kept in the world's services: two worlds (tests, tools) never share it.
  static T* Of(engine::World& w) {
    if (T* live = w.GetService<T>()) return live;
    engine::GameObject* g = w.CreateGameObject("[Kelo Extension] " + TypeName());
    T* made = g->AddComponent<T>();
    if (!w.GetService<T>()) w.SetService<T>(made);  // whether or not its Awake ran yet
    engine::SceneManager::DontDestroyOnLoad(g);
    return made;
  }

 protected:
  void Awake() override {
    if (!world().template GetService<T>()) world().template SetService<T>(static_cast<T*>(this));
    SetUp();
  }
  void OnDestroy() override {
    if (world().template GetService<T>() == this) world().template SetService<T>(nullptr);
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
};

// A persistent host for timed sequences that must outlive the object that starts them.
class KeloExtensionsManager : public AutoInstantiateSingletonKelo<KeloExtensionsManager> {};

}  // namespace KeloExtension
