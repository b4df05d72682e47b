#pragma once
// PopupGDPR: the consent popup of the boot. On the first launch it asks whether ads may be
// personalised and starts the ads only on the answer; on later launches it starts them at once.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "foundation/common/Singleton.h"
#include "foundation/gui/GraphicAnim.h"

class PopupGDPR : public KeloExtension::Singleton<PopupGDPR> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  void OnClickAgree() { OnSetConsent(true); }
  void OnClikNoAgree() { OnSetConsent(false); }
  void OnSetConsent(bool consent);
  // On screen, waiting for the answer.
  bool IsAsking() const;

  engine::Ref<KeloExtension::GUI::BaseGraphicAnim> openAnim;
  engine::Ref<engine::Button> btnAgree;
  engine::Ref<engine::Button> btnNoAgree;

 protected:
  void SetUp() override;
  void Start() override;

 private:
  void Hide();
  void Init();
  engine::SubscriptionSet clicks_;
  bool answered_ = false;
};
