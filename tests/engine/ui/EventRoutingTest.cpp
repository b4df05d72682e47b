/*
 * Drives pointer presses, moves and releases through a tree of widgets and checks which object
 * hears them and in what order. Listening panels append "name.event" lines to a log owned by the
 * fixture and reached through a global pointer; taking the log empties it, so a check sees just
 * what came since the last take. Pointer states go straight into the event system, except in the
 * last test, which lets it read scripted input over whole frames. Panels are placed from the
 * screen's centre but taps are in pixels, so offset (0, 0) is pixel (200, 150).
 */
#include "UiFixture.h"

#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HoleMask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLocator.h"

using namespace engine;

namespace {

// Listeners are created by type, with no constructor arguments, so they find the running test's
// log through this pointer. It is null between tests.
std::vector<std::string>* g_log = nullptr;

// Writes every pointer event it receives, named after its object.
class Listener final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("beginDrag"); }
  // The horizontal delta is cut to a whole number, so a move of 16 pixels to the right reads
  // "drag16".
  void OnDrag(PointerEventData& e) override { Note("drag" + std::to_string(static_cast<int>(e.delta.x))); }
  void OnEndDrag(PointerEventData&) override { Note("endDrag"); }

 private:
  void Note(const std::string& what) {
    if (g_log) g_log->push_back(gameObject()->name() + "." + what);
  }
};
ENGINE_COMPONENT(Listener);

// The world belongs to the base class, so it exists before the event system is looked up and
// outlives the log declared here.
class EventRouting : public engine::testing::UiFixture {
 protected:
  EventRouting() : events(EventSystem::Of(world)) {
    // With reading switched off, frames bring in no pointer state of their own and ProcessPointer
    // is the only source of events.
    events.readInput = false;
    g_log = &log;
  }
  // Clearing the pointer first means that an event raised while the base class tears the world
  // down cannot write into a destroyed log.
  ~EventRouting() override { g_log = nullptr; }
  // A listening panel at `position` (from the screen's centre).
  GameObject* Target(const char* name, Vector2 position, Vector2 size, RectTransform* parent = nullptr) {
    UIImage* img = Panel(name, position, size, parent);
    img->gameObject()->AddComponent<Listener>();
    return img->gameObject();
  }
  // The flags stand for pressed and released in this call; with both false the call is a plain
  // move, as the drag test uses it.
  void Tap(Vector2 p) {
    events.ProcessPointer(0, p, true, false);
    events.ProcessPointer(0, p, false, true);
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  EventSystem& events;
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// Back covers x 100 to 300 and Front x 200 to 300, so the first tap lies on Front's left edge,
// which counts as inside. At x = 120 only Back is left.
TEST_F(EventRouting, TheTopmostWidgetTakesThePointer) {
  Target("Back", {0, 0}, {200, 200});
  Target("Front", {50, 0}, {100, 100});  // later sibling: drawn over Back
  Tap({200, 150});
  EXPECT_EQ(Take(), (Lines{"Front.down", "Front.up", "Front.click"}));
  Tap({120, 150});  // only Back lies here
  EXPECT_EQ(Take(), (Lines{"Back.down", "Back.up", "Back.click"}));
  Tap({10, 10});  // nothing
  EXPECT_EQ(Take(), Lines{});
  EXPECT_FALSE(events.IsPointOverUI({10, 10}));
  EXPECT_TRUE(events.IsPointOverUI({200, 150}));
  // A higher sorting order puts a whole canvas on top.
  GameObject* popup = world.CreateGameObject("Popup");
  // Popup is created before Late, so creation order alone would put Late on top. The orders 5 and
  // -5 turn that round, and Dialog wins although Under covers the same pixels.
  popup->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* canvasFirst = world.CreateGameObject("Late");
  canvasFirst->AddComponent<Canvas>()->sortingOrder = -5;
  Target("Dialog", {0, 0}, {400, 300}, popup->GetComponent<RectTransform>());
  Target("Under", {0, 0}, {400, 300}, canvasFirst->GetComponent<RectTransform>());
  Tap({200, 150});
  EXPECT_EQ(Take(), (Lines{"Dialog.down", "Dialog.up", "Dialog.click"}));
}

// The label fills the button and is drawn over it, so it is what the pointer hits. As it handles
// no pointer events, the search climbs to its parent, and the button reacts as if hit directly.
TEST_F(EventRouting, EventsGoToTheFirstReceiverUpwards) {
  UIImage* button = Panel("Button", {0, 0}, {200, 80});
  auto* b = button->gameObject()->AddComponent<Button>();
  int clicks = 0;
  auto sub = b->onClick.Listen([&] { ++clicks; });
  RectTransform* label = Widget("Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, button->rectTransform());
  label->gameObject()->AddComponent<Text>()->SetText("Play");  // a raycast target without receivers
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->CurrentState(), Button::State::Normal);
  // Pressed look while held, none after.
  events.ProcessPointer(0, {200, 150}, true, false);
  EXPECT_EQ(b->CurrentState(), Button::State::Pressed);
  EXPECT_NE(button->Tint(), Color(1, 1, 1, 1));
  events.ProcessPointer(0, {200, 150}, false, true);
  EXPECT_EQ(button->Tint(), Color(1, 1, 1, 1));
  EXPECT_EQ(clicks, 2);
}

// The two flags differ in what happens to the tap: without blocksRaycasts it passes on to Below,
// while without interactable it is swallowed.
TEST_F(EventRouting, CanvasGroupsBlockOrLetThrough) {
  Target("Below", {0, 0}, {400, 300});
  RectTransform* group = Widget("Group", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* g = group->gameObject()->AddComponent<CanvasGroup>();
  Target("Above", {0, 0}, {100, 100}, group);
  Tap({200, 150});
  EXPECT_EQ(Take(), (Lines{"Above.down", "Above.up", "Above.click"}));
  g->blocksRaycasts = false;  // a faded-out popup the pointer goes through
  Tap({200, 150});
  EXPECT_EQ(Take(), (Lines{"Below.down", "Below.up", "Below.click"}));
  // Not interactable: the button still blocks but takes no click.
  g->blocksRaycasts = true;
  g->interactable = false;
  // The new button lies over Above and has no listener. The empty log therefore shows that a tap
  // it refuses reaches neither Above nor Below.
  auto* button = Panel("Button", {0, 0}, {50, 50}, group)->gameObject()->AddComponent<Button>();
  int clicks = 0;
  auto sub = button->onClick.Listen([&] { ++clicks; });
  Tap({200, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Take(), Lines{});
  EXPECT_FALSE(button->IsInteractable());
  g->interactable = true;
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);
}

// The hole spans 260 to 340 by 110 to 190, which holds all of Highlighted and none of Elsewhere.
// The overlay is created after both, so without the hole it would take both taps.
TEST_F(EventRouting, TheHoleLetsTheTapReachTheWidgetBelow) {
  Target("Highlighted", {100, 0}, {60, 60});  // centred at (300, 150)
  Target("Elsewhere", {-100, 0}, {60, 60});   // centred at (100, 150)
  RectTransform* overlay = Widget("Overlay", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* dim = overlay->gameObject()->AddComponent<HoleMask>();
  overlay->gameObject()->AddComponent<Listener>();
  dim->hole = Widget("Hole", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {80, 80}, overlay);
  Tap({300, 150});
  EXPECT_EQ(Take(), (Lines{"Highlighted.down", "Highlighted.up", "Highlighted.click"}));
  EXPECT_TRUE(dim->LastInHole());
  Tap({100, 150});  // outside the hole the overlay takes it
  EXPECT_EQ(Take(), (Lines{"Overlay.down", "Overlay.up", "Overlay.click"}));
  EXPECT_FALSE(dim->LastInHole());
  // With its hole hidden the overlay is whole; switched off it lets everything through.
  dim->hole->gameObject()->SetActive(false);
  Tap({300, 150});
  EXPECT_EQ(Take(), (Lines{"Overlay.down", "Overlay.up", "Overlay.click"}));
  dim->hole->gameObject()->SetActive(true);
  overlay->gameObject()->SetActive(false);
  Tap({100, 150});
  EXPECT_EQ(Take(), (Lines{"Elsewhere.down", "Elsewhere.up", "Elsewhere.click"}));
}

// A spans x 50 to 150 and B x 250 to 350, with nothing between them.
TEST_F(EventRouting, ClickNeedsUpOnTheSameWidgetWithoutADrag) {
  Target("A", {-100, 0}, {100, 100});
  Target("B", {100, 0}, {100, 100});
  // Down on A, up on B: A hears both, nobody clicks.
  events.ProcessPointer(0, {100, 150}, true, false);
  events.ProcessPointer(0, {300, 150}, false, false);
  events.ProcessPointer(0, {300, 150}, false, true);
  const Lines lines = Take();
  EXPECT_EQ(lines.front(), "A.down");
  // Only the clicks are counted, since a move of 200 pixels also starts a drag and leaves its own
  // lines in the log.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.click") + std::count(lines.begin(), lines.end(), "B.click"), 0);
  // A drag: begins beyond the threshold, follows every move, ends at the release; no click.
  events.ProcessPointer(0, {100, 150}, true, false);
  events.ProcessPointer(0, {104, 150}, false, false);  // within the threshold: no drag yet
  // The delta is measured from the previous position and not from the press: 120 - 104 gives 16.
  // The release at 125 still sends its last 5 as a drag, before the up and the end of the drag.
  events.ProcessPointer(0, {120, 150}, false, false);
  events.ProcessPointer(0, {125, 150}, false, true);
  EXPECT_EQ(Take(), (Lines{"A.down", "A.beginDrag", "A.drag16", "A.drag5", "A.up", "A.endDrag"}));
  // A wobble within the threshold is still a click.
  events.ProcessPointer(0, {100, 150}, true, false);
  // This is about 6.3 pixels from the press, which still counts as a wobble, while the 20 pixels
  // above did not.
  events.ProcessPointer(0, {106, 152}, false, false);
  events.ProcessPointer(0, {103, 150}, false, true);
  EXPECT_EQ(Take(), (Lines{"A.down", "A.up", "A.click"}));
}

// The view spans y 100 to 200 and the item y 160 to 260. The tap at 190 is inside both, the one at
// 230 only inside the item's clipped part.
TEST_F(EventRouting, MasksClipTheirChildrenForThePointer) {
  RectTransform* view = Widget("View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  view->gameObject()->AddComponent<RectMask>();
  Target("Item", {0, 60}, {100, 100}, view);  // half of it sticks out above the view
  Tap({200, 190});
  EXPECT_EQ(Take(), (Lines{"Item.down", "Item.up", "Item.click"}));
  Tap({200, 230});
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(EventRouting, ScriptedTapsOnWidgetsClickThroughTheWholeChain) {
  events.readInput = true;
  Input& input = Input::Of(world);
  // The script names a widget, so Input needs a locator to turn that path into a position. The
  // path finds "PlayGUI(Clone)" without its suffix.
  input.SetWidgetLocator(CanvasWidgetLocator(world));
  RectTransform* screen = Widget("PlayGUI(Clone)", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The button's centre is (350, 250) counted from the bottom. The script's [350, 50] is the same
  // spot, as its y runs down from the top: 300 - 250 = 50.
  UIImage* img = Panel("SettingButton", {150, 100}, {60, 40}, screen);
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  auto sub = button->onClick.Listen([&] { ++clicks; });
  std::string error;
  auto script = InputScript::Parse(
      "{\"t\": 0.05, \"tapWidget\": \"PlayGUI/SettingButton\"}\n{\"t\": 0.1, \"tap\": [350, 50]}\n", &error);
  ASSERT_TRUE(script) << error;
  input.SetScript(*script);
  // Twelve frames are 0.2 s, enough for the tap at 0.1 s to be pressed and released, so no pointer
  // is over the UI at the end.
  for (int f = 0; f < 12; ++f) world.Frame(1.0f / 60);
  EXPECT_EQ(clicks, 2);  // the widget by its path, then the same spot by its pixels
  EXPECT_FALSE(events.IsPointerOverUI());
}

}  // namespace
