/*
 * Checks the event table, the identifier components and the register of duplicates, each on
 * objects built inside its own test. Observer needs no world: callbacks go in under a name, the
 * token returned by RegisterEvent takes one out again, and the counter n shows how many ran. The
 * identifier tests hang components on objects of a World, write UniqueID strings by hand, and
 * compare them with what a keyed component or the register finds.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/flow/AnimationEventTriggerR.h"
#include "game/flow/Constants.h"
#include "game/flow/DataIdentifierR.h"
#include "game/flow/IdentifiedObjectR.h"

TEST(ObserverTest, PatchUnregisterAndDuplicates) {
  Observer o;
  int n = 0;
  o.PatchEvent("nobody");  // nothing registered: nothing happens
  auto cb = [&] { ++n; };
  const auto t1 = o.RegisterEvent("Step", cb);
  o.RegisterEvent("Step", cb);
  o.PatchEvent("Step");
  EXPECT_EQ(n, 2);  // the same callback twice is called twice
  // The token takes out just one of the two registrations, so the next patch raises n from 2 to 3,
  // not to 4.
  o.UnregisterEvent("Step", t1);
  o.PatchEvent("Step");
  EXPECT_EQ(n, 3);
  o.ClearEvents();
  o.PatchEvent("Step");
  EXPECT_EQ(n, 3);
  const auto t = o.RegisterEvent("Once", cb);
  o.UnregisterEvent("Once", t);
  EXPECT_TRUE(o.HasEvent("Once"));  // the name stays, with an empty callback
  o.PatchEvent("Once");
  EXPECT_EQ(n, 3);
}

class Keyed : public IdentifiedObjectR {};

TEST(IdentifierTest, FoundOnTheObjectAndWellFormed) {
  engine::World w;
  engine::GameObject* g = w.CreateGameObject("Tank");
  auto* id = g->AddComponent<DataIdentifierR>();
  id->UniqueID = DataIdentifierR::NewGuid();
  auto* k = g->AddComponent<Keyed>();
  EXPECT_EQ(k->Identifier(), id);
  EXPECT_TRUE(DataIdentifierR::IsWellFormed(k->UniqueID()));
  EXPECT_EQ(DataKeysR::FishCount + k->UniqueID(), "FishCount" + id->UniqueID);
  EXPECT_FALSE(DataIdentifierR::IsWellFormed("not-a-guid"));
  EXPECT_NE(DataIdentifierR::NewGuid(), DataIdentifierR::NewGuid());
  EXPECT_EQ(SceneNamesR::Map(0), "Map 0");
}

#include "game/flow/AquaWorldManagerR.h"

TEST(AquaWorldManagerTest, FindsIdentifiersUsedTwice) {
  engine::World w;
  auto make = [&](const char* name, const std::string& id) {
    w.CreateGameObject(name)->AddComponent<DataIdentifierR>()->UniqueID = id;
  };
  const std::string a = DataIdentifierR::NewGuid(), b = DataIdentifierR::NewGuid();
  make("Tank 1", a);
  make("Tank 2", b);
  make("Tank 3", a);  // copied in the editor without a fresh identifier
  auto* reg = w.CreateGameObject("Register")->AddComponent<AquaWorldManagerR>();
  // The repeated value is listed once, however many objects carry it, while the unique one is left
  // out.
  EXPECT_EQ(reg->CollectIdentifiers(), std::vector<std::string>{a});
  EXPECT_EQ(reg->dataIdentifiers.size(), 3u);
}
