// The common widgets: the curtain, the rating popup, the countdown, the giving button, the
// frame-rate label and the connection watcher.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/audio/KeloSettings.h"
#include "foundation/common/AutoInstantiateSingletonKelo.h"
#include "foundation/gui/ButtonScale.h"
#include "foundation/gui/FpsLogger.h"
#include "foundation/gui/NoInternetGUI.h"
#include "foundation/gui/RateGUI.h"
#include "foundation/gui/Timer.h"
#include "foundation/gui/TransitionGUI.h"

namespace {

using namespace engine;
using namespace KeloExtension;
using namespace KeloExtension::GUI;

// Fixed step of 60 frames a second; times in the journals are whole numbers of these frames.
constexpr float kStep = 1.0f / 60.0f;

struct Stage {
  World world{4};
  std::vector<std::string> journal;

  Stage() { world.Emplace<PrefsStore>(); }
  void Seconds(float s) {
    // Rounded rather than cut off, because a quotient such as 0.25 / kStep may come out just under
    // 15 and would lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(s / kStep)); ++i) world.Frame(kStep);
  }
  std::function<void()> Note(std::string what) {
    // The text is copied into the callback, but the stage is held by pointer, so a callback must
    // not run after its stage has gone.
    return [this, what] { journal.push_back(what); };
  }
  // What has been noted, and the time it was noted at, to the nearest frame.
  std::function<void()> NoteAt(std::string what) {
    return [this, what] { journal.push_back(what + "@" + std::to_string(std::lround(world.time.unscaledTime * 60))); };
  }
};

// --- the curtain ---

struct CurtainStage : Stage {
  TransitionGUI* transition = nullptr;
  UIImage* curtain = nullptr;

  // The three times are the fade that covers the screen, the pause while it is covered, and the
  // fade that clears it. They are set before the first frame, which is also when the curtain gets
  // hidden.
  CurtainStage(float open, float wait, float close) {
    GameObject* root = world.CreateGameObject("Transition");
    GameObject* c = world.CreateGameObject("Curtain", root->transform());
    c->AddComponent<RectTransform>();
    curtain = c->AddComponent<UIImage>();
    transition = root->AddComponent<TransitionGUI>();
    transition->curtain = curtain;
    transition->timeOpen = open;
    transition->timeWait = wait;
    transition->timeclose = close;
    world.Frame(kStep);
  }
  bool Shown() const { return curtain->gameObject()->ActiveSelf(); }
};

// With times 0.5, 0.25 and 0.25 the screen is covered at 0.5 s, starts to clear at 0.75 s and is
// done at 1.0 s. The checks in between fall at 0.25, 0.625, 0.875 and 1.125 s.
TEST(TransitionTest, CoversCallsBackAndUncoversOnRealTime) {
  CurtainStage s(0.5f, 0.25f, 0.25f);
  EXPECT_FALSE(s.Shown()) << "hidden before its first frame";
  s.world.time.timeScale = 0;  // a paused game still gets its curtain
  // The constructor has already run a frame, so expected times are counted from here, in frames as
  // NoteAt records them.
  const long start = std::lround(s.world.time.unscaledTime * 60);
  s.transition->ShowTransition(s.NoteAt("covered"), s.NoteAt("opening"), s.NoteAt("done"));
  EXPECT_TRUE(s.Shown());
  EXPECT_TRUE(s.transition->IsShowing());
  EXPECT_TRUE(s.curtain->raycastTarget()) << "blocks taps while it closes";
  EXPECT_FLOAT_EQ(s.curtain->GetAlpha(), 0);
  s.Seconds(0.25f);
  EXPECT_NEAR(s.curtain->GetAlpha(), 0.5f, 0.05f);
  // Now at 0.625 s, inside the pause, where the curtain has to be fully opaque.
  s.Seconds(0.375f);
  EXPECT_FLOAT_EQ(s.curtain->GetAlpha(), 1);
  s.Seconds(0.25f);  // half-way through the fade-out
  // Taps pass through again as soon as the curtain begins to clear, not when it has gone.
  EXPECT_FALSE(s.curtain->raycastTarget());
  EXPECT_NEAR(s.curtain->GetAlpha(), 0.5f, 0.1f) << "the fade-out lasts timeclose, not timeOpen";
  s.Seconds(0.25f);
  EXPECT_FALSE(s.Shown());
  EXPECT_FALSE(s.transition->IsShowing());
  auto at = [start](const char* what, float seconds) {
    return std::string(what) + "@" + std::to_string(start + std::lround(seconds * 60));
  };
  EXPECT_EQ(s.journal, (std::vector<std::string>{at("covered", 0.5f), at("opening", 0.75f), at("done", 1.0f)}));
}

// The restarted transition takes over the callbacks the first still owed and makes them at its own
// matching moments, the first's before the second's. At 0.3 s of a 0.4 s fade nothing has been
// made, so all three carry over. At 0.9 s the fade-out that began at 0.6 s is running, so just the
// done callback is left.
TEST(TransitionTest, ACallDuringATransitionStartsAgainFromClearAndLosesNoCallback) {
  struct Case {
    const char* name;
    float restartAt;  // seconds into the first transition
    size_t madeBefore;  // callbacks the first had made by then
    std::vector<std::string> journal;
  };
  const std::vector<Case> cases{
      {"while closing", 0.3f, 0, {"first covered", "second covered", "first opening", "first done", "second done"}},
      {"while opening", 0.9f, 2, {"first covered", "first opening", "second covered", "first done", "second done"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurtainStage s(0.4f, 0.2f, 0.4f);
    s.transition->ShowTransition(s.Note("first covered"), s.Note("first opening"), s.Note("first done"));
    s.Seconds(c.restartAt);
    // The opening callback is left empty here, so the transition has to skip an empty one.
    s.transition->ShowTransition(s.Note("second covered"), {}, s.Note("second done"));
    EXPECT_FLOAT_EQ(s.curtain->GetAlpha(), 0) << "from a transparent curtain";
    EXPECT_TRUE(s.curtain->raycastTarget());
    // 0.3 s is still short of the 0.4 s the new fade needs to cover the screen, so the journal
    // must be as long as it was at the restart.
    s.Seconds(0.3f);
    EXPECT_EQ(s.journal.size(), c.madeBefore) << "nothing more is made before the curtain has closed again";
    s.Seconds(2);
    EXPECT_EQ(s.journal, c.journal);
    EXPECT_FALSE(s.Shown());
  }
}

// --- the rating popup ---

struct RateStage : Stage {
  RateGUI* rate = nullptr;
  std::vector<RateStar*> stars;
  std::vector<std::string> opened;
  // Two separate sprite objects, because Lights tells them apart by address and not by content.
  AssetRef<Sprite> lit{std::make_shared<Sprite>()}, unlit{std::make_shared<Sprite>()};

  RateStage() {
    // The parts are created and wired between BeginConstruction and EndConstruction, so the star
    // list, the sprites and the address hook are in place before the first frame.
    world.BeginConstruction();
    GameObject* popup = world.CreateGameObject("RateGUI");
    for (int i = 0; i < 5; ++i) {
      GameObject* g = world.CreateGameObject("Star " + std::to_string(i + 1), popup->transform());
      g->AddComponent<RectTransform>();
      auto* star = g->AddComponent<RateStar>();
      star->starImage = g->AddComponent<UIImage>();
      star->getButton = g->AddComponent<Button>();
      stars.push_back(star);
    }
    rate = popup->AddComponent<RateGUI>();
    for (RateStar* s : stars) rate->stars.emplace_back(s);
    rate->activeSprite = lit;
    rate->deactiveSprite = unlit;
    rate->packageIdentifier = "com.seaside.aquarium";
    // Returning true reports that the page was opened.
    rate->openUrl = [this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    };
    world.EndConstruction();
    world.Frame(kStep);
  }
  std::string Lights() const {
    std::string s;
    for (RateStar* star : stars) s += star->starImage->sprite() == lit.Get() ? '*' : '.';
    return s;
  }
  // Takes the star number as shown, 1 to 5, and turns it into an index from 0.
  void Tap(int star) { stars[star - 1]->getButton->Press(); }
};

TEST(RateGUITest, StarsAreNumberedAndShowUnlitWhenOpened) {
  RateStage s;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.stars[i]->star, i + 1);
  // Opening without parameters is allowed; there is then no close callback to make.
  s.rate->Open(nullptr);
  EXPECT_EQ(s.Lights(), ".....");
}

// Four stars and up lead to the store and mark the app as rated; three or fewer just close. The
// first tap decides: a tap on star 1 afterwards must not change the lights.
TEST(RateGUITest, LowStarsCloseQuietlyHighStarsOpenTheStorePage) {
  struct Case {
    int star;
    const char* lights;
    bool storeOpened;
  };
  for (Case c : {Case{3, "***..", false}, Case{4, "****.", true}, Case{5, "*****", true}}) {
    SCOPED_TRACE(c.star);
    RateStage s;
    GuiParams params{std::function<void()>(s.Note("closed"))};
    s.rate->Open(&params);
    s.Tap(c.star);
    EXPECT_EQ(s.Lights(), c.lights);
    s.Tap(1);  // a second tap before the close is ignored
    EXPECT_EQ(s.Lights(), c.lights);
    // 0.45 s and then 0.55 s after the tap lie on either side of the closing delay, with room for
    // a frame of rounding.
    s.Seconds(0.45f);
    EXPECT_TRUE(s.journal.empty()) << "still open before timeDelayClose";
    s.Seconds(0.1f);
    EXPECT_EQ(s.journal, std::vector<std::string>{"closed"});
    EXPECT_FALSE(s.rate->gameObject()->ActiveSelf());
    EXPECT_EQ(KeloSettings::IsRatedApp(), c.storeOpened);
    if (c.storeOpened)
      EXPECT_EQ(s.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.seaside.aquarium"});
    else
      EXPECT_TRUE(s.opened.empty());
  }
}

// The store page is opened at the end of the delay, not by the tap, so closing earlier drops the
// rating. The second that follows is long enough to show a delayed second close or a late store
// page.
TEST(RateGUITest, ACloseButtonDuringTheDelayClosesOnce) {
  RateStage s;
  GuiParams params{std::function<void()>(s.Note("closed"))};
  s.rate->Open(&params);
  s.Tap(5);
  s.rate->Close();
  s.Seconds(1);
  EXPECT_EQ(s.journal, std::vector<std::string>{"closed"});
  EXPECT_TRUE(s.opened.empty()) << "closed before the rating was sent";
}

TEST(RateGUITest, OnlyAPlainPackageNameMakesAStoreAddress) {
  // The base address ends in a slash here, and the result must not contain two in a row.
  EXPECT_EQ(RateGUI::StorePageUrl("https://play.google.com/", "com.a_b.c9"),
            "https://play.google.com/store/apps/details?id=com.a_b.c9");
  // The name goes into the query of an address, so characters that could change its meaning, such
  // as &, a slash, a space or a line break, are refused, as is an empty name. Refusal is an empty
  // string.
  for (const char* bad : {"", "com.a&x=1", "com a", "com/../x", "id\n"}) EXPECT_EQ(RateGUI::StorePageUrl("https://s", bad), "") << bad;
}

// --- the countdown ---

struct TimerStage : Stage {
  Timer* timer = nullptr;
  Text* label = nullptr;
  TimerStage() {
    GameObject* g = world.CreateGameObject("Countdown");
    label = g->AddComponent<Text>();
    timer = g->AddComponent<Timer>();
    // The hour type writes hours, minutes and seconds, which the label checks below rely on.
    timer->SetType(TimerType::hour);
  }
};

// Starting from 3, the label reads 3 at once, 2 after one second and 1 after two. It still reads 1
// when the third second ends, and the callback comes instead of a 0.
TEST(TimerTest, CountsDownThreeSecondsThenFinishesASecondAfterTheOne) {
  TimerStage s;
  s.world.time.timeScale = 0;  // real seconds
  s.timer->CountDown(3, s.Note("finished"));
  std::vector<std::string> seen{s.label->text()};
  for (int i = 0; i < 3; ++i) {
    s.Seconds(1);
    seen.push_back(s.label->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"00:00:03", "00:00:02", "00:00:01", "00:00:01"})) << "0 is never shown";
  // A few more frames, since the finish may fall just after the whole second.
  s.Seconds(0.1f);
  EXPECT_EQ(s.journal, std::vector<std::string>{"finished"});
  s.Seconds(2);
  EXPECT_EQ(s.journal.size(), 1u);
}

// Passing false pauses the countdown and true ends it. The pause falls half-way through the first
// second, yet the label changes to 2 within 0.1 s of going on: the rest of that second is not
// waited for again. Two more full seconds then lead to the finish.
TEST(TimerTest, PausedItStopsBetweenTicksAndGoesOnWhereItWas) {
  TimerStage s;
  s.timer->CountDown(3, s.Note("finished"));
  s.Seconds(0.5f);
  s.timer->StopCountDown(false);
  s.Seconds(3);
  EXPECT_EQ(s.label->text(), "00:00:03");
  EXPECT_TRUE(s.journal.empty());
  s.timer->ContinueCountDown();
  s.Seconds(0.1f);
  EXPECT_EQ(s.label->text(), "00:00:02");
  s.Seconds(2.1f);
  EXPECT_EQ(s.journal, std::vector<std::string>{"finished"});
}

// The running countdown is looked up under KeloExtensionsManager and not under the timer's own
// object, so destroying the timer must end it explicitly. Otherwise it would go on and call back
// for a label that no longer exists.
TEST(TimerTest, ADestroyedTimerStopsCountingDown) {
  TimerStage s;
  s.timer->CountDown(3, s.Note("finished"));
  s.Seconds(1.5f);
  s.world.Destroy(s.timer->gameObject());
  s.Seconds(4);
  EXPECT_TRUE(s.journal.empty()) << "the countdown ended with its label";
  EXPECT_EQ(RoutineSystem::Of(s.world).RunningCount(KeloExtensionsManager::Instance()), 0u);
}

// Unlike a pause this drops the finish callback, and the timer no longer reports that it is
// counting.
TEST(TimerTest, StoppedCompletelyItNeverFinishes) {
  TimerStage s;
  s.timer->CountDown(2, s.Note("finished"));
  s.timer->StopCountDown(true);
  s.Seconds(3);
  EXPECT_TRUE(s.journal.empty());
  EXPECT_FALSE(s.timer->IsCounting());
}

// 3725 seconds are 1 hour, 2 minutes and 5 seconds. Two digits are a minimum and not a limit:
// 360000 seconds give 100 hours, and in the minute type 6000 seconds give 100 minutes with no
// carry into hours.
TEST(TimerTest, Formats) {
  struct Case {
    int second;
    TimerType type;
    const char* text;
  };
  for (Case c : {Case{3, TimerType::hour, "00:00:03"}, Case{3725, TimerType::hour, "01:02:05"},
                 Case{360000, TimerType::hour, "100:00:00"}, Case{65, TimerType::minute, "01:05"},
                 Case{6000, TimerType::minute, "100:00"}, Case{42, TimerType::second, "42"}})
    EXPECT_EQ(Timer::GetCountDownFormat(c.second, c.type), c.text) << c.second;
}

// --- the giving button ---

TEST(ButtonScaleTest, ShrinksWhileHeldEasesBackAndAnnouncesItsClick) {
  Stage s;
  GameObject* g = s.world.CreateGameObject("Shop Button");
  g->AddComponent<RectTransform>();
  g->AddComponent<UIImage>();
  auto* button = g->AddComponent<Button>();
  auto* scale = g->AddComponent<ButtonScale>();
  std::vector<std::string> clicks;
  // The event is static and shared by all such buttons, so a listener tells them apart by the
  // object name it receives.
  Subscription sub = ButtonScale::OnClickButtonCallback.Listen([&](const std::string& n) { clicks.push_back(n); });
  int downs = 0;
  scale->OnPointerDownCallback = [&] { ++downs; };
  PointerEventData e;
  scale->OnPointerDown(e);
  // Long enough for the shrink to reach 0.9 and, after the release, for the scale to return to 1.
  s.Seconds(0.2f);
  EXPECT_NEAR(g->transform()->LocalScale().x, 0.9f, 1e-3f);
  scale->OnPointerUp(e);
  s.Seconds(0.2f);
  EXPECT_FLOAT_EQ(g->transform()->LocalScale().x, 1.0f);
  button->Press();
  EXPECT_EQ(clicks, std::vector<std::string>{"Shop Button"});
  EXPECT_EQ(downs, 1);
  // While the button is not held its scale may be driven from elsewhere; pulling it back to 1
  // would fight with that animation.
  g->transform()->SetLocalScale({1.05f, 1.05f, 1.05f});  // a pulse of its own
  s.Seconds(0.2f);
  EXPECT_FLOAT_EQ(g->transform()->LocalScale().x, 1.05f) << "untouched, the scale is the pulse's";
  button->SetInteractable(false);
  scale->OnPointerDown(e);
  EXPECT_FALSE(scale->isPressed) << "a disabled button does not give";
}

// --- the frame-rate label ---

TEST(FpsLoggerTest, CountsFramesEachSecondAndColoursTheRate) {
  struct Case {
    float step;
    const char* text;
    bool good;
  };
  // The rate counts as good at 60 and not at 30, which is seen in whether the label takes
  // goodFpsColor.
  for (Case c : {Case{1.0f / 60, "FPS: 60", true}, Case{1.0f / 30, "FPS: 30", false}}) {
    SCOPED_TRACE(c.text);
    Stage s;
    GameObject* g = s.world.CreateGameObject("Fps");
    auto* label = g->AddComponent<Text>();
    auto* fps = g->AddComponent<FpsLogger>();
    fps->fpsText = label;
    s.world.Frame(c.step);
    EXPECT_EQ(label->text(), "") << "off: empty";
    fps->showFps = true;
    // The label is renewed after each counted second, so 2.5 s give it complete seconds to show
    // and leave a half-counted one that must not appear.
    for (int i = 0; i < static_cast<int>(2.5f / c.step); ++i) s.world.Frame(c.step);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->color() == fps->goodFpsColor, c.good);
  }
}

// --- the connection watcher ---

TEST(NoInternetTest, NoCheckInTheFirstSecondsThenThePopupShowsWhileOffline) {
  Stage s;
  GameObject* watcher = s.world.CreateGameObject("Watcher");
  GameObject* popup = s.world.CreateGameObject("No Internet", watcher->transform());
  auto* w = watcher->AddComponent<NoInternetGUI>();
  w->popup = popup;
  w->timeDelay = 1;
  w->checkAddress = "http://127.0.0.1:9/";  // nothing listens there: no connection
  s.Seconds(0.1f);
  EXPECT_FALSE(popup->ActiveSelf());
  s.Seconds(5.3f);
  EXPECT_FALSE(w->isRequesting) << "no check in the first 5.5 s";
  EXPECT_FALSE(popup->ActiveSelf());
  s.Seconds(0.2f);
  EXPECT_TRUE(w->isRequesting);
  // The request runs outside the world's simulated frames, so the test waits here in real time.
  // Running more frames would not make the answer come sooner.
  ASSERT_TRUE(WebRequestSystem::Of(s.world).WaitUntilAnswered(std::chrono::seconds(10)));
  // Covers the timeDelay of 1 s, after which the outcome is shown.
  s.Seconds(1.1f);
  EXPECT_TRUE(popup->ActiveSelf());
}

// Hiding the watcher cuts its sequence off while isRequesting is set. The flag has to be cleared,
// or the watcher would look busy with a check that can no longer end.
TEST(NoInternetTest, ACheckCutShortByAHidingStartsAfreshWhenShownAgain) {
  Stage s;
  GameObject* watcher = s.world.CreateGameObject("Watcher");
  GameObject* popup = s.world.CreateGameObject("No Internet", watcher->transform());
  auto* w = watcher->AddComponent<NoInternetGUI>();
  w->popup = popup;
  w->timeDelay = 1;
  w->checkAddress = "http://127.0.0.1:9/";
  s.Seconds(5.7f);
  ASSERT_TRUE(w->isRequesting);
  watcher->SetActive(false);  // its timed sequence ends here
  watcher->SetActive(true);
  EXPECT_FALSE(w->isRequesting);
  // The new check begins within 0.1 s: the long delay at the start is not repeated when the
  // watcher is shown again.
  s.Seconds(0.1f);
  EXPECT_TRUE(w->isRequesting) << "checks go on";
  ASSERT_TRUE(WebRequestSystem::Of(s.world).WaitUntilAnswered(std::chrono::seconds(10)));
  s.Seconds(1.1f);
  EXPECT_TRUE(popup->ActiveSelf()) << "the check begun afresh has ended";
}

}  // namespace
