/*
 * Keeps a bag as a list of kinds with quantities, a lookup from ID to list position, and a running
 * total. Get and the pop methods change an entry and the total together, report through events and
 * then write the whole bag to the save store as JSON. Load goes the other way: it parses the text,
 * matches IDs with the creature catalog and rebuilds the list, the lookup and the total without
 * raising events.
 */
#include "game/profile/BagDataR.h"

#include <nlohmann/json.hpp>

#include "game/profile/ProfileAccess.h"
#include "game/profile/SaveStoreExtension.h"

using OrderedJson = nlohmann::ordered_json;

void BagDataR::SetGetCount(int value) {
  const int old = getCount_;
  // OnAdd and OnRemove carry a positive difference and fire before the count changes: going from 5
  // to 8 sends OnAdd(3), from 8 to 6 OnRemove(2). The two events after the assignment fire even
  // when the value is the same.
  if (value > old) OnAdd.Invoke(value - old);
  else if (value < old) OnRemove.Invoke(old - value);
  getCount_ = value;
  OnChangeGetCount.Invoke(value);
  OnChangeAbility.Invoke(CanGet());
}

void BagDataR::SetCapacity(int value) {
  capacity_ = value;
  OnChangeCapacity.Invoke(value);
  OnChangeAbility.Invoke(CanGet());
}

std::vector<MarinerBagData*> BagDataR::ValueList() const {
  std::vector<MarinerBagData*> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.get());
  return out;
}

MarinerBagData* BagDataR::Find(const std::string& id) const {
  auto it = index_.find(id);
  // Popping never removes an entry, so stored positions stay valid until Load rebuilds both
  // containers. Entries are held by unique_ptr, so pointers handed out survive the list growing.
  return it == index_.end() ? nullptr : entries_[it->second].get();
}

MarinerBagData* BagDataR::GetBagData(const std::string& id) const { return Find(id); }

bool BagDataR::Has(const MarinerDataR* data) const {
  const MarinerBagData* e = data ? Find(data->ID) : nullptr;
  // A kind that was popped down to 0 keeps its entry but no longer counts as held.
  return e && e->Quantity > 0;
}

MarinerBagData* BagDataR::Get(MarinerDataR* data, int quantity) {
  // Zero is accepted and creates an empty entry for a new kind. Capacity is not tested here;
  // callers that care ask CanGet first.
  if (!data || quantity < 0) {
    log_.Warning(data ? "refused to add " + std::to_string(quantity) + " of " + data->ID
                      : std::string("refused to add a creature with no record"));
    return nullptr;
  }
  SetGetCount(getCount_ + quantity);
  MarinerBagData* entry = Find(data->ID);
  if (entry) {
    entry->Quantity += quantity;
  } else {
    auto made = std::make_unique<MarinerBagData>();
    made->Data = engine::AssetRef<MarinerDataR>(SharedRecord(data), data->AssetPath());
    made->Quantity = quantity;
    made->DataID = data->ID;
    entry = made.get();
    // The size before push_back is the position the new entry will get.
    index_[data->ID] = entries_.size();
    entries_.push_back(std::move(made));
  }
  Save();
  return entry;
}

bool BagDataR::TryPop(const MarinerDataR* data, int quantity) { return data && TryPop(data->ID, quantity); }

bool BagDataR::TryPop(const std::string& id, int quantity) {
  MarinerBagData* entry = Find(id);
  // All or nothing: asking for 5 when 3 are held returns false and changes nothing.
  if (!entry || quantity < 0 || entry->Quantity < quantity) return false;
  entry->Quantity -= quantity;
  SetGetCount(getCount_ - quantity);
  OnUpdateValue.Invoke(entry);
  Save();
  return true;
}

MarinerDataR* BagDataR::PopFirst() {
  // Goes in list order, so the kind added earliest that still has a quantity is taken first.
  for (const auto& e : entries_) {
    if (e->Quantity <= 0) continue;
    e->Quantity -= 1;
    SetGetCount(getCount_ - 1);
    OnUpdateValue.Invoke(e.get());
    Save();
    return e->Data.Get();
  }
  return nullptr;
}

void BagDataR::SetSaveKeyAndLoad(const std::string& key) {
  // Load reads the key, so it has to be set first.
  saveKey_ = key;
  Load();
  needSave_ = true;
}

std::string BagDataR::ToJson() const {
  OrderedJson datas = OrderedJson::array();
  for (const auto& e : entries_) {
    OrderedJson entry;
    // The record as the engine's writer puts a reference: its path. Loading goes by DataID.
    if (!e->Data.Path().empty()) entry["Data"] = e->Data.Path();
    else entry["Data"] = nullptr;
    entry["Quantity"] = e->Quantity;
    // The live record's ID wins; the stored one serves when the record is gone.
    entry["DataID"] = e->Data ? e->Data->ID : e->DataID;
    datas.push_back(std::move(entry));
  }
  OrderedJson doc;
  doc["Datas"] = std::move(datas);
  return doc.dump();
}

void BagDataR::Save() const {
  if (!needSave_ || saveKey_.empty()) return;
  SaveStore().SetString(saveKey_, ToJson());
}

bool BagDataR::Parse(const std::string& text, ListMarinerBagData& out, const engine::LogChannel& log) {
  out.Datas.clear();
  // With exceptions turned off, bad text gives a discarded value, which the next test catches.
  const auto doc = OrderedJson::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("Datas") || !doc["Datas"].is_array()) {
    log.Warning("not a saved bag: '" + text.substr(0, 80) + "'");
    return false;
  }
  for (const auto& item : doc["Datas"]) {
    // A quantity must be a JSON integer: "2" or 2.0 gets the entry skipped, while the rest of the
    // bag still loads.
    const bool shaped = item.is_object() && item.contains("DataID") && item["DataID"].is_string() &&
                        item.contains("Quantity") && item["Quantity"].is_number_integer();
    if (!shaped) {
      log.Warning("skipped a saved bag entry without DataID and Quantity: " + item.dump());
      continue;
    }
    MarinerBagData d;
    d.DataID = item["DataID"].get<std::string>();
    d.Quantity = item["Quantity"].get<int>();
    out.Datas.push_back(std::move(d));
  }
  return true;
}

void BagDataR::Load() {
  const std::string text = SaveStore().GetString(saveKey_, "");
  if (text.empty()) return;
  log_.Info("Load: " + text);
  ListMarinerBagData saved;
  // Parsing comes before clearing, so unreadable text leaves the present content in place.
  if (!Parse(text, saved, log_)) return;
  const ListMarinerDataR* catalog = ProfileAccess::MarinerCatalog();
  if (!catalog) log_.Warning("no creature catalog to load " + saveKey_ + " with; the bag stays empty");
  // Set directly instead of through SetGetCount, so listeners hear nothing of a load;
  // PlayerR::Init therefore sets the catcher and the full marker itself afterwards.
  getCount_ = 0;
  entries_.clear();
  index_.clear();
  for (MarinerBagData& d : saved.Datas) {
    std::shared_ptr<MarinerDataR> record = catalog ? catalog->GetSharedData(d.DataID) : nullptr;
    if (!record) {
      if (catalog) log_.Warning(saveKey_ + ": skipped " + std::to_string(d.Quantity) + " of '" + d.DataID +
                                "', which is not in the creature catalog");
      continue;
    }
    if (d.Quantity < 0) {
      log_.Warning(saveKey_ + ": '" + d.DataID + "' held " + std::to_string(d.Quantity) + "; loaded as 0");
      d.Quantity = 0;
    }
    // Two entries of the same kind with 2 and 3 become one with 5, which keeps one list position
    // per ID.
    if (MarinerBagData* same = Find(d.DataID)) {  // an edited save may list a kind twice
      same->Quantity += d.Quantity;
      getCount_ += d.Quantity;
      continue;
    }
    // Read before the record is moved away in the next line, as the order in which arguments are
    // evaluated is not fixed.
    const std::string path = record->AssetPath();
    d.Data = engine::AssetRef<MarinerDataR>(std::move(record), path);
    getCount_ += d.Quantity;
    // The ID is used here while d still holds it; the next line moves d into the list.
    index_[d.DataID] = entries_.size();
    entries_.push_back(std::make_unique<MarinerBagData>(std::move(d)));
  }
}
