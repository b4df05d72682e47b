#pragma once
// MarinerBagItemR: one tile of a bag panel — a creature kind's picture and how many the bag holds.
// An arrival flies in as an icon, and the number counts up as each icon lands.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/profile/MarinerDataR.h"

namespace engine {
class RectTransform;
class Text;
class UIImage;
}  // namespace engine
struct MarinerBagData;
class CollectedMarinerIconR;

class MarinerBagItemR : public engine::Component {
 public:
  static constexpr float HighlightScale = 1.2f;
  static constexpr float HighlightUp = 0.1f;
  static constexpr float HighlightDown = 0.2f;

  // Binds the kind and shows its picture (the placeholder in the kind's colour while it has none).
  void SetData(MarinerDataR* kind);
  MarinerDataR* Data() const { return data.Get(); }
  // What the bag holds, as last heard; stored and shown.
  void SetQuantity(int value);
  int Quantity() const { return quantities; }
  // The number on screen: the bag's quantity less what is still flying in.
  int ShownQuantity() const;
  // Icons launched that have neither landed nor been lost.
  size_t FlyingIcons() const;
  void UpdateQuantitiesDisplay();
  // Takes the bag's quantity at once (a take-out); at 0 the tile hides unless alwayDisplay.
  void OnUpdateValue(const MarinerBagData& entry);
  // An arrival from getPoint (a world point): the tile shows itself and an icon flies in from
  // that point's place on the screen; the number steps up when it lands.
  void GetFish(const MarinerBagData& entry, engine::Transform* getPoint);
  void SetParentRect(engine::RectTransform* area) { parentRect = area; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<CollectedMarinerIconR> iconTemplate;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::RectTransform> parentRect;  // where its icons fly
  engine::Ref<engine::UIImage> avatar;
  engine::Ref<engine::Text> quantitiesText;
  // What springs when an icon lands (the picture, usually).
  engine::Ref<engine::Transform> avatarHightLightAnim;
  engine::AssetRef<MarinerDataR> data;
  engine::AssetRef<engine::Sprite> placeholder;  // shown, tinted, for kinds without a picture
  bool alwayDisplay = false;
  int quantities = 0;

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Flight {
    int amount = 0;
    std::weak_ptr<void> token;  // lives in the icon's callbacks: expires when they are dropped
  };
  void Land(const std::shared_ptr<Flight>& flight);
  void PlayHighlight();
  // Forgets flights whose icon is gone without landing; true when there were some.
  bool DropLostFlights();
  engine::Vector2 AnchorPosOf(engine::Transform* point) const;

  std::vector<std::shared_ptr<Flight>> flights_;
  engine::Tween highlight_;
};
