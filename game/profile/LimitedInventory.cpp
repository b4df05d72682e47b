/*
 * Works out refills from the time elapsed when Refill is called, with no timer running. Refill and
 * OnComsume share the saved period start: consuming from full stock restarts it, and Refill moves
 * it on by the units due.
 */
#include "game/profile/LimitedInventory.h"

#include <cmath>
#include <cstdio>

#include "engine/core/LogExcerpt.h"
#include "game/profile/SaveStoreExtension.h"

ENGINE_DATA_ASSET(LimitedInventory);

void LimitedInventory::VisitFields(engine::FieldVisitor& v) {
  InventoryData::VisitFields(v);
  engine::Field(v, "MaxQuantity", MaxQuantity);
  engine::Field(v, "TimeRefill", TimeRefill);
}

DateTime LimitedInventory::TimeStartCountDownHeart() const {
  const std::string key = TIME_START_COUNT_DOWN_KEY + ID;
  const std::string text = SaveStore().GetString(key, "");
  if (text.empty()) return Now();
  DateTime d;
  if (!DateTime::TryParse(text, d)) {
    engine::Log::Warning("[LimitedInventory] " + key + " holds no date ('" + engine::LogExcerpt(text) + "'); counting from now");
    return Now();
  }
  return d;
}

void LimitedInventory::SetTimeStartCountDownHeart(const DateTime& start) const {
  // TryParse reads the text as local time and the text carries no kind, so the date is made local
  // first.
  SaveStore().SetString(TIME_START_COUNT_DOWN_KEY + ID, start.ToLocalTime().ToString());
}

int LimitedInventory::Refill() {
  if (IsFull()) return 0;
  if (TimeRefill <= 0) {
    engine::Log::Warning("[LimitedInventory] " + ID + " has TimeRefill " + std::to_string(TimeRefill) +
                         "; nothing refills");
    return 0;
  }
  const DateTime start = TimeStartCountDownHeart();
  const double seconds = Now().SecondsSince(start);
  const int64_t elapsed = seconds > 0 ? static_cast<int64_t>(std::floor(seconds)) : 0;
  // With TimeRefill 60, a start 150 seconds ago and stock 2 of 5, 2 units are due: the stock
  // becomes 4, the start moves on 120 seconds and 30 are left.
  const int64_t units = elapsed / TimeRefill;
  if (units > 0) {
    const int64_t stock = static_cast<int64_t>(Quantity()) + units;
    WriteQuantity(static_cast<int>(stock < MaxQuantity ? stock : MaxQuantity));
  }
  // Stored even with nothing due: a start that was only "now" by default becomes the real one.
  SetTimeStartCountDownHeart(start.AddSeconds(static_cast<double>(units * TimeRefill)));
  if (units > 0) OnChangeQuantity.Invoke(this, true);
  const int64_t left = TimeRefill - elapsed % TimeRefill;
  return left > 0 ? static_cast<int>(left) : 0;
}

void LimitedInventory::OnComsume(int amount) {
  const int after = Quantity();
  // The stock is already reduced here: taking 1 from 5 of 5 leaves 4, and 4 + 1 reaches the
  // maximum. Taking 1 from 4 of 5 does not, so the running period goes on.
  const bool wasFull = after + amount >= MaxQuantity;
  if (wasFull) SetTimeStartCountDownHeart(Now());
}
