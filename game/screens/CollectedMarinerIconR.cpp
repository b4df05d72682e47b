#include "game/screens/CollectedMarinerIconR.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIImage.h"

ENGINE_COMPONENT(CollectedMarinerIconR);

namespace Tweens = engine::Tweens;

void CollectedMarinerIconR::VisitFields(engine::FieldVisitor& v) {
  RecylableObject::VisitFields(v);
  engine::Field(v, "rect", rect);
  engine::Field(v, "avatar", avatar);
  engine::Field(v, "plusImage", plusImage);
  engine::Field(v, "timeMove", timeMove);
  engine::Field(v, "timeScale", timeScale);
}

void CollectedMarinerIconR::SetImage(std::shared_ptr<engine::Sprite> sprite) {
  if (!avatar) return;
  const bool has = sprite != nullptr;
  avatar->SetSprite(std::move(sprite));
  if (has) avatar->SetNativeSize();
}

void CollectedMarinerIconR::SetColor(const engine::Color& color) {
  if (avatar) avatar->SetColor(color);
}

void CollectedMarinerIconR::ShowPlus(bool on) {
  if (plusImage) plusImage->gameObject()->SetActive(on);
}

void CollectedMarinerIconR::OnSpawn() {
  RecylableObject::OnSpawn();
  flight_.Kill();
  ShowPlus(false);
}

void CollectedMarinerIconR::PlayGetAnimation(engine::Vector2 anchorPos, engine::Transform* target, Finish finish) {
  flight_.Kill();  // the growth is part of the flight
  engine::Transform* t = transform();
  ShowPlus(true);
  if (rect) {
    // Settle the new parent first: a rectangle placed again under another parent takes its
    // position back from the Transform, which would undo the anchored position set here.
    rect->UpdatePlacement();
    rect->SetAnchoredPosition(anchorPos);
  }
  t->SetLocalScale(engine::Vector3(0.0f));
  scaleTween = Tweens::Scale(t, 1.0f, timeScale).SetEase(engine::Ease::OutBack).SetUpdate(true);

  // The flight reads the target every step, so a tile that the layout moves is still hit.
  engine::Ref<engine::Transform> mover = t;
  engine::Ref<engine::Transform> aim = target;
  auto from = std::make_shared<engine::Vector3>(t->Position());
  auto fly = [mover, aim, from](float k) {
    if (mover) mover->SetPosition(glm::mix(*from, aim ? aim->Position() : *from, k));
  };
  engine::Ref<CollectedMarinerIconR> self = this;
  flight_ = Tweens::Sequence()
                .Append(scaleTween)
                .AppendCallback([self, mover, from] {
                  if (!self || !mover) return;
                  self->ShowPlus(false);
                  *from = mover->Position();
                })
                .Append(Tweens::Value(0.0f, 1.0f, timeMove, fly).SetTarget(t))
                .SetUpdate(true)
                .SetLink(this)
                .OnComplete([self, done = std::move(finish)] {
                  if (done) done();
                  if (self) {
                    self->flight_ = {};
                    self->Recyle();
                  }
                });
}

void CollectedMarinerIconR::Recyle() {
  // Killing drops the flight's callbacks unrun: whoever waits for the arrival sees it never came.
  engine::Tween running = std::exchange(flight_, {});
  running.Kill();
  ShowPlus(false);
  RecylableObject::Recyle();
}

void CollectedMarinerIconR::OnDestroy() { flight_.Kill(); }
