// The --input script: one JSON action a line.
#include <cstdint>
#include <string>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto script = engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  // What parses must write back as lines that parse again.
  if (script)
    for (const engine::InputAction& a : script->Actions())
      if (!engine::InputScript::Parse(engine::InputScript::FormatLine(a))) __builtin_trap();
  return 0;
}
