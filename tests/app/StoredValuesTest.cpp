// Stored values at the ends of what they can hold, read by the real game booted headless: every
// count stays within what its content allows, sums stop at the ends of int, an unknown map falls
// back to the first one, and a damaged bag neither brings the game down nor floods the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/MoneyContainerR.h"
#include "game/flow/Constants.h"
#include "game/flow/GameManagerR.h"
#include "game/player/PlayerConst.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/progression/UpgraderR.h"
#include "tests/support/AnsweredConsent.h"
#include "tests/support/MapBoot.h"

namespace {

constexpr int kMax = INT_MAX;
constexpr int kMin = INT_MIN;
constexpr size_t kLongestLogLine = 1000;

// What the first start of a fresh profile shows, found once: the keys of the rows name these.
struct Content {
  std::string tank;       // the UniqueID of a tank, stored as bought in every row
  std::string kind;       // that tank's creature kind
  std::string pile;       // the UniqueID of the tank's money pile
  int pileFirst = 0;      // the items a new pile lays out the first time
  int pileLimit = 0;      // the most items a stored count lays out
  std::string bagUpgrade; // the ID of the upgrade that sizes the main bag
  int mostTank = 0;       // the roomiest tank model's capacity
  int mainBagLimit = 0;   // the most creatures a saved main bag is read with
};

// The parts of the booted map a row reads its outcome from.
struct Booted {
  FishTankR* tank = nullptr;
  MoneyContainerR* pile = nullptr;
  PlayerR* player = nullptr;
  std::string scene;
};

enum class Outcome {
  TankCreatures,      // creatures in the tank, swimming or on their way in
  TankStored,         // the tank's stored count after the start
  TankCapacity,       // what the tank takes
  PileItems,          // items laid out on the pile
  PileStored,         // the pile's stored count after the start
  MainBag,            // creatures in the main bag
  InfinityBag,        // creatures in the infinity bag
  MainBagCapacity,    // the main bag's capacity
  LevelAfterLevelUp,  // the level once one more level is gained
  Map,                // the map scene in place, and the stored map index
};

using Stored = std::variant<int, std::string>;

struct Case {
  const char* name;
  std::string key;  // {tank}, {pile} and {upgrade} stand for the content's identifiers
  std::function<Stored(const Content&)> value;
  Outcome outcome;
  std::function<std::string(const Content&)> expected;
  const char* logged = nullptr;  // a text one log line (and only one) holds
  bool autoplay = false;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::function<Stored(const Content&)> Int(int v) {
  return [v](const Content&) { return Stored(v); };
}
std::function<std::string(const Content&)> Is(const std::string& v) {
  return [v](const Content&) { return v; };
}
std::string Entry(const std::string& kind, long long quantity) {
  return R"({"Data":null,"Quantity":)" + std::to_string(quantity) + R"(,"DataID":")" + kind + "\"}";
}
// A saved bag of `entries` entries of the content's kind, each holding `quantity`.
std::function<Stored(const Content&)> Bag(int entries, long long quantity) {
  return [entries, quantity](const Content& c) {
    std::string text = R"({"Datas":[)";
    for (int i = 0; i < entries; ++i) text += (i ? "," : "") + Entry(c.kind, quantity);
    return Stored(text + "]}");
  };
}
// A saved bag whose one entry is a list nested `depth` deep.
std::function<Stored(const Content&)> Nested(int depth) {
  return [depth](const Content&) {
    return Stored(R"({"Datas":[)" + std::string(depth, '[') + std::string(depth, ']') + "]}");
  };
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

class StoredValues : public ::testing::TestWithParam<Case> {
 protected:
  // Found by the first row's set-up, not the suite's: a suite set-up that fails makes every row
  // report as skipped, and a fault in the boot must fail them instead.
  void SetUp() override {
    static const bool found = (FindContent(), true);
    (void)found;
  }
  static void FindContent() {
    Profile fresh;
    ASSERT_TRUE(fresh.Boot(false));
    Booted b = fresh.Find("");
    for (FishTankR* t : fresh.game->world().FindObjectsOfType<FishTankR>(true))
      if (!b.tank && t->MarinerData() && !t->UniqueID().empty()) b.tank = t;
    ASSERT_NE(b.tank, nullptr) << "no tank in the map";
    b.pile = b.tank->GetComponentInChildren<MoneyContainerR>(true);
    ASSERT_NE(b.pile, nullptr) << "the tank has no money pile";
    ASSERT_NE(b.tank->MarinerData(), nullptr);
    content.tank = b.tank->UniqueID();
    content.kind = b.tank->MarinerData()->ID;
    content.pile = b.pile->UniqueID();
    content.pileFirst = b.pile->defaultMoney;
    content.pileLimit = b.pile->loadLimit;
    for (BagCapacityUpgraderR* u : fresh.game->world().FindObjectsOfType<BagCapacityUpgraderR>(true))
      if (u->upgradeData) content.bagUpgrade = u->upgradeData->ID;
    ASSERT_FALSE(content.bagUpgrade.empty());
    DataManagerR* profile = DataManagerR::Ins();
    ASSERT_TRUE(profile && profile->AllTankModelDatas);
    for (const auto& m : profile->AllTankModelDatas->Datas)
      if (const auto* t = dynamic_cast<const TankModelDataR*>(m.Get())) content.mostTank = std::max(content.mostTank, t->Capacity);
    GameManagerR* gm = GameManagerR::Ins();
    ASSERT_TRUE(gm && gm->Configs());
    content.mainBagLimit = gm->Configs()->MainBagLoadLimit;
  }

  // A temporary profile and one start of the game on it.
  struct Profile {
    Profile() {
      char tmpl[] = "/tmp/stored-values-XXXXXX";
      if (mkdtemp(tmpl)) dir = tmpl;
    }
    ~Profile() {
      game.reset();
      if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    // The tank stored as bought beside the row's value.
    bool Seed(const std::string& key, const Stored& value, const std::string& boughtKey) {
      engine::PrefsStore store;
      if (!store.Open(dir)) return false;
      store.SetInt(boughtKey, 1);
      if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
      else store.SetString(key, std::get<std::string>(value));
      const bool saved = store.Save();
      store.Close();
      return saved;
    }
    // Boots into the map and lets the creatures of the start land.
    bool Boot(bool autoplay) {
      if (!testsupport::AnswerConsent(dir)) return false;
      app::Options o;
      o.headless = true;
      o.profileDir = dir;
      o.autoplay = autoplay;
      return testsupport::BootIntoMap(game, o, 3 * 60);
    }
    Booted Find(const std::string& tankId) {
      Booted b;
      engine::World& w = game->world();
      b.scene = w.GetService<engine::SceneManager>()->GetActiveScene().name;
      for (FishTankR* t : w.FindObjectsOfType<FishTankR>(true))
        if (!b.tank && !tankId.empty() && t->UniqueID() == tankId) b.tank = t;
      if (b.tank) b.pile = b.tank->GetComponentInChildren<MoneyContainerR>(true);
      b.player = w.FindObjectOfType<PlayerR>();
      return b;
    }
    std::string dir;
    std::optional<app::Game> game;
  };

  static std::string Read(Outcome o, const Booted& b, const std::string& key) {
    switch (o) {
      case Outcome::TankCreatures:
        return b.tank ? std::to_string(b.tank->SpawnedFishes().size() + b.tank->JumpingFishCount()) : "no tank";
      case Outcome::TankCapacity: return b.tank ? std::to_string(b.tank->Capacity()) : "no tank";
      case Outcome::PileItems: return b.pile ? std::to_string(b.pile->ProductCount()) : "no pile";
      case Outcome::TankStored:
      case Outcome::PileStored: return std::to_string(SaveStore().GetInt(key, -1));
      case Outcome::MainBag: return b.player ? std::to_string(b.player->MainBagData()->GetCount()) : "no player";
      case Outcome::InfinityBag: return b.player ? std::to_string(b.player->InfinityBagData()->GetCount()) : "no player";
      case Outcome::MainBagCapacity: return b.player ? std::to_string(b.player->MainBagData()->Capacity()) : "no player";
      case Outcome::LevelAfterLevelUp:
        DataManagerR::Uplevel();
        return std::to_string(DataManagerR::Level());
      case Outcome::Map:
        return b.scene + ", stored " + std::to_string(SaveStore().GetInt(SaveStoreKeysR::CURRENT_MAP, -1));
    }
    return {};
  }

  static inline Content content;
};

TEST_P(StoredValues, AreReadWithinWhatTheContentAllows) {
  const Case& c = GetParam();
  ASSERT_FALSE(content.tank.empty()) << "the content was not found";
  const std::string key = Replace(Replace(Replace(c.key, "{tank}", content.tank), "{pile}", content.pile),
                                  "{upgrade}", content.bagUpgrade);
  Profile profile;
  ASSERT_FALSE(profile.dir.empty());
  ASSERT_TRUE(profile.Seed(key, c.value(content), LockedFeatureR::IS_UNLOCK_KEY + content.tank));
  engine::LogCapture log;
  ASSERT_TRUE(profile.Boot(c.autoplay)) << log.Joined().substr(0, 4000);

  EXPECT_EQ(Read(c.outcome, profile.Find(content.tank), key), c.expected(content));
  if (c.logged) {
    EXPECT_EQ(log.Count(c.logged), 1u) << log.Joined().substr(0, 4000);
  }
  for (const auto& [level, line] : log.Lines()) EXPECT_LE(line.size(), kLongestLogLine) << line.substr(0, 300);
}

const std::string kTankCount = "FishCount{tank}";
const std::string kPileCount = "PRODUCT_COUNT{pile}";
const std::string kMainBag = PlayerConst::MAIN_BAG_SAVE_KEY;
const std::string kInfinityBag = PlayerConst::INFINITY_BAG_SAVE_KEY;
const std::string kMap = SaveStoreKeysR::CURRENT_MAP;

auto MostTank = [](const Content& c) { return std::to_string(c.mostTank); };
// What a stored count leaves on the pile: the first items of a new pile come on top of it.
auto PileWith(int stored) {
  return [stored](const Content& c) { return std::to_string(std::clamp(stored, 0, c.pileLimit) + c.pileFirst); };
}
auto MainBagLimit = [](const Content& c) { return std::to_string(c.mainBagLimit); };

INSTANTIATE_TEST_SUITE_P(
    Game, StoredValues,
    ::testing::Values(
        Case{"TankCountAtMaxFillsTheRoomiestTankModel", kTankCount, Int(kMax), Outcome::TankCreatures, MostTank,
             "stored count 2147483647"},
        Case{"TankCountAtMaxIsStoredBack", kTankCount, Int(kMax), Outcome::TankStored, MostTank},
        Case{"NegativeTankCountIsEmpty", kTankCount, Int(-5), Outcome::TankCreatures, Is("0"), "stored count -5"},
        Case{"TankCountAtMinIsEmptyForTheAutopilot", kTankCount, Int(kMin), Outcome::TankStored, Is("0"),
             "stored count -2147483648", true},
        Case{"TankCapacityAtMaxIsTheRoomiestTankModel", SaveStoreKeysR::TANK_CAPACITY, Int(kMax), Outcome::TankCapacity,
             MostTank, "stored TANK_CAPACITY 2147483647"},
        Case{"NegativeTankCapacityTakesNothing", SaveStoreKeysR::TANK_CAPACITY, Int(-4), Outcome::TankCapacity, Is("0"),
             "stored TANK_CAPACITY -4"},
        Case{"PileCountAtMaxLaysOutItsLimit", kPileCount, Int(kMax), Outcome::PileItems, PileWith(kMax),
             "stored count 2147483647"},
        Case{"PileCountAtMaxIsStoredBack", kPileCount, Int(kMax), Outcome::PileStored, PileWith(kMax)},
        Case{"NegativePileCountLaysOutNothing", kPileCount, Int(-3), Outcome::PileItems, PileWith(-3), "stored count -3"},
        Case{"BagOf200000EntriesStopsAtItsLimit", kMainBag, Bag(200000, 1), Outcome::MainBag, MainBagLimit,
             "more creatures than the bag can hold"},
        Case{"BagListingAKindTwiceAtMaxStopsAtItsLimit", kMainBag, Bag(2, kMax), Outcome::MainBag, MainBagLimit,
             "more creatures than the bag can hold"},
        Case{"InfiniteBagListingAKindTwiceAtMaxStopsAtMaxInt", kInfinityBag, Bag(2, kMax), Outcome::InfinityBag,
             Is("2147483647"), "more creatures than the bag can hold"},
        Case{"BagQuantityPastIntReadsAsMaxInt", kInfinityBag, Bag(1, 1LL << 40), Outcome::InfinityBag,
             Is("2147483647")},
        Case{"NegativeBagQuantityIsEmpty", kMainBag, Bag(1, -7), Outcome::MainBag, Is("0"), "negative quantity"},
        Case{"DeeplyNestedBagLoadsEmpty", kMainBag, Nested(100000), Outcome::MainBag, Is("0"), "nested deeper than"},
        Case{"BagUpgradeLevelAtMaxGivesMaxCapacity", "UPGRADE_LEVEL{upgrade}", Int(kMax), Outcome::MainBagCapacity,
             Is("2147483647")},
        Case{"NegativeBagUpgradeLevelGivesTheBaseCapacity", "UPGRADE_LEVEL{upgrade}", Int(-9), Outcome::MainBagCapacity,
             Is("5")},
        Case{"LevelAtMaxStaysThereOnLevelUp", SaveStoreKeysR::LEVEL, Int(kMax), Outcome::LevelAfterLevelUp,
             Is("2147483647")},
        Case{"UnknownMapSevenFallsBackToTheFirst", kMap, Int(7), Outcome::Map, Is("Map 0, stored 0"),
             "for the stored map 7"},
        Case{"NegativeMapFallsBackToTheFirst", kMap, Int(-1), Outcome::Map, Is("Map 0, stored 0"),
             "for the stored map -1"},
        Case{"MapAtMaxFallsBackToTheFirst", kMap, Int(kMax), Outcome::Map, Is("Map 0, stored 0"),
             "for the stored map 2147483647"},
        Case{"MapAtMinFallsBackToTheFirst", kMap, Int(kMin), Outcome::Map, Is("Map 0, stored 0"),
             "for the stored map -2147483648"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
