/*
 * Keeps a stack of pooled items in step with a saved count. Only the number is stored, so Load
 * rebuilds the stack from productTemplate and not from the individual items. Single items come in
 * through GenerateObject or Push and leave through the pop methods, which sweep out dead
 * references first, save the new count and signal popTutorial. The slot of an incoming item
 * depends on how many are already stacked, so it has to be asked for before the item is appended.
 */
#include "game/facilities/ProductContainerR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/common/PoolObjects.h"
#include "game/flow/Constants.h"
#include "game/profile/SaveStoreExtension.h"

using KeloExtension::PoolObjects;
using KeloExtension::Animation::TransformerR;

void ProductContainerR::VisitFields(engine::FieldVisitor& v) {
  IdentifiedObjectR::VisitFields(v);
  engine::Field(v, "productData", productData);
  engine::Field(v, "productTemplate", productTemplate);
  engine::Field(v, "loadLimit", loadLimit);
  engine::Field(v, "popTutorial", popTutorial);
}

std::string ProductContainerR::ProductCountKey() {
  const std::string id = UniqueID();
  if (id.empty()) {
    // The key is built again for each save and load, so the flag keeps the log to one line. The
    // empty key returned here makes Save and Load do nothing.
    if (!warnedNoId_) {
      warnedNoId_ = true;
      engine::Log::Warning("[ProductContainerR] " + gameObject()->Path() + ": no DataIdentifierR; its items are not saved");
    }
    return {};
  }
  return DataKeysR::PRODUCT_COUNT + id;
}

ProductR* ProductContainerR::SpawnItem() {
  PoolObjects* pool = PoolObjects::Ins();
  if (!productTemplate || !pool) {
    engine::Log::Warning("[ProductContainerR] " + gameObject()->Path() +
                         (pool ? ": no productTemplate" : ": no PoolObjects in the scene") + "; no item made");
    return nullptr;
  }
  return pool->Spawn(productTemplate.Get(), transform());
}

void ProductContainerR::DropDeadItems() {
  // A dead item left in the list would still count, inflating the saved number and shifting the
  // next slot. The order of the others is kept, so the top stays last.
  std::erase_if(products, [](const engine::Ref<ProductR>& p) { return !p; });
}

ProductR* ProductContainerR::PlaceItem() {
  ProductR* item = SpawnItem();
  if (!item) return nullptr;
  // Rotation and position are both read before emplace_back: with three items stacked they
  // describe the fourth slot.
  const engine::Vector3 rotation = GetGenerateWorldRotation();
  item->Init(GetGenerateWorldPosition(), rotation);
  if (TransformerR* motion = item->Transformer()) motion->WorldRotate(rotation, SlotMotionTime);
  products.emplace_back(item);
  return item;
}

ProductR* ProductContainerR::GenerateObject() {
  DropDeadItems();
  ProductR* item = PlaceItem();
  if (item) {
    // PlaceItem does not save, so that Load can use it in a loop; here the new count is written at
    // once. The overload with a start position gets the same through Push.
    Save();
    if (TutorialR* t = popTutorial.Get()) t->CheckToShow();
  }
  return item;
}

ProductR* ProductContainerR::GenerateObject(engine::Transform* startPosition) {
  if (!startPosition) return GenerateObject();
  ProductR* item = SpawnItem();
  if (!item) return nullptr;
  item->Init(startPosition->Position(), startPosition->EulerAngles());
  Push(item);
  return item;
}

void ProductContainerR::Push(ProductR* objectToPush) {
  if (!objectToPush) return;
  DropDeadItems();
  objectToPush->transform()->SetParent(transform());
  const engine::Vector3 slot = GetGenerateWorldPosition();  // from the count before the push
  const engine::Vector3 rotation = GetGenerateWorldRotation();
  if (TransformerR* motion = objectToPush->Transformer()) {
    motion->Jump(slot, SlotMotionTime, PushJumpForce);
    motion->WorldRotate(rotation, SlotMotionTime);
  } else {
    // Without a motion helper the item is put in its slot at once and keeps the rotation it had.
    objectToPush->transform()->SetPosition(slot);
  }
  products.emplace_back(objectToPush);
  Save();
  if (TutorialR* t = popTutorial.Get()) t->CheckToShow();
}

ProductR* ProductContainerR::PopLastObject() {
  DropDeadItems();
  if (products.empty()) return nullptr;
  if (TutorialR* t = popTutorial.Get()) t->Complete();
  // The item leaves the stack but is neither recycled nor given another parent here; that is left
  // to the caller.
  ProductR* top = products.back().Get();
  products.pop_back();
  Save();
  return top;
}

std::vector<ProductR*> ProductContainerR::PopLastObjects(int desireCount) {
  DropDeadItems();
  std::vector<ProductR*> out;
  // All or nothing, judged after the sweep: asking for four with three live items returns an empty
  // list, saves nothing and leaves the tutorial open.
  if (desireCount <= 0 || ProductCount() < desireCount) return out;
  if (TutorialR* t = popTutorial.Get()) t->Complete();
  for (int i = 0; i < desireCount; ++i) {
    out.push_back(products.back().Get());
    products.pop_back();
  }
  Save();
  return out;
}

void ProductContainerR::Clear() {
  while (!products.empty()) {
    // Taken off the stack before it is recycled, so the loop also gets past dead entries.
    engine::Ref<ProductR> item = products.back();
    products.pop_back();
    if (item) item->Recyle();
  }
}

void ProductContainerR::Save() {
  const std::string key = ProductCountKey();
  if (!key.empty()) SaveStore().SetInt(key, ProductCount());
}

// Adds to whatever is in products without clearing it, so a second call would stack the items
// twice. If an item can't be made, the layout stops there and the stored count stays until the
// next Save.
void ProductContainerR::Load() {
  const std::string key = ProductCountKey();
  if (key.empty()) return;
  const int stored = SaveStore().GetInt(key, 0);
  // A negative loadLimit counts as 0, which also keeps the bounds of the clamp in order. With a
  // limit of 100, a stored 130 becomes 100 and a stored -2 becomes 0, and the corrected number is
  // written back.
  const int most = std::max(loadLimit, 0);
  const int count = std::clamp(stored, 0, most);
  if (count != stored) {
    engine::Log::Warning("[ProductContainerR] " + gameObject()->Path() + ": stored count " + std::to_string(stored) +
                         " is outside 0.." + std::to_string(most) + "; " + std::to_string(count) + " items laid out");
    SaveStore().SetInt(key, count);
  }
  // The stack is new and whole here: each item goes in without a sweep or a save of its own.
  for (int i = 0; i < count; ++i)
    if (!PlaceItem()) break;
}

void ProductContainerR::OnPlayerEnter(PlayerR* player) {
  (void)player;
  timePlayerEnter = world().time.time;
}
