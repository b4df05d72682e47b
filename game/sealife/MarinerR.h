#pragma once
// MarinerR: a catchable creature in the world — its kind, its reaction to the player coming near
// (the lock badge for kinds the player may not catch yet) and one-shot "caught" listeners.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "foundation/common/RecylableObject.h"
#include "game/player/ObjectTrigger.h"
#include "game/profile/MarinerDataR.h"
#include "game/sealife/FishLockWorldR.h"

class MarinerR : public KeloExtension::RecylableObject {
 public:
  using CatchedListener = std::function<void(MarinerR*)>;

  MarinerDataR* Data() const { return data.Get(); }
  bool IsActiving() const { return isActiving_; }
  bool IsBeingCatched() const { return isBeingCatched_; }

  virtual void Init();
  virtual void GetNeccessaryComponents();
  virtual void RegisterEvents();
  // Stores the record (kept alive by its catalog, or by the reference given).
  virtual void SetData(MarinerDataR* record);
  void SetData(const engine::AssetRef<MarinerDataR>& record);
  virtual void Active(bool value);
  virtual void OnPlayerGetInRange(engine::GameObject* fisherman);
  virtual void OnPlayerGetOutRange(engine::GameObject* fisherman);
  virtual void BeCatched();
  // Adds a one-shot listener: it fires at the next BeCatched only.
  void OnCatched(CatchedListener listener);
  size_t CatchedListenerCount() const { return beCatchedCallback_.size(); }

  FishLockWorldR* LockUI() const { return lockUI.Get(); }
  ObjectTrigger* PlayerTrigger() const { return playerTrigger.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::AssetRef<MarinerDataR> data;
  engine::Ref<FishLockWorldR> lockUI;
  engine::Ref<ObjectTrigger> playerTrigger;

 protected:
  void Awake() override;
  void SetIsBeingCatched(bool value) { isBeingCatched_ = value; }
  void ShowLock();
  void HideLock();

 private:
  std::vector<CatchedListener> beCatchedCallback_;
  engine::Subscription enterSub_, exitSub_;
  bool isActiving_ = false;
  bool isBeingCatched_ = false;
};
