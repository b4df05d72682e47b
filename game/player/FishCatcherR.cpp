/*
 * Trigger callbacks collect creatures in inRangeFishes, and the per-frame StartCatching moves at
 * most one of them into catchingFishes, where it stays until CatchFish, CancelCatch, PruneCatches
 * or DropAll takes it out. A creature sits in one of the two lists at a time, which the enter
 * check and each move between the lists preserve. The entry in catchingFishes also holds the
 * references to the progress bar, so the bar is removed before the entry is erased.
 */
#include "game/player/FishCatcherR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/follow/TransformFollowerManager.h"
#include "game/flow/GameManagerR.h"
#include "game/screens/ProgressFollowPointR.h"
#include "game/screens/ProgressUIR.h"
#include "game/sealife/FishR.h"

ENGINE_COMPONENT(FishCatcherR);

namespace {
const engine::LogChannel kLog{"[FishCatcherR] "};
}

void FishCatcherR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "isUnlimited", isUnlimited);
  engine::Field(v, "capacity", capacity);
  engine::Field(v, "graphic", graphic);
  engine::Field(v, "catchSound", catchSound);
  engine::Field(v, "progressTemplate", progressTemplate);
}

void FishCatcherR::Awake() {
  engine::Collider* volume = GetComponent<engine::Collider>();
  if (!volume) {
    kLog.Warning(gameObject()->Path() + ": no collider for the catch volume");
    return;
  }
  volume->isTrigger = true;
  // Creatures are moved by their transforms, not by bodies: the volume needs a body of its own
  // for the engine to report them.
  if (!volume->attachedRigidbody()) gameObject()->AddComponent<engine::Rigidbody>();
}

bool FishCatcherR::IsCatchable(const FishR* f) {
  return f && !f->IsDestroying() && !f->IsInPool() && f->gameObject()->ActiveInHierarchy() && f->IsActiving() &&
         f->IsFree();
}

bool FishCatcherR::IsInRange(const FishR* fish) const {
  return std::any_of(inRangeFishes.begin(), inRangeFishes.end(), [fish](const engine::Ref<FishR>& r) { return r == fish; });
}

// The null test matters because the reference of a destroyed creature also reads as null: without
// it, a null argument would match such a stale entry.
int FishCatcherR::FindCatch(const FishR* fish) const {
  for (size_t i = 0; i < catchingFishes.size(); ++i)
    if (fish && catchingFishes[i].fish.Get() == fish) return static_cast<int>(i);
  return -1;
}

std::vector<FishR*> FishCatcherR::InRangeFishes() const {
  std::vector<FishR*> out;
  for (auto& r : inRangeFishes)
    if (FishR* f = r.Get()) out.push_back(f);
  return out;
}

std::vector<FishR*> FishCatcherR::CatchingFishes() const {
  std::vector<FishR*> out;
  for (auto& c : catchingFishes)
    if (FishR* f = c.fish.Get()) out.push_back(f);
  return out;
}

ProgressUIR* FishCatcherR::BarOf(const FishR* fish) const {
  const int i = FindCatch(fish);
  return i < 0 ? nullptr : catchingFishes[static_cast<size_t>(i)].bar.Get();
}

void FishCatcherR::OnTriggerEnter(engine::Collider& other) {
  FishR* fish = other.gameObject()->GetComponent<FishR>();
  // Checking both lists keeps a second enter from adding a duplicate or from making a creature
  // already being caught a candidate again.
  if (!fish || !fish->IsActiving() || IsInRange(fish) || FindCatch(fish) >= 0) return;
  inRangeFishes.emplace_back(fish);
}

void FishCatcherR::OnTriggerExit(engine::Collider& other) {
  FishR* fish = other.gameObject()->GetComponent<FishR>();
  if (!fish) return;
  // A cancelled catch does not go back to the candidates here, since the creature has left the
  // volume. The other branch also sweeps out references whose creature is gone.
  if (FindCatch(fish) >= 0) CancelCatch(fish);
  else std::erase_if(inRangeFishes, [fish](const engine::Ref<FishR>& r) { return r == fish || !r; });
}

// Switching on does not show the ring; StartCatching does that once there is a candidate.
// Switching off keeps inRangeFishes, so catching can resume with creatures that never left the
// volume.
void FishCatcherR::Active(bool value) {
  isActiving = value;
  if (value) return;
  DropAll(true);
  if (graphic) graphic->Hide();
}

void FishCatcherR::StartCatching() {
  // Runs before the active and capacity checks, so stale catches are cleared even while off, and a
  // slot freed here can be used in the same frame.
  PruneCatches();
  if (!isActiving) return;
  if (!isUnlimited && static_cast<int>(catchingFishes.size()) >= capacity) return;
  // Creatures that left the sea meanwhile (caught by someone else, parked, put in a tank) are
  // forgotten; they come back through the volume if they are ever free again.
  std::erase_if(inRangeFishes, [](const engine::Ref<FishR>& r) { return !IsCatchable(r.Get()); });
  std::vector<FishR*> candidates;
  for (auto& r : inRangeFishes) {
    FishR* f = r.Get();
    // f cannot be null here, because the erase above dropped everything that fails IsCatchable.
    // Creatures being caught elsewhere, or not catchable now, stay in the list and are looked at
    // again next frame.
    if (!f->IsBeingCatched() && f->Data() && f->Data()->CanCatch()) candidates.push_back(f);
  }
  if (candidates.empty()) return;
  if (graphic) graphic->Show();
  // The upper bound is exclusive: three candidates give index 0, 1 or 2.
  FishR* fish = candidates[static_cast<size_t>(world().random.Range(0, static_cast<int>(candidates.size())))];
  fish->StartCatch(this, reduceTimeCatch);
  // StartCatch may not take effect. The creature then stays a candidate and can be drawn again on
  // a later frame.
  if (!fish->IsBeingCatched()) return;
  std::erase_if(inRangeFishes, [fish](const engine::Ref<FishR>& r) { return r == fish; });
  catchingFishes.push_back({fish, nullptr, nullptr});
  ShowBar(catchingFishes.back());
}

// Needs a live creature in the entry. Its own follow point takes precedence, and if that point
// yields no bar the template is not tried. Otherwise a bar is spawned from the template, anchored
// to the creature's progress transform or, without one, to its root.
void FishCatcherR::ShowBar(Catch& c) {
  FishR* fish = c.fish.Get();
  ProgressUIR* bar = nullptr;
  if (auto* point = fish->GetComponentInChildren<ProgressFollowPointR>(true)) {
    c.point = point;
    bar = point->Follower();
  } else if (progressTemplate) {
    if (auto* manager = KeloExtension::UI::TransformFollowerManager::Ins()) {
      engine::Transform* anchor = fish->progress ? fish->progress.Get() : fish->transform();
      bar = manager->SpawnControlPositionUI(progressTemplate.Get(), anchor);
    }
  }
  if (!bar) return;  // caught all the same, only without a bar
  c.bar = bar;
  bar->Show();
  bar->StartProgress(fish->CatchDuration());
}

// A bar that came from a follow point is removed through that point; a spawned one is recycled
// unless it is already in the pool. Clearing both references makes a second call on the same entry
// do nothing.
void FishCatcherR::RemoveBar(Catch& c) {
  if (ProgressFollowPointR* point = c.point.Get()) point->DestroyFollower();
  else if (ProgressUIR* bar = c.bar.Get(); bar && !bar->IsInPool()) bar->Recyle();
  c.bar = nullptr;
  c.point = nullptr;
}

void FishCatcherR::HideRingWhenIdle() {
  if (catchingFishes.empty() && graphic) graphic->Hide();
}

void FishCatcherR::PruneCatches() {
  bool dropped = false;
  // The index advances only past entries that are kept. With A, B, C and B stale, erasing index 1
  // moves C there, and C is tested next.
  for (size_t i = 0; i < catchingFishes.size();) {
    FishR* f = catchingFishes[i].fish.Get();
    if (IsCatchable(f) && f->IsBeingCatched()) {
      ++i;
      continue;
    }
    RemoveBar(catchingFishes[i]);
    catchingFishes.erase(catchingFishes.begin() + static_cast<std::ptrdiff_t>(i));
    dropped = true;
  }
  if (dropped) HideRingWhenIdle();
}

void FishCatcherR::DropAll(bool backToCandidates) {
  std::vector<Catch> dropping;
  // The list is emptied before any StopCatch call, so if one leads back into CancelCatch it finds
  // no entry and cannot disturb this loop.
  dropping.swap(catchingFishes);
  for (Catch& c : dropping) {
    RemoveBar(c);
    FishR* f = c.fish.Get();
    if (!f) continue;
    f->StopCatch();
    // Tested after StopCatch, so the creature is judged in its released state.
    if (backToCandidates && IsCatchable(f) && !IsInRange(f)) inRangeFishes.emplace_back(f);
  }
}

// The entry, its bar and possibly the ring are gone before BeCatched and OnCatchedFish run, so
// listeners already see the catch as finished. A null creature has no entry and ends in the
// warning.
void FishCatcherR::CatchFish(FishR* fish) {
  const int i = FindCatch(fish);
  if (i < 0) {
    kLog.Warning(gameObject()->Path() + ": CatchFish for a creature this catcher is not catching; ignored");
    return;
  }
  if (catchSound)
    if (auto* audio = KeloExtension::AudioManager::Ins()) audio->PlaySFX(catchSound.Shared());
  if (GameManagerR* gm = GameManagerR::Ins()) gm->Vibrate();
  RemoveBar(catchingFishes[static_cast<size_t>(i)]);
  catchingFishes.erase(catchingFishes.begin() + i);
  HideRingWhenIdle();
  fish->BeCatched();
  OnCatchedFish(fish);
}

void FishCatcherR::CancelCatch(FishR* fish) {
  const int i = FindCatch(fish);
  if (i < 0) return;  // not ours: someone else's catch is left alone
  RemoveBar(catchingFishes[static_cast<size_t>(i)]);
  catchingFishes.erase(catchingFishes.begin() + i);
  // Called after the entry is erased, so a nested CancelCatch for the same creature returns at the
  // index check.
  if (fish) fish->StopCatch();
  HideRingWhenIdle();
}

void FishCatcherR::OnDisable() {
  // A switched-off volume sends no exits: everything inside is forgotten and enters again later.
  DropAll(false);
  inRangeFishes.clear();
  if (graphic) graphic->Hide();
}

// Does nothing when no catch is left in progress; otherwise it removes the bars and releases the
// creatures still held.
void FishCatcherR::OnDestroy() { DropAll(false); }
