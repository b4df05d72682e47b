/*
 * Builds a small world in code so that customer tests need no loaded content. The constructor lays
 * the ground and starts the animation system; the helpers then work from the inside out, with
 * ModelTemplate() and MoneyTemplate() feeding the bot templates and Hall() putting a visitor
 * template, points and a tank together. Tests call Build() after these helpers, so changes to the
 * set-up belong in between. The fake counter stands apart: it queues buyers in order of arrival
 * until ServeAll() sends them home.
 */
#pragma once
// Customers on a miniature map: walkable ground, the animation system, the game's tanks (from the
// tank fixture), a hall with its points, visitor and buyer templates made in code, and a counter
// that stands in for the shop's.
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SimpleAnimation.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/bots/BuyerBotR.h"
#include "game/bots/CustomerAnimatorR.h"
#include "game/bots/CustomerManagerR.h"
#include "game/bots/ICashierDesk.h"
#include "game/bots/VisitorBotR.h"
#include "game/facilities/ExhibitionTankManagerR.h"
#include "game/facilities/MoneyProductR.h"
#include "game/facilities/ShoppingTankR.h"
#include "game/facilities/TankManagerR.h"
#include "game/profile/DataManagerR.h"
#include "tests/game/bots/BotTestScene.h"
#include "tests/game/facilities/TankFixture.h"

namespace customertest {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// A counter with a few queue slots that takes every buyer who joins.
class FakeDeskR : public engine::Component, public ICashierDesk {
 public:
  // Room depends on two things: the free slots and the `open` flag, with which a test can turn
  // buyers away while slots are free.
  bool CanQueue() override { return open && queued.size() < slots.size(); }
  // The queue length serves as the index of the next free slot: with one buyer queued it returns
  // slots[1]. When the queue is full there is none and the result is null.
  Transform* GetQueueSlot() override { return queued.size() < slots.size() ? slots[queued.size()] : nullptr; }
  // Adds the buyer without checking for room, so callers have to ask CanQueue() first.
  void Queue(BuyerBotR* buyer) override { queued.push_back(buyer); }
  int QueueSlotCount() const override { return static_cast<int>(slots.size()); }
  Transform* DeskTransform() override { return transform(); }
  // Takes the payment of every queued buyer and sends them home.
  int ServeAll() {
    int paid = 0;
    for (BuyerBotR* b : queued) {
      // The prices are added up before GoHome(), while the buyer still has its creatures; null
      // entries and creatures without data count as nothing.
      for (const auto& f : b->CarriedFishes())
        if (f && f->Data()) paid += f->Data()->Price;
      b->GoHome();
    }
    // Emptied once all have been sent off, because the pointers would otherwise outlast the visit
    // and keep the slots taken.
    queued.clear();
    return paid;
  }
  std::vector<Transform*> slots;
  std::vector<BuyerBotR*> queued;
  // Tests set this to false to stand for a full queue.
  bool open = true;
};

// Makes the smallest controller that lets a visitor watch: two looping states and one watch state
// that runs once for watchLength seconds.
inline engine::AnimatorController CustomerController(float watchLength) {
  using engine::AnimatorConditionMode;
  using engine::AnimatorParameterType;
  engine::AnimatorController c;
  for (auto [name, type] : {std::pair{"State", AnimatorParameterType::Int}, {"CarryType", AnimatorParameterType::Int},
                            {"ChangeState", AnimatorParameterType::Trigger}, {"Watch", AnimatorParameterType::Trigger},
                            {"WatchType", AnimatorParameterType::Int}}) {
    engine::AnimatorParameter p;
    p.name = name;
    p.type = type;
    c.parameters.push_back(p);
  }
  auto state = [&](const char* name, float length, bool loop, bool watched) {
    engine::AnimatorState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    // Watch is the one state that gets the event, which tells the customer's code that the viewing
    // is over.
    if (watched) s.events.push_back({"Watched", 0.95f, true});
    c.states.push_back(s);
  };
  state("Idle", 1, true, false);
  state("Run", 1, true, false);
  state("Watch", watchLength, false, true);
  engine::AnimatorTransition toWatch;
  toWatch.to = "Watch";
  // A second Watch trigger during the clip must not restart it, or its event would be put off.
  toWatch.canTransitionToSelf = false;
  toWatch.conditions = {{"Watch", AnimatorConditionMode::If, 0}};
  engine::AnimatorTransition back;
  back.from = "Watch";
  back.to = "Idle";
  // There is no condition on the way back: the exit time alone returns the model to Idle once the
  // clip has played.
  back.hasExitTime = true;
  c.transitions = {toWatch, back};
  c.defaultState = "Idle";
  return c;
}

class CustomerFixture : public TankFixture {
 protected:
  CustomerFixture() {
    engine::AnimationSystem::Of(world);
    botstest::AddGround(world, 80, 80);
  }

  Transform* Point(const std::string& name, Vector3 at, Quaternion rotation = Quaternion(1, 0, 0, 0)) {
    engine::GameObject* g = world.CreateGameObject(name);
    g->transform()->SetPositionAndRotation(at, rotation);
    return g->transform();
  }

  // A character model template with a watch clip of `watchLength` seconds (no animator when 0)
  // and a carried tank.
  engine::GameObject* ModelTemplate(float watchLength = 2) {
    engine::GameObject* g = world.CreateGameObject("Model", world.TemplateRoot());
    // Without the animator there is no controller and no event trigger either, so such a model
    // never reports the end of a watch clip.
    if (watchLength > 0) {
      g->AddComponent<engine::Animator>()->controller = CustomerController(watchLength);
      g->AddComponent<AnimationEventTriggerR>();
    }
    g->AddComponent<CustomerAnimatorR>();
    // The child must carry exactly this name, because the bots' carried tank is looked up by it.
    engine::GameObject* tank = world.CreateGameObject(CustomerBotR<VisitorBotR>::ShoppingTankName, g->transform());
    auto* splash = tank->AddComponent<engine::SimpleAnimation>();
    splash->clips = {{"Splash", 0.4f, false}};
    splash->clip = "Splash";
    // The splash belongs to the landing of a creature, and tests check that it is silent until
    // then.
    splash->playAutomatically = false;
    tank->AddComponent<ShoppingTankR>()->tankAnim = splash;
    // Starts hidden; a buyer shows it when it receives its creature.
    tank->SetActive(false);
    return g;
  }
  MoneyProductR* MoneyTemplate() {
    engine::GameObject* g = world.CreateGameObject("Money", world.TemplateRoot());
    g->AddComponent<KeloExtension::Animation::TransformerR>();
    return g->AddComponent<MoneyProductR>();
  }
  // Works for bot types that have `Caller` and `models`. The agent and the mover are added before
  // the bot, and both get the speed 4 so that they agree.
  template <class T>
  T* BotTemplate(const std::string& name, engine::GameObject* model) {
    engine::GameObject* g = world.CreateGameObject(name, world.TemplateRoot());
    auto* agent = g->AddComponent<engine::NavMeshAgent>();
    agent->speed = 4;
    agent->acceleration = 40;
    g->AddComponent<BotMoverR>()->targetSpeed = 4;
    T* bot = g->AddComponent<T>();
    bot->Caller.SetTime(0.1f, 0.1f);
    bot->models = {model};
    return bot;
  }
  VisitorBotR* VisitorTemplate(float watchLength = 2) {
    VisitorBotR* v = BotTemplate<VisitorBotR>("Visitor", ModelTemplate(watchLength));
    v->moneyTemplate = MoneyTemplate();
    return v;
  }

  // A hall round the origin: `slots` queue slots along -z, four viewing points facing +x,
  // its tank (with `fish` creatures) a child of it, entrance and exit 12 m away.
  ExhibitionTankManagerR* Hall(int slots = 4, int fish = 3, float watchLength = 2) {
    hall = world.CreateGameObject("Hall")->AddComponent<ExhibitionTankManagerR>();
    // Slot i lies at z = -2 - 1.5 * i, so the fourth is at -6.5 and the head of the queue is
    // nearest the origin.
    for (int i = 0; i < slots; ++i) hall->queuePositions.emplace_back(Point("Slot", {-2, 0, -2.0f - 1.5f * i}));
    // A turn of 90 degrees about y makes the points look along +x, towards the tank at x = 8.
    for (float z : {3.0f, 1.0f, -1.0f, -3.0f}) hall->visitPositions.emplace_back(Point("View", {3, 0, z}, engine::math::Euler(0, 90, 0)));
    hall->firstVisitPosition = Point("First", {1, 0, 0});
    hall->spawnPosition = Point("Entrance", {-12, 0, -4});
    hall->goHomePosition = Point("Exit", {-12, 0, 6});
    hall->maxViewingCustomer = 2;
    hall->queueCaller.SetTime(0.25f, 0.25f);
    hall->caller.SetTime(0.5f, 0.5f);
    hall->visitorTemplate = VisitorTemplate(watchLength);
    tank = Tank("tank");
    // As a child the tank counts as the hall's own. Without one the hall would turn to the tank
    // manager's tanks or to those of the scene.
    tank->transform()->SetParent(hall->transform());
    tank->transform()->SetPosition({8, 0, 0});
    // The saved count is stored under "FishCount" followed by the tank's name, so this key has to
    // change if the tank above is renamed.
    prefs->SetInt("FishCounttank", fish);
    return hall;
  }
  // Blocks the hall's own spawns, so that a test spawns by hand.
  void NoAutoSpawn() { hall->caller.SetNextTime(1e9f); }


  // Money that went back to the pool still exists in the world and would be found too, so it is
  // filtered out.
  std::vector<MoneyProductR*> DroppedMoney() {
    std::vector<MoneyProductR*> out;
    for (MoneyProductR* m : world.FindObjectsOfType<MoneyProductR>())
      if (!m->IsInPool()) out.push_back(m);
    return out;
  }

  // Set by Hall() or by a test itself and null before that; the world owns the objects, here and
  // for `tank`.
  ExhibitionTankManagerR* hall = nullptr;
  FishTankR* tank = nullptr;
};

}  // namespace customertest
