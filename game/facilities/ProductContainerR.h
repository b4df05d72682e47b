#pragma once
// ProductContainerR: a saved stack of pooled items laid out in slots; the stack's size is saved
// under the container's identifier and rebuilt (items in their slots) at the next start.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/facilities/ProductR.h"
#include "game/flow/IdentifiedObjectR.h"
#include "game/player/PlayerTriggers.h"
#include "game/profile/MarinerDataR.h"
#include "game/tutorial/TutorialR.h"

class ProductContainerR : public IdentifiedObjectR, public IPlayerEnterTrigger, public IPlayerStayTrigger {
 public:
  static constexpr float SlotMotionTime = 0.5f;
  static constexpr float PushJumpForce = 1;

  bool CanPopObject() const { return !products.empty(); }
  int ProductCount() const { return static_cast<int>(products.size()); }
  MarinerDataR* ProductData() const { return productData.Get(); }

  // The slot of the next item (the one after those on the stack), in world space.
  virtual engine::Vector3 GetGenerateWorldPosition() = 0;
  virtual engine::Vector3 GetGenerateWorldRotation() = 0;
  virtual bool CanPushProduct() = 0;
  virtual void SetMaxCapcity(int capacity) = 0;

  // One item born in its slot. Null when the pool or the item template is missing.
  ProductR* GenerateObject();
  // One item born at `startPosition` that flies into its slot.
  ProductR* GenerateObject(engine::Transform* startPosition);
  // An existing item jumps into the next slot and joins the stack.
  void Push(ProductR* objectToPush);
  // The top item, or null when the stack is empty.
  ProductR* PopLastObject();
  // `desireCount` items, top first; empty (and nothing taken) when fewer are on the stack.
  std::vector<ProductR*> PopLastObjects(int desireCount);
  // Every item back to the pool; the saved count is left as it was.
  void Clear();

  virtual void Save();
  virtual void Load();
  void OnPlayerEnter(PlayerR* player) override;
  void OnPlayerStay(PlayerR* player) override { (void)player; }

  // "PRODUCT_COUNT" + the identifier; empty when the container has no identifier.
  std::string ProductCountKey();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::AssetRef<MarinerDataR> productData;
  engine::Ref<ProductR> productTemplate;
  std::vector<engine::Ref<ProductR>> products;  // the stack, last in first out
  float timePlayerEnter = 0;
  // The most items a stored count lays out at the start; a larger count is read as this, with a
  // log line. Play itself may stack past it.
  int loadLimit = 100;
  engine::Ref<TutorialR> popTutorial;  // shown when an item comes in, done when one is taken

 protected:
  void Start() override { Load(); }
  // A pooled item of the template under this container, or null (logged).
  ProductR* SpawnItem();
  // One item born in the next slot and put on the stack, unsaved; null when none could be made.
  ProductR* PlaceItem();
  // The stack without items that died behind its back.
  void DropDeadItems();

 private:
  bool warnedNoId_ = false;
};
