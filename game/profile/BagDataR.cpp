/*
 * Keeps how many creatures of each kind a bag holds, announces changes through events and stores
 * the bag as JSON text. entries_ holds the kinds in the order they first came in, and index_ maps
 * an ID to its position there. Get, TryPop and PopFirst change an entry and the total getCount_
 * together, then save. Loading parses the text, matches the IDs with the creature catalog and cuts
 * the total to the load limit, which therefore has to be set before SetSaveKeyAndLoad.
 */
#include "game/profile/BagDataR.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/LogExcerpt.h"
#include "engine/core/Saturating.h"

#include "game/profile/ProfileAccess.h"
#include "game/profile/SaveStoreExtension.h"

using OrderedJson = nlohmann::ordered_json;

// OnAdd and OnRemove run before the new total is stored, and the other two events after it. Going
// from 5 to 8 raises OnAdd with 3, from 5 to 3 OnRemove with 2; an unchanged value raises only the
// last two.
void BagDataR::SetGetCount(int value) {
  const int old = getCount_;
  if (value > old) OnAdd.Invoke(value - old);
  else if (value < old) OnRemove.Invoke(old - value);
  getCount_ = value;
  OnChangeGetCount.Invoke(value);
  OnChangeAbility.Invoke(CanGet());
}

// Creatures already held stay, even when the new capacity is below their count; only the answer of
// CanGet changes.
void BagDataR::SetCapacity(int value) {
  capacity_ = value;
  OnChangeCapacity.Invoke(value);
  OnChangeAbility.Invoke(CanGet());
}

// Includes kinds whose quantity has dropped to 0. The bag owns the entries: the pointers survive
// later additions but not a load that replaces the content.
std::vector<MarinerBagData*> BagDataR::ValueList() const {
  std::vector<MarinerBagData*> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.get());
  return out;
}

// Positions in index_ stay right because entries are only appended or cleared as a whole, never
// removed one by one.
MarinerBagData* BagDataR::Find(const std::string& id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : entries_[it->second].get();
}

MarinerBagData* BagDataR::GetBagData(const std::string& id) const { return Find(id); }

bool BagDataR::Has(const MarinerDataR* data) const {
  const MarinerBagData* e = data ? Find(data->ID) : nullptr;
  return e && e->Quantity > 0;
}

// Does not check the capacity, so a caller that cares asks CanGet first. A quantity of 0 is
// accepted and still creates an entry for a new kind. Sums stop at the largest int instead of
// wrapping.
MarinerBagData* BagDataR::Get(MarinerDataR* data, int quantity) {
  if (!data || quantity < 0) {
    log_.Warning(data ? "refused to add " + std::to_string(quantity) + " of " + data->ID
                      : std::string("refused to add a creature with no record"));
    return nullptr;
  }
  // The total changes first, so listeners called from here do not yet see the new quantity in the
  // entry.
  SetGetCount(engine::SaturatingAdd(getCount_, quantity));
  MarinerBagData* entry = Find(data->ID);
  if (entry) {
    entry->Quantity = engine::SaturatingAdd(entry->Quantity, quantity);
  } else {
    auto made = std::make_unique<MarinerBagData>();
    made->Data = engine::AssetRef<MarinerDataR>(SharedRecord(data), data->AssetPath());
    made->Quantity = quantity;
    made->DataID = data->ID;
    entry = made.get();
    // The size before the append is the position the new entry is about to get.
    index_[data->ID] = entries_.size();
    entries_.push_back(std::move(made));
  }
  Save();
  return entry;
}

bool BagDataR::TryPop(const MarinerDataR* data, int quantity) { return data && TryPop(data->ID, quantity); }

bool BagDataR::TryPop(const std::string& id, int quantity) {
  MarinerBagData* entry = Find(id);
  // All or nothing: holding 3 and asked for 4, the bag stays as it was. A negative quantity is
  // refused because subtracting it would add creatures.
  if (!entry || quantity < 0 || entry->Quantity < quantity) return false;
  // At 0 the entry stays in place, which keeps its position in the order and the pointers handed
  // out.
  entry->Quantity -= quantity;
  SetGetCount(getCount_ - quantity);
  OnUpdateValue.Invoke(entry);
  Save();
  return true;
}

// Takes one creature of the earliest kind that still has some: with A at 0 and B at 2 it returns B
// and leaves 1. Null means the bag is empty.
MarinerDataR* BagDataR::PopFirst() {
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
  saveKey_ = key;
  // The result decides about saving for the rest of the session: after false, Save does nothing.
  needSave_ = Load();
}

std::string BagDataR::ToJson() const {
  OrderedJson datas = OrderedJson::array();
  for (const auto& e : entries_) {
    OrderedJson entry;
    // The record as the engine's writer puts a reference: its path. Loading goes by DataID.
    if (!e->Data.Path().empty()) entry["Data"] = e->Data.Path();
    else entry["Data"] = nullptr;
    entry["Quantity"] = e->Quantity;
    // The record's own ID goes first; the stored one serves when the record is not there.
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

namespace {
// Deeper than any saved bag (an object of a list of entries): nlohmann's parser recurses once a
// level, so text past this is refused before it is parsed.
constexpr int kMostDepth = 16;

// The deepest nesting of objects and lists in `text`, counted outside strings; stops counting
// once it passes `most`.
int NestingDepth(std::string_view text, int most) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      // Brackets inside a string, as in an ID, do not count.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // A normal bag reaches 3: the document, its list and an entry.
      deepest = std::max(deepest, ++depth);
      if (deepest > most) return deepest;
    } else if (c == ']' || c == '}') {
      // Surplus closers can take the depth below 0. That does no harm, as the parser stops at the
      // first such closer and never gets to what follows.
      --depth;
    }
  }
  return deepest;
}
}  // namespace

// False means the text as a whole is no bag. Single entries of the wrong shape are skipped and
// reported together in one warning, and the rest are still returned.
bool BagDataR::Parse(const std::string& text, ListMarinerBagData& out, const engine::LogChannel& log) {
  out.Datas.clear();
  if (NestingDepth(text, kMostDepth) > kMostDepth) {
    log.Warning("not a saved bag (nested deeper than " + std::to_string(kMostDepth) + "): '" + engine::LogExcerpt(text) + "'");
    return false;
  }
  // With exceptions switched off, broken text gives a discarded value instead of a throw.
  const auto doc = OrderedJson::parse(text, nullptr, false);
  // The order of the tests matters: reading a missing key from a const document is not allowed, so
  // contains must come before each lookup.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("Datas") || !doc["Datas"].is_array()) {
    log.Warning("not a saved bag: '" + engine::LogExcerpt(text) + "'");
    return false;
  }
  size_t misshapen = 0;
  std::string firstMisshapen;
  for (const auto& item : doc["Datas"]) {
    // Whole numbers only: 3 passes, 3.5 drops the entry.
    const bool shaped = item.is_object() && item.contains("DataID") && item["DataID"].is_string() &&
                        item.contains("Quantity") && item["Quantity"].is_number_integer();
    if (!shaped) {
      if (misshapen++ == 0) firstMisshapen = item.dump();
      continue;
    }
    MarinerBagData d;
    d.DataID = item["DataID"].get<std::string>();
    // Stored numbers beyond int read as its nearest end.
    d.Quantity = item["Quantity"].is_number_unsigned()
                     ? static_cast<int>(std::min<uint64_t>(item["Quantity"].get<uint64_t>(), INT_MAX))
                     : static_cast<int>(std::clamp<int64_t>(item["Quantity"].get<int64_t>(), INT_MIN, INT_MAX));
    // A stored 4000000000 has become 2147483647 by now. Negative quantities pass through, and Load
    // turns them into 0. Data stays empty until Load finds the record.
    out.Datas.push_back(std::move(d));
  }
  if (misshapen > 0)
    log.Warning("skipped " + std::to_string(misshapen) + " saved bag entries without DataID and Quantity, the first: " +
                engine::LogExcerpt(firstMisshapen));
  return true;
}

bool BagDataR::Load() {
  const std::string text = SaveStore().GetString(saveKey_, "");
  // Nothing stored yet: the bag may be saved from its first change on, and no catalog is needed
  // for that.
  if (text.empty()) return true;
  log_.Info("Load: " + engine::LogExcerpt(text));
  const ListMarinerDataR* catalog = ProfileAccess::MarinerCatalog();
  if (!catalog) {
    // The stored text is the only copy of the bag: it stays as it is until a load can read it.
    log_.Warning("no creature catalog to read " + saveKey_ + " with; the bag starts empty and is not saved");
    getCount_ = 0;
    entries_.clear();
    index_.clear();
    return false;
  }
  ListMarinerBagData saved;
  if (!Parse(text, saved, log_)) return true;
  // The old content goes only once the text has been parsed. The total is written directly, so
  // loading raises none of the count events.
  getCount_ = 0;
  entries_.clear();
  index_.clear();
  const int most = isInfinityCapacity_ ? INT_MAX : std::max(loadLimit_, 0);
  size_t unknown = 0, negative = 0;
  std::string unknownKinds;
  int beyond = 0;  // creatures the bag could never have held, left out
  for (MarinerBagData& d : saved.Datas) {
    std::shared_ptr<MarinerDataR> record = catalog->GetSharedData(d.DataID);
    if (!record) {
      if (unknown++ < 3) unknownKinds += (unknownKinds.empty() ? "'" : ", '") + engine::LogExcerpt(d.DataID, 40) + "'";
      continue;
    }
    if (d.Quantity < 0) {
      ++negative;
      d.Quantity = 0;
    }
    // With a limit of 100 and saved entries of 70 and 50, the second finds room for 30 and 20 are
    // counted as beyond. The total thus never passes the limit, and the additions below cannot
    // overflow.
    const int room = most - getCount_;
    if (d.Quantity > room) {
      beyond = engine::SaturatingAdd(beyond, d.Quantity - room);
      d.Quantity = room;
    }
    getCount_ += d.Quantity;
    if (MarinerBagData* same = Find(d.DataID)) {  // an edited save may list a kind twice
      same->Quantity += d.Quantity;
      continue;
    }
    // The path is copied out before the record is moved into the reference; the ID is likewise
    // used as a key before the entry itself is moved.
    const std::string path = record->AssetPath();
    d.Data = engine::AssetRef<MarinerDataR>(std::move(record), path);
    index_[d.DataID] = entries_.size();
    entries_.push_back(std::make_unique<MarinerBagData>(std::move(d)));
  }
  if (unknown > 0)
    log_.Warning(saveKey_ + ": skipped " + std::to_string(unknown) + " entries of kinds not in the creature catalog: " +
                 unknownKinds + (unknown > 3 ? ", ..." : ""));
  if (negative > 0) log_.Warning(saveKey_ + ": " + std::to_string(negative) + " entries held a negative quantity; loaded as 0");
  if (beyond > 0)
    log_.Warning(saveKey_ + ": held " + std::to_string(beyond) + " more creatures than the bag can hold (" +
                 std::to_string(most) + "); those were left out");
  return true;
}
