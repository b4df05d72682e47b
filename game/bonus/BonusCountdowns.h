#pragma once
// BonusCountdowns: the running bonus of each bonus type, counted down every frame of play and
// saved at once, so a quit keeps what is left. One countdown per type: a restart of the running
// item only resets its time, and another item of the type first ends the one it replaces, so an
// effect is never applied twice. A countdown belongs to the map it started in (its host) and
// stops, without its finish, when that map goes; the next map resumes it from the save.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

class BonusItemDataR;

class BonusCountdowns final : public engine::System {
 public:
  explicit BonusCountdowns(engine::World& world);
  ~BonusCountdowns() override;
  BonusCountdowns(const BonusCountdowns&) = delete;
  BonusCountdowns& operator=(const BonusCountdowns&) = delete;

  // The world's countdowns, made on first use.
  static BonusCountdowns& Of(engine::World& world);

  // Starts `item` for `seconds` under `host` (null: runs until it ends).
  void Start(BonusItemDataR& item, float seconds, engine::Component* host);
  // The item whose countdown runs for that type, or null.
  BonusItemDataR* Running(const std::string& typeID) const;
  size_t Count() const { return running_.size(); }

  void OnUpdate() override;

 private:
  struct Countdown {
    std::shared_ptr<BonusItemDataR> item;
    engine::Ref<engine::Component> host;
    bool hosted = false;
  };
  engine::World& world_;
  std::map<std::string, Countdown> running_;  // by TypeID
};
