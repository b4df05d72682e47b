/*
 * Pays a sum that scales with the level, then takes the point out of play for a cool-down.
 * OnChangeLevel works out the sum at the start and again on each level-up event. A player stepping
 * on the point goes either through the base's bubble handling or straight to GetBonus, which pays,
 * sends the items flying, hides the point and starts coolDown, the same tween OnPlayerEnter checks
 * before letting anyone in.
 */
#include "game/facilities/MoneyGetPointR.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "foundation/common/PoolObjects.h"
#include "game/player/PlayerR.h"
#include "game/profile/DataManagerR.h"
#include "game/screens/InventoryGUIR.h"

ENGINE_COMPONENT(MoneyGetPointR);

void MoneyGetPointR::VisitFields(engine::FieldVisitor& v) {
  GetOtherBonusPointR::VisitFields(v);
  engine::Field(v, "baseMoneyReward", baseMoneyReward);
  engine::Field(v, "timeCoolDown", timeCoolDown);
  engine::Field(v, "moneyTemplate", moneyTemplate);
  engine::Field(v, "titleText", titleText);
}

void MoneyGetPointR::Awake() {
  // The player's trigger dispatch reaches the point; it looks for no PlayerTrigger of its own.
  LockedFeatureR::Awake();
  if (!getBonusFollowPoint) getBonusFollowPoint = GetComponentInChildren<GetBonusFollowPointR>(true);
}

void MoneyGetPointR::Start() {
  LockedFeatureR::Start();
  levelUp_ = DataManagerR::OnLevelUp.Listen([this] { OnChangeLevel(); });
  // moneyReward starts at 0, so the sum for the current level is set here instead of waiting for a
  // level-up.
  OnChangeLevel();
}

void MoneyGetPointR::OnDestroy() {
  levelUp_.Reset();
  coolDown.Kill();
}

void MoneyGetPointR::OnChangeLevel() {
  // Multiplied in 64 bits, then clamped: a base of 10 at level 3 gives 30 and the title "+30",
  // while a negative product becomes 0.
  const long long reward = static_cast<long long>(baseMoneyReward) * DataManagerR::Level();
  moneyReward = static_cast<int>(std::clamp<long long>(reward, 0, INT32_MAX));
  title = "+" + std::to_string(moneyReward);
  if (titleText) titleText->text = title;
}

void MoneyGetPointR::OnPlayerEnter(PlayerR* player) {
  if (!player || !gameObject()->ActiveInHierarchy() || IsCoolingDown()) return;
  if (getBonusFollowPoint) GetOtherBonusPointR::OnPlayerEnter(player);
  else GetBonus(player);
}

void MoneyGetPointR::GetBonus(PlayerR* player) {
  GetOtherBonusPointR::GetBonus(player);
  // The sum goes into the coin bar's flight at once, so nothing (a map load, a quit) can lose it.
  InventoryGUIR::Earn(moneyReward);
  FlyItemsTo(player);
  Hide();
  engine::Ref<MoneyGetPointR> self = this;
  coolDown = engine::Tweens::DelayedCall(timeCoolDown, [self] {
               if (self) self->Show(false);
             }, false)
                 .SetLink(this);
}

void MoneyGetPointR::FlyItemsTo(PlayerR* player) {
  KeloExtension::PoolObjects* pool = KeloExtension::PoolObjects::Ins();
  if (!player) return;
  if (!moneyTemplate || !pool) {
    engine::Log::Warning("[MoneyGetPointR] " + gameObject()->Path() +
                         (pool ? ": no moneyTemplate" : ": no PoolObjects in the scene") + "; the money is paid without flying items");
    return;
  }
  // Copied by value, so the later items don't depend on the point, which hides right after this
  // call. With five items 0.05 s apart they leave at 0, 0.05, 0.10, 0.15 and 0.20 s.
  const engine::Vector3 from = transform()->Position();
  engine::Ref<PlayerR> target = player;
  engine::Ref<ProductR> tmpl = moneyTemplate;
  for (int i = 0; i < FlyingItems; ++i) {
    engine::Tweens::DelayedCall(ItemInterval * static_cast<float>(i), [target, tmpl, from] {
      // Looked up again when the delay ends, because the pool, the player or the template may be
      // gone by then.
      KeloExtension::PoolObjects* p = KeloExtension::PoolObjects::Ins();
      if (!target || !tmpl || !p) return;
      if (ProductR* item = p->Spawn(tmpl.Get(), from)) {
        item->Init(from, engine::Vector3(0));
        item->CollectBy(target.Get());
      }
    });
  }
}
