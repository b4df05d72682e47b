#pragma once
// HomeScene: the ads test screen, a scene of its own for trying the ads by hand: an
// interstitial, a rewarded video, the banner on and off, and banner or medium rectangle.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/common/Singleton.h"

class HomeScene : public KeloExtension::Singleton<HomeScene> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  void OnClickShowInterstitial();
  void OnClickShowRewarded();
  void OnClickBanner();
  void OnClickSwitchBanner();

  static constexpr float SuccessShowTime = 0.7f;

  engine::Ref<engine::Button> btnInterstitial, btnRewarded, btnBanner, btnSwitchBanner;
  engine::Ref<engine::Text> txtInterstitial, txtBanner, txtSwitchBanner;
  engine::Ref<engine::Text> txtInterstitialState, txtRewardedState;
  engine::Ref<engine::GameObject> rewardSuccess;

 protected:
  void SetUp() override;
  void Update() override;

 private:
  engine::SubscriptionSet clicks_;
  bool bannerShowing_ = true;
  bool isMrec_ = false;
  float successUntil_ = -1;
};

// LoadingManager: the ads test screen's loading bar, filled once the ads have started.
class LoadingManager : public KeloExtension::Singleton<LoadingManager> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::UIImage> loadingBar;
  engine::Ref<engine::GameObject> canvas;
  float timeLoading = 5;

 protected:
  void Start() override;

 private:
  engine::Routine IELoading();
};
