/*
 * Drives a world in fixed steps and records finish callbacks as lines of text, in the order they
 * run, so a test can compare exactly which motions ended and when relative to each other. The
 * callbacks from Note keep the stage's address, so a stage must stay in place while its motions
 * run.
 */
#pragma once
// An item with a TransformerR and its graphic child, stepped at a fixed 1/60, and a journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/animation/TransformerR.h"

namespace motiontest {

using namespace engine;
using KeloExtension::Animation::TransformerR;
using Lines = std::vector<std::string>;

constexpr float kStep = 1.0f / 60.0f;

struct Stage {
  World world{9};
  Lines journal;
  TransformerR* mover = nullptr;
  Transform* graphic = nullptr;

  Stage() {
    GameObject* item = world.CreateGameObject("Item");
    mover = item->AddComponent<TransformerR>();
    graphic = world.CreateGameObject("Graphic", item->transform())->transform();
    mover->graphic = graphic;
  }
  TransformerR::Finish Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kStep);
  }
  float GraphicScale() const { return graphic->LocalScale().x; }
  Vector3 Position() const { return mover->transform()->Position(); }
};

// Gives tests the stage's members directly; table tests make their own Stage for each case.
class TransformerFixture : public ::testing::Test, public Stage {};

}  // namespace motiontest
