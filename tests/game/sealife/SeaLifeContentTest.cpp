// The sea life of the first map: pools inside the sea the player swims in, one kind each, kinds
// appearing at rising levels with a stocked pool for a new player, and a model for every kind.
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "SeaLifeFixture.h"
#include "engine/core/Log.h"
#include "engine/render/ModelRenderer.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/TempAssets.h"

namespace {

class SeaLifeContent : public SeaLifeFixture {
 protected:
  SeaLifeContent() {
    // Load finds its assets through the world's Resources, so this has to exist before the two
    // templates are loaded.
    world.Emplace<engine::Resources>(world, std::string(AQUARIUM_ASSET_DIR));
    root = engine::Resources::Load<engine::GameObject>("Templates/Map0/SeaLife");
    creature = engine::Resources::Load<engine::GameObject>("Templates/Fish");
    std::ifstream in(std::string(AQUARIUM_ASSET_DIR) + "/Scenes/Map 0.scene.json");
    // With exceptions switched off, a missing or broken file gives a discarded value instead of a
    // throw; the map test checks for that before it reads the scene.
    scene = nlohmann::json::parse(in, nullptr, false);
  }
  // As a member it is built before the constructor's body runs, so it is already capturing while
  // the templates load.
  engine::LogCapture quiet;
  engine::GameObject* root = nullptr;
  engine::GameObject* creature = nullptr;
  nlohmann::json scene;
};

TEST_F(SeaLifeContent, TheMapPlacesThePoolsInsideItsSea) {
  ASSERT_FALSE(scene.is_discarded());
  const nlohmann::json* sea = nullptr;
  bool placed = false;
  for (const auto& o : scene["objects"]) {
    if (o.value("name", "") == "Sea" && o.value("layer", 0) == 11) sea = &o;
    if (o.value("template", "") == "Templates/Map0/SeaLife") placed = true;
  }
  EXPECT_TRUE(placed) << "Map 0 has no sea life";
  ASSERT_NE(sea, nullptr);
  const auto& p = (*sea)["position"];
  nlohmann::json size;
  for (const auto& c : (*sea)["components"])
    if (c["type"] == "BoxCollider") size = c["fields"]["size"];
  ASSERT_TRUE(size.is_array());
  // The size is taken as centred on the object's position: a position of 10 with a size of 40
  // gives -10 to 30. A collider centre, rotation or scale of the sea does not enter the sum, so
  // the limits hold for a sea that has none of them.
  const float minX = p[0].get<float>() - size[0].get<float>() / 2, maxX = p[0].get<float>() + size[0].get<float>() / 2;
  const float minZ = p[2].get<float>() - size[2].get<float>() / 2, maxZ = p[2].get<float>() + size[2].get<float>() / 2;
  const float surface = p[1].get<float>() + size[1].get<float>() / 2;

  ASSERT_NE(root, nullptr);
  for (FishManagerR* m : root->GetComponentsInChildren<FishManagerR>(true)) {
    const engine::Transform* t = m->transform();
    const std::string name = m->gameObject()->name();
    auto* pool = m->GetComponent<FishPoolR>();
    ASSERT_NE(pool, nullptr) << name;
    ASSERT_TRUE(pool->surface) << name;
    EXPECT_NEAR(pool->SurfaceHeight(), surface, 0.05f) << name;
    const auto boxes = m->gameObject()->GetComponents<engine::BoxCollider>();
    ASSERT_FALSE(boxes.empty()) << name;
    // Here the box's centre does count and is added to the pool's position. Only x and z are
    // compared; the height is covered by the surface check above.
    for (const engine::BoxCollider* b : boxes) {
      const engine::Vector3 c = t->Position() + b->center;
      EXPECT_GE(c.x - b->size.x / 2, minX) << name;
      EXPECT_LE(c.x + b->size.x / 2, maxX) << name;
      EXPECT_GE(c.z - b->size.z / 2, minZ) << name;
      EXPECT_LE(c.z + b->size.z / 2, maxZ) << name;
    }
  }
}

TEST_F(SeaLifeContent, KindsAppearAtRisingLevelsAndANewPlayerFindsFish) {
  ASSERT_NE(root, nullptr);
  auto managers = root->GetComponentsInChildren<FishManagerR>(true);
  ASSERT_GE(managers.size(), 4u);
  std::set<std::string> kinds;
  std::set<int> levels;
  int atStart = 0;
  for (FishManagerR* m : managers) {
    const std::string name = m->gameObject()->name();
    ASSERT_NE(m->MarinerData(), nullptr) << name;
    // insert reports false for an ID that is already in the set, which is how a repeated kind is
    // caught.
    EXPECT_TRUE(kinds.insert(m->MarinerData()->ID).second) << name << ": a kind held by two pools";
    EXPECT_FALSE(m->quantitiesByLevel.empty()) << name;
    // Starts at the second entry to compare each with the one before. Equal neighbours pass: 2, 2,
    // 3 is accepted, 3, 2 is not.
    for (size_t i = 1; i < m->quantitiesByLevel.size(); ++i)
      EXPECT_GE(m->quantitiesByLevel[i], m->quantitiesByLevel[i - 1]) << name << ": a quota that falls";
    // It shows up at most one level before the player may catch it (the lock badge in between).
    EXPECT_LE(m->MarinerData()->LockLevel, m->activeLevel + 1) << name;
    levels.insert(m->activeLevel);
    // Counts the pools that are active at level 0 and whose kind may also be caught there; a
    // higher LockLevel would leave a new player with locked fish.
    if (m->activeLevel == 0 && m->MarinerData()->LockLevel == 0) ++atStart;
    ASSERT_TRUE(m->fishTemplate) << name;
    EXPECT_NE(m->fishTemplate->GetComponent<FishR>(), nullptr) << name;
  }
  EXPECT_GE(levels.size(), 3u);
  EXPECT_GE(atStart, 1);
}

TEST_F(SeaLifeContent, EveryKindOfThePoolsHasItsOwnModelLookAndMovement) {
  ASSERT_NE(root, nullptr);
  ASSERT_NE(creature, nullptr);
  auto* fish = creature->GetComponent<FishR>();
  ASSERT_NE(fish, nullptr);
  ASSERT_TRUE(fish->defaultModel);
  ASSERT_NE(creature->GetComponent<FishMoverR>(), nullptr);
  std::set<std::string> looks;
  for (FishManagerR* m : root->GetComponentsInChildren<FishManagerR>(true)) {
    const MarinerDataR& kind = *m->MarinerData();
    // The lookup falls back to the default model when it finds none for the kind, so a result that
    // is not null proves little until it is compared with the default.
    FishModelR* model = fish->ModelTemplateFor(kind);
    ASSERT_NE(model, nullptr) << kind.ID;
    EXPECT_NE(model, fish->defaultModel.Get()) << kind.ID << " has no model of its own";
    EXPECT_NE(model->MoveConfig(), nullptr) << kind.ID;
    // Its own model, swimming.
    auto* body = model->GetComponentInChildren<engine::ModelRenderer>(true);
    ASSERT_NE(body, nullptr) << kind.ID;
    ASSERT_NE(body->model.Get(), nullptr) << kind.ID;
    EXPECT_EQ(body->clip, "Swim") << kind.ID;
    EXPECT_NE(body->model->FindClip(body->clip), nullptr) << kind.ID;
    looks.insert(body->model->path);
    ASSERT_NE(model->GetComponent<FishAnimationControllerR>(), nullptr) << kind.ID;
  }
  // The set drops repeats, so its size matches the number of pools only when no two kinds share a
  // model path.
  EXPECT_EQ(looks.size(), root->GetComponentsInChildren<FishManagerR>(true).size());
}

TEST_F(SeaLifeContent, AKindsOwnModelIsLookedForUnderTheContentFolderInUse) {
  ASSERT_NE(creature, nullptr);
  auto* fish = creature->GetComponent<FishR>();
  ASSERT_NE(fish, nullptr);
  std::string model;
  // A later pool overwrites an earlier one; whichever path is left will do.
  for (FishManagerR* m : root->GetComponentsInChildren<FishManagerR>(true))
    if (!m->MarinerData()->Model.empty()) model = m->MarinerData()->Model;
  ASSERT_FALSE(model.empty());
  MarinerDataR stray;  // a kind no model entry names: only its own model path can find it one
  stray.ID = "stray";
  stray.Model = model;
  // A content folder without that file first, then the game's own: the second still has it.
  testing_assets::TempAssets empty;
  engine::Resources& resources = engine::Resources::Of(engine::World::Get());
  // The first lookup has to miss and give the default model, the second has to succeed. A miss
  // must therefore not be remembered from one root to the next.
  resources.SetRoot(empty.Root());
  EXPECT_EQ(fish->ModelTemplateFor(stray), fish->defaultModel.Get());
  resources.SetRoot(AQUARIUM_ASSET_DIR);
  FishModelR* own = fish->ModelTemplateFor(stray);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, fish->defaultModel.Get());
}

}  // namespace
