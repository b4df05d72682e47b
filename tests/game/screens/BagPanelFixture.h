#pragma once
// A headless play screen in miniature for the bag panels: a camera over the beach, a player with
// its two bags and a bag model, the map manager that names the player, the object pool, and
// panels built on a screen canvas from the shipped tile and icon templates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/common/PoolObjects.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/Constants.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/screens/CollectedMarinerIconR.h"
#include "game/screens/LimitedBagUIR.h"
#include "game/screens/MarinerBagItemR.h"
#include "game/screens/UnlimitedBagUIR.h"

namespace bagtest {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

class BagPanelFixture : public ::testing::Test {
 public:
  BagPanelFixture() {
    world.MakeCurrent();
    PhysicsWorld::Of(world);
    TweenSystem::Of(world);
    CanvasSystem::Of(world);
    world.Emplace<PrefsStore>();  // memory only
    Input::Of(world);
    world.Emplace<Resources>(world, AQUARIUM_ASSET_DIR);
    pool = world.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
    clown = Kind("clownfish");
    tang = Kind("bluetang");
    pearl = Kind("pearl");
    shell = Kind("conch");

    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 20, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    cam->AddComponent<Camera>();

    canvas = world.CreateGameObject("PlayGUI");
    canvas->AddComponent<Canvas>();
    GameObject* area = world.CreateGameObject("Bag Icons", canvas->transform());
    iconArea = &RectTransform::Ensure(*area);
    iconArea->SetAnchors({0, 0}, {1, 1});
    iconArea->SetSizeDelta({0, 0});
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

  std::shared_ptr<MarinerDataR> Kind(const char* id) {
    auto k = std::make_shared<MarinerDataR>();
    k->ID = id;
    k->Name = id;
    kinds.push_back(k);
    return k;
  }

  // The player at `at` with a bag model on its back, named by the map manager. Call before the
  // panels: they find the bags when they start.
  PlayerR* MakePlayer(Vector3 at = {3, 0, -2}) {
    world.BeginConstruction();
    GameObject* g = world.CreateGameObject("Player");
    g->SetTag(TagNamesR::PLAYER);
    g->transform()->SetPosition(at);
    g->AddComponent<CharacterBody>();
    bagPoint = world.CreateGameObject("UI Point", g->transform())->transform();
    bagPoint->SetLocalPosition({0, 1.2f, -0.4f});
    player = g->AddComponent<PlayerR>();
    map = world.CreateGameObject("Aquarium Manager")->AddComponent<AquariumManagerR>();
    map->player = player;
    world.EndConstruction();
    player->MainBagData()->SetCapacity(6);
    return player;
  }
  BagDataR& MainBag() { return *player->MainBagData(); }
  BagDataR& InfinityBag() { return *player->InfinityBagData(); }

  // A panel at the top of the canvas whose tiles come from the shipped template.
  template <class Panel>
  Panel* MakePanel(const char* name, std::vector<MarinerBagItemR*> prepared = {}) {
    world.BeginConstruction();
    GameObject* g = world.CreateGameObject(name, canvas->transform());
    RectTransform& r = RectTransform::Ensure(*g);
    r.SetAnchors({0.5f, 1}, {0.5f, 1});
    r.SetAnchoredPosition({0, -120});
    r.SetSizeDelta({600, 110});
    g->AddComponent<HorizontalLayoutGroup>();
    GameObject* items = world.CreateGameObject("Items", g->transform());
    RectTransform::Ensure(*items).SetSizeDelta({500, 110});
    items->AddComponent<HorizontalLayoutGroup>();
    Panel* panel = g->AddComponent<Panel>();
    panel->bagItemTemplate = TileTemplate();
    panel->bagItemParent = items->transform();
    panel->getItemRect = iconArea;
    for (MarinerBagItemR* tile : prepared) {
      tile->transform()->SetParent(items->transform());
      panel->availableItems.emplace_back(tile);
    }
    if constexpr (std::is_same_v<Panel, LimitedBagUIR>) {
      GameObject* total = world.CreateGameObject("Total", g->transform());
      RectTransform::Ensure(*total);
      panel->quantitiesText = total->AddComponent<Text>();
    }
    world.EndConstruction();
    return panel;
  }

  MarinerBagItemR* TileTemplate() {
    auto* tile = world.GetService<Resources>()->LoadAsset<MarinerBagItemR>("Templates/BagItem");
    EXPECT_NE(tile, nullptr);
    return tile;
  }

  // A tile laid out in the editor for a kind, not yet under a panel.
  MarinerBagItemR* PreparedTile(const std::shared_ptr<MarinerDataR>& kind, bool alwayDisplay) {
    MarinerBagItemR* tile = world.Instantiate(*TileTemplate());
    tile->data = AssetRef<MarinerDataR>(kind);
    tile->alwayDisplay = alwayDisplay;
    tile->gameObject()->SetName("Prepared " + kind->ID);
    return tile;
  }

  // A catch as the catcher makes it: the unit enters the bag at once and reaches the bag model
  // later, when the bag announces it.
  MarinerBagData* Catch(BagDataR& bag, const std::shared_ptr<MarinerDataR>& kind, int quantity = 1) {
    return bag.Get(kind.get(), quantity);
  }
  void Arrive(BagDataR& bag, MarinerBagData* entry) { bag.OnCollect(entry, bagPoint); }

  // Tiles shown, in their order in the container.
  static std::vector<std::string> ShownTiles(const MarinerBagUIR& panel) {
    std::vector<std::string> ids;
    const Transform* parent = panel.bagItemParent ? panel.bagItemParent.Get() : panel.transform();
    for (Transform* t : parent->Children())
      if (auto* tile = t->gameObject()->GetComponent<MarinerBagItemR>(); tile && t->gameObject()->ActiveSelf())
        ids.push_back(tile->Data() ? tile->Data()->ID : "?");
    return ids;
  }
  static std::string Number(const MarinerBagItemR* tile) {
    return tile && tile->quantitiesText ? tile->quantitiesText->text() : "<none>";
  }
  // Icons on their way into the tiles.
  int Flying() const {
    int n = 0;
    for (Transform* t : iconArea->transform()->Children())
      if (auto* icon = t->gameObject()->GetComponent<CollectedMarinerIconR>(); icon && t->gameObject()->ActiveSelf() && icon->IsFlying())
        ++n;
    return n;
  }

  World world{11};
  KeloExtension::PoolObjects* pool = nullptr;
  GameObject* canvas = nullptr;
  RectTransform* iconArea = nullptr;
  PlayerR* player = nullptr;
  AquariumManagerR* map = nullptr;
  Transform* bagPoint = nullptr;
  std::vector<std::shared_ptr<MarinerDataR>> kinds;
  std::shared_ptr<MarinerDataR> clown, tang, pearl, shell;
};

}  // namespace bagtest
