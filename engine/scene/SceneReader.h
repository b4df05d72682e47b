#pragma once
// SceneReader: builds the objects of a scene file ({"objects": [...]}) or a template file
// ({"root": {...}}) in two passes: every object and component first (Awake waits), then the
// fields, overrides and references. Every problem is collected with its file, object path and
// field, and the rest still loads.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/LoadError.h"

namespace engine {

class Resources;

struct SceneLoadResult {
  bool ok = false;  // the file was read and has the right shape; objects may still carry errors
  std::vector<GameObject*> roots;
  LoadErrors errors;
};

class SceneReader {
 public:
  // `file` names the file in messages ("Scenes/Main.scene.json"). Without resources, template
  // instances and asset fields are errors.
  SceneReader(World& world, Resources* resources, std::string file);

  // Roots go under `parent`, or become roots of the world's active scene.
  SceneLoadResult ReadScene(const Json& doc, Transform* parent = nullptr);
  // The root is named `defaultName` unless the file names it.
  SceneLoadResult ReadTemplate(const Json& doc, Transform* parent, const std::string& defaultName);
  // Either kind, from text.
  SceneLoadResult ReadText(std::string_view text, Transform* parent = nullptr);

 private:
  struct PendingFields {
    Component* component;
    const Json* fields;
    std::string object;
    std::string type;
  };
  struct PendingOverrides {
    GameObject* instance;
    const Json* overrides;
    std::string object;
  };

  GameObject* Build(const Json& obj, Transform* parent, const std::string& parentPath, const std::string& slot,
                    const std::string& defaultName);
  void BuildComponents(GameObject& g, const Json& list, const std::string& path);
  void ReadPlacement(GameObject& g, const Json& obj, const std::string& path, const std::string& prefix);
  void ApplyOverrides(const PendingOverrides& o);
  void FillFields(Component& c, const Json& fields, const std::string& object, const std::string& type);
  bool ResolveRef(const Json& value, RefBase& ref, const RefType& type, std::string& why) const;
  void AddId(const Json& id, Object* target, const std::string& path, const std::string& field);
  void Error(const std::string& object, const std::string& field, const std::string& what);
  void Finish(SceneLoadResult& result);

  World& world_;
  Resources* resources_;
  std::string file_;
  std::unordered_map<std::string, Object*> ids_;
  std::unordered_map<std::string, std::string> idPaths_;
  std::vector<PendingFields> fields_;
  std::vector<PendingOverrides> overrides_;
  LoadErrors errors_;
};

}  // namespace engine
