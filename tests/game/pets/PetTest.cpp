// The pet: re-targeting at most once a second while the player is out of its stop range, staying
// put inside it, its sea speed and swim state, and the pet manager's swap of a shown pet.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/bots/BotMoverR.h"
#include "game/pets/PetAnimatorR.h"
#include "game/pets/PetManagerR.h"
#include "game/pets/PetR.h"
#include "game/pets/RandomMaterialR.h"
#include "game/player/EnvirontmentCheckerR.h"
#include "game/profile/DataManagerR.h"
#include "tests/game/facilities/FacilityFixture.h"

namespace {

class PetTest : public FacilityFixture {
 protected:
  PetTest() {
    target = world.CreateGameObject("Target")->transform();
    record = std::make_shared<PetDataR>();
    record->ID = "crab";
    record->GroundSpeed = 7;
    record->SeaSpeed = 4;
  }
  // A pet as the template builds one: agent, mover, surface detector, the pet.
  PetR* MakePet(engine::Vector3 at = {0, 0, 0}) {
    world.BeginConstruction();
    engine::GameObject* g = world.CreateGameObject("Pet");
    g->transform()->SetPosition(at);
    g->AddComponent<engine::NavMeshAgent>();
    g->AddComponent<BotMoverR>();
    g->AddComponent<EnvirontmentCheckerR>();
    PetR* pet = g->AddComponent<PetR>();
    pet->stopRange = 2;
    pet->followRange = 1.5f;
    world.EndConstruction();
    pet->SetFollowTarget(target);
    return pet;
  }
  float AgentSpeed(PetR& pet) { return pet.GetComponent<engine::NavMeshAgent>()->speed; }

  engine::Transform* target = nullptr;
  std::shared_ptr<PetDataR> record;
};

TEST_F(PetTest, ARunningPlayerGetsANewFollowPointAtMostOnceASecond) {
  PetR* pet = MakePet();
  target->SetPosition({10, 0, 0});
  int retargets = 0;
  engine::Vector3 last = pet->targetMove;
  // The player keeps running away for 3.5 s: the pet, with no mesh under it, never catches up.
  for (int i = 0; i < static_cast<int>(3.5f / kFrame); ++i) {
    target->SetPosition(target->Position() + engine::Vector3(0.1f, 0, 0));
    Frames(1);
    if (pet->targetMove != last) {
      ++retargets;
      EXPECT_NEAR(glm::length(pet->targetMove - target->Position()), pet->followRange, 1e-3f);
    }
    last = pet->targetMove;
  }
  EXPECT_EQ(retargets, 4);  // at once, then after 1, 2 and 3 s
}

TEST_F(PetTest, APlayerStandingInsideTheStopRangeLeavesTheDestinationAlone) {
  PetR* pet = MakePet();
  target->SetPosition({10, 0, 0});
  Frames(1);
  const engine::Vector3 chosen = pet->targetMove;
  ASSERT_NE(chosen, pet->transform()->Position());
  // The pet got there; the player stands by it, within the range (its very edge counts).
  pet->transform()->SetPosition({8, 0, 0});
  Seconds(3);
  EXPECT_EQ(pet->targetMove, chosen);
}

TEST_F(PetTest, TheSeaSwitchesToTheSeaSpeedAndTheSwimStateAndLandBack) {
  PetR* pet = MakePet();
  pet->SetData(record.get());  // no model file: the pet is shown by nothing, its speeds still hold
  auto* look = world.CreateGameObject("Look", pet->transform());
  auto* animator = look->AddComponent<PetAnimatorR>();
  pet->animator = animator;
  EXPECT_FLOAT_EQ(AgentSpeed(*pet), 7);
  auto* checker = pet->GetComponent<EnvirontmentCheckerR>();
  checker->OnEnterSea.Invoke();
  EXPECT_FLOAT_EQ(AgentSpeed(*pet), 4);
  EXPECT_EQ(animator->CurrentState(), PetAnimationState::Swim);
  checker->OnExitSea.Invoke();
  EXPECT_FLOAT_EQ(AgentSpeed(*pet), 7);
  EXPECT_EQ(animator->CurrentState(), PetAnimationState::Locomotion);
}

TEST_F(PetTest, TheAnimatorEasesTheShownSpeedAndSendsOnlyChangesOfState) {
  engine::GameObject* g = world.CreateGameObject("Look");
  auto* anim = g->AddComponent<engine::Animator>();
  auto* pet = g->AddComponent<PetAnimatorR>();
  pet->SetSpeed(1);
  Frames(1);
  EXPECT_NEAR(pet->Speed(), 10 * kFrame, 1e-4f);  // a tenth of a second's share of the way
  Seconds(1);
  EXPECT_NEAR(pet->Speed(), 1, 1e-3f);
  pet->ChangeState(PetAnimationState::Locomotion);  // already so: nothing to tell
  EXPECT_EQ(pet->CurrentState(), PetAnimationState::Locomotion);
  pet->ChangeState(PetAnimationState::Swim);
  EXPECT_EQ(pet->CurrentState(), PetAnimationState::Swim);
  (void)anim;
}

TEST_F(PetTest, ARandomMaterialIsOneOfTheListAndAnEmptyListKeepsTheAuthoredOne) {
  std::map<float, int> seen;
  for (int i = 0; i < 40; ++i) {
    world.BeginConstruction();
    engine::GameObject* g = world.CreateGameObject("Prop");
    auto* mesh = g->AddComponent<engine::MeshRenderer>();
    mesh->material.color = {0, 0, 0, 1};
    auto* random = g->AddComponent<RandomMaterialR>();
    random->mRenderer = mesh;
    for (float red : {0.25f, 0.5f, 0.75f}) {
      engine::Material m;
      m.color = engine::Color{red, 0, 0, 1};
      random->materials.push_back(m);
    }
    if (i == 0) random->materials.clear();
    world.EndConstruction();
    ++seen[mesh->material.color.r];
  }
  EXPECT_EQ(seen[0.0f], 1);  // only the one with no list
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0.25f] + seen[0.5f] + seen[0.75f], 39);
}

class PetManagerTest : public PetTest {
 protected:
  PetManagerTest() {
    world.Emplace<engine::Resources>(world, AQUARIUM_ASSET_DIR);
    profile = world.CreateGameObject("Profile")->AddComponent<DataManagerR>();
    EXPECT_TRUE(RunUntil([this] { return profile->IsLoadedDatas; }, 5.0f));
    PetR* tmpl = MakePet();
    tmpl->gameObject()->SetActive(false);
    spawn = world.CreateGameObject("Pet Spawn")->transform();
    spawn->SetPosition({3, 0, -2});
    manager = world.CreateGameObject("Pets")->AddComponent<PetManagerR>();
    manager->petTemplate = tmpl;
    manager->petSpawn = spawn;
    Frames(1);
  }
  PetDataR* Pet(const std::string& id) {
    for (const auto& p : profile->AllPetDatas->Pets)
      if (p->ID == id) return p.Get();
    return nullptr;
  }

  DataManagerR* profile = nullptr;
  engine::Transform* spawn = nullptr;
  PetManagerR* manager = nullptr;
};

TEST_F(PetManagerTest, NoPetIsMadeUntilOneIsChosen) {
  Frames(5);
  EXPECT_EQ(manager->CurrentPet(), nullptr);
}

TEST_F(PetManagerTest, ChoosingAnotherPetSwapsTheLookResetsTheSpeedAndComesBackToTheSpawn) {
  profile->AllPetDatas->SetUsingPetID("hermit_crab");
  PetR* pet = manager->CurrentPet();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->CurrentData(), Pet("hermit_crab"));
  engine::GameObject* crabLook = pet->CurrentModel();
  ASSERT_NE(crabLook, nullptr);
  // Out at sea, swimming.
  pet->transform()->SetPosition({40, 0, 40});
  pet->GetComponent<EnvirontmentCheckerR>()->OnEnterSea.Invoke();
  EXPECT_FLOAT_EQ(AgentSpeed(*pet), Pet("hermit_crab")->SeaSpeed);
  profile->AllPetDatas->SetUsingPetID("pelican");
  EXPECT_EQ(manager->CurrentPet(), pet);  // the same object, a new look
  EXPECT_EQ(pet->CurrentData(), Pet("pelican"));
  EXPECT_NE(pet->CurrentModel(), crabLook);
  EXPECT_TRUE(crabLook->IsDestroying());
  EXPECT_FLOAT_EQ(AgentSpeed(*pet), Pet("pelican")->GroundSpeed);
  EXPECT_EQ(pet->transform()->Position(), spawn->Position());
  Frames(1);
  EXPECT_EQ(world.FindObjectsOfType<PetR>().size(), 1u);  // the template is inactive
}

}  // namespace
