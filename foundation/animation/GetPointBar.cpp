/*
 * Spawns pooled icons and gives each a tween sequence: a jump to a random spot near the start,
 * then a flight to the destination. Get builds one shared Flight; the icons' completion callbacks
 * count it down, recycle the icon, pulse the destination and lastly end the flight. An icon that
 * cannot be made counts as arrived, so the callbacks do not depend on anything being drawn.
 */
#include "foundation/animation/GetPointBar.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/common/PoolObjects.h"

namespace KeloExtension::Animation {

ENGINE_COMPONENT(GetPointBar);

using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {

constexpr float kPulseScale = 1.3f;
constexpr float kPulseUp = 0.1f;
constexpr float kPulseDown = 0.2f;
constexpr float kMinSpringShare = 0.4f;  // of an icon's total time spent springing out
constexpr float kMaxSpringShare = 0.6f;
// Frame times summed in float fall a hair short of the whole second they make; without this an
// icon due at 1 s would land a frame late.
constexpr float kFrameSumSlack = 1e-4f;

// What the icons of one Get share.
struct Flight {
  // Icons not yet arrived. The completion callbacks hold the Flight by shared_ptr, so it outlives
  // the Get call that made it.
  int pending = 0;
  GetPointBar::Callback stepFinish, finish;

  void Arrive() {
    --pending;
    if (stepFinish) stepFinish();
  }
  // Does nothing while icons are pending, so Get can also call it right after launching them.
  void EndIfLast() {
    if (pending > 0 || !finish) return;
    GetPointBar::Callback f = std::move(finish);
    f();
  }
};

}  // namespace

void GetPointBar::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "destination", destination);
  engine::Field(v, "icon", icon);
  engine::Field(v, "jumpPower", jumpPower);
  engine::Field(v, "jumpRange", jumpRange);
  engine::Field(v, "timeIncrease", timeIncrease);
  engine::Field(v, "totalTimeRoot", totalTimeRoot);
}

void GetPointBar::Awake() { LoadIconTemplate(); }

// The pulse scales the destination, which can be another object that outlives this widget.
void GetPointBar::OnDestroy() { iconSeq.Kill(); }

JumpIcon* GetPointBar::LoadIconTemplate() {
  // Only a successful load is kept; after a failed one the next call tries again.
  if (iconTemplate) return iconTemplate.Get();
  engine::Resources* res = world().GetService<engine::Resources>();
  if (!res) res = &world().Emplace<engine::Resources>(world());
  iconTemplate = res->LoadAsset<JumpIcon>(IconTemplatePath);  // a missing one is logged there
  return iconTemplate.Get();
}

JumpIcon* GetPointBar::CreateIcon(const Vector3& pos) {
  JumpIcon* tmpl = LoadIconTemplate();
  PoolObjects* pool = PoolObjects::Ins();
  if (!tmpl || !pool) {
    engine::Log::Warning("[GetPointBar] " + gameObject()->Path() +
                         (tmpl ? ": no PoolObjects in the scene" : ": no icon template") + "; no icon shown");
    return nullptr;
  }
  JumpIcon* made = pool->Spawn(tmpl);
  if (!made) return nullptr;
  made->gameObject()->SetActive(true);
  Transform* t = made->transform();
  // Parent first: the scale is relative to the new parent, and the world position set last puts a
  // reused icon at the start point.
  t->SetParent(transform());
  t->SetLocalScale(Vector3(1.0f));
  t->SetPosition(pos);
  made->SetIcon(icon.Shared());
  return made;
}

void GetPointBar::Get(int quantities, const Vector3& position, Callback stepFinish, Callback finish) {
  auto flight = std::make_shared<Flight>();
  flight->pending = quantities;
  flight->stepFinish = std::move(stepFinish);
  flight->finish = std::move(finish);
  if (quantities <= 0) return flight->EndIfLast();
  if (!LoadIconTemplate() || !PoolObjects::Ins()) {
    CreateIcon(position);  // says what is missing
    // Whatever the icons stand for still arrives, only unseen.
    while (flight->pending > 0) flight->Arrive();
    return flight->EndIfLast();
  }
  if (!destination)
    engine::Log::Warning("[GetPointBar] " + gameObject()->Path() + ": no destination; the icons fly to the bar itself");
  engine::Random& random = world().random;
  engine::Ref<GetPointBar> self = this;
  for (int i = 0; i < quantities; ++i) {
    JumpIcon* made = CreateIcon(position);
    if (!made) {
      flight->Arrive();
      continue;
    }
    const Vector3 land{position.x + random.Range(-jumpRange, jumpRange),
                       position.y + random.Range(-jumpRange, jumpRange), position.z};
    // With the defaults icon 0 takes 1 s and icon 3 takes 1 + 0.15 * 3 = 1.45 s, so they land one
    // after another. For icon 0 a spring of 0.5 gives a 0.5 s jump and a 0.4999 s flight.
    const float total = totalTimeRoot + timeIncrease * static_cast<float>(i);
    const float spring = random.Range(kMinSpringShare, kMaxSpringShare);
    Transform* t = made->transform();
    engine::Ref<Transform> mover = t;
    engine::Ref<Transform> target = destination ? destination : engine::Ref<Transform>(transform());
    // The target's position at launch, used if the target goes away during the flight.
    const Vector3 lastSeen = target ? target->Position() : land;
    // The flight reads the destination every step, so a counter that moves is still hit.
    auto follow = [mover, target, land, lastSeen](float k) {
      if (mover) mover->SetPosition(glm::mix(land, target ? target->Position() : lastSeen, k));
    };
    engine::Tween fly = Tweens::Value(0.0f, 1.0f, (1 - spring) * total - kFrameSumSlack, follow).SetTarget(t);
    engine::Ref<JumpIcon> flier = made;
    Tweens::Sequence()
        .Append(Tweens::Jump(t, land, jumpPower, 1, spring * total))
        .Append(fly)
        .SetUpdate(true)
        .SetLink(this)
        .OnComplete([self, flight, flier] {
          // Arrive runs stepFinish, which may destroy the icon or the bar, hence the checked
          // references below. finish comes last, after the recycling and the start of the pulse.
          flight->Arrive();
          if (flier) flier->Recyle();
          if (self) self->DestinationSpring();
          flight->EndIfLast();
        });
  }
  // Ends the flight here only if no icon is left pending; otherwise the last landing does it.
  flight->EndIfLast();
}

void GetPointBar::DestinationSpring() {
  iconSeq.Kill();
  Transform* d = destination.Get();
  if (!d) return;
  // A pulse cut short can leave the scale between 1 and 1.3. By default icons land 0.15 s apart
  // and a pulse lasts 0.3 s, so this is the usual case with several icons.
  d->SetLocalScale(Vector3(1.0f));
  iconSeq = Tweens::Sequence()
                .Insert(0, Tweens::Scale(d, kPulseScale, kPulseUp))
                .Insert(kPulseUp, Tweens::Scale(d, 1.0f, kPulseDown))
                .SetUpdate(true);
}

}  // namespace KeloExtension::Animation
