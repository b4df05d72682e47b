#pragma once
// AgentControllerR: a thin handle on the object's navigation agent: stop, switch, knock back.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

class AgentControllerR : public engine::Component {
 public:
  engine::NavMeshAgent* Agent() const { return agent_.Get(); }

  // Velocity above 0.1 m/s.
  bool IsMoving() const;
  // Switches the agent component on or off.
  void Active(bool on);
  // Aims the agent at where the object stands.
  virtual void StopMove();
  void SetStopDistance(float distance);
  // Pushes the bot `range` metres away from `other` (short of the mesh edge), at full speed and
  // without turning; 2 s of real time later speed and turning come back and `finish` runs.
  void KnockBack(const engine::Transform* other, float range, std::function<void()> finish);

  // The agent's angular speed as authored; knock-backs restore it.
  float originalAngularSpeed = 0;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::NavMeshAgent> agent_;
};
