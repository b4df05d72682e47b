#pragma once
// AdManager: the ad system's singleton. Until the ad mediation arrives, this stand-in reports
// itself initialised as soon as it exists and shows no ads, so the boot does not wait on it.
#include "foundation/common/Singleton.h"

class AdManager : public KeloExtension::Singleton<AdManager> {
 public:
  bool IsInited() const { return inited_; }
  void Init() { inited_ = true; }

 protected:
  void SetUp() override { Init(); }

 private:
  bool inited_ = false;
};
