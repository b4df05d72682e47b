#pragma once
// Autopilot: plays the map like a sensible player, through the same input a person uses (the
// joystick vector and taps on widgets), never by calling the game. It reads the world, picks a
// goal, and steers: swim to creatures until the bag is full, empty it at tanks of the right
// kinds, pick up money, stand still on the next buy zone it can pay, serve the buyers queued at
// the shop counter from its till, buy an upgrade it can spare the coins for at the upgrade
// station, close a popup in the way.
// It is also the attract mode when the game runs with a window.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

class BuyerBotR;
class MoneyContainerR;
class MoneyProductR;
class PlayerR;
class FishR;
class FishTankR;
class BaseBuyZoneR;
class CashierDeskR;
class UpgradeDataR;
class GetBonusPointR;
class GetBonusFUIR;
namespace engine {
class Button;
}

namespace app {

class Autopilot final : public engine::System {
 public:
  enum class Goal { Wait, ClosePopup, Buy, Upgrade, Deliver, Serve, Collect, Catch, Release, Explore, Repair, PlayPipes, Ride, Tutorial, Shop, Dive, Sail, Bonus };
  static const char* GoalName(Goal g);

  explicit Autopilot(engine::World& world);
  ~Autopilot() override;
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Right after the input has read its script: the stick it sets is this frame's.
  int Order() const override { return engine::Input::kOrder + 1; }
  void OnFrameStart() override;

  Goal goal() const { return goal_; }
  // How often each goal was chosen afresh, for the run's log.
  const std::map<std::string, int>& GoalCounts() const { return goalCounts_; }
  // What the shop counter took while the pilot played, and from how many buyers.
  long CounterTakings() const { return takings_; }
  int BuyersServed() const { return buyersServed_; }

  static constexpr float kDecideEvery = 0.1f;  // game seconds between two looks at the world
  static constexpr float kStuckAfter = 1.5f;   // no progress for this long: step aside
  static constexpr float kDetourTime = 0.8f;
  static constexpr float kStickSteps = 50;  // stick values are whole fiftieths
  // A queue at the counter is served at once from this many buyers, or once it has waited this
  // long; a shorter, newer one only when there is nothing else to do.
  static constexpr int kServeBatch = 3;
  static constexpr float kServeWaitLimit = 30.0f;
  // Money this close is picked up on the way even when no zone waits for it.
  static constexpr float kMoneyNearby = 5.0f;
  // A broken tank's repair bubble is tapped from this close, once it shows on the screen.
  static constexpr float kRepairReach = 4.5f;
  // Between two taps on the pipe board: a quarter turn takes half a second.
  static constexpr float kPipeTapEvery = 0.65f;
  // An upgrade is bought when it costs at most this share of the coins: the rest saves up for the
  // zones, which open the map;
  // once the screen is closed the station is left alone for a while.
  static constexpr float kUpgradeSpareShare = 0.25f;
  static constexpr float kUpgradeStationRest = 30.0f;
  // A later more-fish wheel is worth an ad from this multiplier on.
  static constexpr int kWorthMultiplier = 5;

  int UpgradesBought() const { return upgradesBought_; }

 private:
  struct Target {
    engine::Vector3 position{0.0f};
    float arriveRadius = 0.5f;
    bool standStill = false;  // once there, let go of the stick (zones pay only a still player)
    const void* id = nullptr;  // what it is, for the list of places to leave alone for a while
  };

  void Decide(PlayerR& player);
  // What one look at the world found: each kind is searched for at most once per decision.
  const std::vector<MoneyContainerR*>& Piles();
  const std::vector<MoneyProductR*>& Notes();
  const std::vector<BuyerBotR*>& Buyers();
  const std::vector<FishTankR*>& Tanks();
  const std::vector<BaseBuyZoneR*>& Zones();
  const std::vector<FishR*>& Fishes();
  const std::vector<CashierDeskR*>& Desks();
  bool PickScreenInTheWay();
  // Another open popup is drawn over this screen: taps on it would land on that one.
  bool Covered(const engine::Component& screen);
  bool PickPopup();
  // --- the daily login calendar ---
  // Taps the calendar's claim button while it offers a reward; the screen closes itself after.
  bool PickDailyReward();
  // --- the daily quests ---
  // Opens the quest screen from the play screen's QUESTS button while its badge is lit, taps the
  // claim button of every finished quest, and leaves the closing to PickPopup.
  bool PickDailyQuests();
  // Until the first sale, where the first-time chain ends, the coins go to the buy zones that
  // lead to the counter: no upgrade, ride or shop visit before it.
  bool SavingForTheFirstSale();
  bool PickBuyZone(PlayerR& player);
  // Not at its top, taken by something in the world, and of use now.
  bool WorthUpgrading(const UpgradeDataR& data);
  // The cheapest upgrade step worth it that it can spare the coins for, or -1.
  int AffordableUpgradePrice();
  bool PickUpgradeStation(PlayerR& player);
  // While the upgrade screen is open: taps a row it can pay for, then the exit.
  bool PickUpgradeScreen();
  bool PickTank(PlayerR& player, bool onlyIfFull);
  bool PickCounter(bool onlyIfUrgent);
  bool PickMoney(PlayerR& player, bool onlyIfNeeded);
  struct Want {
    int count = 0;         // how many more of the kind a tank or zone takes
    bool awaited = false;  // a buyer stands waiting at its empty tank
  };
  std::map<std::string, Want> WantedKinds(PlayerR& player);
  // onlyIfAwaited: only the kinds a buyer waits for at an empty tank.
  bool PickCreature(PlayerR& player, bool onlyIfAwaited);
  bool PickRelease(PlayerR& player);
  void PickExplore(PlayerR& player);
  void SetGoal(Goal g, const Target& t);
  // Walks onto a place and lets go of the stick there (zones, points and stations pay or fill
  // only under a still player).
  template <class T>
  void StandOn(Goal g, const T& place, float arriveRadius = 0.4f) {
    Target t;
    t.position = place.transform()->Position();
    t.arriveRadius = arriveRadius;
    t.standStill = true;
    t.id = &place;
    SetGoal(g, t);
  }
  engine::Vector2 Steer(PlayerR& player);
  bool Avoided(const void* id) const;
  void TapWidget(const engine::Vector2& screenPoint);
  // Taps a button that shows and takes taps; false when it does neither.
  bool TapButton(const engine::Button* button);

  // --- the reward popups and the interstitial waiter (AutopilotRewards.cpp) ---
  // The more-fish wheel: the free first one is claimed; a later one is watched for when a video
  // is ready and the wheel shows kWorthMultiplier or more, else left by its exit once it shows.
  // The coin reward is watched for when a video is ready, else closed.
  bool PickRewardPopup();
  // While an interstitial is announced, stands still: the ad follows.
  bool WaitForInterstitial();
  std::optional<double> rewardSeenAt_;  // when a reward popup came up
  // --- vehicle points (AutopilotVehicles.cpp) ---
  // Walks onto a point near its way that lends a ride for an ad, while it rides its own default
  // of that kind, and taps the point's bubble; the ad is then watched to its end like any other.
  bool PickVehiclePoint(PlayerR& player);
  static constexpr float kVehiclePointReach = 15.0f;  // a detour, not a trip
  static constexpr float kVehiclePointRest = 120.0f;  // game seconds before a point is visited again
  // --- the shops (AutopilotShops.cpp) ---
  // A shop visit is due: taps the play screen's SHOP button.
  bool PickShopButton();
  // While a shop screen is open: buys what the collection pays for, goes through the tabs and
  // the links to the other shop screens, watches a pet's ads while no pet follows, then closes.
  bool PickShopScreens();
  // Counts the cosmetics owned and the pets chosen, for the run's log.
  void WatchShopPurchases();
  // Once the shops have nothing it can take, they are left alone for this long.
  static constexpr float kShopRest = 120.0f;
  int ShopPurchases() const { return shopPurchases_; }
  // --- bonus offers (AutopilotBonus.cpp) ---
  // Walks onto a bonus point close by whose bonus is not running while a rewarded ad is ready,
  // and taps its bubble's ad button; the ad is then watched like any other.
  bool PickBonusPoint(PlayerR& player);
  // While the bonus item popup is open and an ad is ready: taps its get button, once.
  bool PickBonusPopup();
  bool RewardedAdReady() const;
  // Taps the ad button of a bonus point's bubble once it has popped in on the screen; true when tapped.
  bool TapOfferBubble(GetBonusFUIR* bubble);
  static constexpr float kBonusPointRest = 30.0f;  // a point just used (or refused) is left alone
  static constexpr float kBonusPointReach = 15.0f;  // a point is worth the detour from this close
  double bonusPopupTappedAt_ = -1;
  int bonusAdsAsked_ = 0;

  // --- broken tanks and the pipe mini game ---
  // Walks to a broken tank and taps its repair bubble.
  bool PickRepair(PlayerR& player);
  // In the mini game scene: solves the board from the pieces it shows, one tap at a time, then
  // takes the win screen's button back (or the back button, when there is no board to play).
  bool PlayPipes();

  // --- the run's diary (AutopilotMilestones.cpp) ---
  // Logs the game time of each level, each tutorial done, each feature a zone sells bought, and
  // the first sale.
  void NoteMilestones();
  static std::string Clock(double seconds);  // "m:ss"
  double nextDiary_ = 0;
  bool diaryStarted_ = false, firstSale_ = false;
  int diaryLevel_ = -1;
  std::set<std::string> tutorialsDone_;
  std::set<std::string> featuresBought_;  // by name: a trip to the mini game loads the map anew

  // --- the tutorials (AutopilotTutorials.cpp) ---
  // While a screen tutorial plays: taps the speech bubble on, then inside the tap guide's hole.
  bool PickScreenTutorial();
  // Walks to the point a point tutorial's arrow shows, and stands there.
  bool PickTutorialArrow(PlayerR& player);
  std::optional<double> tutorialSeenAt_;  // when a screen tutorial came up
  // --- the sea floor and the boat (AutopilotSeaFloor.cpp) ---
  // Dives for a sea-floor creature close by, and every so often for the nearest one anywhere:
  // stands still on its point until the dive is over.
  bool PickSeaFloor(PlayerR& player);
  // Takes the boat out from its shore point once it is open, every few minutes, with an empty bag.
  bool PickBoat(PlayerR& player);
  // During a trip: sails at the creatures the bag has room for, then back into the dock.
  bool SailShip(engine::Input& input);
  // The player is out on the boat.
  bool OnBoat();
  // A dive or a walk to the boat under way is seen through before anything but a popup.
  bool KeepSeaGoal(PlayerR& player);
  double nextNearDive_ = 0;
  double nextFarDive_ = 0;
  double nextBoatTrip_ = 0;
  double tripStartedAt_ = -1;
  bool leftBerth_ = false;
  bool diveSeen_ = false;
  int dives_ = 0;
  int trips_ = 0;

  engine::World& world_;
  engine::Ref<PlayerR> player_;
  engine::Ref<CashierDeskR> mapCounter_;  // the map's counter, inactive or not
  Goal goal_ = Goal::Wait;
  Target target_;
  double nextDecision_ = 0;
  // Progress towards the target, to notice being stuck against something.
  float bestDistance_ = 1e9f;
  double lastProgressTime_ = 0;
  double detourUntil_ = 0;
  float detourSign_ = 1;
  int detours_ = 0;
  std::map<const void*, double> avoidUntil_;
  std::map<std::string, int> goalCounts_;
  // The active ones of each kind, as the decision under way found them.
  template <class... T>
  using Sightings = std::tuple<std::optional<std::vector<T*>>...>;
  Sightings<FishTankR, BaseBuyZoneR, FishR, CashierDeskR, MoneyContainerR, MoneyProductR, BuyerBotR> seen_;
  template <class T>
  const std::vector<T*>& Seen() {
    auto& found = std::get<std::optional<std::vector<T*>>>(seen_);
    if (!found) found = world_.FindObjectsOfType<T>();
    return *found;
  }
  // When the pilot first saw buyers queued at the counter (negative: none queued).
  double queueSeenSince_ = -1;
  long takings_ = 0;
  int buyersServed_ = 0;
  int upgradesBought_ = 0;
  bool upgradeScreenSeen_ = false;
  engine::Subscription cashSub_;
  engine::Subscription upgradeSub_;
  double nextTap_ = 0;
  std::optional<double> screenSeenAt_;  // when the consent popup or an ad came up
  std::optional<double> calendarSeenAt_;  // when the daily calendar came up with a reward to claim
  // The daily quests: when their screen came up, taps made on it, and a rest after a claim that
  // would not go through.
  std::optional<double> questsSeenAt_;
  int questTaps_ = 0;
  double questsRestUntil_ = 0;
  // Creatures just let go at the release point are left alone for a while.
  engine::Vector3 releasedAt_{0.0f};
  double releasedUntil_ = -1;
  double nextPipeTap_ = 0;
  // The shops: when they may be visited again, the screens seen in this visit, what was bought.
  double shopRestUntil_ = 0;
  std::vector<std::string> shopScreensSeen_;
  std::vector<const void*> shopTabsSeen_;
  const void* shopScreenOpen_ = nullptr;
  int shopPurchases_ = 0;
  engine::Subscription ownedSub_, petSub_;
  engine::Random random_{20261222};  // its own, so that steering leaves the game's draws alone
};

}  // namespace app
