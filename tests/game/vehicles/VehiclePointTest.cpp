// Vehicle points: which ride they offer and when, and lending it for a rewarded ad.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/player/PlayerTrigger.h"
#include "game/screens/ActionBubbleFPR.h"
#include "game/vehicles/GetRandomVehiclePointR.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdMediationManager.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/sdk/MediationSdk.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace {

class VehiclePointTest : public VehicleFixture {
 protected:
  GetRandomVehiclePointR* Point(VehicleType type, float interval = 5) {
    GetRandomVehiclePointR* p = Make<GetRandomVehiclePointR>(std::string("point_") + VehicleTypeName(type));
    p->defaultUnlocked = true;
    p->transform()->SetPosition({12, 0, 12});  // away from the player: tests say when it stands there
    p->type = type;
    p->caller.timeDelay = interval;
    p->lendTime = 20;
    p->gameObject()->AddComponent<engine::BoxCollider>()->isTrigger = true;
    p->gameObject()->AddComponent<PlayerTrigger>();
    p->bubble = Child("Bubble", p->transform())->AddComponent<ActionBubbleFPR>();
    p->bubble->followerTemplate = engine::Resources::Load<ActionBubbleFUIR>("Templates/Indicators/ActionBubble");
    return p;
  }
  static std::string Offer(const GetRandomVehiclePointR& p) { return p.bonusData ? p.bonusData->ID : "nothing"; }
  // The ad manager over the stand-in mediation, with a video loaded.
  void Ads() {
    sdk::MediationSdk::Of(world).SetFill(sdk::AdFill::Fill);
    engine::GameObject* ads = world.CreateGameObject("Ads");
    auto* appOpen = ads->AddComponent<AppOpenAdManager>();
    world.CreateGameObject("Mediation", ads->transform())->AddComponent<AdMediationManager>();
    auto* manager = ads->AddComponent<AdManager>();
    manager->aoaManager = appOpen;
    manager->Init();
    Seconds(sdk::MediationSdk::kLoadTime + 0.5f);
  }
};

struct OfferCase {
  VehicleType type;
  std::set<std::string> offered;  // every ride it may show; never the kind's default
};

class OfferTest : public VehiclePointTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, OffersOnlyItsOwnKindNeverTheDefaultNorTheSameTwiceInARow) {
  const OfferCase& c = GetParam();
  GetRandomVehiclePointR* point = Point(c.type, 2);
  Build();
  Frames(1);
  std::vector<std::string> shown{Offer(*point)};
  for (int i = 0; i < 12; ++i) {
    Seconds(2.05f);
    shown.push_back(Offer(*point));
  }
  std::set<std::string> seen;
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(c.offered.count(shown[i])) << shown[i];
    if (i > 0) {
      EXPECT_NE(shown[i], shown[i - 1]);
    }
    seen.insert(shown[i]);
  }
  EXPECT_EQ(seen, c.offered);
  ASSERT_NE(point->currentModel.Get(), nullptr);
  VehicleR* model = point->currentModel->GetComponent<VehicleR>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->data.Get(), point->bonusData) << "the model shown is the ride on offer";
}

INSTANTIATE_TEST_SUITE_P(Kinds, OfferTest,
                         ::testing::Values(OfferCase{VehicleType::Ground, {"kick_scooter", "hoverboard"}},
                                           OfferCase{VehicleType::Water, {"paddle_board", "jet_ski"}}));

TEST_F(VehiclePointTest, TheOfferChangesOnlyWhileNobodyStandsThere) {
  ASSERT_NE(SpawnPlayer(), nullptr);
  GetRandomVehiclePointR* point = Point(VehicleType::Ground, 1);
  Build();
  Frames(1);
  const std::string first = Offer(*point);
  point->OnPlayerEnter(player);
  Seconds(3);
  EXPECT_EQ(Offer(*point), first);
  point->OnPlayerExit(player);
  Seconds(0.5f);  // overdue: the first frame without the player picks anew
  EXPECT_NE(Offer(*point), first);
}

TEST_F(VehiclePointTest, AnOfferThatBecomesTheDefaultMakesWayForAnother) {
  GetRandomVehiclePointR* point = Point(VehicleType::Water, 1000);
  Build();
  Frames(1);
  VehicleDataR* offered = point->bonusData;
  ASSERT_NE(offered, nullptr);
  catalog->SetDefaultVehicleID(VehicleType::Water, offered);  // a calendar reward
  ASSERT_NE(point->bonusData, nullptr);
  EXPECT_NE(point->bonusData, offered);
  EXPECT_NE(point->bonusData->ID, catalog->GetDefaultVehicleID(VehicleType::Water));
  EXPECT_EQ(point->bonusData->vehicleType, VehicleType::Water);
}

// With only the defaults in the catalog there is nothing to lend: no model, no bubble.
TEST_F(VehiclePointTest, NothingLeftToOfferShowsNothing) {
  auto only = std::make_shared<ListVehicleDataR>();
  only->Datas = {engine::AssetRef<VehicleDataR>(catalog->Datas[0].Shared()), catalog->defaultVehicle[1]};
  only->defaultVehicle = catalog->defaultVehicle;
  world.SetService<ListVehicleDataR>(only.get());
  ASSERT_NE(SpawnPlayer(), nullptr);
  GetRandomVehiclePointR* ground = Point(VehicleType::Ground, 1);
  GetRandomVehiclePointR* water = Point(VehicleType::Water, 1);
  Build();
  Seconds(2.5f);
  for (GetRandomVehiclePointR* p : {ground, water}) {
    SCOPED_TRACE(VehicleTypeName(p->type));
    EXPECT_EQ(Offer(*p), "nothing");
    EXPECT_EQ(p->currentModel.Get(), nullptr);
    p->OnPlayerEnter(player);
    EXPECT_FALSE(p->bubble->HasFollower());
    p->GetBonus(player);
    EXPECT_EQ(Ride(), "flip_flops");
  }
  world.SetService<ListVehicleDataR>(catalog.get());
}

TEST_F(VehiclePointTest, AWatchedAdLendsTheRideUntilTheLoanEnds) {
  Ads();
  ASSERT_NE(SpawnPlayer(), nullptr);
  GetRandomVehiclePointR* point = Point(VehicleType::Ground, 1000);
  point->title = "Free Ride";
  Build();
  Frames(1);
  const std::string offered = Offer(*point);
  ASSERT_NE(offered, "nothing");
  point->OnPlayerEnter(player);
  ASSERT_TRUE(point->bubble->HasFollower());
  std::vector<std::string> placements;
  auto sub = AdManager::OnCallShowAds.Listen(
      [&](const std::string&, const std::string& placement, bool) { placements.push_back(placement); });
  point->bubble->Follower()->OnClickMainButton();
  EXPECT_EQ(Ride(), "flip_flops") << "nothing before the ad has paid";
  Seconds(sdk::MediationSdk::kRewardedLength + 0.5f);
  if (sdk::StandInAdView* ad = sdk::MediationSdk::Of(world).ShowingAd()) ad->Close();
  Frames(2);
  EXPECT_EQ(placements, (std::vector<std::string>{"bonus_free_ride"}));
  EXPECT_EQ(Ride(), offered);
  EXPECT_TRUE(point->IsLending());
  EXPECT_NE(Offer(*point), offered) << "another ride goes on offer";
  EXPECT_EQ(catalog->GetDefaultVehicleID(VehicleType::Ground), "flip_flops") << "a loan, not a gift";
  Seconds(point->lendTime + 0.5f);
  EXPECT_EQ(Ride(), "flip_flops");
}

TEST_F(VehiclePointTest, WithoutAVideoTheTapDoesNothingAndTheBubbleStays) {
  ASSERT_NE(SpawnPlayer(), nullptr);
  GetRandomVehiclePointR* point = Point(VehicleType::Ground, 1000);
  Build();
  Frames(1);
  point->OnPlayerEnter(player);
  ASSERT_TRUE(point->bubble->HasFollower());
  for (int tap = 0; tap < 2; ++tap) {
    SCOPED_TRACE(tap);
    point->bubble->Follower()->OnClickMainButton();
    Frames(1);
    EXPECT_EQ(Ride(), "flip_flops");
    ASSERT_TRUE(point->bubble->HasFollower());
    EXPECT_TRUE(point->bubble->Follower()->clickCallback) << "a later tap may still pay";
  }
}

TEST_F(VehiclePointTest, AnAdClosedEarlyLendsNothingAndABotOnThePointIsIgnored) {
  Ads();
  ASSERT_NE(SpawnPlayer(), nullptr);
  GetRandomVehiclePointR* point = Point(VehicleType::Ground, 1000);
  Build();
  Frames(1);
  point->OnPlayerEnter(nullptr);
  EXPECT_FALSE(point->bubble->HasFollower());
  point->OnPlayerEnter(player);
  point->bubble->Follower()->OnClickMainButton();
  Seconds(1);
  if (sdk::StandInAdView* ad = sdk::MediationSdk::Of(world).ShowingAd()) ad->Close();
  Seconds(1);
  EXPECT_EQ(Ride(), "flip_flops");
  EXPECT_FALSE(point->IsLending());
}

}  // namespace
