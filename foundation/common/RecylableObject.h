#pragma once
// RecylableObject: the root component of every poolable object; parked and reused, never destroyed.
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace KeloExtension {

class PoolObjects;

class RecylableObject : public engine::Component {
 public:
  // Runs each time the pool hands the object out. Overrides call the base first.
  virtual void OnSpawn();
  // Parks the object in the scene's pool. Overrides tidy up first, then call the base.
  virtual void Recyle();

  void SetPoolName(std::string name) { poolName = std::move(name); }
  bool IsInPool() const { return isInPool_; }
  // poolName, or the object's name when none is set. Copies get their template's pool name, so
  // the "(Clone)" suffix of copies never splits a pool.
  const std::string& PoolName() const;

  // Subclasses list their own fields after calling this.
  void VisitFields(engine::FieldVisitor& v) override;

  bool isAutoRecyle = false;
  float timeAutoRecyle = 0;
  std::string poolName;

 private:
  friend class PoolObjects;
  // Ends with the object's deactivation, so a recycle or a respawn never leaves an old timer.
  engine::Routine IEAutoRecyle();

  bool isInPool_ = false;
};

}  // namespace KeloExtension
