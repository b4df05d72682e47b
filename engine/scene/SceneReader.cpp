/*
 * Builds game objects from a JSON scene or template in two passes. Build walks the tree, creates
 * objects and components, records their ids, and queues component fields and template overrides;
 * Finish then works off both queues, when the ids of the whole file are known. Problems are
 * collected with file, object path and field, and the faulty part is skipped while the rest still
 * loads. The queues hold pointers into the JSON document, so it must stay alive and unchanged
 * until Finish returns.
 */
#include "engine/scene/SceneReader.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Registry.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

bool OneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Join(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

// "Holder" is the first Holder of the object, "Holder[1]" the second; "Transform" its transform.
Component* FindComponent(const GameObject& g, std::string_view which) {
  size_t index = 0;
  std::string_view type = which;
  // Without a closing bracket the text is taken whole as a type name. Empty or non-numeric
  // brackets, as in "Holder[]", make from_chars fail and give null.
  if (const size_t open = which.find('['); open != std::string_view::npos && which.back() == ']') {
    type = which.substr(0, open);
    const std::string_view digits = which.substr(open + 1, which.size() - open - 2);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), index).ec != std::errc()) return nullptr;
  }
  if (type == "Transform") return index == 0 ? g.transform() : nullptr;
  // The count drops only on live components of the right type, since the earlier tests cut the
  // condition short. For "Holder[1]" the first Holder takes index from 1 to 0 and the second one
  // is returned.
  for (auto& c : g.Components())
    if (!c->IsDestroying() && c->TypeName() == type && index-- == 0) return c.get();
  return nullptr;
}

}  // namespace

// resources may be null; a template instance is then reported as an error and an ordinary object
// is made in its place.
SceneReader::SceneReader(World& world, Resources* resources, std::string file)
    : world_(world), resources_(resources), file_(std::move(file)) {}

void SceneReader::Error(const std::string& object, const std::string& field, const std::string& what) {
  errors_.push_back({file_, object, field, what});
}

// target is a GameObject or a Component, and ResolveRef relies on it being one of these two. A
// refused id is only reported: its object stays in the scene but cannot be referred to by that id.
void SceneReader::AddId(const Json& id, Object* target, const std::string& path, const std::string& field) {
  if (!id.is_string() || id.get<std::string>().empty())
    return Error(path, field, "expected a non-empty string id, got " + DescribeJson(id));
  const std::string s = id.get<std::string>();
  // ResolveRef splits "id/Component" at the first slash, so an id holding one could never be
  // found.
  if (s.find('/') != std::string::npos) return Error(path, field, "an id cannot contain '/': \"" + s + "\"");
  // The first user of an id keeps it; references go on pointing there.
  if (auto it = idPaths_.find(s); it != idPaths_.end())
    return Error(path, field, "id \"" + s + "\" is already used by " + it->second);
  ids_[s] = target;
  idPaths_[s] = path;
}

SceneLoadResult SceneReader::ReadText(std::string_view text, Transform* parent) {
  Json doc;
  if (!ParseJson(text, file_, doc, errors_)) {
    SceneLoadResult r;
    // Finish is not reached on this path, so the errors are handed over here.
    r.errors = std::move(errors_);
    return r;
  }
  // A top-level "root" key is what tells a template from a scene; the file name plays no part in
  // the choice.
  if (doc.is_object() && doc.contains("root")) {
    // "Props/Door.template.json" gives "Door.template.json", then "Door". With no slash, rfind
    // returns npos and adding 1 wraps to 0, which keeps the whole name.
    std::string stem = file_.substr(file_.rfind('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    return ReadTemplate(doc, parent, stem);
  }
  return ReadScene(doc, parent);
}

SceneLoadResult SceneReader::ReadScene(const Json& doc, Transform* parent) {
  SceneLoadResult result;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    Error("", "", "expected a scene {\"objects\": [...]}");
    // Nothing is queued yet; the call only moves the collected errors into the result.
    Finish(result);
    return result;
  }
  for (auto& [key, value] : doc.items())
    if (key != "objects") Error("", key, "unknown key of a scene file");
  world_.BeginConstruction();
  const Json& objects = doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i)
    if (GameObject* g = Build(objects[i], parent, "", "objects[" + std::to_string(i) + "]", "GameObject"))
      result.roots.push_back(g);
  // Must come before EndConstruction, so that fields, references and overrides are set by the time
  // construction is declared over.
  Finish(result);
  world_.EndConstruction();
  // Says that the document had the shape of a scene. Bad objects, components or fields inside it
  // show up only in the errors.
  result.ok = true;
  return result;
}

SceneLoadResult SceneReader::ReadTemplate(const Json& doc, Transform* parent, const std::string& defaultName) {
  SceneLoadResult result;
  if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
    Error("", "", "expected a template {\"root\": {...}}");
    Finish(result);
    return result;
  }
  for (auto& [key, value] : doc.items())
    if (key != "root") Error("", key, "unknown key of a template file");
  world_.BeginConstruction();
  if (GameObject* g = Build(doc["root"], parent, "", "root", defaultName)) result.roots.push_back(g);
  Finish(result);
  world_.EndConstruction();
  result.ok = !result.roots.empty();
  return result;
}

void SceneReader::Finish(SceneLoadResult& result) {
  // Second pass: every object exists now, so references may point anywhere in the file.
  for (const PendingFields& p : fields_) FillFields(*p.component, *p.fields, p.object, p.type);
  // Overrides run after the plain fields, so they can also reach components the instance adds in
  // its own "components" list, and their values are written last.
  for (const PendingOverrides& o : overrides_) ApplyOverrides(o);
  fields_.clear();
  overrides_.clear();
  result.errors = std::move(errors_);
  errors_.clear();
}

// Makes one object and, by recursion, its children, parent first. Returns null only when obj is
// not a JSON object; every other mistake is reported and the object is still made, so the rest of
// its subtree can load. slot, such as "children[2]", names the place in messages when there is no
// object to name.
GameObject* SceneReader::Build(const Json& obj, Transform* parent, const std::string& parentPath,
                               const std::string& slot, const std::string& defaultName) {
  if (!obj.is_object()) {
    Error(parentPath, slot, "expected an object, got " + DescribeJson(obj));
    return nullptr;
  }
  // The key alone makes this an instance, even if its value is wrong or the template fails to
  // load. "overrides" is then still an accepted key and brings no second error.
  const bool instance = obj.contains("template");
  std::string name;
  bool named = false;
  if (obj.contains("name")) {
    if (obj["name"].is_string()) {
      name = obj["name"].get<std::string>();
      named = true;
    } else {
      Error(Join(parentPath, defaultName), "name", "expected a string, got " + DescribeJson(obj["name"]));
    }
  }
  GameObject* source = nullptr;
  if (instance) {
    const Json& t = obj["template"];
    if (!t.is_string()) {
      Error(Join(parentPath, named ? name : defaultName), "template", "expected a template path, got " + DescribeJson(t));
    } else {
      const std::string templatePath = t.get<std::string>();
      std::string why = "templates cannot be loaded here";
      if (resources_) source = resources_->LoadTemplate(templatePath, &why);
      // An unnamed instance takes the template's own name, or, if that did not load, the last part
      // of its path: "Props/Lamp" gives "Lamp".
      if (!named) name = source ? source->name() : templatePath.substr(templatePath.rfind('/') + 1);
      if (!source) Error(Join(parentPath, name), "template", why);
    }
  }
  if (!named && !source && !instance) name = defaultName;
  // Catches an empty "name" and an unnamed instance whose "template" is not a string.
  if (name.empty()) name = defaultName;
  const std::string path = Join(parentPath, name);

  GameObject* g = nullptr;
  if (source) {
    g = world_.Instantiate(*source, parent);
    g->SetName(name);
  } else {
    g = world_.CreateGameObject(name, parent);  // also stands in for a missing template
  }

  for (auto& [key, value] : obj.items()) {
    const bool common = OneOf(key, {"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components",
                                    "children"});
    // "template" itself makes instance true, so only "overrides" can bring the message about
    // template instances.
    const bool ofInstance = OneOf(key, {"template", "overrides"});
    if (!common && !(instance && ofInstance))
      Error(path, key, ofInstance ? "only a template instance has this key" : "unknown key of an object");
  }
  // Only ids written in this file are recorded. Objects inside an instance are reached by giving
  // the instance's id together with "path".
  if (obj.contains("id")) AddId(obj["id"], g, path, "id");
  if (obj.contains("tag")) {
    if (obj["tag"].is_string()) g->SetTag(obj["tag"].get<std::string>());
    else Error(path, "tag", "expected a string, got " + DescribeJson(obj["tag"]));
  }
  if (obj.contains("layer")) {
    const Json& l = obj["layer"];
    // The range is tested on 64 bits before narrowing: 4294967301 cut to 32 bits would pass as
    // layer 5. A value written as 2.0 is not an integer and is refused.
    if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() < 32) g->SetLayer(l.get<int>());
    else Error(path, "layer", "expected a layer number from 0 to 31, got " + DescribeJson(l));
  }
  ReadPlacement(*g, obj, path, "");
  if (obj.contains("components")) {
    // On an instance these components are added to those that came from the template; changing the
    // existing ones is the work of "overrides".
    if (obj["components"].is_array()) BuildComponents(*g, obj["components"], path);
    else Error(path, "components", "expected a list, got " + DescribeJson(obj["components"]));
  }
  if (obj.contains("children")) {
    const Json& kids = obj["children"];
    if (!kids.is_array()) {
      Error(path, "children", "expected a list, got " + DescribeJson(kids));
    } else {
      for (size_t i = 0; i < kids.size(); ++i)
        Build(kids[i], g->transform(), path, "children[" + std::to_string(i) + "]", "GameObject");
    }
  }
  if (instance && obj.contains("overrides")) {
    // Queued rather than applied, because override fields may refer to objects further down the
    // file. Without a source they are dropped quietly: the failed template has been reported
    // already, and the object standing in for it has none of the template's children or
    // components.
    if (!obj["overrides"].is_object()) Error(path, "overrides", "expected an object, got " + DescribeJson(obj["overrides"]));
    else if (source) overrides_.push_back({g, &obj["overrides"], path});
  }
  // Last, like Instantiate: children created under an inactive parent would start inactive anyway.
  if (obj.contains("active")) {
    if (obj["active"].is_boolean()) g->SetActive(obj["active"].get<bool>());
    else Error(path, "active", "expected true or false, got " + DescribeJson(obj["active"]));
  }
  return g;
}

// Serves both an object's own keys and the "Transform" entry of an override; prefix turns
// "position" into "Transform.position" in messages for the latter. Each key stands alone: a
// missing or bad one leaves the current value, which on an instance is the template's.
void SceneReader::ReadPlacement(GameObject& g, const Json& obj, const std::string& path, const std::string& prefix) {
  Transform* t = g.transform();
  std::string why;
  if (obj.contains("position")) {
    Vector3 p;
    // Three floats are written from this address on, which relies on Vector3 holding its
    // components side by side.
    if (JsonFieldReader::ReadFloats(obj["position"], &p.x, 3, why)) t->SetLocalPosition(p);
    else Error(path, prefix + "position", why);
  }
  if (obj.contains("rotation")) {
    Quaternion q;
    if (JsonFieldReader::ReadRotation(obj["rotation"], q, why)) t->SetLocalRotation(q);
    else Error(path, prefix + "rotation", why);
  }
  if (obj.contains("scale")) {
    Vector3 s;
    if (JsonFieldReader::ReadFloats(obj["scale"], &s.x, 3, why)) t->SetLocalScale(s);
    else Error(path, prefix + "scale", why);
  }
}

void SceneReader::BuildComponents(GameObject& g, const Json& list, const std::string& path) {
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    const std::string slot = "components[" + std::to_string(i) + "]";
    // The type is not known yet, so the message names the entry by its index.
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Error(path, slot, "expected {\"type\": \"<component type>\", \"fields\": {...}}, got " + DescribeJson(c));
      continue;
    }
    const std::string type = c["type"].get<std::string>();
    if (type == "Transform") {
      Error(path, type, "every object has its Transform already; use \"position\", \"rotation\" and \"scale\"");
      continue;
    }
    // Asked before AddComponent because comp is used below without a null test.
    if (!ComponentRegistry::Find(type)) {
      Error(path, type, "unknown component type");
      continue;
    }
    Component* comp = g.AddComponent(type);
    for (auto& [key, value] : c.items())
      if (!OneOf(key, {"type", "id", "enabled", "fields"}))
        Error(path, type + "." + key, "unknown key of a component (its fields go under \"fields\")");
    if (c.contains("id")) AddId(c["id"], comp, path, type + ".id");
    if (c.contains("enabled")) {
      if (c["enabled"].is_boolean()) comp->SetEnabled(c["enabled"].get<bool>());
      else Error(path, type + ".enabled", "expected true or false, got " + DescribeJson(c["enabled"]));
    }
    if (c.contains("fields")) {
      // path and type are stored along with the pointers, so that errors found in the second pass
      // can still name the object and component.
      if (c["fields"].is_object()) fields_.push_back({comp, &c["fields"], path, type});
      else Error(path, type + ".fields", "expected an object, got " + DescribeJson(c["fields"]));
    }
  }
}

// Used for a component's own fields and for overrides. The component shows its fields to the
// reader through VisitFields; the reader writes its errors straight into errors_ and calls back
// into ResolveRef for references, since the id tables live here.
void SceneReader::FillFields(Component& c, const Json& fields, const std::string& object, const std::string& type) {
  JsonFieldReader reader(fields, {file_, object, type, &errors_, resources_,
                                  [this](const Json& v, RefBase& r, const RefType& t, std::string& why) {
                                    return ResolveRef(v, r, t, why);
                                  }});
  c.VisitFields(reader);
  reader.Finish();
}

// Overrides are nested as child path, component, field. In {"Arm/Hand": {"Holder[1]": {"size":
// 2}}} the child Arm/Hand is looked up from the instance, then its second Holder, and that
// component gets the field; "." means the instance itself. A wrong entry is reported and skipped
// without stopping the others.
void SceneReader::ApplyOverrides(const PendingOverrides& o) {
  for (auto& [childPath, entry] : o.overrides->items()) {
    GameObject* target = o.instance;
    if (childPath != ".") {
      Transform* t = o.instance->transform()->Find(childPath);
      if (!t) {
        Error(o.object, "overrides", "the template has no child \"" + childPath + "\"");
        continue;
      }
      target = t->gameObject();
    }
    const std::string path = childPath == "." ? o.object : o.object + "/" + childPath;
    if (!entry.is_object()) {
      Error(path, "overrides", "expected an object of components, got " + DescribeJson(entry));
      continue;
    }
    for (auto& [which, fields] : entry.items()) {
      if (!fields.is_object()) {
        Error(path, which, "expected an object of fields, got " + DescribeJson(fields));
        continue;
      }
      // A GameObject is not a component, so its entry is handled before FindComponent. Each branch
      // tests key and value together, so "layer": 40 falls through to the known-key test and is
      // reported as a wrong value, while a key outside the four ends as an unknown field.
      if (which == "GameObject") {
        for (auto& [key, value] : fields.items()) {
          if (key == "name" && value.is_string()) target->SetName(value.get<std::string>());
          else if (key == "tag" && value.is_string()) target->SetTag(value.get<std::string>());
          else if (key == "layer" && value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < 32)
            target->SetLayer(value.get<int>());
          else if (key == "active" && value.is_boolean()) target->SetActive(value.get<bool>());
          else if (OneOf(key, {"name", "tag", "layer", "active"}))
            Error(path, "GameObject." + key, "wrong value: " + DescribeJson(value));
          else Error(path, "GameObject." + key, "unknown field (overridable: name, tag, layer, active)");
        }
        continue;
      }
      // Takes the same keys and value forms as an object's own placement, not the component field
      // reader.
      if (which == "Transform") {
        ReadPlacement(*target, fields, path, "Transform.");
        for (auto& [key, value] : fields.items())
          if (!OneOf(key, {"position", "rotation", "scale"}))
            Error(path, "Transform." + key, "unknown field (overridable: position, rotation, scale)");
        continue;
      }
      Component* c = FindComponent(*target, which);
      if (!c) {
        Error(path, which, "the object has no such component to override");
        continue;
      }
      // Messages use the plain type name, so an error under "Holder[1]" is reported for "Holder".
      FillFields(*c, fields, path, std::string(c->TypeName()));
    }
  }
}

// Finds the target in fixed steps: id, then "path" down from its object, then the component after
// the slash, then a match with the wanted type. So {"ref": "door/Holder", "path": "Arm"} means the
// Holder on door's child Arm. v must be an object that has "ref". On failure why holds the reason
// and ref is left untouched.
bool SceneReader::ResolveRef(const Json& v, RefBase& ref, const RefType& type, std::string& why) const {
  const Json& r = v["ref"];
  if (!r.is_string()) {
    why = "expected an id in \"ref\", got " + DescribeJson(r);
    return false;
  }
  for (auto& [key, value] : v.items())
    if (key != "ref" && key != "path") {
      why = "unknown key \"" + key + "\" in a reference (expected \"ref\" and \"path\")";
      return false;
    }
  std::string id = r.get<std::string>();
  std::string component;
  // Splits at the first slash: "door/Holder[1]" gives id "door" and component "Holder[1]".
  if (const size_t slash = id.find('/'); slash != std::string::npos) {
    component = id.substr(slash + 1);
    id = id.substr(0, slash);
  }
  auto it = ids_.find(id);
  if (it == ids_.end()) {
    why = "no object with id \"" + id + "\" in this file";
    return false;
  }
  Object* target = it->second;
  std::string where = idPaths_.at(id);
  auto objectOf = [](Object* o) -> GameObject* {
    if (auto* g = dynamic_cast<GameObject*>(o)) return g;
    // The cast holds because AddId is given only GameObjects and Components.
    return static_cast<Component*>(o)->gameObject();
  };
  if (v.contains("path")) {
    const Json& p = v["path"];
    // When the id names a component, the search starts at the object it sits on. A "path" that is
    // not a string gives null and ends in the same error as a missing child.
    Transform* t = p.is_string() ? objectOf(target)->transform()->Find(p.get<std::string>()) : nullptr;
    if (!t) {
      why = where + " has no child " + DescribeJson(p);
      return false;
    }
    target = t->gameObject();
    where += "/" + p.get<std::string>();
  }
  if (!component.empty()) {
    // Looks on the whole object, so a component's id followed by "/Holder" finds a Holder beside
    // that component.
    Component* c = FindComponent(*objectOf(target), component);
    if (!c) {
      why = where + " (id \"" + id + "\") has no " + component;
      return false;
    }
    target = c;
  }
  const std::string wanted = ReadableTypeName(type.name);
  // For an object, the field's type decides what is stored: FromGameObject gives the matching part
  // of it, or null when it has none.
  if (auto* g = dynamic_cast<GameObject*>(target)) {
    Object* o = type.FromGameObject(g);
    if (!o) {
      why = where + " (id \"" + id + "\") has no " + wanted;
      return false;
    }
    ref.Reset(o);
    return true;
  }
  // The second try is allowed only when no component was spelled out. "door/Holder" in a field of
  // another type is an error, not a silent switch to a different component of door.
  if (!type.Accepts(target)) {
    // A component id where its object is wanted, or another component of that object.
    if (Object* o = type.FromGameObject(objectOf(target)); o && component.empty()) {
      ref.Reset(o);
      return true;
    }
    // target can only be a component here, since the GameObject case has returned above; the cast
    // relies on that.
    why = "\"" + r.get<std::string>() + "\" is a " + std::string(static_cast<Component*>(target)->TypeName()) + ", not a " +
          wanted;
    return false;
  }
  ref.Reset(target);
  return true;
}

}  // namespace engine
