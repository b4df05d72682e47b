// The looks over the game's content: the player wears the hat and the bag in use and changes them
// when another is used; the map's statue and pet manager are in place.
#include <string>

#include "game/facilities/AquariumModelR.h"
#include "game/pets/PetManagerR.h"
#include "game/pets/PetR.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

class LooksTest : public ShopFixture {
 protected:
  engine::GameObject* Instance(const std::string& path) {
    engine::GameObject* tmpl = engine::Resources::Load<engine::GameObject>(path);
    EXPECT_NE(tmpl, nullptr) << path;
    if (!tmpl) return nullptr;
    engine::GameObject* g = world.Instantiate(*tmpl);
    g->SetActive(true);
    Frames(2);
    return g;
  }
  // The look of that catalog under `root`: the name of its model's root, empty when none.
  static std::string Look(engine::GameObject& root, const ListModelDataR* catalog) {
    for (AquariumModelR* m : root.GetComponentsInChildren<AquariumModelR>(true))
      if (m->modelData.Get() == catalog) return m->CurrentModel() ? m->CurrentModel()->name() : std::string();
    return "no AquariumModelR for " + (catalog ? catalog->ID : std::string("?"));
  }
};

TEST_F(LooksTest, ThePlayerWearsTheHatAndBagInUseAndChangesThem) {
  engine::GameObject* figure = Instance("Templates/Player");
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(Look(*figure, profile->AllHatDatas.get()), "Straw(Clone)");
  EXPECT_EQ(Look(*figure, profile->AllBagDatas.get()), "CanvasSack(Clone)");
  for (const char* id : {"hat_captain", "bag_net"}) {
    ModelDataR* record = profile->AllHatDatas->GetData(id);
    if (!record) record = profile->AllBagDatas->GetData(id);
    ASSERT_NE(record, nullptr) << id;
    record->Own();
  }
  Frames(1);
  EXPECT_EQ(Look(*figure, profile->AllHatDatas.get()), "Captain(Clone)");
  EXPECT_EQ(Look(*figure, profile->AllBagDatas.get()), "FishingNet(Clone)");
}

TEST_F(LooksTest, TheHallShowsTheStatueInUseAndTheMapHasAPetManager) {
  engine::GameObject* shops = Instance("Templates/Map0/Shops");
  ASSERT_NE(shops, nullptr);
  EXPECT_EQ(Look(*shops, profile->AllStatueModelDatas.get()), "Anchor(Clone)");
  profile->AllStatueModelDatas->GetData("statue_lighthouse")->Own();
  Frames(1);
  EXPECT_EQ(Look(*shops, profile->AllStatueModelDatas.get()), "Lighthouse(Clone)");
  auto* pets = shops->GetComponentInChildren<PetManagerR>(true);
  ASSERT_NE(pets, nullptr);
  ASSERT_NE(pets->petTemplate.Get(), nullptr);
  EXPECT_EQ(pets->CurrentPet(), nullptr);
  profile->AllPetDatas->SetUsingPetID("penguin");
  ASSERT_NE(pets->CurrentPet(), nullptr);
  EXPECT_EQ(pets->CurrentPet()->transform()->Position(), pets->petSpawn->Position());
  EXPECT_EQ(pets->CurrentPet()->followTarget.Get(), player->transform());
  ASSERT_NE(pets->CurrentPet()->CurrentModel(), nullptr);
  EXPECT_NE(pets->CurrentPet()->Animator(), nullptr);  // every pet look carries its animator
}

}  // namespace
