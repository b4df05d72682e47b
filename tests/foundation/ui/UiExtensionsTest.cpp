/*
 * Exercises small helpers on rectangles, names, point lists and lines, then a manager that creates
 * itself on first request. The helper tests compare a result with values worked out by hand or
 * read before the call. The manager tests ask for an instance either without naming a world or for
 * a given one, and check that it is reused while its object lives, replaced after destruction and
 * kept separate per world.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/common/AutoInstantiateSingletonKelo.h"
#include "foundation/ui/UiExtensions.h"

using namespace KeloExtension;

TEST(UiExtensionsTest, SetPivotKeepsTheElementWhereItIs) {
  engine::World w;
  engine::GameObject* root = w.CreateGameObject("Canvas");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>();
  engine::GameObject* g = w.CreateGameObject("Panel", root->transform());
  auto* rect = g->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({200, 100});
  rect->SetAnchoredPosition({30, 40});
  // Moving the pivot alone would shift the rectangle, because its anchored position places the
  // pivot. Equal corners before and after show that SetPivot corrects the position as well.
  engine::Vector3 before[4], after[4];
  rect->GetWorldCorners(before);
  CanvasUIExtension::SetPivot(rect, {0, 1});
  rect->GetWorldCorners(after);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 1e-3);
    EXPECT_NEAR(after[i].y, before[i].y, 1e-3);
  }
  EXPECT_EQ(rect->Pivot(), engine::Vector2(0, 1));
  CanvasUIExtension::SetPivot(nullptr, {0, 0});  // nothing to move
}

TEST(UiExtensionsTest, NamesAndEdgeLengths) {
  EXPECT_EQ(GameExtensions::ProductNameSimplified("Seaside Aquarium Tycoon"), "seaside_aquarium_tycoon");
  // Sums the squared length of each step between neighbours: 3² + 4² = 25, then 0² + 1² = 1. The
  // outline is not closed, as the way back to the first point would add 34.
  EXPECT_FLOAT_EQ(GameExtensions::GetTotalSquareMagnitude({{0, 0}, {3, 4}, {3, 5}}), 26.0f);
  EXPECT_FLOAT_EQ(GameExtensions::GetTotalSquareMagnitude({}), 0.0f);
}

TEST(UiExtensionsTest, ALinesPointsReadAsAViewOrAsACopyInOrder) {
  engine::World w;
  auto* line = w.CreateGameObject("Rope")->AddComponent<engine::LineRenderer>();
  EXPECT_TRUE(KeloExtension::LineRendererExtension::GetPoints(*line).empty());
  EXPECT_TRUE(KeloExtension::LineRendererExtension::ListPosition(*line).empty());
  const std::vector<engine::Vector3> points{{0, 0, 0}, {1, 2, 3}, {-4, 0, 5}};
  line->SetPositions(points);
  const auto view = KeloExtension::LineRendererExtension::GetPoints(*line);
  EXPECT_EQ(std::vector<engine::Vector3>(view.begin(), view.end()), points);
  std::vector<engine::Vector3> copy = KeloExtension::LineRendererExtension::ListPosition(*line);
  EXPECT_EQ(copy, points);
  copy[1] = {9, 9, 9};
  EXPECT_EQ(line->GetPositions()[1], engine::Vector3(1, 2, 3)) << "the copy is the caller's own";
}

TEST(AutoInstantiateSingletonTest, MakesOnePersistentInstanceNamedAfterItsType) {
  engine::World w;
  KeloExtensionsManager* a = KeloExtensionsManager::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(KeloExtensionsManager::Instance(), a);
  EXPECT_EQ(a->gameObject()->name(), "[Kelo Extension] KeloExtensionsManager");
  w.Destroy(a->gameObject());
  // A zero-length frame lets the destruction take effect, so the next request has to make a new
  // instance.
  w.Frame(0);
  KeloExtensionsManager* b = KeloExtensionsManager::Instance();
  EXPECT_NE(b, nullptr);
}

TEST(AutoInstantiateSingletonTest, EachWorldHasItsOwn) {
  engine::World first;
  KeloExtensionsManager* a = KeloExtensionsManager::Of(first);
  {
    engine::World second;  // a tool's scratch world beside the game's
    // This manager belongs to the inner world and must not be used after the block ends.
    KeloExtensionsManager* b = KeloExtensionsManager::Of(second);
    EXPECT_NE(a, b);
    EXPECT_EQ(&b->world(), &second);
  }
  // The scratch world's went with it; the first world's is still there.
  EXPECT_EQ(KeloExtensionsManager::Of(first), a);
  EXPECT_EQ(&a->world(), &first);
}
