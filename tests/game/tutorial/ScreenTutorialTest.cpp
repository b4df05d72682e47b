// The screen tutorial: the speech bubble's typing, taps and waits; the hole's hit filter; the tap
// guide's steps; the instruction screen and the manager that plays the due tutorials in order.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/profile/DataManagerR.h"
#include "game/progression/LevelUpGUIR.h"
#include "game/tutorial/AquariumTutorialManagerR.h"
#include "game/tutorial/ClickTutorial.h"
#include "game/tutorial/InstructionGUI.h"
#include "game/tutorial/Speech.h"

namespace {

// The tests run the speech bubble, the overlay with its hole and the instruction screen in a small
// world stepped at this fixed frame time. Conversations are timed by adding up typing and waiting,
// so the waits in the tests follow from the text lengths and the two speech settings. Taps either
// go straight to the speech or pass through the input queue, where the hole decides whether they
// count. The manager tests add the level gates on top and see which record the screen plays.
constexpr float kFrame = 1.0f / 60.0f;

class ScreenTutorialTest : public ::testing::Test {
 protected:
  ScreenTutorialTest() {
    world.MakeCurrent();
    // Puts the middle of the screen at (200, 150), the point the tests use for a tap inside the
    // hole.
    world.screen.Resize(400, 300);
    world.Emplace<engine::PrefsStore>();
    engine::RoutineSystem::Of(world);
    engine::TweenSystem::Of(world);
    engine::Input::Of(world);
    engine::GameObject* c = world.CreateGameObject("Canvas");
    c->AddComponent<engine::Canvas>();
    root = c->GetComponent<engine::RectTransform>();
    // Everything up to the matching end call is wired before the components start, so none of them
    // starts with a reference still null.
    world.BeginConstruction();

    engine::RectTransform* bubble = Widget("Bubble", {0, 0}, {1, 0.3f}, {0, 0}, {0, 0});
    speechText = bubble->gameObject()->AddComponent<engine::Text>();
    auto* button = bubble->gameObject()->AddComponent<engine::Button>();
    engine::GameObject* speechHost = Widget("Speech", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
    speech = speechHost->AddComponent<Speech>();
    speech->mainButton = button;
    speech->speechText = speechText;
    speech->bubble = bubble->gameObject();  // the speech itself stays active after the end
    // A line of n characters takes n x 0.1 seconds to type and then waits up to 1 second, so "one"
    // goes on by itself after about 1.3 seconds. The waits below are worked out from these two
    // values.
    speech->timeDoText = 0.1f;
    speech->maxTimeWait = 1;

    engine::RectTransform* overlay = Widget("Overlay", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    overlay->gameObject()->AddComponent<engine::UIImage>();
    // 80 by 80 round the middle, so it spans x 160 to 240 and y 110 to 190. The outside point (20,
    // 20) is well clear of it.
    hole = Widget("Hole", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}, overlay);
    holeController = overlay->gameObject()->AddComponent<TutorialHoleController>();
    holeController->hole = hole;
    click = overlay->gameObject()->AddComponent<ClickTutorial>();
    // The tap guide moves the same rectangle that the hit filter tests, so what is shown open and
    // what lets taps through stay together.
    click->mask = hole;
    click->holeController = holeController;

    engine::GameObject* g = world.CreateGameObject("Instruction");
    gui = g->AddComponent<InstructionGUI>();
    gui->speech = speech;
    gui->clickTutorial = click;
    gui->curtain = world.CreateGameObject("Curtain", g->transform());
    world.EndConstruction();
    Frames(1);
  }

  engine::RectTransform* Widget(const char* name, engine::Vector2 aMin, engine::Vector2 aMax, engine::Vector2 pos, engine::Vector2 size,
                                engine::RectTransform* parent = nullptr) {
    engine::GameObject* g = world.CreateGameObject(name, (parent ? parent : root)->transform());
    auto* r = g->AddComponent<engine::RectTransform>();
    r->SetAnchors(aMin, aMax);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Half a frame is added before the cut to a whole number. Otherwise a quotient a hair under 66
  // for 1.1 seconds would lose a frame.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // The press gets a frame of its own, so the release is handled as a later event. Two separate
  // points allow a press that starts outside the hole and ends inside it.
  void Press(engine::Vector2 down, engine::Vector2 up) {
    engine::Input::Of(world).QueuePointer(0, down, engine::Input::PointerAction::Down);
    Frames(1);
    engine::Input::Of(world).QueuePointer(0, up, engine::Input::PointerAction::Move);
    engine::Input::Of(world).QueuePointer(0, up, engine::Input::PointerAction::Up);
    Frames(2);
  }
  static std::shared_ptr<InstructionData> Record(const std::string& id, std::vector<std::string> lines, int steps) {
    auto r = std::make_shared<InstructionData>();
    r->ID = id;
    r->Conversation = std::move(lines);
    // Each step puts an 80 by 80 hole at the centre, so the same tap point is right for every
    // step.
    for (int i = 0; i < steps; ++i) r->ClickTutorial.Steps.push_back({{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}});
    return r;
  }

  engine::World world;
  engine::RectTransform* root = nullptr;
  engine::Text* speechText = nullptr;
  Speech* speech = nullptr;
  engine::RectTransform* hole = nullptr;
  TutorialHoleController* holeController = nullptr;
  ClickTutorial* click = nullptr;
  InstructionGUI* gui = nullptr;
};

TEST_F(ScreenTutorialTest, AnUnderscoreBreaksTheLine) {
  EXPECT_EQ(Speech::WithLineBreaks("Hello_there"), "Hello\nthere");
  speech->StartConversation({"Hi_you"}, nullptr);
  Seconds(1);
  EXPECT_EQ(speechText->text(), "Hi\nyou");
}

TEST_F(ScreenTutorialTest, TheBubbleTypesThenTapsSkipAndAdvanceAndAWaitAdvancesToo) {
  int finished = 0;
  speech->StartConversation({"abcdefghij", "second", "third"}, [&] { ++finished; });
  Seconds(0.5f);  // half of 10 characters at 0.1 s each
  EXPECT_TRUE(speech->IsTexting());
  const size_t typed = speechText->text().size();
  // Five characters are due after half a second; one either way is allowed for where the frames
  // fall.
  EXPECT_GE(typed, 4u);
  EXPECT_LE(typed, 6u);
  speech->OnClick();
  EXPECT_EQ(speechText->text(), "abcdefghij") << "a tap while typing shows the whole line";
  EXPECT_FALSE(speech->IsTexting());
  speech->OnClick();
  EXPECT_EQ(speech->ConversationIndex(), 1) << "a tap after it goes on";
  Seconds(0.6f + 0.5f);  // "second" typed, then part of the wait
  EXPECT_EQ(speech->ConversationIndex(), 1);
  // 1.8 seconds have passed since this line began: 0.6 to type six characters and 1 of waiting
  // were due at 1.6.
  Seconds(0.7f);
  EXPECT_EQ(speech->ConversationIndex(), 2) << "a finished line goes on by itself after maxTimeWait";
  EXPECT_EQ(finished, 0);
  // "third" needs 0.5 seconds of typing and 1 of waiting, so it is over within these 1.7 seconds.
  Seconds(0.5f + 1.2f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(speech->bubble->ActiveSelf());
}

TEST_F(ScreenTutorialTest, TheFinishCallbackRunsOnceWhileTheSpeechStaysActive) {
  int finished = 0;
  speech->StartConversation({"a"}, [&] { ++finished; });
  // The single character is typed and waited out in about 1.1 seconds. The rest of the time gives
  // a still active speech many frames in which it could wrongly finish again.
  Seconds(5);
  EXPECT_TRUE(speech->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(finished, 1);
}

TEST_F(ScreenTutorialTest, TheHoleLetsPointsInsideThroughAndBlocksTheRest) {
  struct Case {
    const char* name;
    engine::Vector2 point;
    bool enabled, hit, inZone;
  };
  const Case cases[] = {
      {"inside", {200, 150}, true, false, true},
      {"outside", {20, 20}, true, true, false},
      {"inside, inactive", {200, 150}, false, true, false},
      {"outside, inactive", {20, 20}, false, true, false},
  };
  holeController->gameObject()->SetActive(true);
  Frames(1);
  for (const Case& c : cases) {
    holeController->SetEnabled(c.enabled);
    // True means the overlay takes the hit and so blocks it; false lets the pointer through to
    // whatever lies beneath. Inside the hole the answer is therefore false, and a switched-off
    // hole blocks everywhere.
    EXPECT_EQ(holeController->IsRaycastLocationValid(c.point), c.hit) << c.name;
    // This takes no point: it reports on the one just tested, so it must follow the raycast call.
    EXPECT_EQ(holeController->IsInTutorialZone(), c.inZone) << c.name;
  }
}

TEST_F(ScreenTutorialTest, OnlyAPressThatBeginsAndEndsInTheHolePassesAStep) {
  int finished = 0;
  click->StartNewClickTutorial(Record("x", {}, 2)->ClickTutorial, [&] { ++finished; });
  Frames(1);
  EXPECT_EQ(click->CurrentIndex(), 0);
  // The release lands in the hole, so only the place where the press began can make it fail.
  Press({20, 20}, {200, 150});
  EXPECT_EQ(click->CurrentIndex(), 0) << "began outside";
  Press({200, 150}, {200, 150});
  EXPECT_EQ(click->CurrentIndex(), 1);
  Press({200, 150}, {200, 150});
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(click->gameObject()->ActiveSelf());
}

TEST_F(ScreenTutorialTest, ARecordWithoutTapStepsCompletesAfterItsLastLine) {
  auto record = Record("talk_only", {"one"}, 0);
  int finished = 0;
  ASSERT_TRUE(gui->ShowTutorial(record, [&] { ++finished; }));
  Seconds(0.1f * 3 + 1.2f);
  EXPECT_TRUE(record->IsCompleted());
  EXPECT_EQ(engine::Prefs::GetInt("IS_COMPLETE_UI_TUTORIAL" + std::string("talk_only"), 0), 1);
  // The record is saved as complete while the screen is still closing; the curtain stays up and
  // the callback has to wait for the close.
  EXPECT_TRUE(gui->curtain->ActiveSelf());
  Seconds(1.1f);
  EXPECT_FALSE(gui->IsShowing());
  EXPECT_EQ(finished, 1);
}

class ManagerTest : public ScreenTutorialTest {
 protected:
  AquariumTutorialManagerR* Manager(int level) {
    // The level is set before the manager exists, so its first look at the gates already sees it.
    // With gates at 3 and 4, level 5 makes both records due, level 3 only the daily one and level
    // 2 neither.
    DataManagerR::SetLevel(level);
    world.BeginConstruction();
    auto* remote = world.CreateGameObject("Remote")->AddComponent<AquariumRemoteDataManagerR>();
    remote->LevelUnlockDailyQuest = 3;
    remote->LevelUnlockEquipmentShop = 4;
    auto* m = world.CreateGameObject("Tutorials")->AddComponent<AquariumTutorialManagerR>();
    m->dailyClickTutorial = engine::AssetRef<InstructionData>(daily);
    m->shopClickTutorial = engine::AssetRef<InstructionData>(shop);
    world.EndConstruction();
    return m;
  }
  std::shared_ptr<InstructionData> daily = Record("daily", {"Quests!"}, 1);
  std::shared_ptr<InstructionData> shop = Record("shop", {"Shop!"}, 1);
};

TEST_F(ManagerTest, BothDueTheDailyQuestsPlayFirstAndTheShopRightAfter) {
  Manager(5);
  Frames(1);
  ASSERT_TRUE(gui->IsShowing());
  EXPECT_EQ(gui->Playing(), daily.get());
  // Seven characters and the full wait make 1.7 seconds, so the tap step is open when the press
  // comes.
  Seconds(0.1f * 7 + 1.2f);
  Press({200, 150}, {200, 150});
  EXPECT_TRUE(daily->IsCompleted());
  // The first record has to finish closing before the second can take the screen.
  Seconds(1.1f);
  ASSERT_TRUE(gui->IsShowing());
  EXPECT_EQ(gui->Playing(), shop.get());
}

TEST_F(ManagerTest, TheLevelGateHoldsUntilTheLevelIsReached) {
  Manager(2);
  Frames(2);
  EXPECT_FALSE(gui->IsShowing());
  DataManagerR::SetLevel(3);
  // Stands for the level-up popup closing. The manager looks at the gates again within this call,
  // so the record plays without another frame.
  LevelUpGUIR::OnClosedCallback(nullptr);
  EXPECT_EQ(gui->Playing(), daily.get());
}

TEST_F(ManagerTest, ALevelUpPopupClosingMidTutorialDoesNotStartItAgain) {
  Manager(3);
  Frames(1);
  ASSERT_EQ(gui->Playing(), daily.get());
  // Three of the seven characters are due by now, so the tap that follows completes the line and
  // does not skip to the next stage.
  Seconds(0.3f);
  speech->OnClick();  // the line is shown whole
  const std::string shown = speechText->text();
  // The daily record is still due, being reached by level and not yet complete. Only the fact that
  // it is already playing keeps it from starting over.
  LevelUpGUIR::OnClosedCallback(nullptr);
  EXPECT_EQ(gui->Playing(), daily.get());
  EXPECT_FALSE(speech->IsTexting()) << "not typed again from the start";
  EXPECT_EQ(speechText->text(), shown);
  EXPECT_FALSE(gui->ShowTutorial(daily, nullptr)) << "the screen refuses a second start too";
}

}  // namespace
