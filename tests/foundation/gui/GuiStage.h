/*
 * Sets up a small world for screen tests and lets them step it by hand. GuiStage makes the world,
 * gives it Resources rooted at the fixtures and then adds the GUIController, from which tests get
 * screens by name. The two journal screens count their set-ups, openings and closings, and
 * JournalOf reads those counts through a plain BaseGUI pointer. Time moves only through Frames and
 * Seconds, so a test decides exactly how far an animation has run.
 */
#pragma once
// A world whose screen controller reads the screen templates of tests/fixtures/gui, stepped at a
// fixed 1/60 s, and screens that keep a journal of their hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "foundation/gui/BaseGUI.h"
#include "foundation/gui/GUIController.h"

namespace guitest {

using namespace engine;
using namespace KeloExtension::GUI;

constexpr float kStep = 1.0f / 60.0f;

inline std::string FixtureRoot() { return std::string(AQUARIUM_TEST_FIXTURES) + "/gui"; }

// The hooks a screen went through.
struct Journal {
  int setUps = 0, opened = 0, closed = 0;
};

class JournalGUI : public BaseGUI {
 public:
  Journal journal;

 protected:
  void SetUp() override {
    BaseGUI::SetUp();
    ++journal.setUps;
  }
  void OnOpened() override { ++journal.opened; }
  void OnClosed() override {
    BaseGUI::OnClosed();
    ++journal.closed;
  }
};

class JournalPopupGUI : public BasePopupGUI {
 public:
  Journal journal;

 protected:
  void SetUp() override {
    BasePopupGUI::SetUp();
    ++journal.setUps;
  }
  void OnOpened() override { ++journal.opened; }
  void OnClosed() override {
    BasePopupGUI::OnClosed();
    ++journal.closed;
  }
};

// Gives -1 in each counter for a null pointer or another kind of screen. Real counters start at 0
// and only rise, so a wrong screen cannot pass for one whose hooks never ran.
inline const Journal& JournalOf(BaseGUI* gui) {
  static const Journal none{-1, -1, -1};
  if (auto* j = dynamic_cast<JournalGUI*>(gui)) return j->journal;
  if (auto* j = dynamic_cast<JournalPopupGUI*>(gui)) return j->journal;
  return none;
}

struct GuiStage {
  // Declared before the log, so it is destroyed after it. The world owns the controller, and gui
  // is only a pointer into it.
  std::unique_ptr<World> world = std::make_unique<World>(3);
  LogCapture log;
  GUIController* gui = nullptr;

  GuiStage() {
    // Comes before the controller, which needs it to find the screen templates.
    world->Emplace<Resources>(*world, FixtureRoot());
    gui = world->CreateGameObject("Screens")->AddComponent<GUIController>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kStep);
  }
  // Rounds to the nearest frame, as the step is not exact in binary: 0.25 s gives 15 frames, where
  // cutting off could give 14.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kStep))); }
  BaseGUI* Screen(const std::string& name) { return gui->GetGUI(name); }
  // The anchored position of a screen's moving panel.
  Vector2 Panel(const std::string& name) {
    Transform* t = Screen(name)->transform()->Find("Panel");
    // NAN equals nothing, itself included, so a missing panel fails a position check instead of
    // passing as 0.
    return t ? t->gameObject()->GetComponent<RectTransform>()->AnchoredPosition() : Vector2{NAN, NAN};
  }
};

}  // namespace guitest
