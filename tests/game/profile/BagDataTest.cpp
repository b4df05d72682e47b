// Creature bags: event order, first-added order, all-or-nothing pops, capacity, and the saved JSON.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/profile/BagDataR.h"
#include "tests/game/profile/ProfileTestUtil.h"

namespace {

const std::string kKey = "PLAYER_MAIN_BAG_DATA";

class BagTest : public ::testing::Test {
 protected:
  // Loading looks kinds up by id in this catalog. Only these three kinds are in it, so another id
  // in a save counts as unknown.
  BagTest() {
    for (auto* m : {&a, &b, &c}) catalog->Datas.push_back(profile_test::Profile::Ref(*m));
    profile.world.SetService<ListMarinerDataR>(catalog.get());
  }
  // Every event of the bag, in the order raised.
  void Record(BagDataR& bag) {
    subs += bag.OnAdd.Listen([this](int n) { events.push_back("add:" + std::to_string(n)); });
    subs += bag.OnRemove.Listen([this](int n) { events.push_back("remove:" + std::to_string(n)); });
    subs += bag.OnChangeGetCount.Listen([this](int n) { events.push_back("count:" + std::to_string(n)); });
    subs += bag.OnChangeCapacity.Listen([this](int n) { events.push_back("capacity:" + std::to_string(n)); });
    subs += bag.OnChangeAbility.Listen([this](bool on) { events.push_back(on ? "ability:yes" : "ability:no"); });
    subs += bag.OnUpdateValue.Listen(
        [this](MarinerBagData* e) { events.push_back("update:" + e->DataID + "=" + std::to_string(e->Quantity)); });
  }
  // Emptied kinds show up here as "=0", which lets the tests see that their entries and places are
  // kept.
  static std::vector<std::string> Order(const BagDataR& bag) {
    std::vector<std::string> out;
    for (MarinerBagData* e : bag.ValueList()) out.push_back(e->DataID + "=" + std::to_string(e->Quantity));
    return out;
  }

  // Members are initialised in the order of declaration. The profile must stay first because the
  // mariners and the catalog are made from it.
  profile_test::Profile profile;
  std::shared_ptr<MarinerDataR> a = profile.Mariner("clownfish"), b = profile.Mariner("blue_tang"),
                                c = profile.Mariner("pufferfish");
  std::shared_ptr<ListMarinerDataR> catalog = profile.Make<ListMarinerDataR>("AllMariner");
  std::vector<std::string> events;
  engine::SubscriptionSet subs;
};

TEST_F(BagTest, EventsFollowEveryChangeInOrder) {
  BagDataR bag;
  Record(bag);
  bag.SetCapacity(2);
  bag.Get(a.get(), 2);
  ASSERT_TRUE(bag.TryPop(a.get(), 1));
  ASSERT_EQ(bag.PopFirst(), a.get());
  // With capacity 2, getting two fills the bag and ability turns to no; popping one turns it back
  // to yes. PopFirst then reports yes again, so the ability event is raised on a change of count
  // even when its answer stays the same. The update comes last and carries the new quantity.
  const std::vector<std::string> expected = {
      "capacity:2", "ability:yes",                                   // capacity
      "add:2",      "count:2",     "ability:no",                     // Get: no OnUpdateValue
      "remove:1",   "count:1",     "ability:yes", "update:clownfish=1",  // TryPop
      "remove:1",   "count:0",     "ability:yes", "update:clownfish=0"};  // PopFirst
  EXPECT_EQ(events, expected);
}

TEST_F(BagTest, KindsKeepTheirFirstAddedPlaceAndEmptyEntriesAreReused) {
  BagDataR bag;
  bag.Get(a.get(), 1);
  bag.Get(b.get(), 1);
  bag.Get(a.get(), 1);
  EXPECT_EQ(Order(bag), (std::vector<std::string>{"clownfish=2", "blue_tang=1"}));
  // PopFirst empties the first-added kind before it goes on. Both clownfish leave ahead of the
  // blue tang, although the second one was added after it.
  EXPECT_EQ(bag.PopFirst(), a.get());
  EXPECT_EQ(bag.PopFirst(), a.get());
  EXPECT_EQ(bag.PopFirst(), b.get());
  EXPECT_EQ(bag.PopFirst(), nullptr);
  EXPECT_EQ(bag.GetCount(), 0);
  // Emptied kinds keep their entries, are not "had" any more, and come back in their old place.
  EXPECT_EQ(Order(bag), (std::vector<std::string>{"clownfish=0", "blue_tang=0"}));
  EXPECT_FALSE(bag.Has(a.get()));
  bag.Get(c.get(), 1);
  bag.Get(a.get(), 1);
  EXPECT_EQ(Order(bag), (std::vector<std::string>{"clownfish=1", "blue_tang=0", "pufferfish=1"}));
  // The pufferfish was added first this time, but the clownfish has the older entry and is popped
  // before it.
  EXPECT_EQ(bag.PopFirst(), a.get());
  EXPECT_EQ(bag.PopFirst(), c.get());
}

TEST_F(BagTest, TryPopTakesAllOrNothing) {
  struct Case {
    std::string id;
    int quantity;
    bool popped;
    std::vector<std::string> after;
  };
  // The bag starts with 2 + 1 = 3 creatures. Asking for 3 clownfish fails although the bag holds 3
  // in all, because the quantity is compared with that one kind. A negative quantity is refused
  // too and does not add creatures.
  const std::vector<Case> cases = {
      {"clownfish", 3, false, {"clownfish=2", "blue_tang=1"}},
      {"clownfish", 2, true, {"clownfish=0", "blue_tang=1"}},
      {"pufferfish", 1, false, {"clownfish=2", "blue_tang=1"}},  // never in the bag
      {"clownfish", -1, false, {"clownfish=2", "blue_tang=1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id + " x" + std::to_string(k.quantity));
    BagDataR bag;
    bag.Get(a.get(), 2);
    bag.Get(b.get(), 1);
    events.clear();
    // Recording starts after the bag is filled, so a refused pop must leave the event list empty.
    Record(bag);
    EXPECT_EQ(bag.TryPop(k.id, k.quantity), k.popped);
    EXPECT_EQ(Order(bag), k.after);
    EXPECT_EQ(bag.GetCount(), k.popped ? 3 - k.quantity : 3);
    if (!k.popped) {
      EXPECT_TRUE(events.empty());
    }
    // The next round has its own bag, so the listeners of this one are dropped first.
    subs.Clear();
  }
}

TEST_F(BagTest, CanGetFollowsCountCapacityAndTheInfiniteFlag) {
  struct Case {
    bool infinite;
    int capacity, holding;
    bool canGet;
  };
  for (const Case& k : std::vector<Case>{{false, 6, 6, false}, {false, 6, 5, true}, {false, 0, 0, false},
                                         {true, 0, 3, true}, {false, 2, 5, false}}) {
    BagDataR bag(k.infinite);
    bag.SetCapacity(k.capacity);
    // Get does not check the capacity: the last row puts 5 creatures into a bag for 2. Callers
    // have to ask CanGet first, which is true when the count is below the capacity or the bag is
    // infinite.
    bag.Get(a.get(), k.holding);
    EXPECT_EQ(bag.CanGet(), k.canGet) << "capacity " << k.capacity << " holding " << k.holding;
  }
  BagDataR full;
  full.SetCapacity(6);
  full.Get(a.get(), 6);
  Record(full);
  // The count stays at 6, yet the ability event is raised because 6 is now below 8.
  full.SetCapacity(8);
  EXPECT_EQ(events, (std::vector<std::string>{"capacity:8", "ability:yes"}));
}

TEST_F(BagTest, SavesEveryChangeAndLoadsWhatItSaved) {
  BagDataR bag;
  bag.SetCapacity(5);
  // Loading with an absent key writes nothing, but from here on changes to the bag are saved.
  bag.SetSaveKeyAndLoad(kKey);  // nothing saved yet: the bag stays as built
  EXPECT_EQ(bag.GetCount(), 0);
  EXPECT_EQ(bag.Capacity(), 5);
  EXPECT_FALSE(profile.store.HasKey(kKey));
  bag.Get(a.get(), 2);
  bag.Get(b.get(), 1);
  ASSERT_TRUE(bag.TryPop(b.get(), 1));
  const std::string saved = profile.store.GetString(kKey);
  // The emptied blue tang is written with quantity 0, so its place in the order survives a reload.
  EXPECT_EQ(saved,
            R"({"Datas":[{"Data":"Datas/Mariners/clownfish","Quantity":2,"DataID":"clownfish"},)"
            R"({"Data":"Datas/Mariners/blue_tang","Quantity":0,"DataID":"blue_tang"}]})");

  BagDataR loaded;
  // Recording begins before the load, otherwise events raised by loading would go unnoticed.
  Record(loaded);
  loaded.SetSaveKeyAndLoad(kKey);
  EXPECT_TRUE(events.empty()) << "loading raises no events";
  EXPECT_EQ(loaded.GetCount(), 2);
  EXPECT_EQ(Order(loaded), (std::vector<std::string>{"clownfish=2", "blue_tang=0"}));
  EXPECT_EQ(loaded.GetBagData("clownfish")->Data.Get(), a.get());
  EXPECT_EQ(loaded.ToJson(), saved);
}

TEST_F(BagTest, NothingIsSavedBeforeTheBagHasBeenLoaded) {
  BagDataR bag;
  // Setting the key alone does not turn saving on, so the Get below leaves the store untouched.
  bag.SetSaveKey(kKey);
  bag.Get(a.get(), 1);
  EXPECT_FALSE(profile.store.HasKey(kKey));
  bag.Load();  // the key is absent: what the bag holds stays
  EXPECT_EQ(Order(bag), (std::vector<std::string>{"clownfish=1"}));
  // With saving turned on by hand, the next change writes the whole bag: 1 from before plus 1 new
  // gives quantity 2.
  bag.SetNeedSave(true);
  bag.Get(a.get(), 1);
  EXPECT_NE(profile.store.GetString(kKey).find("\"Quantity\":2"), std::string::npos);
}

TEST_F(BagTest, AnEntryOfAnUnknownKindIsSkippedAndTheRestLoadsAndSaves) {
  // Data is null in these entries, so the kind has to be found through DataID. Of the 1 + 4 + 2
  // stored creatures, the 4 of the unknown kind are left out and 3 remain.
  profile.store.SetString(kKey,
                          R"({"Datas":[{"Data":null,"Quantity":1,"DataID":"clownfish"},)"
                          R"({"Data":null,"Quantity":4,"DataID":"old_kind"},)"
                          R"({"Data":null,"Quantity":2,"DataID":"blue_tang"}]})");
  engine::LogCapture log;
  BagDataR bag;
  bag.SetSaveKeyAndLoad(kKey);
  EXPECT_EQ(log.Count("'old_kind'"), 1u) << log.Joined();
  EXPECT_EQ(bag.GetCount(), 3);
  EXPECT_EQ(Order(bag), (std::vector<std::string>{"clownfish=1", "blue_tang=2"}));
  // A change after the load writes the bag as it is now, so the skipped entry disappears from the
  // store with this Get.
  bag.Get(c.get(), 1);
  const std::string saved = profile.store.GetString(kKey);
  EXPECT_EQ(saved.find("old_kind"), std::string::npos);
  EXPECT_NE(saved.find("pufferfish"), std::string::npos);
}

TEST_F(BagTest, ASaveThatIsNoBagLoadsAsEmptyWithALogLine) {
  // The four texts fail at different depths: no JSON at all, Datas not being a list, a list in
  // place of the outer object, and a quantity stored as text.
  for (const std::string text : {"not json", R"({"Datas":5})", "[]", R"({"Datas":[{"Quantity":"2","DataID":"clownfish"}]})"}) {
    SCOPED_TRACE(text);
    profile.store.SetString(kKey, text);
    engine::LogCapture log;
    BagDataR bag;
    bag.SetSaveKeyAndLoad(kKey);
    EXPECT_EQ(bag.GetCount(), 0);
    EXPECT_TRUE(bag.ValueList().empty());
    EXPECT_TRUE(log.Contains("[BagDataR] ")) << log.Joined();
  }
}

TEST_F(BagTest, ABagReadWithoutItsCatalogKeepsItsStoredText) {
  const std::string stored = R"({"Datas":[{"Data":null,"Quantity":2,"DataID":"clownfish"}]})";
  profile.store.SetString(kKey, stored);
  // Without a catalog no id can be resolved, which would make the whole save look unknown.
  profile.world.SetService<ListMarinerDataR>(nullptr);
  engine::LogCapture log;
  BagDataR bag;
  bag.SetCapacity(5);
  bag.SetSaveKeyAndLoad(kKey);
  EXPECT_EQ(bag.GetCount(), 0);
  // Saving stays off after such a load. Otherwise the Get and TryPop below would replace the
  // stored creatures with a nearly empty bag.
  EXPECT_FALSE(bag.NeedSave());
  EXPECT_EQ(log.Count("no creature catalog"), 1u) << log.Joined();
  bag.Get(a.get(), 1);  // a catch meanwhile
  ASSERT_TRUE(bag.TryPop(a.get(), 1));
  EXPECT_EQ(profile.store.GetString(kKey), stored);

  // Once the catalog is back, a new bag reads the untouched text and saves its changes as usual.
  profile.world.SetService<ListMarinerDataR>(catalog.get());
  BagDataR later;
  later.SetSaveKeyAndLoad(kKey);
  EXPECT_TRUE(later.NeedSave());
  EXPECT_EQ(Order(later), (std::vector<std::string>{"clownfish=2"}));
}

TEST_F(BagTest, ALoadTakesInNoMoreThanItsLimitAndSaysSoOnce) {
  profile.store.SetString(kKey,
                          R"({"Datas":[{"Data":null,"Quantity":3,"DataID":"clownfish"},)"
                          R"({"Data":null,"Quantity":2147483647,"DataID":"blue_tang"},)"
                          R"({"Data":null,"Quantity":2147483647,"DataID":"clownfish"}]})");
  engine::LogCapture log;
  BagDataR bag;
  // The limit has to be set before the load it applies to. The first entry takes 3 of the 8
  // places, the second is cut from 2147483647 to 5, and the third finds no room. The stored
  // quantities add up to more than an int can hold, so they must be cut before they are summed.
  bag.SetLoadLimit(8);
  bag.SetSaveKeyAndLoad(kKey);
  EXPECT_EQ(bag.GetCount(), 8);
  EXPECT_EQ(Order(bag), (std::vector<std::string>{"clownfish=3", "blue_tang=5"}));
  EXPECT_EQ(log.Count("more creatures than the bag can hold"), 1u) << log.Joined();
}

}  // namespace
