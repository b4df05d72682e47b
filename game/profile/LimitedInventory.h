#pragma once
// LimitedInventory: an item whose stock refills by one unit every TimeRefill seconds up to
// MaxQuantity, counted from a saved period start, so it refills while the game is closed too.
#include <functional>
#include <string>

#include "game/profile/DateTime.h"
#include "game/profile/InventoryData.h"

class LimitedInventory : public InventoryData {
 public:
  static inline const std::string TIME_START_COUNT_DOWN_KEY = "TIME_START_COUNT_DOWN_KEY";

  int MaxQuantity = 5;
  int TimeRefill = 60;  // seconds per unit

  void VisitFields(engine::FieldVisitor& v) override;

  bool IsFull() const { return Quantity() >= MaxQuantity; }
  // The start of the running refill period; now when none is stored or it cannot be read.
  DateTime TimeStartCountDownHeart() const;
  void SetTimeStartCountDownHeart(const DateTime& start) const;
  // Pays out the whole units due since the period start and returns the seconds left until the
  // next one (0 when full).
  int Refill();

  // The clock it reads "now" from: local time, or a fixed one in tests.
  void SetClock(std::function<DateTime()> clock) { clock_ = std::move(clock); }
  DateTime Now() const { return clock_ ? clock_() : DateTime::Now(); }

 protected:
  // The period starts when a consumption leaves the stock below its maximum coming from full:
  // the time spent full earns nothing. (Still full afterwards, it starts again as well.)
  void OnComsume(int amount) override;

 private:
  std::function<DateTime()> clock_;
};
