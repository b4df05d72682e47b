/*
 * Keeps the bag's quantity as last heard apart from the amounts still riding on icons; the tile
 * shows the difference. GetFish records a flight and launches a pooled icon, and Land removes the
 * record so that the number steps up. A record watches a token held by the icon's callback, which
 * lets LateUpdate find flights that ended without landing. OnUpdateValue takes a new quantity
 * without any flight.
 */
#include "game/screens/MarinerBagItemR.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/common/PoolObjects.h"
#include "game/profile/BagDataR.h"
#include "game/screens/CollectedMarinerIconR.h"

ENGINE_COMPONENT(MarinerBagItemR);

namespace Tweens = engine::Tweens;

void MarinerBagItemR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "iconTemplate", iconTemplate);
  engine::Field(v, "rect", rect);
  engine::Field(v, "parentRect", parentRect);
  engine::Field(v, "avatar", avatar);
  engine::Field(v, "quantitiesText", quantitiesText);
  engine::Field(v, "avatarHightLightAnim", avatarHightLightAnim);
  engine::Field(v, "data", data);
  engine::Field(v, "placeholder", placeholder);
  engine::Field(v, "alwayDisplay", alwayDisplay);
  engine::Field(v, "quantities", quantities);
}

void MarinerBagItemR::SetData(MarinerDataR* kind) {
  // Passing the kind already bound keeps the reference and just redraws the picture.
  if (kind != data.Get()) data = engine::AssetRef<MarinerDataR>(SharedRecord(kind));
  if (!avatar || !kind) return;
  if (std::shared_ptr<engine::Sprite> picture = kind->GetAvatar()) {
    avatar->SetSprite(std::move(picture));
    // White shows the picture in its own colours and clears a tint left by the placeholder.
    avatar->SetColor({1, 1, 1, 1});
  } else {
    avatar->SetSprite(placeholder.Shared());
    avatar->SetColor(kind->bodyColor);
  }
}

void MarinerBagItemR::SetQuantity(int value) {
  quantities = value;
  UpdateQuantitiesDisplay();
}

size_t MarinerBagItemR::FlyingIcons() const {
  return static_cast<size_t>(std::count_if(flights_.begin(), flights_.end(), [](const auto& f) { return !f->token.expired(); }));
}

int MarinerBagItemR::ShownQuantity() const {
  int flying = 0;
  for (const auto& f : flights_)
    if (!f->token.expired()) flying += f->amount;
  // A take-out can lower the quantity while icons fly: 1 in the bag with 3 on the way gives -2,
  // shown as 0.
  return std::max(0, quantities - flying);
}

void MarinerBagItemR::UpdateQuantitiesDisplay() {
  if (quantitiesText) quantitiesText->SetText(std::to_string(ShownQuantity()));
}

void MarinerBagItemR::OnUpdateValue(const MarinerBagData& entry) {
  quantities = entry.Quantity;
  if (quantities == 0 && !alwayDisplay) gameObject()->SetActive(false);
  UpdateQuantitiesDisplay();
}

engine::Vector2 MarinerBagItemR::AnchorPosOf(engine::Transform* point) const {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam || !point || !parentRect) {
    engine::Log::Warning("[MarinerBagItemR] " + gameObject()->Path() +
                         (!parentRect ? ": no parentRect" : !point ? ": no start point" : ": no main camera") +
                         "; the icon starts at the middle of its area");
    return {0, 0};
  }
  // The start point goes from world to screen, then into the area's local space, so the icon
  // begins where the creature is seen.
  const engine::Vector3 s = cam->WorldToScreenPoint(point->Position());
  engine::Vector2 local{0, 0};
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, {s.x, s.y}, local);
  // The icon is anchored at the middle of the area, which need not be the area's pivot.
  const engine::Rect r = parentRect->GetRect();
  // GetRect is relative to the pivot. For a 400 x 200 area with its pivot at the lower left
  // corner, the middle is (200, 100), and a local point (250, 100) becomes (50, 0).
  return local - engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

void MarinerBagItemR::GetFish(const MarinerBagData& entry, engine::Transform* getPoint) {
  DropLostFlights();
  // An arrival carries what the bag gained since the tile last heard of it, and at least one: a
  // catch announced after a later one was already counted still brings its own unit in.
  auto flight = std::make_shared<Flight>();
  // Uses the old quantity, so it must precede the assignment below. With the tile at 3 and the bag
  // at 5 the amount is 2; a second call with 5 gives 0, raised to 1, and the tile shows 5 - 3 = 2
  // until an icon lands.
  flight->amount = std::max(1, entry.Quantity - quantities);
  quantities = entry.Quantity;
  gameObject()->SetActive(true);

  KeloExtension::PoolObjects* pool = KeloExtension::PoolObjects::Ins();
  CollectedMarinerIconR* icon = nullptr;
  if (iconTemplate && pool && parentRect) icon = pool->Spawn(iconTemplate.Get(), parentRect->transform());
  if (!icon) {
    engine::Log::Warning("[MarinerBagItemR] " + gameObject()->Path() +
                         (!iconTemplate ? ": no iconTemplate" : !pool ? ": no PoolObjects in the scene" : ": no parentRect") +
                         "; the number changes without an icon");
    // With no icon to wait for, no flight is recorded: the full quantity shows at once, with the
    // same spring as a landing.
    PlayHighlight();
    UpdateQuantitiesDisplay();
    return;
  }
  icon->transform()->SetLocalScale(engine::Vector3(1.0f));
  if (MarinerDataR* kind = Data()) {
    std::shared_ptr<engine::Sprite> picture = kind->GetAvatar();
    icon->SetColor(picture ? engine::Color{1, 1, 1, 1} : kind->bodyColor);
    icon->SetImage(picture ? picture : placeholder.Shared());
  }
  auto token = std::make_shared<int>(0);
  // The record holds the token weakly. Once this function returns, the callback's copy is the one
  // that keeps it alive, so dropping the callback marks the flight as lost. A strong reference
  // here would hide that.
  flight->token = token;
  flights_.push_back(flight);
  engine::Ref<MarinerBagItemR> self = this;
  engine::Transform* target = avatar ? avatar->transform() : transform();
  // The callback captures the token for its lifetime alone, and the tile through a Ref because the
  // icon may outlast it.
  icon->PlayGetAnimation(AnchorPosOf(getPoint), target, [self, flight, token] {
    (void)token;
    if (self) self->Land(flight);
  });
  UpdateQuantitiesDisplay();
}

void MarinerBagItemR::Land(const std::shared_ptr<Flight>& flight) {
  // Removed before the redraw: the callback still holds the token at this moment, so the amount
  // would otherwise count as flying and the number would not step up.
  std::erase(flights_, flight);
  PlayHighlight();
  UpdateQuantitiesDisplay();
}

bool MarinerBagItemR::DropLostFlights() {
  // Land has already removed the flights that arrived, so an expired token here means an icon that
  // never did.
  return std::erase_if(flights_, [](const auto& f) { return f->token.expired(); }) > 0;
}

void MarinerBagItemR::LateUpdate() {
  // An icon cut short (a map load killing the tweens) still lets its amount show.
  if (DropLostFlights()) UpdateQuantitiesDisplay();
}

void MarinerBagItemR::PlayHighlight() {
  engine::Transform* t = avatarHightLightAnim.Get();
  if (!t) return;
  // Icons can land in quick succession. Stopping the running spring and going back to scale 1
  // makes each one start from the same size instead of from somewhere between 1 and 1.2.
  highlight_.Kill();
  t->SetLocalScale(engine::Vector3(1.0f));
  highlight_ = Tweens::Sequence()
                   .Append(Tweens::Scale(t, HighlightScale, HighlightUp).SetEase(engine::Ease::InOutSine))
                   .Append(Tweens::Scale(t, 1.0f, HighlightDown).SetEase(engine::Ease::InOutSine))
                   .SetUpdate(true)
                   .SetLink(this);
}

void MarinerBagItemR::OnDestroy() { highlight_.Kill(); }
