// Product containers: slots in rows, columns and layers; the stack, its pops and its saved size.
#include "MoneyFixture.h"
#include "game/facilities/DynamicPositionProductContainerR.h"

namespace moneytest {
namespace {

// spacing holds the step between rows (x), layers (y) and columns (z); local is the expected
// position of item n relative to the container.
struct SlotCase {
  int rows, cols;
  Vector3 spacing;
  int n;
  Vector3 local;
};

class SlotTest : public ::testing::TestWithParam<SlotCase> {};

// Columns run along z and rows along x, both centred on the container, and layers rise from y = 0.
// In a 2 by 3 box item 13 is in layer 13 / 6 = 2 with 1 left over, so row 0 and column 1: x is
// -0.5, z is 0 and y is 2. With 3 rows 2 apart and 2 columns 3 apart, item 5 is in row 2 and
// column 1, which gives x = 2 and z = 1.5.
TEST_P(SlotTest, ItemsFillARowByColumnsThenRowsThenTheNextLayer) {
  const SlotCase c = GetParam();
  DynamicPositionProductContainerR box;
  box.rowCount = c.rows;
  box.colCount = c.cols;
  box.distanceX = c.spacing.x;
  box.distanceY = c.spacing.y;
  box.distanceZ = c.spacing.z;
  const Vector3 got = box.LocalSlot(c.n);
  EXPECT_NEAR(glm::distance(got, c.local), 0, 1e-5f) << "slot " << c.n << " at " << got.x << ", " << got.y << ", " << got.z;
}

INSTANTIATE_TEST_SUITE_P(
    Slots, SlotTest,
    ::testing::Values(SlotCase{2, 3, {1, 1, 1}, 0, {-0.5f, 0, -1}}, SlotCase{2, 3, {1, 1, 1}, 2, {-0.5f, 0, 1}},
                      SlotCase{2, 3, {1, 1, 1}, 3, {0.5f, 0, -1}}, SlotCase{2, 3, {1, 1, 1}, 5, {0.5f, 0, 1}},
                      SlotCase{2, 3, {1, 1, 1}, 6, {-0.5f, 1, -1}},  // the 7th item: the next layer
                      SlotCase{2, 3, {1, 1, 1}, 13, {-0.5f, 2, 0}},
                      SlotCase{3, 2, {2, 0.5f, 3}, 5, {2, 0, 1.5f}},
                      SlotCase{1, 1, {1, 0.25f, 1}, 4, {0, 1, 0}},
                      SlotCase{0, -2, {1, 1, 1}, 2, {0, 2, 0}}));  // counts below 1 read as 1

class ContainerTest : public MoneyFixture {
 protected:
  // Containers made in one test share a single item template, built on first use. The container is
  // placed and turned before it is activated, and calling this again with the same id gives a
  // container that reads the same saved count.
  DynamicPositionProductContainerR* Make(const std::string& id, Vector3 at = {0, 0, 0}, float yaw = 0) {
    if (!tmpl) tmpl = MakeItemTemplate<ProductR>("Fish Product", 0, false);
    auto* c = MakeContainer<DynamicPositionProductContainerR>(id, tmpl, 2, 3, at);
    c->transform()->SetEulerAngles({0, yaw, 0});
    c->gameObject()->SetActive(true);
    return c;
  }
  // The default of -1 tells a count that was never saved from a saved 0.
  int Saved(const std::string& id) { return Store().GetInt(DataKeysR::PRODUCT_COUNT + id, -1); }

  ProductR* tmpl = nullptr;
};

TEST_F(ContainerTest, GeneratedItemsSitInTheirSlotsInWorldSpace) {
  auto* c = Make("shelf", {10, 0, 5}, 90);
  Frames(1);
  // Seven items fill the six slots of the first layer and start the second, so the height is
  // tested too.
  for (int i = 0; i < 7; ++i) ASSERT_NE(c->GenerateObject(), nullptr);
  Seconds(0.6f);
  ASSERT_EQ(c->ProductCount(), 7);
  EXPECT_EQ(Saved("shelf"), 7);
  for (int i = 0; i < 7; ++i) {
    ProductR* p = c->products[static_cast<size_t>(i)].Get();
    EXPECT_EQ(p->transform()->Parent(), c->transform());
    const Vector3 want = c->transform()->TransformPoint(c->LocalSlot(i));
    EXPECT_LT(glm::distance(p->transform()->Position(), want), 1e-4f) << "item " << i;
    EXPECT_NEAR(p->transform()->EulerAngles().y, 90, 1e-3f);
  }
  // Turned 90 degrees about y, local (-0.5, 1, -1) of the 7th item lies at world (9, 1, 5.5).
  EXPECT_LT(glm::distance(c->products[6]->transform()->Position(), Vector3(9, 1, 5.5f)), 1e-4f);
}

TEST_F(ContainerTest, AnItemBornElsewhereFliesIntoTheNextSlot) {
  auto* c = Make("counter");
  Frames(1);
  c->GenerateObject();
  Transform* start = world.CreateGameObject("Buyer")->transform();
  start->SetPosition({4, 2, 0});
  ProductR* p = c->GenerateObject(start);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->transform()->Position(), Vector3(4, 2, 0));
  // The item counts, and is saved, from the moment it is made, while it is still on its way to the
  // slot.
  EXPECT_EQ(c->ProductCount(), 2);
  EXPECT_EQ(Saved("counter"), 2);
  Seconds(0.25f);
  // The container stands unturned at the origin, so its local slots can be compared with world
  // positions directly.
  EXPECT_GT(glm::distance(p->transform()->Position(), c->LocalSlot(1)), 0.1f) << "still flying";
  Seconds(0.35f);
  EXPECT_LT(glm::distance(p->transform()->Position(), c->LocalSlot(1)), 1e-4f);
}

TEST_F(ContainerTest, PopsTakeFromTheTopAndRefuseWhatTheyCannotGive) {
  auto* c = Make("stack");
  Frames(1);
  EXPECT_EQ(c->PopLastObject(), nullptr);
  EXPECT_FALSE(c->CanPopObject());
  ProductR* a = c->GenerateObject();
  ProductR* b = c->GenerateObject();
  ProductR* d = c->GenerateObject();
  // A request for more than the stack holds is refused whole: the list is empty, and neither the
  // stack nor the saved count changes.
  EXPECT_TRUE(c->PopLastObjects(4).empty());
  EXPECT_EQ(c->ProductCount(), 3) << "too few: nothing taken";
  EXPECT_EQ(Saved("stack"), 3);
  // The newest item comes first, so the order is d, b, and a stays at the bottom.
  EXPECT_EQ(c->PopLastObjects(2), (std::vector<ProductR*>{d, b}));
  EXPECT_EQ(Saved("stack"), 1);
  EXPECT_EQ(c->PopLastObject(), a);
  EXPECT_EQ(Saved("stack"), 0);
  EXPECT_EQ(c->PopLastObject(), nullptr);
  // A popped item can be pushed back; it takes the slot after those on the stack.
  c->Push(b);
  Seconds(0.6f);
  EXPECT_EQ(c->ProductCount(), 1);
  // b was made for slot 1, but the stack is empty by now, so it lands in slot 0: the slot follows
  // the count at the time of the push.
  EXPECT_LT(glm::distance(b->transform()->Position(), c->LocalSlot(0)), 1e-4f);
}

TEST_F(ContainerTest, TheSavedCountRebuildsTheStackAtTheNextStart) {
  auto* c = Make("pile");
  Frames(1);
  for (int i = 0; i < 5; ++i) c->GenerateObject();
  // Unlike the pops, which write the lower count each time, Clear empties the stack and leaves the
  // save alone. Otherwise the next start would have nothing to rebuild from.
  c->Clear();  // the items go back to the pool; the saved count stays
  EXPECT_EQ(c->ProductCount(), 0);
  EXPECT_EQ(Saved("pile"), 5);
  for (const auto& child : pool->transform()->Children()) EXPECT_FALSE(child->gameObject()->ActiveSelf());
  world.Destroy(c->gameObject());
  Frames(1);
  auto* again = Make("pile");
  Frames(1);
  // Nothing was generated on the new container, so its five items can only come from the saved
  // count. No flight time is allowed before the check: they must already be in their slots and
  // active.
  ASSERT_EQ(again->ProductCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_LT(glm::distance(again->products[static_cast<size_t>(i)]->transform()->Position(), again->LocalSlot(i)), 1e-4f);
    EXPECT_TRUE(again->products[static_cast<size_t>(i)]->gameObject()->ActiveSelf());
  }
  EXPECT_EQ(Saved("pile"), 5);
}

TEST_F(ContainerTest, AContainerWithoutAnIdentifierOrAPoolSaysSoAndGoesOn) {
  LogCapture log;
  tmpl = MakeItemTemplate<ProductR>("Loose", 0, false);
  GameObject* g = world.CreateGameObject("Nameless");
  auto* c = g->AddComponent<DynamicPositionProductContainerR>();
  c->productTemplate = tmpl;
  Frames(1);
  EXPECT_NE(c->GenerateObject(), nullptr);
  EXPECT_TRUE(log.Contains("Nameless: no DataIdentifierR"));
  world.Destroy(pool->gameObject());
  Frames(1);
  EXPECT_EQ(c->GenerateObject(), nullptr);
  EXPECT_TRUE(log.Contains("no PoolObjects in the scene"));
  // The failed attempt adds no empty entry; the item made before the pool went is still the only
  // one.
  EXPECT_EQ(c->ProductCount(), 1);
}

}  // namespace
}  // namespace moneytest
