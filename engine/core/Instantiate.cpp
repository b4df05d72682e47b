// World::Instantiate: copies a hierarchy through the components' field lists. Fields are read
// from the original into a tape, then written into the copy, with references into the copied
// hierarchy redirected.
#include <unordered_map>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The pointer travels with the path, so the copy shares the original's loaded asset instead of
// having to look it up again.
struct AssetValue {
  std::string path;
  std::shared_ptr<void> ptr;
};
// Goes on the tape ahead of a list's elements. A vector of two floats is recorded as ArrayMark{2},
// float, float, so the size is known before the first element is read.
struct ArrayMark {
  size_t size;
};
// Carries no data. Its place on the tape lets Player notice when a nested record no longer lines
// up.
struct StructMark {};
using TapeValue = std::variant<bool, int, int64_t, float, double, std::string, Vector2, Vector3, Vector4, Quaternion,
                               Color, RefBase, AssetValue, ArrayMark, StructMark>;

// Appends one entry for each value, struct start and array start, in visiting order and without
// names, so playback depends on order and type alone. IsLoading() is false, which keeps Field from
// resizing the original's vectors or writing its enums back.
class Recorder final : public FieldVisitor {
 public:
  std::vector<TapeValue> tape;
  bool IsLoading() const override { return false; }
  void Value(std::string_view, bool& v) override { tape.emplace_back(v); }
  void Value(std::string_view, int& v) override { tape.emplace_back(v); }
  void Value(std::string_view, int64_t& v) override { tape.emplace_back(v); }
  void Value(std::string_view, float& v) override { tape.emplace_back(v); }
  void Value(std::string_view, double& v) override { tape.emplace_back(v); }
  void Value(std::string_view, std::string& v) override { tape.emplace_back(v); }
  void Value(std::string_view, Vector2& v) override { tape.emplace_back(v); }
  void Value(std::string_view, Vector3& v) override { tape.emplace_back(v); }
  void Value(std::string_view, Vector4& v) override { tape.emplace_back(v); }
  void Value(std::string_view, Quaternion& v) override { tape.emplace_back(v); }
  void Value(std::string_view, Color& v) override { tape.emplace_back(v); }
  void Reference(std::string_view, RefBase& r, const RefType&) override { tape.emplace_back(r); }
  void Asset(std::string_view, AssetRefBase& a) override { tape.emplace_back(AssetValue{a.Path(), a.Untyped()}); }
  bool BeginStruct(std::string_view) override {
    tape.emplace_back(StructMark{});
    return true;
  }
  void EndStruct() override {}
  size_t BeginArray(std::string_view, size_t size) override {
    tape.emplace_back(ArrayMark{size});
    return size;
  }
  void EndArray() override {}
};

// Reads the tape in the order Recorder wrote it. IsLoading() is true, so Field resizes vectors to
// the recorded size and stores enums. The tape and the map are held by reference and must outlive
// the player.
class Player final : public FieldVisitor {
 public:
  Player(const std::vector<TapeValue>& t, const std::unordered_map<const Object*, Object*>& remap)
      : tape_(t), remap_(remap) {}
  bool IsLoading() const override { return true; }
  void Value(std::string_view, bool& v) override { Take(v); }
  void Value(std::string_view, int& v) override { Take(v); }
  void Value(std::string_view, int64_t& v) override { Take(v); }
  void Value(std::string_view, float& v) override { Take(v); }
  void Value(std::string_view, double& v) override { Take(v); }
  void Value(std::string_view, std::string& v) override { Take(v); }
  void Value(std::string_view, Vector2& v) override { Take(v); }
  void Value(std::string_view, Vector3& v) override { Take(v); }
  void Value(std::string_view, Vector4& v) override { Take(v); }
  void Value(std::string_view, Quaternion& v) override { Take(v); }
  void Value(std::string_view, Color& v) override { Take(v); }
  // A target found in the map is swapped for its copy, and one outside the hierarchy is kept. If a
  // component refers to child B and to outsider C, its copy refers to B's clone and to the same C.
  // Null and dangling references have no map entry and come out null.
  void Reference(std::string_view, RefBase& r, const RefType&) override {
    RefBase src;
    Take(src);
    Object* o = src.GetObject();
    auto it = remap_.find(o);
    r.Reset(it != remap_.end() ? it->second : o);
  }
  void Asset(std::string_view, AssetRefBase& a) override {
    AssetValue v;
    Take(v);
    a.SetPath(v.path);
    a.SetUntyped(v.ptr);
  }
  bool BeginStruct(std::string_view) override {
    StructMark m;
    Take(m);
    return true;
  }
  void EndStruct() override {}
  size_t BeginArray(std::string_view, size_t) override {
    // Starts at zero so that a failed Take makes the list empty.
    ArrayMark m{0};
    Take(m);
    return m.size;
  }
  void EndArray() override {}
  bool Failed() const { return failed_; }

 private:
  template <class T>
  void Take(T& out) {
    // The stored type must match exactly; a float entry is not converted to a double. The first
    // mismatch latches failed_ and leaves pos_ where it is, so later fields cannot pick up values
    // recorded for others.
    if (failed_ || pos_ >= tape_.size() || !std::holds_alternative<T>(tape_[pos_])) {
      failed_ = true;  // a field list that changes shape between two visits: copy what matched
      return;
    }
    out = std::get<T>(tape_[pos_++]);
  }
  const std::vector<TapeValue>& tape_;
  const std::unordered_map<const Object*, Object*>& remap_;
  size_t pos_ = 0;
  bool failed_ = false;
};

struct ClonePair {
  Component* from;
  Component* to;
};

// First pass: creates objects and components and fills map and pairs, but leaves the listed fields
// alone. They wait until the whole tree exists, because a component may refer to a child that is
// cloned after it.
GameObject* CloneTree(World& w, const GameObject& src, Transform* parent, std::unordered_map<const Object*, Object*>& map,
                      std::vector<ClonePair>& pairs) {
  GameObject* dst = w.CreateGameObject(src.name(), parent);
  dst->SetTag(src.tag());
  dst->SetLayer(src.layer());
  map[&src] = dst;
  // Transforms are mapped here because the component loop skips them.
  map[src.transform()] = dst->transform();
  Transform* st = src.transform();
  Transform* dt = dst->transform();
  dt->SetLocalPosition(st->LocalPosition());
  dt->SetLocalRotation(st->LocalRotation());
  dt->SetLocalScale(st->LocalScale());
  for (auto& c : src.Components()) {
    // The new object already has its transform, with the pose set above. A component being
    // destroyed gets no map entry, so a reference to it still leads to the original.
    if (c.get() == st || c->IsDestroying()) continue;
    const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*c)));
    if (!type) {
      Log::Error("[World] Instantiate: component " + std::string(c->TypeName()) + " on " + src.Path() +
                 " is not registered and was not copied");
      continue;
    }
    Component* copy = dst->Attach(type->create());
    copy->SetEnabled(c->enabled());
    map[c.get()] = copy;
    pairs.push_back({c.get(), copy});
  }
  for (Transform* child : st->Children()) {
    if (child->gameObject()->IsDestroying()) continue;
    CloneTree(w, *child->gameObject(), dt, map, pairs);
  }
  // Inactive objects are copied inactive; set after the children so they inherit correctly.
  if (!src.ActiveSelf()) dst->SetActive(false);
  return dst;
}

}  // namespace

// Both passes run between BeginConstruction and EndConstruction, so this call's construction ends
// only after the references have been redirected.
GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  BeginConstruction();
  const int savedScene = activeScene_;
  // While the template scene is active, the copies are created with scene 0 active instead; the
  // saved scene is put back before any fields are copied.
  if (activeScene_ == kTemplateScene) activeScene_ = 0;
  std::unordered_map<const Object*, Object*> map;
  std::vector<ClonePair> pairs;
  GameObject* root = CloneTree(*this, original, parent, map, pairs);
  // "Enemy" becomes "Enemy(Clone)". Children keep their plain names.
  root->SetName(original.name() + "(Clone)");  // like every engine of the genre
  activeScene_ = savedScene;
  // Each component gets a fresh tape, while the map is shared. A mismatch is logged and the
  // remaining pairs are still copied.
  for (const ClonePair& p : pairs) {
    Recorder rec;
    p.from->VisitFields(rec);
    Player play(rec.tape, map);
    p.to->VisitFields(play);
    if (play.Failed())
      Log::Error("[World] Instantiate: the fields of " + std::string(p.from->TypeName()) + " on " +
                 p.from->gameObject()->Path() + " changed shape while copying");
  }
  EndConstruction();
  return root;
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  // This pair encloses the one inside the inner call, so the pose is set before the outermost
  // EndConstruction.
  BeginConstruction();
  GameObject* g = Instantiate(original, parent);
  g->transform()->SetPositionAndRotation(position, rotation);
  EndConstruction();
  return g;
}

}  // namespace engine
