// The inventory bars: a stock that flies in as icons, and a stock that refills over time with a
// countdown to the next unit.
#include "BagPanelFixture.h"
#include "engine/ui/Button.h"
#include "foundation/animation/GetPointBar.h"
#include "game/profile/LimitedInventory.h"
#include "game/screens/InventoryBar.h"
#include "game/screens/LimitedInventoryBar.h"

namespace bagtest {
namespace {

using KeloExtension::Animation::GetPointBar;

const DateTime kT0(2026, 3, 1, 9, 0, 0, DateTimeKind::Local);

class InventoryBarTest : public BagPanelFixture {
 public:
  // The RectTransform is ensured before the Text is added, so the label has its layout component
  // first.
  Text* Label(const char* name, Transform* parent) {
    GameObject* g = world.CreateGameObject(name, parent);
    RectTransform::Ensure(*g);
    return g->AddComponent<Text>();
  }
};

TEST_F(InventoryBarTest, TheBarShowsItsStockAndCompletesWhenTheIconsHaveLanded) {
  auto shell = std::make_shared<InventoryData>();
  shell->ID = "shell";
  shell->defaultQuantity = 2;
  auto other = std::make_shared<InventoryData>();
  other->ID = "other";
  // The bar's data, label and icon flight are all assigned inside the construction bracket, so
  // they are in place before the first frame runs.
  world.BeginConstruction();
  GameObject* g = world.CreateGameObject("Shell Bar", canvas->transform());
  RectTransform::Ensure(*g);
  auto* fly = g->AddComponent<GetPointBar>();
  fly->destination = g->transform();
  auto* bar = g->AddComponent<InventoryBar>();
  bar->data = AssetRef<InventoryData>(shell);
  bar->quantityText = Label("Count", g->transform());
  bar->getPointBar = fly;
  world.EndConstruction();
  Frames(1);
  EXPECT_EQ(bar->quantityText->text(), "2");
  // If the bar showed the quantity of whichever item changed, the label would read 7 here.
  other->AddQuantity(7);
  EXPECT_EQ(bar->quantityText->text(), "2") << "another item's change shows its own stock again";
  shell->AddQuantity(3);
  EXPECT_EQ(bar->quantityText->text(), "5");

  int completed = 0;
  // The callback has to wait for the flight: the count is still 0 right after the call and exactly
  // 1 after three seconds.
  bar->Get({100, 100, 0}, 3, [&] { ++completed; });
  EXPECT_EQ(completed, 0);
  Seconds(3);
  EXPECT_EQ(completed, 1);
}

class HeartBarTest : public InventoryBarTest {
 public:
  // Sets a cap of 5 and one unit a minute. The clock lambda reads `now` through the fixture, so a
  // test moves time by assigning `now`; running frames alone does not advance it.
  HeartBarTest() {
    heart->ID = "heart";
    heart->MaxQuantity = 5;
    heart->TimeRefill = 60;
    heart->SetClock([this] { return now; });
  }

  // Set the stock and the countdown start before calling this when a test is about the refill on
  // start.
  LimitedInventoryBar* MakeBar() {
    world.BeginConstruction();
    GameObject* g = world.CreateGameObject("Heart Bar", canvas->transform());
    RectTransform::Ensure(*g);
    auto* bar = g->AddComponent<LimitedInventoryBar>();
    bar->inventoryData = AssetRef<LimitedInventory>(heart);
    bar->quantityText = Label("Count", g->transform());
    bar->HeartTimer = Label("Timer", g->transform());
    bar->plusIcon = world.CreateGameObject("Plus", g->transform());
    GameObject* button = world.CreateGameObject("Get", g->transform());
    RectTransform::Ensure(*button);
    bar->getButton = button->AddComponent<Button>();
    world.EndConstruction();
    return bar;
  }
  // True only when the plus, the timer and the button are all on. A false result does not tell
  // which one is off, so the full-stock test checks them one by one.
  bool Open(const LimitedInventoryBar* bar) const {
    return bar->plusIcon->ActiveSelf() && bar->HeartTimer->gameObject()->ActiveSelf() && bar->getButton->interactable();
  }

  std::shared_ptr<LimitedInventory> heart = std::make_shared<LimitedInventory>();
  DateTime now = kT0;
};

TEST_F(HeartBarTest, RefillsOnStartAndCountsDownToTheNextUnit) {
  heart->SetQuantity(1);
  // 150 seconds at 60 a unit make two whole units with 30 seconds left over: the stock goes from 1
  // to 3, and the next unit is due in 60 - 30 = 30 seconds.
  heart->SetTimeStartCountDownHeart(kT0.AddSeconds(-150));
  auto* bar = MakeBar();
  Frames(1);
  EXPECT_EQ(bar->quantityText->text(), "3/5") << "two units refilled while away";
  EXPECT_TRUE(Open(bar));
  EXPECT_EQ(bar->HeartTimer->text(), "00:30");

  // Half a minute later the third unit is due.
  for (int i = 0; i < 30 * 60 && bar->quantityText->text() == "3/5"; ++i) {
    // Each pass moves the clock by a sixtieth of a second to match one frame. The last possible
    // pass, i = 1799, lands exactly on 30 seconds, and the loop ends early once the label changes.
    now = kT0.AddSeconds((i + 1) / 60.0);
    Frames(1);
  }
  EXPECT_EQ(bar->quantityText->text(), "4/5");
  // The third unit uses up the remainder, so the wait for the fourth starts again at a full
  // minute.
  EXPECT_NEAR(bar->SecondsToNextUnit(), 60, 1);
  EXPECT_EQ(bar->HeartTimer->text(), "01:00");
}

TEST_F(HeartBarTest, AFullStockHidesThePlusAndTheTimerUntilOneIsSpent) {
  heart->SetQuantity(5);
  auto* bar = MakeBar();
  Frames(1);
  EXPECT_EQ(bar->quantityText->text(), "5/5");
  EXPECT_FALSE(bar->plusIcon->ActiveSelf());
  EXPECT_FALSE(bar->HeartTimer->gameObject()->ActiveSelf());
  EXPECT_FALSE(bar->getButton->interactable());
  EXPECT_FALSE(bar->IsCountingDown());

  // No frame runs after this, so the label, the plus and the timer must be refreshed by the stock
  // change itself. The countdown starts at the spending, hence a full 60 seconds.
  ASSERT_TRUE(heart->TryConsume(1));
  EXPECT_EQ(bar->quantityText->text(), "4/5");
  EXPECT_TRUE(Open(bar));
  EXPECT_EQ(bar->HeartTimer->text(), "01:00");
}

}  // namespace
}  // namespace bagtest
