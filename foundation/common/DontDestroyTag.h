#pragma once
// DontDestroyTag: marks the root of its hierarchy persistent across scene loads.
#include "engine/core/Component.h"

namespace KeloExtension {

class DontDestroyTag : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace KeloExtension
