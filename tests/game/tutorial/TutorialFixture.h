#pragma once
// Tutorials on a miniature sea: the sea fixture with routines and input, the map manager, the
// path arrow's template, and tutorials made on identified objects.
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/LineRenderer.h"
#include "engine/routine/RoutineSystem.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/DataIdentifierR.h"
#include "game/tutorial/PathTutorialR.h"
#include "game/tutorial/TutorialR.h"
#include "tests/game/sealife/SeaLifeFixture.h"

class TutorialFixture : public SeaLifeFixture {
 protected:
  TutorialFixture() {
    engine::RoutineSystem::Of(world);
    engine::Input::Of(world);
    map = world.CreateGameObject("Map")->AddComponent<AquariumManagerR>();
    engine::GameObject* a = world.CreateGameObject("Path Arrow", world.TemplateRoot());
    arrowTemplate = a->AddComponent<PathTutorialR>();
    world.CreateGameObject("Line", a->transform())->AddComponent<engine::LineRenderer>();
    arrowTemplate->pointerArrow = world.CreateGameObject("Arrow", a->transform())->transform();
  }

  // An object identified "<id>" with a T on it; it wakes at Build(), as a loader wakes objects.
  template <class T>
  T* Make(const std::string& id) {
    if (!building_) world.BeginConstruction();
    building_ = true;
    engine::GameObject* g = world.CreateGameObject(id);
    g->AddComponent<DataIdentifierR>()->UniqueID = id;
    return g->AddComponent<T>();
  }
  void Build() {
    if (!building_) return;
    building_ = false;
    world.EndConstruction();
  }
  // Frames until `done` holds, at most `seconds` of game time; whether it came to hold.
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      world.Frame(kFrame);
    }
    return done();
  }
  static int Saved(const std::string& id) { return engine::Prefs::GetInt(TutorialR::IS_SHOWED_TUTORIAL + id, 0); }

  AquariumManagerR* map = nullptr;
  PathTutorialR* arrowTemplate = nullptr;
  engine::LogCapture quiet;

 private:
  bool building_ = false;
};
