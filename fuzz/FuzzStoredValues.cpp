// The readers of text the profile stores, selected by FUZZ_KIND: a bag, a list of requirements,
// a date record or date text, and a value given to "aquarium prefs set".
#include <cstdint>
#include <string>

#include "app/PrefsCommand.h"
#include "engine/core/Log.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DateTime.h"
#include "game/profile/MarinerRequirementR.h"
#include "game/profile/SaveStoreExtension.h"

namespace {
enum Kind { kBag = 0, kRequirements = 1, kDate = 2, kPrefValue = 3 };
constexpr Kind kKind = static_cast<Kind>(FUZZ_KIND);

// What the game does with a date once read: its calendar fields, its text, time since then.
void UseDate(const DateTime& d) {
  (void)d.ToString();
  (void)d.Date();
  (void)d.ToLocalTime().Ticks();
  (void)d.ToUniversalTime().Ticks();
  (void)d.SecondsSince(DateTime(2027, 1, 1));
  (void)DateTime::FromBinary(d.ToBinary());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetInfoEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  switch (kKind) {
    case kBag: {
      ListMarinerBagData bag;
      const engine::LogChannel log("[BagDataR] ");
      BagDataR::Parse(text, bag, log);
      break;
    }
    case kRequirements: {
      const auto lines = MarinerRequirementHelper::FromJson(text);
      (void)MarinerRequirementHelper::IsMeetRequirements(lines);
      (void)MarinerRequirementHelper::ToJson(lines);
      break;
    }
    case kDate: {
      DateTime d;
      if (JsonDateTime::Read(text, d)) UseDate(d);
      if (DateTime::TryParse(text, d)) UseDate(d);
      break;
    }
    case kPrefValue: {
      // The first line names the type, the rest is the value.
      const size_t nl = text.find('\n');
      engine::PrefType type;
      engine::PrefsStore::Value value;
      if (nl != std::string::npos && app::ParsePrefType(std::string_view(text).substr(0, nl), type))
        app::ParsePrefValue(type, std::string_view(text).substr(nl + 1), value);
      break;
    }
  }
  return 0;
}
