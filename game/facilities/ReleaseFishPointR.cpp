/*
 * Moves one fish at a time from the player's bag to the sea while the player stands here.
 * OnPlayerEnter() notes the time; OnPlayerStay() waits 0.5 s from it, then tries fishManagers in
 * order until the player gives up a fish of a manager's kind. The fish jumps to the water, and
 * that manager receives it on landing.
 */
#include "game/facilities/ReleaseFishPointR.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/sealife/FishManagerR.h"
#include "game/sealife/FishPoolR.h"
#include "game/sealife/FishR.h"

ENGINE_COMPONENT(ReleaseFishPointR);

void ReleaseFishPointR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "releaseCaller", releaseCaller);
  engine::Field(v, "releasePoint", releasePoint);
  engine::Field(v, "fishManagers", fishManagers);
}

void ReleaseFishPointR::Start() {
  if (!fishManagers.empty()) return;
  for (FishManagerR* m : world().FindObjectsOfType<FishManagerR>(true)) fishManagers.push_back(m);
}

bool ReleaseFishPointR::IsReleasedFish() { return SaveStoreExtension::GetBool(IS_RELEASED_FISH, false); }

bool ReleaseFishPointR::CanRelease(const MarinerDataR* data) const {
  if (!data) return false;
  for (const engine::Ref<FishManagerR>& m : fishManagers)
    if (m && m->MarinerData() && m->MarinerData()->HasSameID(data)) return true;
  return false;
}

void ReleaseFishPointR::OnPlayerEnter(PlayerR*) { timePlayerEnter = world().time.time; }

void ReleaseFishPointR::OnPlayerStay(PlayerR* player) {
  if (!player || world().time.time - timePlayerEnter < EnterDelay) return;
  BagDataR* bag = player->MainBagData();
  // The caller is asked last, so it is not called while the bag is empty or the entry delay runs.
  if (!bag || bag->GetCount() <= 0 || !releaseCaller.Call()) return;
  for (const engine::Ref<FishManagerR>& ref : fishManagers) {
    FishManagerR* manager = ref.Get();
    if (!manager || !manager->MarinerData()) continue;
    FishR* fish = player->TryPopFish(manager->MarinerData());
    if (!fish) continue;
    SaveStoreExtension::SetBool(IS_RELEASED_FISH, true);
    const engine::Vector3 at = releasePoint ? releasePoint->Position() : transform()->Position();
    // Only the height comes from the manager's pool: a release point at (4, 2, 9) and a random y
    // of -3 give the target (4, -3, 9). Without a pool the point's own height is used.
    const float y = manager->Pool() ? manager->Pool()->GetRandomPoint().y : at.y;
    engine::Ref<FishManagerR> to(manager);
    engine::Ref<FishR> released(fish);
    // Either object may be gone when the 1 s jump ends, so both are tested and the hand-over is
    // skipped if one is missing.
    auto land = [to, released] {
      FishManagerR* m = to.Get();
      FishR* f = released.Get();
      if (m && f) m->ReceiveReleased(f);
    };
    const engine::Vector3 target(at.x, y, at.z);
    if (auto* mover = fish->Transformer()) mover->Jump(target, ReleaseJumpTime, ReleaseJumpForce, land);
    else engine::Tweens::Jump(fish->transform(), target, ReleaseJumpForce, 1, ReleaseJumpTime).OnComplete(land);
    // One fish per call; the next one starts again from the first manager.
    return;
  }
}
