#pragma once
// A buyer's order: lines of creature kind and quantity (MarinerRequirementR), their saved JSON
// form and the checks and sums the buyers and the shop counter make on them.
#include <memory>
#include <string>
#include <vector>

#include "game/profile/MarinerDataR.h"

struct MarinerRequirementR {
  std::shared_ptr<MarinerDataR> Product;
  int CurrentQuantity = 0;  // delivered so far
  int TotalQuantity = 0;    // ordered
};

// The saved form of one line: the product by its ID.
struct MarinerRequirementData {
  std::string ProductID;
  int CurrentQuantity = 0;
  int TotalQuantity = 0;
};

struct MarinerRequirementDatas {
  std::vector<MarinerRequirementData> Requirements;
};

struct MarinerRequirementHelper {
  // False for an empty list or one with a line that lacks its product.
  static bool IsValid(const std::vector<MarinerRequirementR>& list);
  // Every line delivered in full (true for an empty list).
  static bool IsMeetRequirements(const std::vector<MarinerRequirementR>& list);
  static int GetTotalPrice(const std::vector<MarinerRequirementR>& list);
  // {"Requirements":[{"ProductID":..,"CurrentQuantity":..,"TotalQuantity":..}]}
  static std::string ToJson(const std::vector<MarinerRequirementR>& list);
  // Products are looked up in the profile's creature catalog; a line whose ID names no kind
  // comes back without a product (and fails IsValid), with a log line. Text that is no such
  // record gives an empty list and a log line.
  static std::vector<MarinerRequirementR> FromJson(const std::string& text);
  // The saved form alone, without catalog lookups; false (and a log line) for text that is no
  // such record. Lines of the wrong shape are left out, each with a log line.
  static bool Parse(const std::string& text, MarinerRequirementDatas& out);
};
