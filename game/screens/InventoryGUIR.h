#pragma once
// InventoryGUIR: earned money flies as coins into the coin bar and reaches the profile when the
// last coin lands. A flight that is killed, or cut short by a scene change or a quit, still
// credits its whole amount, exactly once; a pause credits what is in flight at once (a paused
// game may be ended without another frame).
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/animation/GetPointBar.h"
#include "foundation/common/Singleton.h"

class InventoryGUIR : public KeloExtension::Singleton<InventoryGUIR> {
 public:
  static constexpr int MaxFlyingCoins = 5;

  // min(money, 5) coins fly from getMoneyPosition to the coin bar; the profile earns `money` when
  // the last one lands, and `onCredited` runs right after, in the same frame, so that whatever
  // still holds the money gives it up in the same save. Nothing happens for 0 or less.
  void EarnMoney(int money, std::function<void()> onCredited = {});
  // Through the scene's play screen, or straight into the profile where there is none.
  static void Earn(int money, std::function<void()> onCredited = {});

  // Money in flight that the profile has not received yet.
  int PendingMoney() const;
  size_t PendingFlights() const;
  // Credits every flight still under way at once (each only once).
  void SettleAll();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<KeloExtension::Animation::GetPointBar> getMoneyBar;
  engine::Ref<engine::Transform> getMoneyPosition;

 protected:
  void SetUp() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Credit {
    int amount = 0;
    bool settled = false;
    std::function<void()> onCredited;
    std::weak_ptr<void> flight;  // expires when the flight's callbacks are gone, landed or not
  };
  static void Settle(Credit& credit);
  // Credits the flights whose icons are gone without landing, and forgets the settled ones.
  void SettleLostFlights();

  std::vector<std::shared_ptr<Credit>> pending_;
  engine::Subscription pause_;
};
