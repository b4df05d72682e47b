#pragma once
// StaticMarinerR: a creature lying on a sea-floor spot. It is collected, not chased: the player
// fills its progress point, dives onto it and picks several units at once.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/gui/GraphicAnim.h"
#include "game/facilities/ProgressPointR.h"
#include "game/seafloor/StaticMarinerContainerR.h"
#include "game/sealife/MarinerR.h"

class PlayerR;

class StaticMarinerR : public MarinerR {
 public:
  StaticMarinerContainerR* Container() const { return container_.Get(); }
  ProgressPointR* ProgressPoint() const { return progressPoint.Get(); }

  void Init() override;
  void RegisterEvents() override;
  // A locked kind shows no progress point.
  void Active(bool value) override;
  void OnLevelChange();
  // Leaves the spot it held (if any) and lies on this one.
  void SetContainer(StaticMarinerContainerR* spot);
  void OnCompleteProgress(PlayerR* player);
  // The dive's pick: listeners fire, the spot is freed and the creature goes back to the pool.
  void BeCatched() override;
  void OnPlayerGetInRange(engine::GameObject* fisherman) override;
  void OnPlayerGetOutRange(engine::GameObject* fisherman) override;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<KeloExtension::GUI::BaseGraphicAnim> highlighter;
  engine::Ref<ProgressPointR> progressPoint;

 protected:
  void OnDestroy() override;

 private:
  void PlayHighlight(KeloExtension::GUI::GraphicState state);

  engine::Ref<StaticMarinerContainerR> container_;
  engine::Subscription levelSub_, progressSub_;
};
