/*
 * Keeps the process-wide tables of component types: the one by name owns the entries, the one by
 * type points into them. Entries are not removed, so the pointers Find and All return stay good.
 */
#include "engine/core/Registry.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Tables {
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
  std::unordered_map<std::type_index, ComponentType*> byType;
};
Tables& T() {
  // Built on first use, so registrations run by other files' static initialisers find the tables
  // ready.
  static Tables t;
  return t;
}
}  // namespace

bool ComponentRegistry::Add(ComponentType type) {
  Tables& t = T();
  if (auto it = t.byName.find(type.name); it != t.byName.end()) {
    if (it->second->type != type.type) Log::Error("[Registry] Two component types named " + type.name);
    return false;
  }
  auto owned = std::make_unique<ComponentType>(std::move(type));
  // emplace does not overwrite: a type added under a second name is still found by type under its
  // first.
  t.byType.emplace(owned->type, owned.get());
  t.byName.emplace(owned->name, std::move(owned));
  return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto it = T().byName.find(name);
  return it == T().byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  auto it = T().byType.find(type);
  return it == T().byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> out;
  for (auto& [n, t] : T().byName) out.push_back(t.get());
  return out;
}

}  // namespace engine
