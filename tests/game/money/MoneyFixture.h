/*
 * Builds a small world and steps it by hand, so that money tests can act out a payment and read
 * the profile and the store between frames. The constructor sets up the services and the pool; the
 * Make helpers then add a screen, a player, item templates and containers to that world. Time
 * advances only through Frames and Seconds. The world owns what the helpers return, so their
 * pointers go stale once the object is destroyed.
 */
#pragma once
// A headless map in miniature for money: an in-memory profile, the pool, tweens, physics, the
// game's assets, a coin bar with its fly-in bar, and money items and piles made in code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/animation/GetPointBar.h"
#include "foundation/animation/TransformerR.h"
#include "foundation/common/PoolObjects.h"
#include "game/facilities/MoneyContainerR.h"
#include "game/facilities/MoneyProductR.h"
#include "game/flow/Constants.h"
#include "game/flow/DataIdentifierR.h"
#include "game/player/PlayerR.h"
#include "game/player/PlayerTrigger.h"
#include "game/profile/DataManagerR.h"
#include "game/screens/CoinBarR.h"
#include "game/screens/InventoryGUIR.h"

namespace moneytest {

using namespace engine;
using KeloExtension::PoolObjects;
using KeloExtension::Animation::GetPointBar;
using KeloExtension::Animation::JumpIcon;
using KeloExtension::Animation::TransformerR;

constexpr float kFrame = 1.0f / 60.0f;

// The coin bar, the fly-in bar aimed at it and the inventory, on one screen canvas.
struct Hud {
  GameObject* root = nullptr;
  CoinBarR* coinBar = nullptr;
  Text* coinText = nullptr;
  GetPointBar* bar = nullptr;
  InventoryGUIR* inventory = nullptr;

  // Coins still on their way.
  int Flying() const {
    // Counts direct children of the fly-in bar that are active and carry a JumpIcon, so inactive
    // icons are left out. It reads through the bar, which must still exist.
    int n = 0;
    for (Transform* t : bar->transform()->Children())
      if (t->gameObject()->ActiveSelf() && t->gameObject()->GetComponent<JumpIcon>()) ++n;
    return n;
  }
};

class MoneyFixture : public ::testing::Test {
 public:
  // A store passed in stays the caller's and must outlive the fixture: a quit during a flight
  // still writes the money to it while the world is torn down.
  explicit MoneyFixture(PrefsStore* store = nullptr) {
    world.MakeCurrent();
    PhysicsWorld::Of(world);
    TweenSystem::Of(world);
    if (store) world.SetService<PrefsStore>(store);
    else world.Emplace<PrefsStore>();  // memory only
    Input::Of(world);
    world.Emplace<Resources>(world, AQUARIUM_ASSET_DIR);
    pool = world.CreateGameObject("Pool")->AddComponent<PoolObjects>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Rounds to the nearest whole frame, as a float division can land just under the count: 0.2 s
  // gives 12 frames, where truncation could give 11. Less than half a frame runs nothing.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

  Hud MakeHud() {
    Hud h;
    h.root = world.CreateGameObject("PlayGUI");
    h.root->AddComponent<Canvas>();
    GameObject* coin = world.CreateGameObject("CoinBar", h.root->transform());
    RectTransform::Ensure(*coin).SetAnchors({0.5f, 1}, {0.5f, 1});
    coin->GetComponent<RectTransform>()->SetAnchoredPosition({0, -100});
    GameObject* label = world.CreateGameObject("Text", coin->transform());
    RectTransform::Ensure(*label);
    h.coinText = label->AddComponent<Text>();
    h.coinBar = coin->AddComponent<CoinBarR>();
    h.coinBar->coinText = h.coinText;
    GameObject* fly = world.CreateGameObject("GetMoney", h.root->transform());
    RectTransform::Ensure(*fly);
    h.bar = fly->AddComponent<GetPointBar>();
    // The coins fly to the bar itself here, with no separate target object.
    h.bar->destination = coin->transform();
    // The inventory sits on the root, so destroying the root takes it away together with both
    // bars.
    h.inventory = h.root->AddComponent<InventoryGUIR>();
    h.inventory->getMoneyBar = h.bar;
    return h;
  }

  // The default place is 20 units from the origin, where containers stand by default, so nothing
  // is collected until a test moves the player or calls the pile directly.
  PlayerR* MakePlayer(Vector3 at = {20, 0, 0}) {
    GameObject* g = world.CreateGameObject("Player");
    g->SetTag(TagNamesR::PLAYER);
    g->transform()->SetPosition(at);
    g->AddComponent<CharacterBody>();
    auto* p = g->AddComponent<PlayerR>();
    p->collectPosition = world.CreateGameObject("Collect", g->transform())->transform();
    p->collectPosition->SetLocalPosition({0, 1.5f, 0});
    return p;
  }

  // An inactive template: a money item worth `value` with its motion helper and graphic, and a
  // trigger volume when `withTrigger`.
  template <class T = MoneyProductR>
  T* MakeItemTemplate(const std::string& name, int value, bool withTrigger) {
    GameObject* g = world.CreateGameObject(name);
    // Switched off before any component is added, so the template never acts as an item in the
    // scene; tests use the copies the pool spawns from it.
    g->SetActive(false);
    auto* motion = g->AddComponent<TransformerR>();
    motion->graphic = world.CreateGameObject("Graphic", g->transform())->transform();
    T* item = g->template AddComponent<T>();
    item->value = value;
    // Only money products are given the trigger, so for another item type this block is compiled
    // out and withTrigger has no effect.
    if constexpr (std::is_base_of_v<MoneyProductR, T>) {
      if (withTrigger) {
        auto* box = g->AddComponent<BoxCollider>();
        box->size = {1, 1, 1};
        box->isTrigger = true;
        item->trigger = g->AddComponent<PlayerTrigger>();
      }
    }
    return item;
  }

  // Returns the container still inactive. The caller sets its remaining fields and adds its
  // collider, then activates it, as MakePile does.
  template <class C>
  C* MakeContainer(const std::string& id, ProductR* tmpl, int rows = 2, int cols = 3, Vector3 at = {0, 0, 0}) {
    GameObject* g = world.CreateGameObject("Container " + id);
    g->SetActive(false);  // fields first, then Start loads
    g->transform()->SetPosition(at);
    // Saved amounts are keyed by this id, so a second container made with the same one picks up
    // what the first left in the store.
    g->AddComponent<DataIdentifierR>()->UniqueID = id;
    C* c = g->template AddComponent<C>();
    c->productTemplate = tmpl;
    c->rowCount = rows;
    c->colCount = cols;
    return c;
  }

  // Dereferenced unchecked, since either branch of the constructor registers a store.
  PrefsStore& Store() { return *world.GetService<PrefsStore>(); }

  World world{7};
  PoolObjects* pool = nullptr;
};

}  // namespace moneytest
