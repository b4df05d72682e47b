#pragma once
// FishCatcherR: the catch volume a catching character carries. Creatures that swim into it become
// candidates; one catch starts per frame, at random among those that may be caught at the
// profile's level, each showing a progress bar over the creature; a completed catch is reported
// through OnCatchedFish.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerReceiver.h"
#include "game/player/CatchGraphicR.h"

class FishR;
class ProgressUIR;
class ProgressFollowPointR;

class FishCatcherR : public engine::Component, public engine::ITriggerReceiver {
 public:
  // A catch completed; the owner puts the creature in its bag.
  engine::Event<FishR*> OnCatchedFish;

  // Off: every catch in progress is dropped (bars removed, creatures back among the candidates)
  // and the ring hides. Candidates keep being gathered while off.
  void Active(bool value);
  bool IsActiving() const { return isActiving; }
  bool IsCatching() const { return !catchingFishes.empty(); }
  // The share taken off every catch time (a vehicle's, the ship's).
  void SetReduceTimeCatch(float value) { reduceTimeCatch = value; }
  float ReduceTimeCatch() const { return reduceTimeCatch; }

  // Called by the creature when its catch completes: the sound, a vibration, the bar goes, the
  // creature is caught and OnCatchedFish is raised. Ignored (one log line) for a creature this
  // catcher is not catching.
  void CatchFish(FishR* fish);
  // The creature stops its catch and leaves the catches in progress.
  void CancelCatch(FishR* fish);

  // Candidates (in the volume, not being caught by this catcher) and catches in progress.
  std::vector<FishR*> InRangeFishes() const;
  std::vector<FishR*> CatchingFishes() const;
  // The bar over a creature this catcher is catching, or null.
  ProgressUIR* BarOf(const FishR* fish) const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void VisitFields(engine::FieldVisitor& v) override;

  bool isUnlimited = false;
  int capacity = 1;
  engine::Ref<CatchGraphicR> graphic;
  engine::AssetRef<engine::AudioClip> catchSound;
  // The bar shown over a creature being caught, unless the creature carries its own follow point.
  engine::Ref<ProgressUIR> progressTemplate;

 protected:
  void Awake() override;
  void Update() override { StartCatching(); }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Catch {
    engine::Ref<FishR> fish;
    engine::Ref<ProgressUIR> bar;
    engine::Ref<ProgressFollowPointR> point;
  };
  // The frame's step: at most one new catch.
  void StartCatching();
  // A creature that is still in the sea, free and taking part in the world.
  static bool IsCatchable(const FishR* fish);
  bool IsInRange(const FishR* fish) const;
  int FindCatch(const FishR* fish) const;
  void ShowBar(Catch& c);
  void RemoveBar(Catch& c);
  // Drops the catches whose creature was taken away meanwhile (recycled, caught by another, put in
  // a tank): their completion would never come.
  void PruneCatches();
  // Every catch stops; back among the candidates when asked and still catchable.
  void DropAll(bool backToCandidates);
  void HideRingWhenIdle();

  std::vector<engine::Ref<FishR>> inRangeFishes;
  std::vector<Catch> catchingFishes;
  bool isActiving = false;
  float reduceTimeCatch = 0;
};
