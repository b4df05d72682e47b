#pragma once
// The cosmetic shops: the equipment shop (ShopGUIR: hats and bags) and the model screen
// (ModelGUIR: tank models and statues). Each tab is one model catalog; each row one record with,
// by its state, a lock, a buy button, a use button or the in-use mark.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/gui/ListViews.h"
#include "game/profile/ModelDataR.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

class ModelItemR : public KeloExtension::GUI::BaseDataView<ModelDataR*> {
 public:
  void SetData(ModelDataR* data) override;
  // Which of the lock, buy, use and in-use elements shows, from the record's saved state.
  void ResetStates();
  void OnClickUse();
  // Pays the record's requirement from the collection and owns it; short of it, nothing is
  // bought and the offer of more opens (the player's TrySpend).
  void OnClickBuy();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> lockGroup, usingGroup;
  engine::Ref<engine::Button> useButton, buyButton;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::UIImage> priceIcon;  // the collectible the price is paid in

 protected:
  void Awake() override;

 private:
  void OnChangeUsingModel(ListModelDataR* data, const std::string& prevID);
  void OnRecordChanged(const std::string& id);
  engine::SubscriptionSet subs_;
};

class ListModelItemR : public KeloExtension::GUI::ListItemView<ModelItemR, ModelDataR*> {};

// A tab shows whether it is chosen by its colour (its sliced background keeps its size).
class ModelTabR : public KeloExtension::GUI::BaseTab<ListModelDataR*> {
 public:
  void SetSelect(bool on) override;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::UIImage> tintImage;
  engine::Color selectedColor{0.1f, 0.45f, 0.65f, 1.0f}, unselectedColor{0.55f, 0.7f, 0.8f, 1.0f};
};

// What the two model screens share: a tab per catalog, the rows of the chosen one.
class ModelListGUIR : public KeloExtension::GUI::GroupGUI<ListModelDataR*> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<ListModelItemR> listModel;

 protected:
  void SetUp() override;  // the tabs, shown
  void Display(ListModelDataR* data) override;
};

class ShopGUIR : public ModelListGUIR {
 public:
  static inline const std::string IS_SHOWED_KEY = "IS_SHOWED_EQUIPMENT_SHOP";
  static bool IsShowed();
  static void SetIsShowed(bool on);

  void Open(const KeloExtension::GUI::GuiParams* initParams) override;

 protected:
  std::vector<ListModelDataR*> Datas() override;  // hats, then bags
};

class ModelGUIR : public ModelListGUIR {
 protected:
  std::vector<ListModelDataR*> Datas() override;  // tank models, then statues
};
