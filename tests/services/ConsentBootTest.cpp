// The consent popup in the real boot: a first launch waits for the player's answer, later
// launches start the ads at once with the stored answer.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/LoadingGUIR.h"
#include "services/ads/AdManager.h"
#include "services/consent/AdConsentSetting.h"
#include "services/consent/PopupGDPR.h"
#include "services/sdk/MediationSdk.h"
#include "tests/services/GameOnProfile.h"

namespace {

// Runs the real boot twice on one profile folder and compares what the first run stores with what
// the second one does. Taps go through the input queue, and stored values are read from the folder
// after a shutdown. While the question is open the game stays in the Boot scene with the ads not
// started; the second launch is judged after a single step.
class ConsentBoot : public servicestest::GameOnProfile {
 protected:
  std::string Scene() { return game->world().GetService<engine::SceneManager>()->GetActiveScene().name; }
  // A finger on the middle of the button, as a player taps it.
  void Tap(engine::Button& button) {
    const engine::Rect r = button.GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Vector2 p{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Both events are only queued, so the tap takes effect in a later step.
    engine::Input::Of(engine::World::Get()).QueuePointer(0, p, engine::Input::PointerAction::Down);
    engine::Input::Of(engine::World::Get()).QueuePointer(0, p, engine::Input::PointerAction::Up);
  }
  int Stored(const std::string& key) {
    // Opens the folder with a store of its own, so call it after Shutdown; -1 means the key is
    // absent.
    engine::PrefsStore store;
    EXPECT_TRUE(store.Open(dir));
    return store.GetInt(key, -1);
  }
};

class ConsentAnswer : public ConsentBoot, public ::testing::WithParamInterface<bool> {};

TEST_P(ConsentAnswer, AFirstLaunchWaitsForItAndTheNextDoesNotAsk) {
  const bool agree = GetParam();
  Launch();
  StepSeconds(4);
  PopupGDPR* popup = PopupGDPR::Ins();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsAsking());
  EXPECT_FALSE(AdManager::Ins()->IsInited());
  // Loading has not begun after 4 seconds, so the popup holds back the whole boot and not the ads
  // alone.
  EXPECT_EQ(LoadingGUIR::Ins()->loadingImage->fillAmount(), 0.0f);
  EXPECT_EQ(Scene(), "Boot");
  EXPECT_FALSE(sdk::MediationSdk::Of(game->world()).IsInitialized());

  Tap(agree ? *popup->btnAgree : *popup->btnNoAgree);
  StepSeconds(0.1f);
  EXPECT_FALSE(popup->IsAsking());
  EXPECT_FALSE(popup->gameObject()->ActiveInHierarchy());
  EXPECT_TRUE(AdManager::Ins()->IsInited());
  EXPECT_TRUE(sdk::MediationSdk::Of(game->world()).IsInitialized());
  StepSeconds(6);
  EXPECT_NE(Scene(), "Boot");
  game->Shutdown();
  EXPECT_EQ(Stored(AdConsentSetting::kShowGDPRKey), 1);
  EXPECT_EQ(Stored(AdConsentSetting::ConsentKey()), agree ? 1 : 0);

  Launch();
  game->Step(kStep);
  EXPECT_FALSE(PopupGDPR::Ins()->IsAsking());
  EXPECT_TRUE(AdManager::Ins()->IsInited());
  // The stored answer reaches the ad network.
  EXPECT_TRUE(sdk::MediationSdk::Of(game->world()).ConsentGiven());
  // ConsentGiven says that an answer was passed on, and Consent which one; a refusal is still an
  // answer.
  EXPECT_EQ(sdk::MediationSdk::Of(game->world()).Consent(), agree);
}
INSTANTIATE_TEST_SUITE_P(Consent, ConsentAnswer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Agreed" : "Refused"; });

TEST_F(ConsentBoot, QuittingUnansweredStartsTheAdsWithoutConsentNextTime) {
  Launch();
  StepSeconds(1);
  ASSERT_TRUE(PopupGDPR::Ins()->IsAsking());
  game->Shutdown();
  // The question counts as shown although nobody answered, so the next launch does not ask and
  // passes on a refusal.
  EXPECT_EQ(Stored(AdConsentSetting::kShowGDPRKey), 1);

  Launch();
  game->Step(kStep);
  EXPECT_FALSE(PopupGDPR::Ins()->IsAsking());
  EXPECT_TRUE(AdManager::Ins()->IsInited());
  EXPECT_TRUE(sdk::MediationSdk::Of(game->world()).ConsentGiven());
  EXPECT_FALSE(sdk::MediationSdk::Of(game->world()).Consent());
  StepSeconds(6);
  EXPECT_NE(Scene(), "Boot");
}

}  // namespace
