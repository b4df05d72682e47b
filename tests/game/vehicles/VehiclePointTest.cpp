// Vehicle points over the game's own rides: which ride they offer and when, and lending it for a
// rewarded ad as a ride bonus that ends by itself.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/bonus/BonusCountdowns.h"
#include "game/bonus/BonusItemManagerR.h"
#include "game/bonus/GetBonusPointR.h"
#include "game/player/PlayerTrigger.h"
#include "services/ads/AdManager.h"
#include "services/sdk/MediationSdk.h"
#include "tests/game/vehicles/VehicleFixture.h"
#include "tests/support/StandInAds.h"

namespace {

// Builds vehicle points over the loaded catalog and bonus lists, steps game time and reads which
// ride each point offers, then follows a ride from a tapped bubble through an ad to a running
// bonus and back. The constructor gives the bonus manager its configs, which a test may replace
// before it makes its points. Point() prepares a point, Build() wakes it, and at least one frame
// passes before its offer is read. Entering and leaving are called by hand. Ads() has to run first
// where a tap should open an ad.
class VehiclePointTest : public VehicleFixture {
 protected:
  VehiclePointTest() {
    configs = engine::Resources::Load<BonusItemConfigsR>("Datas/Bonus/BonusItemConfigs");
    manager = world.CreateGameObject("Bonus Manager")->AddComponent<BonusItemManagerR>();
    manager->configs = engine::AssetRef<BonusItemConfigsR>(configs);
  }
  // The fields are filled before the caller's Build(), so the point wakes fully wired. The
  // interval is the time between changes of offer: tests pass 1 or 2 to watch it change and 1000
  // to rule a timed change out. The ID comes from the type alone, so two points of one type in the
  // same test would share it.
  GetRandomVehiclePointR* Point(VehicleType type, float interval = 5) {
    GetRandomVehiclePointR* p = Make<GetRandomVehiclePointR>(std::string("point_") + VehicleTypeName(type));
    p->defaultUnlocked = true;
    p->transform()->SetPosition({12, 0, 12});  // away from the player: tests say when it stands there
    p->type = type;
    p->caller.timeDelay = interval;
    p->gameObject()->AddComponent<engine::BoxCollider>()->isTrigger = true;
    p->gameObject()->AddComponent<PlayerTrigger>();
    p->getBonusFollowPoint = Child("Bubble", p->transform())->AddComponent<GetBonusFollowPointR>();
    p->getBonusFollowPoint->followerTemplate = engine::Resources::Load<GetBonusFUIR>("Templates/Indicators/GetBonusBubble");
    return p;
  }
  // The ride on offer, by its vehicle's ID.
  static std::string Offer(const GetRandomVehiclePointR& p) {
    // "nothing" covers both an empty offer and a ride whose vehicle is not set. The ID is the
    // vehicle's, not the bonus item's, so it can be compared with Ride() and with the catalog's
    // default.
    return p.Offered() && p.Offered()->BonusVehicle ? p.Offered()->BonusVehicle->ID : "nothing";
  }
  static bool HasBubble(const GetRandomVehiclePointR& p) { return p.Bubble() != nullptr; }
  // The ad manager over the stand-in mediation, with a video loaded.
  void Ads() {
    testsupport::StartStandInAds(world);
    // Waits half a second beyond the load time, so that a video is ready before the first tap.
    Seconds(sdk::MediationSdk::kLoadTime + 0.5f);
  }
  void TapAd(GetRandomVehiclePointR& p) {
    // A failed ASSERT leaves only this helper: the tap is skipped, but the calling test runs on to
    // its own checks.
    ASSERT_TRUE(HasBubble(p));
    p.Bubble()->OnClickAdsButton();
  }

  std::shared_ptr<BonusItemConfigsR> configs;
  BonusItemManagerR* manager = nullptr;
};

struct OfferCase {
  const char* name;
  VehicleType type;
  const char* defaultRide;        // the player's own of the kind (a reward may have changed it)
  std::set<std::string> offered;  // every ride it may show; never the kind's default
};

class OfferTest : public VehiclePointTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, OffersOnlyItsOwnKindNeverTheDefaultNorTheSameTwiceInARow) {
  const OfferCase& c = GetParam();
  // Set before the point is built, so the first pick already has to leave it out. With
  // kick_scooter as the default, hoverboard is the one ground ride left to offer.
  catalog->SetDefaultVehicleID(c.type, Rec(c.defaultRide));
  GetRandomVehiclePointR* point = Point(c.type, 2);
  Build();
  Frames(1);
  std::vector<std::string> shown{Offer(*point)};
  // Taken before any timed change, to tell at the end whether the same object is still standing
  // there.
  const engine::Ref<engine::GameObject> firstModel(point->ShownModel());
  for (int i = 0; i < 12; ++i) {
    // Slightly longer than the interval of 2, so each step spans a change. The surplus adds up to
    // 12 x 0.05 = 0.6 s, too little for a second change to slip into one step and bring the same
    // ride back unseen.
    Seconds(2.05f);
    shown.push_back(Offer(*point));
  }
  std::set<std::string> seen;
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(c.offered.count(shown[i])) << shown[i];
    // With one ride on offer, repeating it is right, so neighbours are compared only when there is
    // a choice.
    if (i > 0 && c.offered.size() > 1) {
      EXPECT_NE(shown[i], shown[i - 1]);
    }
    seen.insert(shown[i]);
  }
  // Equality of the sets also catches a ride that is allowed but did not turn up in the 13
  // samples.
  EXPECT_EQ(seen, c.offered);
  ASSERT_NE(point->ShownModel(), nullptr);
  VehicleR* model = point->ShownModel()->GetComponent<VehicleR>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->data.Get(), point->Offered()->BonusVehicle.Get()) << "the model shown is the ride on offer";
  if (c.offered.size() == 1) {
    EXPECT_EQ(firstModel.Get(), point->ShownModel()) << "the only ride stays put, not shown again and again";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OfferTest,
    ::testing::Values(OfferCase{"ground", VehicleType::Ground, "flip_flops", {"kick_scooter", "hoverboard"}},
                      OfferCase{"water", VehicleType::Water, "swim_ring", {"paddle_board", "jet_ski"}},
                      // One ride left: it stays on offer rather than leave the point empty by turns.
                      OfferCase{"one left", VehicleType::Ground, "kick_scooter", {"hoverboard"}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Test names cannot hold spaces, so "one left" becomes "one_left".
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// A ride left running at a quit is resumed at the next start; one the map did not resume would keep
// its saved time and never be offered again.
TEST_F(VehiclePointTest, EveryRideThePointsLendIsResumedAtStart) {
  ASSERT_NE(configs, nullptr);
  // Holds addresses, not IDs: a lent ride has to be the very record that AllBonusItems lists, and
  // a copy with the same ID would fail.
  std::set<const BonusItemDataR*> resumed;
  for (const auto& item : configs->AllBonusItems) resumed.insert(item.Get());
  size_t rides = 0;
  for (const auto* list : {&configs->BonusGroundVehicles, &configs->BonusWaterVehicles})
    for (const auto& ride : *list) {
      ASSERT_NE(ride.Get(), nullptr);
      SCOPED_TRACE(ride->ID);
      EXPECT_TRUE(resumed.count(ride.Get()));
      ASSERT_NE(ride->BonusVehicle.Get(), nullptr);
      EXPECT_EQ(ride->BonusVehicle->vehicleType, ride->vehicleType);
      EXPECT_EQ(ride->TypeID, ride->vehicleType == VehicleType::Water ? "water_vehicle" : "ground_vehicle")
          << "one timer per kind";
      ++rides;
    }
  // Guards against empty lists, over which the loops above would pass without checking anything.
  EXPECT_EQ(rides, 4u);
}

TEST_F(VehiclePointTest, TheOfferChangesOnlyWhileNobodyStandsThere) {
  ASSERT_NE(SpawnPlayer(), nullptr);
  GetRandomVehiclePointR* point = Point(VehicleType::Ground, 1);
  Build();
  Frames(1);
  const std::string first = Offer(*point);
  point->OnPlayerEnter(player);
  // Three intervals pass with the player present, so a change is long due and only the player
  // holds it back.
  Seconds(3);
  EXPECT_EQ(Offer(*point), first);
  point->OnPlayerExit(player);
  // Half a second is shorter than the interval of 1, so a timer restarted at the exit would still
  // show the first ride here.
  Seconds(0.5f);  // overdue: the first frame without the player picks anew
  EXPECT_NE(Offer(*point), first);
}

TEST_F(VehiclePointTest, AnOfferThatBecomesTheDefaultMakesWayForAnother) {
  // The long interval keeps the timer out of it: a new offer can come only from the change of
  // default.
  GetRandomVehiclePointR* point = Point(VehicleType::Water, 1000);
  Build();
  Frames(1);
  const std::string offered = Offer(*point);
  ASSERT_NE(offered, "nothing");
  catalog->SetDefaultVehicleID(VehicleType::Water, Rec(offered));  // a calendar reward
  // No frame has run since the default changed, so the new offer must already be there when it is
  // read.
  EXPECT_NE(Offer(*point), offered);
  EXPECT_NE(Offer(*point), catalog->GetDefaultVehicleID(VehicleType::Water));
  ASSERT_NE(point->Offered(), nullptr);
  EXPECT_EQ(point->Offered()->BonusVehicle->vehicleType, VehicleType::Water);
}

// With no ride but the defaults to lend: no model, no title, no bubble, and a tap gives nothing.
struct NothingCase {
  const char* name;
  bool listsTheDefaults;  // the lists hold only rides that lend the player's own defaults
};

class NothingLeftTest : public VehiclePointTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(NothingLeftTest, ThePointShowsNothingAndGivesNothing) {
  auto lists = std::make_shared<BonusItemConfigsR>();
  // Keeps the rides made below alive for the whole test, beyond the loop that makes them.
  std::vector<std::shared_ptr<BonusVehicleDataR>> owned;
  if (GetParam().listsTheDefaults) {
    for (VehicleType kind : {VehicleType::Ground, VehicleType::Water}) {
      auto ride = std::make_shared<BonusVehicleDataR>();
      ride->ID = std::string("bonus_own_") + VehicleTypeName(kind);
      ride->TypeID = kind == VehicleType::Water ? "water_vehicle" : "ground_vehicle";
      ride->vehicleType = kind;
      ride->BonusVehicle = engine::AssetRef<VehicleDataR>(SharedRecord(Rec(catalog->GetDefaultVehicleID(kind))));
      (kind == VehicleType::Water ? lists->BonusWaterVehicles : lists->BonusGroundVehicles).emplace_back(ride);
      owned.push_back(ride);
    }
  }
  // Replaces the configs loaded by the fixture before the points are made, so they wake with these
  // lists.
  manager->configs = engine::AssetRef<BonusItemConfigsR>(lists);
  ASSERT_NE(SpawnPlayer(), nullptr);
  GetRandomVehiclePointR* ground = Point(VehicleType::Ground, 1);
  GetRandomVehiclePointR* water = Point(VehicleType::Water, 1);
  Build();
  // Covers two intervals of 1 after the first pick, so later timed picks are shown to find nothing
  // as well.
  Seconds(2.5f);
  for (GetRandomVehiclePointR* p : {ground, water}) {
    SCOPED_TRACE(VehicleTypeName(p->type));
    EXPECT_EQ(Offer(*p), "nothing");
    EXPECT_EQ(p->ShownModel(), nullptr);
    EXPECT_EQ(p->Title(), "");
    p->OnPlayerEnter(player);
    EXPECT_FALSE(HasBubble(*p));
    // Called directly because there is no bubble to tap. Neither a player nor null may change the
    // ride or start a countdown.
    p->GetBonus(player);
    p->GetBonus(nullptr);
    EXPECT_EQ(Ride(), "flip_flops");
  }
  EXPECT_EQ(BonusCountdowns::Of(world).Count(), 0u) << "no ride bonus started";
}

INSTANTIATE_TEST_SUITE_P(Lists, NothingLeftTest,
                         ::testing::Values(NothingCase{"no_rides_at_all", false}, NothingCase{"only_the_defaults", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehiclePointTest, AWatchedAdLendsTheRideAsABonusUntilItEnds) {
  Ads();
  ASSERT_NE(SpawnPlayer(), nullptr);
  GetRandomVehiclePointR* point = Point(VehicleType::Ground, 1000);
  Build();
  Frames(1);
  const std::string offered = Offer(*point);
  ASSERT_NE(offered, "nothing");
  // Kept now because the point moves on to another offer once this ride is lent.
  BonusVehicleDataR* lent = point->Offered();
  point->OnPlayerEnter(player);
  // Declared before the subscriptions, so the vectors outlive the listeners that write to them.
  // The subscriptions are kept in named variables so that they last beyond the statement that
  // makes them.
  std::vector<std::string> placements, begun;
  auto ads = AdManager::OnCallShowAds.Listen(
      [&](const std::string&, const std::string& placement, bool) { placements.push_back(placement); });
  auto rides = BonusVehicleDataR::OnGetBonus.Listen([&](BonusVehicleDataR* b) { begun.push_back(b->ID); });
  TapAd(*point);
  EXPECT_EQ(Ride(), "flip_flops") << "nothing before the ad has paid";
  // Runs past the full length of the rewarded ad before closing it, so the reward is earned. The
  // view is looked up afresh and may be null if no ad is showing by then.
  Seconds(sdk::MediationSdk::kRewardedLength + 0.5f);
  if (sdk::StandInAdView* ad = sdk::MediationSdk::Of(world).ShowingAd()) ad->Close();
  Frames(2);
  EXPECT_EQ(placements, (std::vector<std::string>{GetBonusFUIR::Placement(lent->Name)}));
  EXPECT_EQ(begun, (std::vector<std::string>{lent->ID})) << "the ride raises its bonus event once";
  EXPECT_EQ(Ride(), offered);
  // The countdown is found by the ride's TypeID, which is shared by its kind, while the result is
  // the exact record that was lent.
  EXPECT_EQ(BonusCountdowns::Of(world).Running("ground_vehicle"), lent);
  EXPECT_NE(Offer(*point), offered) << "another ride goes on offer";
  EXPECT_EQ(catalog->GetDefaultVehicleID(VehicleType::Ground), "flip_flops") << "a loan, not a gift";
  // Half a second past the ride's own duration, by which time the player must be back on the
  // default and the same ride free to be lent again.
  Seconds(lent->TimeBonus + 0.5f);
  EXPECT_EQ(Ride(), "flip_flops");
  EXPECT_TRUE(lent->CanTurnOn());
}

TEST_F(VehiclePointTest, WithoutAVideoTheTapDoesNothingAndTheBubbleStays) {
  ASSERT_NE(SpawnPlayer(), nullptr);
  GetRandomVehiclePointR* point = Point(VehicleType::Ground, 1000);
  Build();
  Frames(1);
  point->OnPlayerEnter(player);
  // The second tap shows that the first did not use up the bubble or its callback. Ads() is not
  // called in this test, so there is no video to play.
  for (int tap = 0; tap < 2; ++tap) {
    SCOPED_TRACE(tap);
    TapAd(*point);
    Frames(1);
    EXPECT_EQ(Ride(), "flip_flops");
    ASSERT_TRUE(HasBubble(*point));
    EXPECT_TRUE(point->Bubble()->OnGetBonus) << "a later tap may still pay";
  }
}

TEST_F(VehiclePointTest, AnAdClosedEarlyLendsNothingAndABotOnThePointIsIgnored) {
  Ads();
  ASSERT_NE(SpawnPlayer(), nullptr);
  GetRandomVehiclePointR* point = Point(VehicleType::Ground, 1000);
  Build();
  Frames(1);
  // Null is what the point receives for a visitor that is not the player. It must not raise a
  // bubble, and the real player entering afterwards must still get one.
  point->OnPlayerEnter(nullptr);
  EXPECT_FALSE(HasBubble(*point));
  point->OnPlayerEnter(player);
  TapAd(*point);
  Seconds(1);
  if (sdk::StandInAdView* ad = sdk::MediationSdk::Of(world).ShowingAd()) ad->Close();
  // Gives a late reward time to arrive, so the checks below would notice a ride lent after the
  // close.
  Seconds(1);
  EXPECT_EQ(Ride(), "flip_flops");
  EXPECT_EQ(BonusCountdowns::Of(world).Running("ground_vehicle"), nullptr);
}

}  // namespace
