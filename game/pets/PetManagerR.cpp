/*
 * Keeps one pet object in step with the profile's choice. Start and the change event both end in
 * OnChangeUsingPet, which makes the pet if needed, puts it at the spawn point and hands it the
 * chosen record. The object is reused for later choices, so only its model and speeds change.
 */
#include "game/pets/PetManagerR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/flow/AquariumManagerR.h"
#include "game/pets/PetR.h"
#include "game/player/FisherManR.h"
#include "game/profile/DataManagerR.h"

ENGINE_COMPONENT(PetManagerR);

namespace {
const engine::LogChannel kLog("[PetManagerR] ");
}

void PetManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "petTemplate", petTemplate);
  engine::Field(v, "petSpawn", petSpawn);
}

// The callback holds this, which is why OnDestroy resets the subscription.
void PetManagerR::Awake() { onChange_ = ListPetDataR::OnChangeUsingPet.Listen([this] { OnChangeUsingPet(); }); }

void PetManagerR::OnChangeUsingPet() {
  const DataManagerR* profile = DataManagerR::Ins();
  const ListPetDataR* pets = profile ? profile->AllPetDatas.get() : nullptr;
  PetDataR* chosen = pets ? pets->UsingPet() : nullptr;
  // With no profile or no choice, a pet already shown stays as it is.
  if (!chosen) return;
  CheckSpawnCurrentPet();
  PetR* pet = currentPet.Get();
  if (!pet) return;
  // Back at the spawn point even from the sea: the new look starts on land.
  if (engine::Transform* spawn = petSpawn.Get()) pet->transform()->SetPosition(spawn->Position());
  pet->SetData(chosen);
}

void PetManagerR::CheckSpawnCurrentPet() {
  if (currentPet) return;
  if (!petTemplate) {
    kLog.Error(gameObject()->Path() + ": no petTemplate; the chosen pet cannot be shown");
    return;
  }
  // Without a petSpawn the pet starts at this manager's own position.
  engine::Transform* spawn = petSpawn ? petSpawn.Get() : transform();
  engine::GameObject* g = world().Instantiate(*petTemplate->gameObject(), nullptr);
  g->transform()->SetPosition(spawn->Position());
  // Switched on explicitly, so a template kept inactive still gives a visible pet.
  g->SetActive(true);
  PetR* pet = g->GetComponent<PetR>();
  if (!pet) {
    kLog.Error(gameObject()->Path() + ": the copy of petTemplate has no PetR");
    // The useless copy is removed and currentPet stays empty, so the next change of choice tries
    // again.
    world().Destroy(g);
    return;
  }
  currentPet = pet;
  const AquariumManagerR* map = AquariumManagerR::Ins();
  if (FisherManR* player = map ? map->Player() : nullptr) pet->SetFollowTarget(player->transform());
  else kLog.Warning(gameObject()->Path() + ": no player in the map; the pet stays at its spawn point");
}
