/*
 * Drives the chosen pet: the following state sends it to points near its target, sea events switch
 * its gait and speed, and Update passes the mover's speed to the animator. SetData supplies the
 * record that holds the model and both speeds; until then sea events change only the gait. The
 * model is a child that can be swapped while the bot itself stays.
 */
#include "game/pets/PetR.h"

#include "engine/core/Registry.h"
#include "game/pets/PetAnimatorR.h"
#include "game/player/EnvirontmentCheckerR.h"
#include "game/profile/BaseData.h"
#include "game/profile/PetDataR.h"

ENGINE_COMPONENT(PetR);

namespace {
const engine::LogChannel kLog("[PetR] ");
}

void PetR::VisitFields(engine::FieldVisitor& v) {
  BotR<PetR>::VisitFields(v);
  engine::Field(v, "stopRange", stopRange);
  engine::Field(v, "followRange", followRange);
}

void PetR::GetNeccessaryComponents() {
  BotR<PetR>::GetNeccessaryComponents();
  environmentChecker = GetComponent<EnvirontmentCheckerR>();
  if (!environmentChecker) kLog.Warning(gameObject()->Path() + ": no EnvirontmentCheckerR; it never notices the sea");
}

void PetR::RegisterEvents() {
  // The base's move subscriptions reach the pet's own handlers, which do nothing: its gait
  // follows the mover's speed instead.
  BotR<PetR>::RegisterEvents();
  if (EnvirontmentCheckerR* c = environmentChecker.Get()) {
    enterSea_ = c->OnEnterSea.Listen([this] { OnEnterSea(); });
    exitSea_ = c->OnExitSea.Listen([this] { OnExitSea(); });
  }
}

void PetR::Init() {
  BotR<PetR>::Init();
  // The machine has to exist before ChangeState can put the pet into its following state.
  NewStateMachine();
  ChangeState<PetFollowingStateR>();
}

void PetR::Update() {
  BotR<PetR>::Update();
  if (PetAnimatorR* a = animator.Get())
    if (const BotMoverR* m = Mover()) a->SetSpeed(m->SpeedPercent());
}

bool PetR::IsInStopRange() const {
  const engine::Transform* target = followTarget.Get();
  if (!target) return true;  // nobody to follow: it stays where it is
  return glm::length(transform()->Position() - target->Position()) <= stopRange;
}

// Turning the forward vector keeps its length, so the point is followRange from the target. At the
// defaults, 1.5 lies inside the stop range of 2.5, so a pet that reaches the point stops choosing
// new ones.
engine::Vector3 PetR::FollowPoint() {
  const engine::Transform* target = followTarget.Get();
  if (!target) return transform()->Position();
  engine::Random& random = world().random;
  const float aboutX = static_cast<float>(random.Range(0, 360));
  const float aboutZ = static_cast<float>(random.Range(0, 360));
  const engine::Vector3 direction = engine::math::Euler(aboutX, 0.0f, aboutZ) * target->Forward();
  return target->Position() + direction * followRange;
}

// Null clears the record but leaves the model and speed as they were. Otherwise the ground speed
// applies at once, which fits PetManagerR moving the pet to its spawn point just before.
void PetR::SetData(PetDataR* data) {
  currentData = data;
  if (!data) return;
  SpawnModel(data->Model);
  SetAgentSpeed(data->GroundSpeed);
}

void PetR::SpawnModel(const std::string& modelTemplate) {
  // The old model goes first, even when the new template turns out to be missing; the pet then
  // shows nothing rather than the wrong kind.
  DestroyCurrentModel();
  engine::GameObject* tmpl = BaseData::LoadTemplate(modelTemplate);
  if (!tmpl) {
    kLog.Warning(gameObject()->Path() + ": no pet model at '" + modelTemplate + "'; the pet shows nothing");
    animator = nullptr;
    return;
  }
  engine::GameObject* model = world().Instantiate(*tmpl, transform());
  model->transform()->SetLocalPosition(engine::Vector3(0.0f));
  model->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  currentModel = model;
  // Each model brings its own animator, so the reference must be renewed with every swap or Update
  // would keep feeding the old one.
  animator = model->GetComponentInChildren<PetAnimatorR>(true);
}

void PetR::DestroyCurrentModel() {
  if (engine::GameObject* old = currentModel.Get()) world().Destroy(old);
  currentModel = nullptr;
}

void PetR::OnEnterSea() {
  if (PetAnimatorR* a = animator.Get()) a->ChangeState(PetAnimationState::Swim);
  if (currentData) SetAgentSpeed(currentData->SeaSpeed);
}

void PetR::OnExitSea() {
  if (currentData) SetAgentSpeed(currentData->GroundSpeed);
  if (PetAnimatorR* a = animator.Get()) a->ChangeState(PetAnimationState::Locomotion);
}

void PetR::SetAgentSpeed(float speed) {
  BotMoverR* m = Mover();
  if (!m) return;
  m->SetSpeed(speed);
  m->targetSpeed = speed;  // so that SpeedPercent reads 1 at a full walk or swim
}

void PetFollowingStateR::FrameUpdate() {
  BaseState<PetR>::FrameUpdate();
  // The range test comes first, so the caller is not asked while the pet is near enough and none
  // of its once-a-second turns is used up there.
  if (owner->IsInStopRange() || !caller.Call()) return;
  owner->SetDestination(owner->FollowPoint());
}
