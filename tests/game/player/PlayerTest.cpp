/*
 * Checks what a player does with the trigger zones around it, with its saved position and with its
 * joystick listener. Zones write their calls into a shared log, which the tests compare by name,
 * order and time. Stay pulses need two things first: the player must have entered the zones, which
 * MakeZones sees to, and a large enough move input must have been raised once. The tests raise
 * that input straight through the static event, with no control area in the world.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "PlayerFixture.h"
#include "engine/core/Registry.h"
#include "game/player/ControlPositionJoyStick.h"
#include "game/player/PlayerConst.h"
#include "game/player/PlayerTriggers.h"
#include "game/profile/SaveStoreExtension.h"

namespace {

struct Pulse {
  std::string zone;
  double time;
};

// A zone that logs the player's enter, stay pulses and exit; it may act on itself in its pulse.
class LogZone : public engine::Component, public IPlayerEnterTrigger, public IPlayerStayTrigger, public IPlayerExitTrigger {
 public:
  enum class OnPulse { Nothing, Hide, Remove };
  std::vector<Pulse>* log = nullptr;
  OnPulse onPulse = OnPulse::Nothing;
  void OnPlayerEnter(PlayerR*) override { log->push_back({"enter " + gameObject()->name(), world().time.time}); }
  void OnPlayerExit(PlayerR*) override { log->push_back({"exit " + gameObject()->name(), world().time.time}); }
  void OnPlayerStay(PlayerR*) override {
    log->push_back({gameObject()->name(), world().time.time});
    // The pulse is logged before the zone acts on itself, so the log still holds the pulse in
    // which it hid or was removed.
    if (onPulse == OnPulse::Hide) gameObject()->SetActive(false);
    if (onPulse == OnPulse::Remove) world().DestroyImmediate(gameObject());
  }
};

class StayTest : public PlayerFixture {
 protected:
  // Created C, B, A but nested so that walking in from +x enters A, then B, then C.
  void MakeZones() {
    // The spans on x are C -1 to 1, B -1 to 5 and A -1 to 9. The player starts at 8 inside A, then
    // 4 adds B and 0 adds C. Creation order is the reverse of entry order, so a test can tell
    // which one the pulses follow.
    for (auto [name, x, size] : {std::tuple{"C", 0.0f, 2.0f}, {"B", 2.0f, 6.0f}, {"A", 4.0f, 10.0f}}) {
      auto* z = MakeBox(name, {x, 0, 0}, {size, 6, 4}, true)->AddComponent<LogZone>();
      z->log = &log;
      zones.push_back(z);
    }
    player = MakePlayer({8, 0, 0});
    Frames(2);
    for (float x : {4.0f, 0.0f}) {
      player->transform()->SetPosition({x, player->transform()->Position().y, 0});
      Frames(2);
    }
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& p : log) out.push_back(p.zone);
    return out;
  }
  std::vector<Pulse> log;
  std::vector<LogZone*> zones;  // C, B, A
  PlayerR* player = nullptr;
};

TEST_F(StayTest, PulsesOnlyAfterTheFirstMoveAtTheThrottleInEntryOrder) {
  MakeZones();
  Seconds(1.0f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"enter A", "enter B", "enter C"}));  // no pulse before a move
  log.clear();
  // The length of (0.05, 0.05) is about 0.07.
  ControlPositionJoyStick::OnChangeMoveInput(engine::Vector2(0.05f, 0.05f));  // below 0.1: not a move
  Seconds(0.5f);
  EXPECT_TRUE(log.empty());
  ControlPositionJoyStick::OnChangeMoveInput(engine::Vector2(0.0f, 1.0f));
  ASSERT_TRUE(player->isStartedWalk);
  Seconds(1.0f);
  // 27 entries are nine full rounds of three zones within the second.
  ASSERT_GE(log.size(), 27u);
  double lastRound = -1;
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].zone, std::string(1, "ABC"[i % 3])) << i;
    if (i % 3 == 0) {
      if (lastRound >= 0) {
        EXPECT_GE(log[i].time - lastRound, player->caller.timeDelay - 1e-4f);
        // Rounds run on frames, so one can come up to a frame later than the delay asks. The extra
        // 1e-4 absorbs rounding in the summed times.
        EXPECT_LT(log[i].time - lastRound, player->caller.timeDelay + kFrame + 1e-4f);
      }
      lastRound = log[i].time;
    } else {
      EXPECT_EQ(log[i].time, lastRound);  // one round per frame
    }
  }
}

TEST_F(StayTest, LeavingEndsPulsesAtOnce) {
  MakeZones();
  ControlPositionJoyStick::OnChangeMoveInput(engine::Vector2(0.0f, 1.0f));
  Seconds(0.3f);
  // At x = 4 the player is past C's edge at 1 but still inside B, which ends at 5. The frame after
  // it lets the exit arrive before the log is cleared.
  player->transform()->SetPosition({4, player->transform()->Position().y, 0});  // out of C only
  Frames(1);
  log.clear();
  Seconds(0.5f);
  for (auto& p : log) EXPECT_NE(p.zone, "C");
  EXPECT_EQ(player->StayingTriggerCount(), 2u);
}

class SelfActingZoneTest : public StayTest, public ::testing::WithParamInterface<LogZone::OnPulse> {};

TEST_P(SelfActingZoneTest, DisturbsNoOtherZone) {
  MakeZones();
  zones[2]->onPulse = GetParam();  // A, the first of every round
  ControlPositionJoyStick::OnChangeMoveInput(engine::Vector2(0.0f, 1.0f));
  log.clear();
  Seconds(0.5f);
  const std::vector<std::string> names = Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "A"), 1);
  EXPECT_GE(std::count(names.begin(), names.end(), "B"), 4);
  // Equal counts show that A's going in the middle of a round cost neither of the zones after it a
  // pulse.
  EXPECT_EQ(std::count(names.begin(), names.end(), "B"), std::count(names.begin(), names.end(), "C"));
  EXPECT_EQ(player->StayingTriggerCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(HidesOrRemovesItself, SelfActingZoneTest,
                         ::testing::Values(LogZone::OnPulse::Hide, LogZone::OnPulse::Remove));

TEST_F(PlayerFixture, PositionIsSavedAndRestoredRaisedByOne) {
  PlayerR* player = MakePlayer({3, 0, 5});
  Frames(1);
  EXPECT_EQ(player->transform()->Position(), engine::Vector3(3, 1, 5));  // a new profile: scene position + 1
  player->transform()->SetPosition({7, 2, -4});
  player->Save();
  EXPECT_EQ(SaveStoreExtension::GetVector3(PlayerConst::PLAYER_LAST_POSITION_KEY, {}), engine::Vector3(7, 2, -4));
  // The store belongs to the world and outlives the player, so the next one finds the saved (7, 2,
  // -4). The position is saved as it is and raised on start, which gives y = 3.
  world.DestroyImmediate(player->gameObject());
  PlayerR* next = MakePlayer({3, 0, 5});
  Frames(1);
  EXPECT_EQ(next->transform()->Position(), engine::Vector3(7, 3, -4));
}

TEST_F(PlayerFixture, ADestroyedPlayerLeavesNoJoystickListener) {
  // The event is shared through its class, so the test compares with the count it found instead of
  // assuming zero.
  const size_t before = ControlPositionJoyStick::OnChangeMoveInput.Count();
  PlayerR* player = MakePlayer();
  Frames(1);
  EXPECT_EQ(ControlPositionJoyStick::OnChangeMoveInput.Count(), before + 1);
  world.Destroy(player->gameObject());
  Frames(1);
  EXPECT_EQ(ControlPositionJoyStick::OnChangeMoveInput.Count(), before);
}

}  // namespace
