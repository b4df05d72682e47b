#pragma once
// The component registry: type names to factories, so that files can name component types and
// Instantiate can copy any registered component. Register with ENGINE_COMPONENT(Type) in its .cpp.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
};

class ComponentRegistry {
 public:
  template <class T>
  static bool Register(std::string name) {
    return Add(ComponentType{std::move(name), std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); }});
  }
  static bool Add(ComponentType type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);
  static std::vector<const ComponentType*> All();
};

}  // namespace engine

#define ENGINE_COMPONENT_CONCAT2(a, b) a##b
#define ENGINE_COMPONENT_CONCAT(a, b) ENGINE_COMPONENT_CONCAT2(a, b)
// Registers a component type under its C++ name (without namespaces).
#define ENGINE_COMPONENT(Type)                                                          \
  [[maybe_unused]] static const bool ENGINE_COMPONENT_CONCAT(kRegistered_, __LINE__) = \
      ::engine::ComponentRegistry::Register<Type>(#Type)
#define ENGINE_COMPONENT_NAMED(Type, Name)                                              \
  [[maybe_unused]] static const bool ENGINE_COMPONENT_CONCAT(kRegistered_, __LINE__) = \
      ::engine::ComponentRegistry::Register<Type>(Name)
