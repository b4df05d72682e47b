/*
 * Builds a small world in which tests drop creatures near a player and step time by hand. The
 * constructor sets up the world's services first, then the templates, the sea and the player,
 * because later steps use pointers that earlier ones filled in. Tests then call MakeFish, advance
 * time with Frames or Seconds, and read the outcome from the catcher, the bag data or the marker.
 * Helpers and tests share the raw pointer members, and nothing here deletes what they point to,
 * since it was created through the world.
 */
#pragma once
// A headless beach for catching: physics, tweens, memory preferences, the object pool, a follower
// layer for the catch bars, a sea pool, a creature kind, and a player carrying a catch volume, a
// ring, a plain bag and a glass tank on its back and a bag-full marker.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/animation/TransformerR.h"
#include "foundation/common/PoolObjects.h"
#include "foundation/follow/TransformFollowerManager.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/Constants.h"
#include "game/player/CatchGraphicR.h"
#include "game/player/FishBagR.h"
#include "game/player/FishCatcherR.h"
#include "game/player/HighLighter.h"
#include "game/player/PlayerTrigger.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/UpgradeDataR.h"
#include "game/progression/UpgraderR.h"
#include "game/screens/ProgressUIR.h"
#include "game/sealife/FishModelR.h"
#include "game/sealife/FishMoverConfigsR.h"
#include "game/sealife/FishMoverR.h"
#include "game/sealife/FishPoolR.h"
#include "game/sealife/FishR.h"

class CatchFixture : public ::testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kCatchRadius = 3;
  static constexpr engine::Vector3 kNear{1.5f, 0, 0};  // inside the catch volume
  static constexpr engine::Vector3 kFar{12, 0, 0};     // well outside it

  CatchFixture() {
    world.MakeCurrent();
    engine::PhysicsWorld::Of(world);
    engine::TweenSystem::Of(world);
    engine::CanvasSystem::Of(world);
    world.Emplace<engine::PrefsStore>();  // memory only
    engine::Input::Of(world);
    pool = world.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
    // The level is set through a static call, so it is put back to 1 for each test; one test
    // raises it to 5. At level 1 the clownfish (lock level 0) can be caught and the hammerhead
    // (lock level 5) cannot.
    DataManagerR::SetLevel(1);

    clown = Kind("clownfish", 2, 0);
    shark = Kind("hammerhead", 1, 5);
    MakeFishTemplates();
    MakeFollowerLayer();
    // Spans 20 units to each side of the origin, so both kNear and kFar lie in the sea and moving
    // a creature between them changes only whether the catch volume touches it.
    sea = MakePool({0, -0.5f, 0}, {40, 2, 40});
    map = world.CreateGameObject("Aquarium Manager")->AddComponent<AquariumManagerR>();
    map->fishTemplate = fishTemplate;
    // Must follow MakeFollowerLayer, which creates the barTemplate that the catcher is given here.
    MakePlayer();
    // Room for ten keeps the bag from filling by accident; tests about a full bag set their own
    // capacity.
    player->MainBagData()->SetCapacity(10);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Rounds to the nearest whole frame: 1.9 s gives 114 frames, and 1.02 s (61.2 frames) gives 61.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  std::shared_ptr<MarinerDataR> Kind(const char* id, float catchTime, int lockLevel) {
    auto k = std::make_shared<MarinerDataR>();
    k->ID = id;
    k->CatchTime = catchTime;
    k->LockLevel = lockLevel;
    // The fixture keeps a reference because MakeFish hands creatures only the raw pointer, so a
    // kind must outlive its local shared_ptr.
    kinds.push_back(k);
    return k;
  }

  // The model template comes first because the fish template refers to it as its default. Both sit
  // under the template root and serve only as sources for spawning.
  void MakeFishTemplates() {
    // Creatures keep still unless a test moves them.
    config = std::make_shared<FishMoverConfigsR>();
    config->FreeMoveConfig = {0, 1, 0, 1};
    config->LimitMoveConfig = {0, 1, 0, 1};
    config->EscapeMovePercent = 0;
    engine::GameObject* m = world.CreateGameObject("FishModel", world.TemplateRoot());
    model = m->AddComponent<FishModelR>();
    model->moveConfig = engine::AssetRef<FishMoverConfigsR>(config);
    world.CreateGameObject("Body", m->transform())->AddComponent<engine::MeshRenderer>();

    engine::GameObject* f = world.CreateGameObject("Fish", world.TemplateRoot());
    fishTemplate = f;
    auto* fish = f->AddComponent<FishR>();
    f->AddComponent<FishMoverR>();
    engine::GameObject* mainRoot = world.CreateGameObject("Main", f->transform());
    f->AddComponent<KeloExtension::Animation::TransformerR>()->graphic = mainRoot->transform();
    auto* body = f->AddComponent<engine::SphereCollider>();
    // Adds to the catch radius: with the catcher at the origin, contact begins when the creature's
    // centre is 3 + 0.5 = 3.5 away. kNear at 1.5 is well within that and kFar at 12 is well beyond
    // it.
    body->radius = 0.5f;
    body->isTrigger = true;
    engine::GameObject* progress = world.CreateGameObject("Progress", f->transform());
    progress->transform()->SetLocalPosition({0, 1, 0});
    fish->main = mainRoot->transform();
    fish->modelParent = mainRoot->transform();
    fish->progress = progress->transform();
    fish->defaultModel = model;
  }

  // A screen canvas whose layer hosts the catch bars, over a camera looking down at the beach.
  void MakeFollowerLayer() {
    engine::GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 20, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    cam->AddComponent<engine::Camera>();
    engine::GameObject* canvas = world.CreateGameObject("Followers");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* layer = world.CreateGameObject("Layer", canvas->transform());
    auto& rect = engine::RectTransform::Ensure(*layer);
    // Anchored to opposite corners with no size delta, the layer covers its whole canvas.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto* manager = canvas->AddComponent<KeloExtension::UI::TransformFollowerManager>();
    manager->worldFollowerParent = &rect;

    engine::GameObject* bar = world.CreateGameObject("CatchProgress", world.TemplateRoot());
    engine::RectTransform::Ensure(*bar);
    engine::GameObject* fill = world.CreateGameObject("Fill", bar->transform());
    engine::RectTransform::Ensure(*fill);
    auto* image = fill->AddComponent<engine::UIImage>();
    // The bar shows progress through the image's fill amount, which needs the Filled type.
    image->SetType(engine::ImageType::Filled);
    barTemplate = bar->AddComponent<ProgressUIR>();
    barTemplate->progressImage = image;
  }

  FishPoolR* MakePool(engine::Vector3 at, engine::Vector3 size, engine::Transform* parent = nullptr) {
    engine::GameObject* g = world.CreateGameObject("Sea Pool", parent);
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->size = size;
    return g->AddComponent<FishPoolR>();
  }

  // The construction bracket spans both the creation and the wiring, so the template, the ring,
  // the bags and the marker are all assigned before EndConstruction.
  void MakePlayer() {
    world.BeginConstruction();
    engine::GameObject* g = world.CreateGameObject("Player");
    g->SetTag(TagNamesR::PLAYER);
    g->AddComponent<engine::CharacterBody>();

    engine::GameObject* c = world.CreateGameObject("Catcher", g->transform());
    c->AddComponent<engine::SphereCollider>()->radius = kCatchRadius;
    catcher = c->AddComponent<FishCatcherR>();
    // One catch at a time by default; tests of parallel catches raise this.
    catcher->capacity = 1;
    catcher->progressTemplate = barTemplate;
    engine::GameObject* r = world.CreateGameObject("Ring", c->transform());
    r->AddComponent<engine::MeshRenderer>();
    ring = r->AddComponent<CatchGraphicR>();
    catcher->graphic = ring;

    bag = MakeBag(g, "Bag", false);
    glass = MakeBag(g, "Glass Tank", true);
    // The player starts with the plain bag in use, and the tank stays inactive until
    // TurnOnGlassTank.
    glass->gameObject()->SetActive(false);
    marker = world.CreateGameObject("Max Object", g->transform());

    player = g->AddComponent<PlayerR>();
    player->maxObject = marker;
    player->normalFishbag = bag;
    player->specialFishbag = glass;
    world.EndConstruction();
  }

  FishBagR* MakeBag(engine::GameObject* owner, const char* name, bool store) {
    engine::GameObject* b = world.CreateGameObject(name, owner->transform());
    b->transform()->SetLocalPosition({0, 1, -0.4f});
    engine::GameObject* point = world.CreateGameObject("Get Fish Point", b->transform());
    engine::GameObject* ui = world.CreateGameObject("UI Point", b->transform());
    auto* fb = b->AddComponent<FishBagR>();
    fb->needStoreFish = store;
    fb->getFishPoint = point->transform();
    fb->uiCollectFishPosition = ui->transform();
    fb->getFishAnimation = b->transform();
    // MakePool sets a world position, while the bag was placed by a local one. The two coincide
    // because the player still stands at the origin here; building the bag on a player elsewhere
    // would leave the store pool behind.
    if (store) fb->storePool = MakePool({0, 1, -0.4f}, {0.5f, 0.5f, 0.3f}, b->transform());
    return fb;
  }

  // A free creature of that kind at `at`, swimming in the sea.
  FishR* MakeFish(const std::shared_ptr<MarinerDataR>& kind, engine::Vector3 at) {
    FishR* fish = FishR::Spawn(fishTemplate, nullptr, kind.get(), at);
    fish->SetPool(sea, true);
    fish->Active(true);
    return fish;
  }

  // Physics reports at fixed steps of 0.02 s, so a frame of 1/60 s may see none: these step until
  // the volume has noticed.
  bool UntilCatching(FishR* fish, int maxFrames = 10) {
    // Ten frames are about 0.167 s, which covers some eight fixed steps, so running out means the
    // creature is not going to be caught rather than that physics was late.
    for (int i = 0; i < maxFrames && !fish->IsBeingCatched(); ++i) Frames(1);
    return fish->IsBeingCatched();
  }
  // The loop stops at count or more, but the result demands exactly count, so too many candidates
  // also fail. Creatures already being caught have left this list: with two in the volume and one
  // being caught, the count to wait for is 1.
  bool UntilInRange(size_t count, int maxFrames = 10) {
    for (int i = 0; i < maxFrames && catcher->InRangeFishes().size() < count; ++i) Frames(1);
    return catcher->InRangeFishes().size() == count;
  }
  // The bag is full: the catcher gathers candidates but catches nothing.
  void FillBag() { player->MainBagData()->SetCapacity(player->MainBagData()->GetCount()); }
  // Counts from what the bag holds, not from its old capacity: with 1 unit inside, MakeRoom(5)
  // sets the capacity to 6. After FillBag this is what switches the catcher back on.
  void MakeRoom(int n) { player->MainBagData()->SetCapacity(player->MainBagData()->GetCount() + n); }

  int InBag(const MarinerDataR& kind) const {
    const MarinerBagData* e = player->MainBagData()->GetBagData(kind.ID);
    // A kind that has no entry in the bag counts as 0.
    return e ? e->Quantity : 0;
  }
  bool MarkerShown() const { return marker->ActiveSelf(); }

  engine::World world;
  engine::LogCapture log;
  KeloExtension::PoolObjects* pool = nullptr;
  std::vector<std::shared_ptr<MarinerDataR>> kinds;
  std::shared_ptr<MarinerDataR> clown, shark;
  std::shared_ptr<FishMoverConfigsR> config;
  FishModelR* model = nullptr;
  engine::GameObject* fishTemplate = nullptr;
  ProgressUIR* barTemplate = nullptr;
  FishPoolR* sea = nullptr;
  AquariumManagerR* map = nullptr;
  PlayerR* player = nullptr;
  FishCatcherR* catcher = nullptr;
  CatchGraphicR* ring = nullptr;
  FishBagR* bag = nullptr;
  FishBagR* glass = nullptr;
  engine::GameObject* marker = nullptr;
};
