#pragma once
// Reading the reward popups' boxed parameters: a missing or mistyped one reads as empty, so a
// caller's slip shows as a blank text or a log line, never as a crash.
#include <any>
#include <cstddef>
#include <string>

#include "foundation/gui/BaseGUI.h"

namespace rewardparams {

template <class T>
T Get(const KeloExtension::GUI::GuiParams* params, size_t index) {
  if (!params || index >= params->size()) return T{};
  if (const T* value = std::any_cast<T>(&(*params)[index])) return *value;
  return T{};
}

// A text given as a std::string or a string literal.
inline std::string Text(const KeloExtension::GUI::GuiParams* params, size_t index) {
  if (!params || index >= params->size()) return {};
  const std::any& a = (*params)[index];
  if (const std::string* s = std::any_cast<std::string>(&a)) return *s;
  if (const char* const* s = std::any_cast<const char*>(&a)) return *s ? *s : "";
  return {};
}

}  // namespace rewardparams
