/*
 * Decides in Start whether to ask: if the popup was shown before, it hides and starts the ads,
 * otherwise it appears and waits for a button. Both buttons end in OnSetConsent, which lets only
 * the first answer through to storage and to Init.
 */
#include "services/consent/PopupGDPR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "services/ads/AdManager.h"
#include "services/consent/AdConsentSetting.h"

ENGINE_COMPONENT(PopupGDPR);

void PopupGDPR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "openAnim", openAnim);
  engine::Field(v, "btnAgree", btnAgree);
  engine::Field(v, "btnNoAgree", btnNoAgree);
}

void PopupGDPR::SetUp() {
  if (btnAgree) clicks_ += btnAgree->onClick.Listen([this] { OnClickAgree(); });
  if (btnNoAgree) clicks_ += btnNoAgree->onClick.Listen([this] { OnClikNoAgree(); });
}

void PopupGDPR::Start() {
  if (AdConsentSetting::IsShowGDPR()) {
    // Settles the question for this launch, so IsAsking is false and OnSetConsent can no longer
    // overwrite the stored choice.
    answered_ = true;
    Hide();
    Init();
    return;
  }
  // Stored at once: a player who quits now is not asked again, and gets no personalised ads.
  AdConsentSetting::SetShowGDPR(true);
  gameObject()->SetActive(true);
  if (openAnim) openAnim->PlayAnimation(KeloExtension::GUI::GraphicState::Visible, {});
}

bool PopupGDPR::IsAsking() const { return !answered_ && gameObject()->ActiveInHierarchy(); }

void PopupGDPR::OnSetConsent(bool consent) {
  if (answered_) return;  // a second tap during the closing frame
  answered_ = true;
  // Stored before Init, so the choice can already be read when the ads start.
  AdConsentSetting::SetUserConsent(consent);
  Hide();
  Init();
}

void PopupGDPR::Hide() { gameObject()->SetActive(false); }

void PopupGDPR::Init() {
  if (AdManager* ads = AdManager::Ins()) ads->Init();
  else engine::Log::Error("[PopupGDPR] no ad manager to start");
}
