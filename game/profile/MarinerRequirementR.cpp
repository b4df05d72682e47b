/*
 * Turns order lines into JSON and back, and checks and prices them. ToJson replaces each product
 * with its ID; FromJson lets Parse judge the shape, then looks the IDs up in the creature catalog.
 * A line with an unknown product stays in the list, so IsValid has to tell whether the result is
 * complete.
 */
#include "game/profile/MarinerRequirementR.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/LogExcerpt.h"
#include "engine/resources/LoadError.h"
#include "game/profile/ProfileAccess.h"

namespace {
const engine::LogChannel kLog("[MarinerRequirementHelper] ");

bool IsInt(const nlohmann::ordered_json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_number_integer();
}
}  // namespace

bool MarinerRequirementHelper::IsValid(const std::vector<MarinerRequirementR>& list) {
  if (list.empty()) return false;
  for (const MarinerRequirementR& r : list)
    if (!r.Product) return false;
  return true;
}

bool MarinerRequirementHelper::IsMeetRequirements(const std::vector<MarinerRequirementR>& list) {
  for (const MarinerRequirementR& r : list)
    if (r.CurrentQuantity < r.TotalQuantity) return false;
  return true;
}

int MarinerRequirementHelper::GetTotalPrice(const std::vector<MarinerRequirementR>& list) {
  int total = 0;
  // Prices the ordered amounts whatever was delivered: 3 ordered at 20 with 1 delivered still add
  // 60. Lines without a product add nothing.
  for (const MarinerRequirementR& r : list)
    if (r.Product) total += r.TotalQuantity * r.Product->Price;
  return total;
}

std::string MarinerRequirementHelper::ToJson(const std::vector<MarinerRequirementR>& list) {
  MarinerRequirementDatas saved;
  // A line without a product is still written, with an empty ID, so the line count holds.
  for (const MarinerRequirementR& r : list)
    saved.Requirements.push_back({r.Product ? r.Product->ID : std::string(), r.CurrentQuantity, r.TotalQuantity});
  // ordered_json keeps keys in the order they are added, so the fields are written in the order
  // set below.
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const MarinerRequirementData& d : saved.Requirements) {
    nlohmann::ordered_json line;
    line["ProductID"] = d.ProductID;
    line["CurrentQuantity"] = d.CurrentQuantity;
    line["TotalQuantity"] = d.TotalQuantity;
    lines.push_back(std::move(line));
  }
  nlohmann::ordered_json doc;
  doc["Requirements"] = std::move(lines);
  return doc.dump();
}

bool MarinerRequirementHelper::Parse(const std::string& text, MarinerRequirementDatas& out) {
  out.Requirements.clear();
  // The false argument turns parse exceptions off; malformed text comes back as a discarded value,
  // which must be tested before anything is read from it.
  const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("Requirements") || !doc["Requirements"].is_array()) {
    kLog.Warning("not a list of requirements: '" + engine::LogExcerpt(text) + "'");
    return false;
  }
  for (const auto& line : doc["Requirements"]) {
    // The contains tests come first because indexing a const object requires the key to exist.
    if (!line.is_object() || !line.contains("ProductID") || !line["ProductID"].is_string() ||
        !IsInt(line, "CurrentQuantity") || !IsInt(line, "TotalQuantity")) {
      kLog.Warning("skipped a requirement line that is not {ProductID, CurrentQuantity, TotalQuantity}: " +
                   engine::JsonExcerpt(line));
      continue;
    }
    out.Requirements.push_back({line["ProductID"].get<std::string>(), line["CurrentQuantity"].get<int>(),
                                line["TotalQuantity"].get<int>()});
  }
  return true;
}

std::vector<MarinerRequirementR> MarinerRequirementHelper::FromJson(const std::string& text) {
  std::vector<MarinerRequirementR> out;
  MarinerRequirementDatas saved;
  if (!Parse(text, saved)) return out;
  // Without a catalog the lines still come back, each with no product, so the delivered and
  // ordered quantities are kept.
  const ListMarinerDataR* catalog = ProfileAccess::MarinerCatalog();
  for (const MarinerRequirementData& d : saved.Requirements) {
    MarinerRequirementR r{catalog ? catalog->GetSharedData(d.ProductID) : nullptr, d.CurrentQuantity, d.TotalQuantity};
    if (!r.Product) kLog.Warning("requirement product '" + engine::LogExcerpt(d.ProductID) + "' is not in the creature catalog");
    out.push_back(std::move(r));
  }
  return out;
}
