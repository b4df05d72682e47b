/*
 * Looks every LookEvery seconds of game time for the player's next goal and measures whether the
 * player gets closer to it. A new goal or enough progress restarts the idle clock; when the clock
 * reaches the configured wait, the path arrow is spawned towards the goal. The arrow goes when the
 * player arrives, the goal changes or vanishes, the guide is switched off, or a tutorial runs.
 */
#include "game/tutorial/PointingGuideR.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/facilities/BaseBuyZoneR.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/MoneyContainerR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/tutorial/GuidedTutorials.h"
#include "game/tutorial/InstructionGUI.h"
#include "game/tutorial/TutorialR.h"

ENGINE_COMPONENT(PointingGuideR);
ENGINE_DATA_ASSET(TutorialSettingsR);

void TutorialSettingsR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "PointingGuide", PointingGuide);
  engine::Field(v, "PointingGuideIdleSeconds", PointingGuideIdleSeconds);
}

void PointingGuideR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "pathTutorial", pathTutorial);
  engine::Field(v, "settings", settings);
}

namespace {
// The nearest of `items` to `from` that `take` accepts, as its transform.
template <class T, class F>
engine::Transform* Nearest(const std::vector<T*>& items, const engine::Vector3& from, F take) {
  engine::Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (T* item : items) {
    // Inactive objects are skipped, and the strict comparison below keeps the first of two equally
    // near ones.
    if (!item->gameObject()->ActiveInHierarchy() || !take(*item)) continue;
    const float d = glm::distance(item->transform()->Position(), from);
    if (d < bestDistance) {
      bestDistance = d;
      best = item->transform();
    }
  }
  return best;
}
}  // namespace

// The order is a priority, not a contest of distance: a tank that takes a creature from the bag
// wins over a nearer payable zone, and a zone wins over waiting money.
engine::Transform* PointingGuideR::NextGoal(PlayerR& player) const {
  const engine::Vector3 at = player.transform()->Position();
  BagDataR* bag = player.MainBagData();
  if (bag && bag->GetCount() > 0) {
    if (engine::Transform* tank = Nearest(world().FindObjectsOfType<FishTankR>(), at, [bag](FishTankR& t) {
          return t.IsUnlocked() && t.CanGetFish() && bag->Has(t.MarinerData());
        }))
      return tank;
  }
  const int coins = DataManagerR::Coin();
  if (engine::Transform* zone = Nearest(world().FindObjectsOfType<BaseBuyZoneR>(), at, [coins](BaseBuyZoneR& z) {
        LockedFeatureR* feature = z.Feature();
        // A zone without a feature qualifies as well. With 80 coins, a zone asking 100 is passed
        // over and one asking 80 is taken.
        return (!feature || !feature->IsUnlocked()) && z.OwesMoney() && !z.OwesCollection() && z.MoneyRequiredQuantity() <= coins;
      }))
    return zone;
  return Nearest(world().FindObjectsOfType<MoneyContainerR>(), at, [](MoneyContainerR& m) { return m.ProductCount() > 0; });
}

bool PointingGuideR::TutorialRuns() const {
  if (InstructionGUI* gui = InstructionGUI::Ins(); gui && gui->IsShowing()) return true;
  for (TutorialR* t : world().FindObjectsOfType<TutorialR>())
    if (t->IsBegan() && !t->IsCompleted()) return true;
  // ReleaseFishTutorialR is not a TutorialR, so the loop above does not see it; its visible arrow
  // stands for running.
  for (ReleaseFishTutorialR* r : world().FindObjectsOfType<ReleaseFishTutorialR>())
    if (r->ShowingArrow()) return true;
  return false;
}

void PointingGuideR::Hide() {
  PathTutorialR::Recycle(showing_);
  goal_ = nullptr;
}

void PointingGuideR::Update() {
  const double now = world().time.time;
  if (now < nextLook_) return;
  nextLook_ = now + LookEvery;
  const TutorialSettingsR defaults;
  const TutorialSettingsR& s = settings ? *settings.Get() : defaults;
  AquariumManagerR* map = AquariumManagerR::Ins();
  auto* player = map ? dynamic_cast<PlayerR*>(map->Player()) : nullptr;
  if (!s.PointingGuide || !player || TutorialRuns()) {
    Hide();
    // The clock is held at now, so the full wait starts only after the tutorial has ended.
    lastProgress_ = now;
    return;
  }
  engine::Transform* goal = NextGoal(*player);
  if (!goal) {
    Hide();
    return;
  }
  const float distance = glm::distance(goal->Position(), player->transform()->Position());
  if (goal != goal_.Get()) {
    PathTutorialR::Recycle(showing_);
    goal_ = goal;
    bestDistance_ = distance;
    lastProgress_ = now;
  } else if (distance < bestDistance_ - Progress) {
    // With a best of 10, reaching 9.6 changes nothing and 9.4 counts. The best stays at 10
    // meanwhile, so several small steps add up to progress.
    bestDistance_ = distance;
    lastProgress_ = now;
  }
  if (distance <= ArriveDistance) {
    // goal_ and the clock are kept, so a player who leaves the range after the wait has run out
    // gets the arrow again at the next look.
    PathTutorialR::Recycle(showing_);
    return;
  }
  // Progress delays the arrow but does not remove one already shown. A handle whose arrow parked
  // itself reads as empty here, so a new arrow can be spawned.
  if (!showing_ && now - lastProgress_ >= s.PointingGuideIdleSeconds)
    showing_ = PathTutorialR::SpawnFromFocus(pathTutorial.Get(), goal);
}
