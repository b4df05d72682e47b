#pragma once
// The pet popup (PetGUIR, "PetGUI"): one row per pet of the catalog. A locked pet is bought with
// collectibles or earned by watching its rewarded ads; an unlocked one is chosen with its use
// button, and the popup closes on the choice.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/gui/ListViews.h"
#include "game/profile/PetDataR.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

class PetItemR : public KeloExtension::GUI::BaseDataView<PetDataR*> {
 public:
  static inline const std::string FreeText = "Free";
  static inline const std::string AdPlacement = "bonus_item";

  void SetData(PetDataR* data) override;
  void ResetStates();
  // "Free" once only one ad is left; "{watched}/{total}" before.
  static std::string WatchText(int watched, int total);
  // A rewarded ad; its reward counts one watch, and the last one unlocks and equips the pet.
  void OnClickWatch();
  void OnWatched();
  void OnClickBuy();
  void OnClickUse();
  void Unlock();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Text> watchText, priceText;
  engine::Ref<engine::UIImage> priceIcon;  // the collectible the price is paid in
  engine::Ref<engine::GameObject> usingGroup;
  engine::Ref<engine::Button> watchButton, useButton, buyButton;

 protected:
  void Awake() override;

 private:
  engine::SubscriptionSet subs_;
};

class ListPetItemR : public KeloExtension::GUI::ListItemView<PetItemR, PetDataR*> {};

class PetGUIR : public KeloExtension::GUI::BasePopupGUI {
 public:
  void Open(const KeloExtension::GUI::GuiParams* initParams) override;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<ListPetItemR> pets;

 protected:
  void SetUp() override;

 private:
  void ShowPets();
};
