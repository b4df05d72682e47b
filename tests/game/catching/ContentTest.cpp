// The game's own content for catching: the player's catch volume, ring, bag models and marker, the
// catch progress bar and the indicator templates, and the fly-in icon the screens use.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/animation/GetPointBar.h"
#include "foundation/common/PoolObjects.h"
#include "foundation/follow/TransformFollowerManager.h"
#include "game/player/CatchGraphicR.h"
#include "game/player/FishBagR.h"
#include "game/player/FishCatcherR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/screens/ActionBubbleFUIR.h"
#include "game/screens/ProgressUIR.h"
#include "game/screens/RequirementUIR.h"
#include "game/screens/TankCountFPR.h"
#include "game/screens/TankCountFUIR.h"
#include "game/sealife/FishPoolR.h"

namespace {

using namespace engine;
using KeloExtension::UI::TransformFollowerManager;

// Loads the game's templates through Resources into a small live World and checks that their
// references are set and that the scripts on them run together. The fixture installs the engine
// systems, the asset folder and the object pool. A test then either reads a loaded template as it
// stands or builds a scene around it: an instantiated player, a camera and tank under the follower
// layer, or a HUD for the fly-in icons. Time moves only through Frames, in steps of a sixtieth of
// a second.
constexpr float kFrame = 1.0f / 60.0f;

// Resources::Load and TransformFollowerManager::Ins are called without a world, so the constructor
// makes this one current before it sets up anything else.
class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    world.MakeCurrent();
    PhysicsWorld::Of(world);
    TweenSystem::Of(world);
    CanvasSystem::Of(world);
    world.Emplace<PrefsStore>();
    Input::Of(world);
    world.Emplace<Resources>(world, AQUARIUM_ASSET_DIR);
    world.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  template <class T>
  T* Load(const char* path) {
    // EXPECT rather than ASSERT, because a gtest ASSERT can only leave a function that returns
    // void. A failed load still returns null, so a test that reads through the result has to
    // assert it again.
    T* t = Resources::Load<T>(path);
    EXPECT_NE(t, nullptr) << path;
    return t;
  }

  World world;
  // Members are built before the constructor body runs, so the capture already exists while the
  // systems are being set up.
  LogCapture log;
};

TEST_F(ContentTest, ThePlayerCarriesACatchVolumeARingTwoBagsAndAFullMarker) {
  GameObject* tmpl = Load<GameObject>("Templates/Player");
  ASSERT_NE(tmpl, nullptr);
  PlayerR* player = world.Instantiate(*tmpl)->GetComponent<PlayerR>();
  ASSERT_NE(player, nullptr);
  FishCatcherR* catcher = player->Catcher();
  ASSERT_NE(catcher, nullptr);
  auto* volume = catcher->GetComponent<SphereCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger);
  EXPECT_GT(volume->radius, 1.0f);
  EXPECT_NE(catcher->GetComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(catcher->catchSound);
  ASSERT_NE(catcher->progressTemplate.Get(), nullptr);
  EXPECT_NE(catcher->progressTemplate->progressImage.Get(), nullptr);
  ASSERT_NE(catcher->graphic.Get(), nullptr);
  // The ring starts fully transparent; no frame has run yet, so this is the state straight from
  // the template.
  EXPECT_EQ(catcher->graphic->Alpha(), 0);

  FishBagR* bag = player->normalFishbag.Get();
  FishBagR* glass = player->specialFishbag.Get();
  ASSERT_NE(bag, nullptr);
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(player->CurrentBag(), bag);
  // ActiveInHierarchy also covers the bag's parents, so the bag really shows. The glass tank is
  // checked by its own flag, so a hidden parent could not make that check pass.
  EXPECT_TRUE(bag->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(glass->gameObject()->ActiveSelf());
  EXPECT_FALSE(bag->needStoreFish);
  EXPECT_TRUE(glass->needStoreFish);
  ASSERT_NE(glass->storePool.Get(), nullptr);
  for (FishBagR* b : {bag, glass}) {
    // Compared with the bag's own transform rather than null: a getter that handed back the bag
    // itself would pass a null check, yet fish would fly to the bag's origin.
    EXPECT_NE(b->GetFishPoint(), b->transform());
    EXPECT_NE(b->UICollectFishPosition(), b->transform());
    EXPECT_NE(b->getFishAnimation.Get(), nullptr);
  }

  // A new profile's bag has no room yet: the marker is up and the catcher off, until the
  // capacity comes.
  ASSERT_NE(player->maxObject.Get(), nullptr);
  EXPECT_TRUE(player->maxObject->ActiveSelf());
  EXPECT_FALSE(catcher->IsActiving());
  // Levels count from zero, and level 0 already gives room. No frame runs before the next checks,
  // so the marker and the catcher must both switch inside this call.
  player->SetBagCapacityLevel(0);
  EXPECT_FALSE(player->maxObject->ActiveSelf());
  EXPECT_TRUE(catcher->IsActiving());
  player->TurnOnGlassTank();
  EXPECT_TRUE(glass->gameObject()->ActiveSelf());
  EXPECT_FALSE(bag->gameObject()->ActiveSelf());
  // The store's colliders must be there as soon as the glass tank is on, before a frame has
  // passed.
  EXPECT_FALSE(glass->storePool->Colliders().empty());
  Frames(2);
  // Two frames let the scripts run before the log is searched for messages under their tags. On
  // failure the whole log is printed.
  EXPECT_EQ(log.Count("[FishCatcherR]"), 0u) << log.Joined();
  EXPECT_EQ(log.Count("[FishBagR]"), 0u) << log.Joined();
}

TEST_F(ContentTest, TheIndicatorTemplatesAreWired) {
  auto* bar = Load<ProgressUIR>("Templates/Indicators/CatchProgress");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->progressImage.Get(), nullptr);
  // Progress is shown through fillAmount, so the image needs the Filled type, and it starts at 0
  // so that a new bar looks empty.
  EXPECT_EQ(bar->progressImage->type(), ImageType::Filled);
  EXPECT_EQ(bar->progressImage->fillAmount(), 0);

  auto* count = Load<TankCountFUIR>("Templates/Indicators/TankCount");
  ASSERT_NE(count, nullptr);
  EXPECT_NE(count->avatarImage.Get(), nullptr);
  EXPECT_NE(count->quantityText.Get(), nullptr);
  // UpdateQuantity writes a colour tag into this label. Without rich text the player would read
  // the tag itself.
  EXPECT_TRUE(count->quantityText->supportRichText());

  auto* bubble = Load<ActionBubbleFUIR>("Templates/Indicators/ActionBubble");
  ASSERT_NE(bubble, nullptr);
  EXPECT_NE(bubble->actionIconImage.Get(), nullptr);
  EXPECT_NE(bubble->GetComponent<Button>(), nullptr);

  auto* price = Load<RequirementUIR>("Templates/Indicators/RequirementBubble");
  ASSERT_NE(price, nullptr);
  for (RequirementItemR* row : {price->MoneyRequirement(), price->CollectionRequirement()}) {
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->iconImage.Get(), nullptr);
    EXPECT_NE(row->orderText.Get(), nullptr);
  }
}

TEST_F(ContentTest, ATankCountSpawnsOverItsTankThroughTheFollowerLayer) {
  GameObject* layerTemplate = Load<GameObject>("Templates/Indicators/WorldFollowers");
  ASSERT_NE(layerTemplate, nullptr);
  world.Instantiate(*layerTemplate);
  GameObject* cam = world.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  Frames(1);
  TransformFollowerManager* manager = TransformFollowerManager::Ins();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->worldFollowerParent.Get(), nullptr);
  EXPECT_NE(manager->mainCavas.Get(), nullptr);

  GameObject* tank = world.CreateGameObject("Tank");
  auto* point = tank->AddComponent<TankCountFPR>();
  // The template has to be set before Follower is first called, since the count it returns comes
  // from it.
  point->followerTemplate = Load<TankCountFUIR>("Templates/Indicators/TankCount");
  TankCountFUIR* count = point->Follower();
  ASSERT_NE(count, nullptr);
  count->UpdateQuantity(3, 10);
  Frames(1);
  EXPECT_EQ(count->quantityText->text(), "3/<color=#FFFFFF>10</color>");
  // The tank is straight ahead of the camera: its count sits in the middle of the screen.
  const Vector3 at = count->transform()->Position();
  // The follower's position is in screen pixels, so it is compared with half the screen size, to
  // within one pixel.
  EXPECT_NEAR(at.x, world.screen.width / 2.0f, 1.0f);
  EXPECT_NEAR(at.y, world.screen.height / 2.0f, 1.0f);
}

TEST_F(ContentTest, TheFlyInBarSendsTheGamesOwnIconsHomeInTurn) {
  ASSERT_NE(Load<KeloExtension::Animation::JumpIcon>(KeloExtension::Animation::GetPointBar::IconTemplatePath.c_str()),
            nullptr);
  GameObject* hud = world.CreateGameObject("HUD");
  hud->AddComponent<Canvas>();
  GameObject* counter = world.CreateGameObject("Counter", hud->transform());
  RectTransform::Ensure(*counter).SetAnchoredPosition({200, 300});
  GameObject* widget = world.CreateGameObject("GetMoney", hud->transform());
  RectTransform::Ensure(*widget);
  auto* bar = widget->AddComponent<KeloExtension::Animation::GetPointBar>();
  bar->destination = counter->transform();
  bar->icon = AssetRef<Sprite>(Resources::Load<Sprite>("Sprites/coin"));
  std::vector<float> arrivals;
  int finishes = 0;
  // The first callback runs for each icon that lands and notes the time; the second runs once,
  // when the whole flight is over.
  bar->Get(
      3, {0, 0, 0}, [&] { arrivals.push_back(world.time.unscaledTime); }, [&] { ++finishes; });
  int icons = 0;
  // The icons are already children of the widget when Get returns, so they are counted before any
  // frame moves them.
  for (Transform* t : widget->transform()->Children())
    if (auto* icon = t->gameObject()->GetComponent<KeloExtension::Animation::JumpIcon>()) {
      ++icons;
      ASSERT_NE(icon->iconImage.Get(), nullptr);
      EXPECT_EQ(icon->iconImage->sprite(), bar->icon.Get());
    }
  EXPECT_EQ(icons, 3);
  // 100 frames are about 1.67 s, enough for the last icon, due at 1.3 s, to land.
  Frames(100);
  ASSERT_EQ(arrivals.size(), 3u);
  const float due[] = {1.0f, 1.15f, 1.3f};
  // The first icon lands after 1 s and the others 0.15 s apart, so the third comes at 1 + 2 * 0.15
  // = 1.3 s. Half a frame of tolerance pins each landing to its exact frame: 60, 69 and 78.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(arrivals[i], due[i], kFrame / 2) << i;
  EXPECT_EQ(finishes, 1);
}

}  // namespace
