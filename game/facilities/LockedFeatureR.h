#pragma once
// LockedFeatureR: the base of everything the player can buy in the world — hidden while locked,
// shown for good once unlocked, with a saved flag and a chain of features unlocked together.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/IdentifiedObjectR.h"

namespace engine {
class SimpleAnimation;
}

class LockedFeatureR : public IdentifiedObjectR {
 public:
  static inline const std::string IS_UNLOCK_KEY = "IS_UNLOCK_BUY_ZONE";

  void VisitFields(engine::FieldVisitor& v) override;

  std::string UnlockKey() { return IS_UNLOCK_KEY + UniqueID(); }
  bool IsUnlocked();
  void SetIsUnlocked(bool value);

  // Unlock() only when still locked.
  void TryUnlock();
  // Saves the flag, shows the feature, sets it up, unlocks the chained features (whatever their
  // flags say) and raises OnUnlock. A chain that leads back to a feature being unlocked is cut.
  virtual void Unlock();
  // Once per scene: a second call (a feature reached by two chains, or by a chain and its own
  // start) does nothing, and a chain that leads back into a set-up in progress is cut and logged.
  void SetUpUnlockState();
  bool IsSetUp() const { return setUp_; }
  virtual void Show(bool withAnim);
  virtual void Hide();
  virtual void OnDataLoaded() {}

  bool defaultUnlocked = false;
  engine::Ref<engine::SimpleAnimation> openAnim;
  std::vector<engine::Ref<LockedFeatureR>> unlockFeatures;

  engine::Event<> OnUnlock;
  engine::Event<> OnSetUnlockState;

 protected:
  void Start() override;
  // What setting up the unlocked state does; overrides call the base first (it sets up the
  // chained features and raises OnSetUnlockState).
  virtual void SetUpState();
  // An Unlock() of this feature is running (a chain that comes back to it is cut).
  bool IsUnlocking() const { return unlocking_; }
  // "Name (path)" for log lines.
  std::string Describe() const;

 private:
  bool setUp_ = false;
  bool settingUp_ = false;
  bool unlocking_ = false;
};
