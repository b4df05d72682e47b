#pragma once
// BagDataR: the counted creatures something carries — one entry per kind in the order kinds first
// came in, a total and a capacity — with events for every change. The player's two bags are
// saved as JSON under a key at every change.
#include <climits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/profile/MarinerDataR.h"
#include "game/profile/QuantityData.h"

namespace engine {
class Transform;
}

// One kind in a bag. DataID is the kind's ID, written with the entry so that it can be found
// again when the bag is loaded.
struct MarinerBagData : QuantityData<MarinerDataR> {
  std::string DataID;
};

// The saved form of a bag.
struct ListMarinerBagData {
  std::vector<MarinerBagData> Datas;
};

class BagDataR {
 public:
  explicit BagDataR(bool isInfinityCapacity = false) : isInfinityCapacity_(isInfinityCapacity) {}
  BagDataR(const BagDataR&) = delete;
  BagDataR& operator=(const BagDataR&) = delete;

  engine::Event<int> OnAdd;             // how many came in
  engine::Event<int> OnRemove;          // how many went out
  engine::Event<int> OnChangeGetCount;  // the new total
  engine::Event<int> OnChangeCapacity;  // the new capacity
  engine::Event<bool> OnChangeAbility;  // the new CanGet
  engine::Event<MarinerBagData*> OnUpdateValue;
  // Raised by the bag's owner once a creature has reached the bag model at that point.
  engine::Event<MarinerBagData*, engine::Transform*> OnCollect;

  bool CanGet() const { return getCount_ < capacity_ || isInfinityCapacity_; }
  int GetCount() const { return getCount_; }
  void SetGetCount(int value);
  int Capacity() const { return capacity_; }
  void SetCapacity(int value);
  bool IsInfinityCapacity() const { return isInfinityCapacity_; }

  std::vector<MarinerBagData*> ValueList() const;
  MarinerBagData* GetBagData(const std::string& id) const;
  bool Has(const MarinerDataR* data) const;

  // Adds without looking at the capacity (callers ask CanGet first). Null, with a log line, for
  // no record or a negative quantity.
  MarinerBagData* Get(MarinerDataR* data, int quantity);
  // All or nothing: false, with nothing changed, when the kind holds fewer than asked.
  bool TryPop(const MarinerDataR* data, int quantity);
  bool TryPop(const std::string& id, int quantity);
  // One unit of the kind that came in first and still has some, or null when the bag is empty.
  MarinerDataR* PopFirst();

  const std::string& SaveKey() const { return saveKey_; }
  void SetSaveKey(std::string key) { saveKey_ = std::move(key); }
  // The most creatures a load takes in (not for an infinite bag): above any capacity the bag can
  // be given in play, so only a damaged or edited save is cut.
  void SetLoadLimit(int most) { loadLimit_ = most; }
  bool NeedSave() const { return needSave_; }
  void SetNeedSave(bool on) { needSave_ = on; }
  // Loads, then saves from now on only if the load could read the key.
  void SetSaveKeyAndLoad(const std::string& key);
  // Replaces the contents with what the key holds, raising no events. Entries whose DataID is
  // not in the creature catalog, negative quantities and creatures past the load limit are left
  // out, with one log line for each kind of fault. Text that is no bag loads as empty. False when
  // there is no creature catalog to read it with: the bag starts empty and must not be saved over
  // the stored text.
  bool Load();
  void Save() const;

  // The JSON the bag saves: {"Datas":[{"Data":..,"Quantity":..,"DataID":..}]} in the bag's order.
  std::string ToJson() const;
  // The saved form, without catalog lookups; false (and a log line) for text that is no bag.
  static bool Parse(const std::string& text, ListMarinerBagData& out, const engine::LogChannel& log);

 private:
  MarinerBagData* Find(const std::string& id) const;

  engine::LogChannel log_{"[BagDataR] "};
  std::string saveKey_;
  int getCount_ = 0;
  int capacity_ = 0;
  int loadLimit_ = INT_MAX;
  bool needSave_ = false;
  bool isInfinityCapacity_ = false;
  std::vector<std::unique_ptr<MarinerBagData>> entries_;  // the bag's order; entries never go
  std::unordered_map<std::string, size_t> index_;         // ID -> position in entries_
};
