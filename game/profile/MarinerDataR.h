#pragma once
// MarinerDataR: one kind of sea creature (a mariner) — what it is worth, from which level it can
// be caught, how long a catch takes and how it is drawn. Pearls and pipe pieces are kinds too.
// ListMarinerDataR is the creature catalog.
#include <string>

#include "engine/core/Math.h"
#include "game/profile/BaseData.h"

class MarinerDataR : public BaseData {
 public:
  static inline const std::string IS_UNLOCK_PRODUCT = "IS_UNLOCK_PRODUCT";

  std::string BigAvatar;  // sprite path of the large picture
  std::string Model;      // template path of the pooled creature
  std::string Product;    // template path of the item a tank of this kind produces
  int LockLevel = 0;
  int Price = 0;
  float CatchTime = 1;
  float StrangerDetectRange = 5;
  // How the renderer draws the creature while it has no model of its own: an engine mesh kind
  // ("Fish", "Sphere", "Capsule", "Cylinder", "Box"), its full extents and two colours.
  std::string modelShape = "Fish";
  engine::Vector3 modelSize{0.5f, 0.4f, 1.0f};
  engine::Color bodyColor{1, 1, 1, 1};
  engine::Color finColor{1, 1, 1, 1};

  void VisitFields(engine::FieldVisitor& v) override;

  bool CanCatch() const;  // the profile's level has reached LockLevel
  bool IsUnlocked() const;
  void Unlock() const;
  std::shared_ptr<engine::Sprite> GetBigAvatar() const { return LoadSprite(BigAvatar); }
};

class ListMarinerDataR : public ListBaseData<MarinerDataR> {};
