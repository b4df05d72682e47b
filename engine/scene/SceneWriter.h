#pragma once
// SceneWriter: writes objects with their components back as a scene or template file that
// SceneReader reads, giving ids to the objects that references point at. Template instances
// are written out in full.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/LoadError.h"

namespace engine {

class Resources;

class SceneWriter {
 public:
  // With resources, references to loaded templates are written as {"asset": path}.
  explicit SceneWriter(Resources* resources = nullptr) : resources_(resources) {}

  Json WriteScene(const std::vector<GameObject*>& roots);  // {"objects": [...]}
  Json WriteTemplate(const GameObject& root);              // {"root": {...}}
  // What could not be written faithfully (references out of the file, unregistered components).
  const std::vector<std::string>& Warnings() const { return warnings_; }

  // Two-space indented text, as files under assets/ are kept.
  static std::string ToText(const Json& doc);

 private:
  void Collect(const GameObject& g);
  void AssignIds(const std::vector<const GameObject*>& roots);
  Json WriteObject(const GameObject& g);
  Json WriteRef(const RefBase& ref, const RefType& type);
  std::string UniqueId(std::string base);

  Resources* resources_;
  std::vector<const GameObject*> objects_;  // in file order
  std::unordered_set<const Object*> inFile_;
  std::unordered_map<const Object*, std::string> ids_;
  std::unordered_set<std::string> usedIds_;
  std::unordered_map<std::string, int> nextSuffix_;
  std::vector<std::string> warnings_;
};

}  // namespace engine
