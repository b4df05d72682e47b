#pragma once
// CustomerBotR<TBot>: what visitors and buyers share: a character model picked at random for
// each visit from a few looks, and walk and idle animations from the mover's events.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/bots/BotR.h"
#include "game/bots/CustomerAnimatorR.h"

template <class TBot>
class CustomerBotR : public BotR<TBot> {
 public:
  // The child of a model that is the small tank a customer carries.
  static inline const std::string ShoppingTankName = "Shopping Tank";

  CustomerAnimatorR* AnimationController() const { return animationController_.Get(); }
  engine::GameObject* CurrentModel() const { return currentModel.Get(); }
  // The current model's carried tank; null without a model or when the model has none.
  engine::GameObject* FindShoppingTank() const {
    engine::GameObject* model = currentModel.Get();
    engine::Transform* t = model ? model->transform()->Find(ShoppingTankName) : nullptr;
    return t ? t->gameObject() : nullptr;
  }

  // A new model, then the agent on.
  virtual void ResetStates() {
    ResetModel();
    if (BotMoverR* m = this->Mover()) m->Active(true);
  }
  // The old model goes; a random one of `models` comes under modelParent (the bot itself when
  // unset), so the animator starts again at Idle.
  virtual void ResetModel() {
    engine::World& w = this->world();
    if (engine::GameObject* old = currentModel.Get()) {
      old->SetActive(false);
      w.Destroy(old);
    }
    currentModel = nullptr;
    animationController_ = nullptr;
    std::vector<engine::GameObject*> looks;
    for (const auto& m : models)
      if (m) looks.push_back(m.Get());
    if (looks.empty()) {
      engine::Log::Warning("[CustomerBotR] '" + this->gameObject()->Path() + "' has no models: it walks unseen");
      return;
    }
    engine::GameObject* pick = looks[static_cast<size_t>(w.random.Range(0, static_cast<int>(looks.size())))];
    engine::Transform* parent = modelParent ? modelParent.Get() : this->transform();
    engine::GameObject* model = w.Instantiate(*pick, parent);
    model->transform()->SetLocalPosition(engine::Vector3(0.0f));
    model->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    currentModel = model;
    animationController_ = model->GetComponentInChildren<CustomerAnimatorR>(true);
  }

  void VisitFields(engine::FieldVisitor& v) override {
    BotR<TBot>::VisitFields(v);
    engine::Field(v, "modelParent", modelParent);
    engine::Field(v, "models", models);
  }

  engine::Ref<engine::Transform> modelParent;
  std::vector<engine::Ref<engine::GameObject>> models;

 protected:
  void OnStartMove() override {
    if (CustomerAnimatorR* a = AnimationController()) a->ChangeAnimation(CustomerAnimState::Run);
  }
  void OnStopMove() override {
    if (CustomerAnimatorR* a = AnimationController()) a->ChangeAnimation(CustomerAnimState::Idle);
  }

  engine::Ref<engine::GameObject> currentModel;

 private:
  engine::Ref<CustomerAnimatorR> animationController_;
};
