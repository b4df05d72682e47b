#pragma once
// AdFill: how the stand-in ad networks answer, a setting of the run (--ads): every request fills
// after a short load, nothing ever loads, or loads and shows fail.
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

enum class AdFill { Fill, None, Fail };

inline std::optional<AdFill> ParseAdFill(std::string_view text) {
  if (text == "fill") return AdFill::Fill;
  if (text == "none") return AdFill::None;
  if (text == "fail") return AdFill::Fail;
  return std::nullopt;
}

inline const char* AdFillName(AdFill fill) {
  switch (fill) {
    case AdFill::Fill: return "fill";
    case AdFill::None: return "none";
    case AdFill::Fail: return "fail";
  }
  return "fill";
}

// An SDK error: its code and description, as vendors report them.
struct AdError {
  int code = 0;
  std::string description;
};

}  // namespace sdk
