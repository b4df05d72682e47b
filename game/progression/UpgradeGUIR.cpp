/*
 * Builds the upgrade screen and runs its purchases. SetUp() gathers the catalog records and
 * SetUpList() gives each a row. A row's button leads through the coin or ad path to
 * UpgradeItemR::Upgrade(), which raises the record's level, redraws the row and raises the row's
 * own OnUpgrade. The screen listens to that event on the rows it creates, plays the sound and
 * hides its panel until a delayed call shows it again. Levels and ad counts stay with the record,
 * so a row re-reads them in ResetStates().
 */
#include "game/progression/UpgradeGUIR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/audio/AudioManager.h"
#include "game/flow/CameraControllerR.h"
#include "game/profile/DataManagerR.h"
#include "services/ads/AdManager.h"

ENGINE_COMPONENT(UpgradeItemR);
ENGINE_COMPONENT(UpgradeGUIR);

namespace {
// These helpers accept null, so a row may leave widgets unbound without a check at each call.
void SetShown(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
void SetShown(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void SetText(engine::Text* t, const std::string& text) {
  if (t) t->SetText(text);
}
}  // namespace

void UpgradeItemR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "iconImage", iconImage);
  engine::Field(v, "nameText", nameText);
  engine::Field(v, "levelText", levelText);
  engine::Field(v, "adsCountText", adsCountText);
  engine::Field(v, "upgradePriceText", upgradePriceText);
  engine::Field(v, "adsUpgradeButton", adsUpgradeButton);
  engine::Field(v, "coinUpgradeButton", coinUpgradeButton);
  engine::Field(v, "maxObject", maxObject);
  engine::Field(v, "tutorial", tutorial);
}

void UpgradeItemR::Awake() {
  if (engine::Button* b = adsUpgradeButton.Get()) buttonSubs_ += b->onClick.Listen([this] { UpgradeByAds(); });
  if (engine::Button* b = coinUpgradeButton.Get()) buttonSubs_ += b->onClick.Listen([this] { UpgradeByCoin(); });
}

void UpgradeItemR::SetUp(UpgradeDataR* data) {
  currentData = data;
  ResetStates();
}

void UpgradeItemR::ResetStates() {
  UpgradeDataR* data = currentData;
  if (!data) return;
  const int level = data->Level();
  SetShown(tutorial.Get(), level == 0 && data->NeedTutorial);
  gameObject()->SetActive(true);
  SetText(nameText.Get(), data->Name);
  // The stored level counts from 0 and the label from 1: a new record shows Lv1, and one with
  // three steps ends at Lv4.
  SetText(levelText.Get(), "Lv" + std::to_string(level + 1));
  if (engine::UIImage* icon = iconImage.Get()) icon->SetSprite(data->GetAvatar());
  // CurrentUpgradeLevel() still returns the last price at the top, so the top is tested
  // separately. Null here swaps both buttons for the max marker.
  const UpgradeLevel* next = data->IsMaxLevel() ? nullptr : data->CurrentUpgradeLevel();
  SetShown(maxObject.Get(), !next);
  SetShown(adsUpgradeButton.Get(), next != nullptr);
  SetShown(coinUpgradeButton.Get(), next != nullptr);
  if (!next) return;
  SetText(upgradePriceText.Get(), std::to_string(next->Cost));
  SetText(adsCountText.Get(), std::to_string(data->WatchCount()) + "/" + std::to_string(next->totalTimeWatch));
}

void UpgradeItemR::UpgradeByAds() {
  AdManager* ads = AdManager::Ins();
  if (!ads || !currentData || currentData->IsMaxLevel()) return;
  // The reward arrives later, when the row may be gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<UpgradeItemR> self = this;
  ads->ShowRewardedAd("bonus_item", [self](int) {
    if (UpgradeItemR* row = self.Get()) row->OnUpgradeByAds();
  });
}

void UpgradeItemR::OnUpgradeByAds() {
  UpgradeDataR* data = currentData;
  // An ad that ends after the last level was bought another way pays for nothing.
  if (!data || data->IsMaxLevel()) return;
  // With totalTimeWatch at 3, the first ad gives 1, which is stored and shown as 1/3. The third
  // gives 3, which is not below 3, so the count returns to 0 and the level goes up.
  const int watched = data->WatchCount() + 1;
  if (watched < data->CurrentUpgradeLevel()->totalTimeWatch) {
    data->SetWatchCount(watched);
    ResetStates();
    return;
  }
  // Reset before Upgrade(), whose redraw reads the count for the next step's label.
  data->SetWatchCount(0);
  Upgrade();
}

void UpgradeItemR::UpgradeByCoin() {
  UpgradeDataR* data = currentData;
  if (!data || data->IsMaxLevel()) return;  // the top offers no payment
  // The price is read and charged before the level moves; afterwards the same call would give the
  // next step's cost.
  if (DataManagerR::UseCoin(data->CurrentUpgradeLevel()->Cost)) Upgrade();
}

void UpgradeItemR::Upgrade() {
  UpgradeDataR* data = currentData;
  if (!data) return;
  // The order matters: the record stores its level, the row redraws from it, and only then does
  // the screen hear of the upgrade.
  data->Upgrade();
  ResetStates();
  OnUpgrade(data);
}

void UpgradeGUIR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "mainPopup", mainPopup);
  engine::Field(v, "exitButtons", exitButtons);
  engine::Field(v, "upgradeItemsParent", upgradeItemsParent);
  engine::Field(v, "itemTemplate", itemTemplate);
  engine::Field(v, "upgradeAudio", upgradeAudio);
}

void UpgradeGUIR::SetUp() {
  BaseGUI::SetUp();
  for (const auto& b : exitButtons)
    if (b) subs_ += b->onClick.Listen([this] { OnClickExitButton(); });
  // Entries without a record are left out, so row positions can differ from catalog positions.
  std::vector<UpgradeDataR*> datas;
  const DataManagerR* profile = DataManagerR::Ins();
  if (const ListUpgradeDatasR* list = profile ? profile->UpgradeDatas.get() : nullptr)
    for (const auto& d : list->Datas)
      if (UpgradeDataR* record = d.Get()) datas.push_back(record);
  SetUpList(datas);
}

void UpgradeGUIR::Open(const KeloExtension::GUI::GuiParams* initParams) {
  BaseGUI::Open(initParams);
  for (const auto& row : upgradeItems)  // prices and counts may have moved since it was last open
    if (UpgradeItemR* r = row.Get(); r && r->currentData) r->ResetStates();
}

void UpgradeGUIR::SetUpList(const std::vector<UpgradeDataR*>& datas) {
  // The template is needed only to create rows; if enough exist already, they can be refilled
  // without it.
  if (!itemTemplate && upgradeItems.size() < datas.size()) {
    engine::Log::Error("[UpgradeGUIR] " + gameObject()->Path() + ": no itemTemplate; upgrades get no rows");
    return;
  }
  engine::Transform* parent = upgradeItemsParent ? upgradeItemsParent.Get() : transform();
  // Rows are reused: 3 rows and 5 records create two more, while 5 rows and 3 records hide the
  // last two below. Subscribing only at creation keeps a refilled row from notifying the screen
  // twice.
  while (upgradeItems.size() < datas.size()) {
    UpgradeItemR* row = world().Instantiate(*itemTemplate, parent);
    if (!row) return;
    row->transform()->SetAsLastSibling();
    row->transform()->SetLocalScale(engine::Vector3(1.0f));
    subs_ += row->OnUpgrade.Listen(this, &UpgradeGUIR::OnUpgrade);
    upgradeItems.push_back(row);
  }
  for (size_t i = 0; i < upgradeItems.size(); ++i) {
    UpgradeItemR* row = upgradeItems[i].Get();
    if (!row) continue;
    if (i < datas.size()) row->SetUp(datas[i]);
    else row->gameObject()->SetActive(false);
  }
}

void UpgradeGUIR::OnUpgrade(UpgradeDataR* data) {
  if (auto* audio = KeloExtension::AudioManager::Ins(); audio && upgradeAudio) audio->PlaySFX(upgradeAudio.Shared());
  if (engine::GameObject* panel = mainPopup.Get()) panel->SetActive(false);
  const CameraControllerR* cam = CameraControllerR::Ins();
  // With a camera change of 1 second and the default TimeUpgrade of 1.5, the panel returns after
  // 2.5 seconds.
  const float wait = (cam ? cam->TimeChangeCamera() : 0.0f) + (data ? data->TimeUpgrade : 0.0f);
  // Another upgrade during the wait starts it afresh; the earlier call would bring the panel back
  // too soon.
  if (comeBack_.IsActive()) comeBack_.Kill();
  comeBack_ = engine::Tweens::DelayedCall(wait, [this] {
                if (engine::GameObject* panel = mainPopup.Get()) panel->SetActive(true);
              }).SetLink(this);
}

bool UpgradeGUIR::IsPanelShown() const {
  const engine::GameObject* panel = mainPopup.Get();
  // Without a bound mainPopup there is nothing to hide, so the panel counts as shown.
  return !panel || panel->ActiveSelf();
}

void UpgradeGUIR::OnClickExitButton() { Close(); }
