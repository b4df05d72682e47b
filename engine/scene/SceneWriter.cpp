/*
 * Turns live object trees into scene or template JSON in two passes. AssignIds first walks the
 * objects to be written, gathers the references their components hold and gives ids just to the
 * targets that need one; WriteObject then recurses over the trees while WriteRef looks those ids
 * up. The id pass has to finish first, since a reference may point at an object further down the
 * file. Each write starts by clearing the tables, so the warnings belong to the last write.
 */
#include "engine/scene/SceneWriter.h"

#include <cmath>
#include <typeindex>

#include "engine/core/Registry.h"
#include "engine/resources/JsonFieldWriter.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Only looks at references, to learn which objects need an id.
class RefCollector final : public FieldWalker {
 public:
  // The type is kept with the target because AssignIds needs both to decide whether the owner's id
  // will do.
  std::vector<std::pair<Object*, const RefType*>> refs;
  void Reference(std::string_view, RefBase& r, const RefType& t) override {
    if (Object* o = r.GetObject()) refs.push_back({o, &t});
  }
};

// Euler degrees kept to four decimals, so that a file read and written again stays the same.
double Degrees(float a) {
  double d = std::round(static_cast<double>(a) * 1e4) / 1e4;
  // Rounding can reach a full turn: 359.99998 becomes 360.0 and is written as 0.
  if (d >= 360.0) d -= 360.0;
  return d == 0 ? 0.0 : d;  // no "-0"
}

GameObject* OwnerOf(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) return g;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

}  // namespace

std::string SceneWriter::ToText(const Json& doc) { return doc.dump(2) + "\n"; }

Json SceneWriter::WriteScene(const std::vector<GameObject*>& roots) {
  std::vector<const GameObject*> r(roots.begin(), roots.end());
  AssignIds(r);
  Json objects = Json::array();
  for (const GameObject* g : r) objects.push_back(WriteObject(*g));
  Json doc = Json::object();
  doc["objects"] = std::move(objects);
  return doc;
}

Json SceneWriter::WriteTemplate(const GameObject& root) {
  AssignIds({&root});
  Json doc = Json::object();
  doc["root"] = WriteObject(root);
  return doc;
}

// Goes parent first and skips children being destroyed, just as WriteObject does, so objects_ is
// in file order. Components go into inFile_ too, as a reference can point straight at one.
void SceneWriter::Collect(const GameObject& g) {
  objects_.push_back(&g);
  inFile_.insert(&g);
  for (auto& c : g.Components()) inFile_.insert(c.get());
  for (Transform* t : g.transform()->Children())
    if (!t->gameObject()->IsDestroying()) Collect(*t->gameObject());
}

// Three objects named "Door" get "Door", "Door#2" and "Door#3". If "Door#2" is already taken by an
// object of that very name, the loop moves on to the next free number.
std::string SceneWriter::UniqueId(std::string base) {
  for (char& ch : base)
    if (ch == '/') ch = '_';
  if (base.empty()) base = "object";
  std::string id = base;
  // Many objects share a name ("Door"): count on from the last suffix given to it.
  int& next = nextSuffix_[base];
  if (next < 2) next = 2;
  while (usedIds_.contains(id)) id = base + "#" + std::to_string(next++);
  usedIds_.insert(id);
  return id;
}

void SceneWriter::AssignIds(const std::vector<const GameObject*>& roots) {
  objects_.clear();
  inFile_.clear();
  ids_.clear();
  usedIds_.clear();
  nextSuffix_.clear();
  warnings_.clear();
  for (const GameObject* g : roots) Collect(*g);
  // A reference names its target's object when the field's type finds the target there.
  std::unordered_set<const Object*> needId;
  for (const GameObject* g : objects_)
    for (auto& c : g->Components()) {
      RefCollector refs;
      c->VisitFields(refs);
      for (auto [target, type] : refs.refs) {
        if (!inFile_.contains(target)) continue;
        GameObject* owner = OwnerOf(target);
        // If the field's type, looked up on the owner, leads to some other component, the owner's
        // id would not identify the target, so the target gets its own.
        needId.insert(owner && type->FromGameObject(owner) == target ? static_cast<Object*>(owner) : target);
      }
    }
  // Ids are handed out by walking objects_, not needId: a hash set of pointers has no stable
  // order, and the suffixes could move between runs.
  for (const GameObject* g : objects_) {
    if (needId.contains(g)) ids_[g] = UniqueId(g->name());
    for (auto& c : g->Components())
      if (needId.contains(c.get())) ids_[c.get()] = UniqueId(g->name() + "." + std::string(c->TypeName()));
  }
}

Json SceneWriter::WriteRef(const RefBase& ref, const RefType& type) {
  Object* o = ref.GetObject();
  if (!o) return nullptr;
  if (auto it = ids_.find(o); it != ids_.end()) return Json{{"ref", it->second}};
  GameObject* owner = OwnerOf(o);
  // This has to stay the same test as in AssignIds, or a target could lack the id looked up here.
  if (owner && type.FromGameObject(owner) == o) {
    if (auto it = ids_.find(owner); it != ids_.end()) return Json{{"ref", it->second}};
    if (resources_)
      if (std::string path = resources_->PathOf(owner); !path.empty()) return Json{{"asset", path}};
  }
  warnings_.push_back("a reference to " + (owner ? owner->Path() : std::string("an object")) +
                      ", outside the written objects, was written as null");
  return nullptr;
}

Json SceneWriter::WriteObject(const GameObject& g) {
  Json j = Json::object();
  j["name"] = g.name();
  if (auto it = ids_.find(&g); it != ids_.end()) j["id"] = it->second;
  if (g.tag() != "Untagged") j["tag"] = g.tag();
  if (g.layer() != 0) j["layer"] = g.layer();
  if (!g.ActiveSelf()) j["active"] = false;
  const Transform* t = g.transform();
  if (t->LocalPosition() != Vector3(0.0f)) j["position"] = JsonFieldWriter::Floats(&t->LocalPosition().x, 3);
  // For a unit quaternion a w of 1 or -1 means no rotation, so both signs count as the default.
  if (std::abs(std::abs(t->LocalRotation().w) - 1.0f) > 1e-7f) {
    const Vector3 e = t->LocalEulerAngles();
    j["rotation"] = Json::array({Degrees(e.x), Degrees(e.y), Degrees(e.z)});
  }
  if (t->LocalScale() != Vector3(1.0f)) j["scale"] = JsonFieldWriter::Floats(&t->LocalScale().x, 3);

  Json components = Json::array();
  for (auto& c : g.Components()) {
    if (c.get() == t || c->IsDestroying()) continue;
    const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*c)));
    if (!type) {
      warnings_.push_back(g.Path() + ": " + std::string(c->TypeName()) + " is not registered and was left out");
      continue;
    }
    Json cj = Json::object();
    cj["type"] = type->name;
    if (auto it = ids_.find(c.get()); it != ids_.end()) cj["id"] = it->second;
    if (!c->enabled()) cj["enabled"] = false;
    // Reference fields come back to WriteRef through this callback, which may add warnings during
    // the visit.
    JsonFieldWriter fields(resources_, [this](const RefBase& r, const RefType& rt) { return WriteRef(r, rt); });
    c->VisitFields(fields);
    if (!fields.Result().empty()) cj["fields"] = fields.Result();
    components.push_back(std::move(cj));
  }
  if (!components.empty()) j["components"] = std::move(components);

  Json children = Json::array();
  for (Transform* child : t->Children())
    if (!child->gameObject()->IsDestroying()) children.push_back(WriteObject(*child->gameObject()));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

}  // namespace engine
