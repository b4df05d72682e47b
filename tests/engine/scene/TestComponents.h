/*
 * Supplies the types that scene and asset files name in the tests. VisitFields binds file keys to
 * members, so one method serves whichever visitor is passed in. Probe and Witness also record what
 * they find when they wake or are destroyed, for a test to compare afterwards.
 */
#pragma once
// Components with every kind of editor field, for the scene file tests and fixtures.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/DataAsset.h"

namespace scene_test {

using namespace engine;

// The gap at 1 makes a value differ from its position: 2 is Angry, the second entry, so confusing
// the two would show.
enum class Mood { Calm = 0, Angry = 2 };

struct Stat {
  std::string name;
  int value = 0;
  void VisitFields(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "value", value);
  }
};

class Probe : public Component {
 public:
  bool flag = false;
  int count = 0;
  int64_t big = 0;
  float speed = 1;
  double precise = 0;
  std::string title;
  Vector2 v2{0};
  Vector3 v3{0};
  Vector4 v4{0};
  Quaternion turn{1, 0, 0, 0};
  Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  std::vector<Stat> stats;
  Stat main;
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<Probe> peer;
  std::vector<Ref<GameObject>> list;
  AssetRef<std::string> note;

  // -1 means that Awake has not run; 0 would look the same as the default count.
  int countAtAwake = -1;
  Probe* peerAtAwake = nullptr;

  // The keys are what files contain, so changing one breaks the scene texts that use it, while a
  // member can be renamed freely.
  void VisitFields(FieldVisitor& v) override {
    Field(v, "flag", flag);
    Field(v, "count", count);
    Field(v, "big", big);
    Field(v, "speed", speed);
    Field(v, "precise", precise);
    Field(v, "title", title);
    Field(v, "v2", v2);
    Field(v, "v3", v3);
    Field(v, "v4", v4);
    Field(v, "turn", turn);
    Field(v, "tint", tint);
    Field(v, "mood", mood);
    Field(v, "numbers", numbers);
    Field(v, "stats", stats);
    Field(v, "main", main);
    Field(v, "target", target);
    Field(v, "anchor", anchor);
    Field(v, "peer", peer);
    Field(v, "list", list);
    Field(v, "note", note);
  }

 protected:
  void Awake() override {
    countAtAwake = count;
    // Kept as a raw pointer to show whether the reference was already resolved when Awake ran.
    peerAtAwake = peer.Get();
  }
};

class Marker : public Component {
 public:
  int value = 0;
  void VisitFields(FieldVisitor& v) override { Field(v, "value", value); }
};

// Writes "Awake <object>" and "Destroy <object>" to a shared list, to see scene changes in order.
class Witness : public Component {
 public:
  // Shared by the Witness objects of every world and not emptied here, so a test must clear it
  // before the part it measures.
  static inline std::vector<std::string> events;

 protected:
  void Awake() override { events.push_back("Awake " + gameObject()->name()); }
  void OnDestroy() override { events.push_back("Destroy " + gameObject()->name()); }
};

// A data asset for the validator's fixtures: nested records and references to assets and templates.
class Recipe : public DataAsset {
 public:
  std::string id;
  int price = 0;
  std::vector<Stat> steps;
  AssetRef<Recipe> next;
  Ref<GameObject> model;
  void VisitFields(FieldVisitor& v) override {
    // The keys "ID" and "Price" differ in case from their members; files and error messages use
    // the keys.
    Field(v, "ID", id);
    Field(v, "Price", price);
    Field(v, "steps", steps);
    Field(v, "next", next);
    Field(v, "model", model);
  }
};

}  // namespace scene_test
