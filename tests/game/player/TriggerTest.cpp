/*
 * Checks when trigger zones report entering and leaving, above all that an exit is held back for a
 * while and dropped if the player returns. A table of scripted steps moves one player in and out
 * of a zone, or switches the zone off and on, and compares the number of events and the player
 * still held at the end. A separate test covers the zone that follows arbitrary objects.
 */
#include <vector>

#include "PlayerFixture.h"
#include "game/player/ObjectTrigger.h"
#include "game/player/PlayerTrigger.h"

namespace {

// Toggle switches the zone off and on and then puts the player inside, wherever it was;
// ToggleOutside switches it too but leaves the player where it stands.
enum class Act { In, Out, Toggle, ToggleOutside };
struct Step {
  Act act;
  float seconds;  // how long to wait afterwards
};
struct Case {
  const char* name;
  bool tagged;
  std::vector<Step> steps;
  int enters, exits;
};

class PlayerTriggerTest : public PlayerFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(PlayerTriggerTest, DelayRules) {
  const Case& c = GetParam();
  PlayerR* player = MakePlayer({10, 0, 0});
  if (!c.tagged) player->gameObject()->SetTag("Untagged");
  auto* zone = MakeBox("Zone", {0, 0, 0}, {4, 6, 4}, true)->AddComponent<PlayerTrigger>();
  int enters = 0, exits = 0;
  // Adds one only if the reported player is the one made here; an event carrying another pointer
  // would leave the count short.
  auto s1 = zone->OnEnter.Listen([&](PlayerR* p) { enters += p == player; });
  auto s2 = zone->OnExit.Listen([&](PlayerR* p) { exits += p == player; });
  // Lets the player start and settle outside the zone before the first step.
  Frames(2);
  for (const Step& s : c.steps) {
    if (s.act == Act::Toggle || s.act == Act::ToggleOutside) {
      // Both calls run without a frame between them, so forgetting the player has to happen in the
      // switch itself, not in a later update.
      zone->Active(false);
      zone->Active(true);
    }
    if (s.act == Act::In || s.act == Act::Toggle) player->transform()->SetPosition({0, 0, 0});
    if (s.act == Act::Out) player->transform()->SetPosition({10, 0, 0});
    Seconds(s.seconds);
  }
  EXPECT_EQ(enters, c.enters) << c.name;
  EXPECT_EQ(exits, c.exits) << c.name;
  // The last step alone decides where the player ends up; ToggleOutside counts as outside because
  // its case moves the player out first.
  const bool inside = c.steps.back().act == Act::In || c.steps.back().act == Act::Toggle;
  EXPECT_EQ(zone->StayingPlayer() != nullptr, c.tagged && inside) << c.name;
}

// The waits lie on both sides of the exit delay: 0.2 s away is forgiven, 1.0 s is not. In the
// pending-exit case the player leaves, the zone is switched 0.1 s later, and a full second passes
// with no exit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerTriggerTest,
    ::testing::Values(Case{"re-entry within the delay is silent", true, {{Act::In, 0.5f}, {Act::Out, 0.2f}, {Act::In, 1.0f}}, 1, 0},
                      Case{"a longer absence reports one exit", true, {{Act::In, 0.5f}, {Act::Out, 1.0f}}, 1, 1},
                      Case{"after an exit the next entry enters again", true, {{Act::In, 0.5f}, {Act::Out, 1.0f}, {Act::In, 0.5f}}, 2, 1},
                      Case{"switching off and on forgets without exit", true, {{Act::In, 0.5f}, {Act::Toggle, 1.0f}}, 2, 0},
                                      Case{"walking back in after a switch enters afresh", true, {{Act::In, 0.5f}, {Act::Out, 0.1f}, {Act::Toggle, 1.0f}}, 2, 0},
                      // Switching forgets the player: the exit it had scheduled is stale.
                      Case{"switching drops a pending exit", true, {{Act::In, 0.5f}, {Act::Out, 0.1f}, {Act::ToggleOutside, 1.0f}}, 1, 0},
                      Case{"an untagged collider is never reported", false, {{Act::In, 0.5f}, {Act::Out, 1.0f}}, 0, 0}));

TEST_F(PlayerFixture, ObjectTriggerTracksTheLatestObject) {
  auto* zone = MakeBox("Zone", {0, 0, 0}, {4, 6, 4}, true)->AddComponent<ObjectTrigger>();
  engine::GameObject* a = MakeBox("A", {10, 0, 0}, {1, 1, 1}, false);
  engine::GameObject* b = MakeBox("B", {20, 0, 0}, {1, 1, 1}, false);
  a->AddComponent<engine::CharacterBody>();  // something that moves, so the pair reports
  b->AddComponent<engine::CharacterBody>();
  std::vector<std::string> log;
  auto s1 = zone->OnEnter.Listen([&](engine::GameObject* g) { log.push_back("enter " + g->name()); });
  auto s2 = zone->OnExit.Listen([&](engine::GameObject* g) { log.push_back("exit " + g->name()); });
  a->transform()->SetPosition({0, 0, 0});
  Seconds(0.2f);
  b->transform()->SetPosition({0, 0, 0});
  Seconds(0.2f);
  EXPECT_EQ(zone->StayingObject(), b);
  b->transform()->SetPosition({20, 0, 0});
  Seconds(1.0f);
  // B replaces A as the tracked object without an exit for A. When B leaves, the zone holds
  // nothing, although the test never moved A out again.
  EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B", "exit B"}));
  EXPECT_EQ(zone->StayingObject(), nullptr);
}

}  // namespace
