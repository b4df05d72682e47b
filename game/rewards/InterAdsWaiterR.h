#pragma once
// InterAdsWaiterR (on the play screen): every so often, past the level the content sets, it
// announces an interstitial with a 2 s countdown bar and then shows it. The gap starts at 90 s
// and shrinks by 5 s for every interstitial the profile has seen, down to 60 s.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class UIImage;
}

class InterAdsWaiterR : public engine::Component {
 public:
  static constexpr float kLongestGap = 90, kShortestGap = 60, kGapStep = 5;
  static constexpr float kCheckEvery = 1;
  // When the play screen's content has no tuning holder.
  static constexpr int kDefaultLevelStartShowInter = 3;

  void VisitFields(engine::FieldVisitor& v) override;

  // The gap after `shown` interstitials; a negative stored count reads as none.
  static float TimeDelayFor(int shown);
  // Reads the profile's interstitial count into timeDelayShow.
  float GetTimeDelayShow();
  // The announcement, then the interstitial.
  void ShowAds();
  bool IsWaittingShow() const { return isWaittingShow_; }

  engine::Ref<engine::GameObject> mainObject;
  engine::Ref<engine::UIImage> progress;
  float timeWaitShow = 2;
  float timeDelayShow = 20;
  double lastTimeShow = 0;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine IECheck();
  bool Due() const;

  bool isWaittingShow_ = false;
  engine::Tween countdown_;
};
