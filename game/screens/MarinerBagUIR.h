#pragma once
// MarinerBagUIR: a panel of the play screen that mirrors one of the player's bags as a row of
// tiles, one per creature kind: prepared tiles for some kinds, new ones from a template for the rest.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class RectTransform;
}
struct MarinerBagData;
class BagDataR;
class MarinerBagItemR;

class MarinerBagUIR : public engine::Component {
 public:
  // The kind's tile: the registered one, or a new one from bagItemTemplate at the end of
  // bagItemParent showing the entry's quantity. Null, with a log line, without a kind or template.
  MarinerBagItemR* UpdateData(const MarinerBagData& entry);
  // The kind's tile takes the entry's quantity at once.
  void OnChangeBagValue(MarinerBagData* entry);
  // The kind's tile plays an arrival from getPoint.
  void OnGetFish(MarinerBagData* entry, engine::Transform* getPoint);
  // The tile of a kind, or null.
  MarinerBagItemR* Item(const std::string& id) const;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<MarinerBagItemR> bagItemTemplate;
  engine::Ref<engine::Transform> bagItemParent;
  engine::Ref<engine::RectTransform> getItemRect;  // where the flying icons move
  std::vector<engine::Ref<MarinerBagItemR>> availableItems;
  std::map<std::string, engine::Ref<MarinerBagItemR>> catchedFishItems;
  // The widest the panel may be drawn, in canvas units (0: no limit): a panel grown wider by
  // many kinds is scaled down (below the scale it was placed with) to fit, so it never runs into
  // the widgets beside it.
  float maxWidth = 0;

 protected:
  void Awake() override;
  void Start() override { OnInit(); }
  void LateUpdate() override { FitWidth(); }
  void OnDestroy() override { bagSubscriptions_.Clear(); }
  virtual void OnInit() {}
  // Listens to the bag's take-outs and arrivals, and shows every entry it holds.
  void Follow(BagDataR& bag);
  // The map player's main or infinity bag; null, with a log line, when there is no player.
  BagDataR* PlayerBag(bool infinity) const;

  void FitWidth();

  engine::SubscriptionSet bagSubscriptions_;
  float baseScale_ = 1;
};
