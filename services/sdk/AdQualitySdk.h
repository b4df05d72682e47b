#pragma once
// AdQualitySdk: our stand-in for the mediation's ad-quality companion; it only needs the app key.
#include <string>

#include "engine/core/World.h"

namespace sdk {

class AdQualitySdk {
 public:
  static AdQualitySdk& Of(engine::World& world) {
    if (auto* s = world.GetService<AdQualitySdk>()) return *s;
    return world.Emplace<AdQualitySdk>();
  }
  void Initialize(const std::string& appKey) {
    appKey_ = appKey;
    initialized_ = true;
  }
  bool IsInitialized() const { return initialized_; }

 private:
  std::string appKey_;
  bool initialized_ = false;
};

}  // namespace sdk
