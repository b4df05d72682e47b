// List views: one view per record, views kept and reused between displays; record views.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GuiStage.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/gui/ListViews.h"

namespace guitest {
namespace {

struct Row {
  int id;
};

class RowView : public ItemView<const Row*> {};

// Counts newly made views, which tells a view that was made from one that was reused.
class RowList : public ListItemView<RowView, const Row*> {
 public:
  int spawned = 0;

 protected:
  void OnItemSpawned(RowView*) override { ++spawned; }
};

ENGINE_COMPONENT(RowView);
ENGINE_COMPONENT(RowList);

// A list built in code instead of from a fixture: a row template, a content parent for the views,
// and twelve records with ids 1 to 12.
struct ListStage : GuiStage {
  RowList* list = nullptr;
  Transform* content = nullptr;
  std::vector<Row> rows;

  ListStage() {
    // The rows are filled once, here. Views keep pointers to them, so adding rows later could move
    // them and leave those pointers dangling.
    for (int i = 0; i < 12; ++i) rows.push_back({i + 1});
    // Kept under the template root and not under the content, so the template never counts among
    // the list's own children.
    GameObject* tmpl = world->CreateGameObject("Row", world->TemplateRoot());
    tmpl->AddComponent<RowView>();
    GameObject* screen = world->CreateGameObject("List");
    content = world->CreateGameObject("Content", screen->transform())->transform();
    list = screen->AddComponent<RowList>();
    list->itemTemplate = tmpl->GetComponent<RowView>();
    list->itemParent = content;
  }
  // nullopt hands over a null list, while 0 hands over an empty one; the two have different
  // results. Counts may go up to 12, the number of rows.
  void Show(std::optional<size_t> count) {
    if (!count) return list->Display(nullptr);
    // This vector lasts only for the call, while the rows it points to live as long as the stage
    // and can be read from the views later.
    std::vector<const Row*> datas;
    for (size_t i = 0; i < *count; ++i) datas.push_back(&rows[i]);
    list->Display(&datas);
  }
  // The records on show, in the order their views are laid out.
  std::vector<int> Shown() const {
    // Inactive children are skipped, so spare views, which may still hold an old record, do not
    // show up here.
    std::vector<int> out;
    for (Transform* t : content->Children())
      if (t->gameObject()->ActiveSelf()) out.push_back(t->gameObject()->GetComponent<RowView>()->HoldingData->id);
    return out;
  }
};

// The ids of the first n rows, which start at 1: 3 gives {1, 2, 3}.
std::vector<int> FirstIds(size_t n) {
  std::vector<int> out;
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<int>(i) + 1);
  return out;
}

TEST(ListItemViewTest, DisplayReusesItsViewsAndOnlyGrowsToTheLongestList) {
  struct Step {
    std::optional<size_t> records;  // nullopt: Display(null)
    size_t using_, unused, made;
    size_t shown;
  };
  // Going from 3 records to 10 uses the 3 views in use and the 5 spares, then makes 2, so made
  // rises from 8 to 10. The null list hides the 10 views but leaves them in use, and only the
  // empty list after it moves them to the spares.
  const std::vector<Step> steps = {
      {8, 8, 0, 8, 8},   {5, 5, 3, 8, 5},     {8, 8, 0, 8, 8},
      {3, 3, 5, 8, 3},   {10, 10, 0, 10, 10}, {std::nullopt, 10, 0, 10, 0},
      {0, 0, 10, 10, 0}, {6, 6, 4, 10, 6},
  };
  ListStage s;
  // Gathers views across all steps. Ending at 10, the length of the longest list, shows that views
  // were not replaced along the way.
  std::set<const RowView*> everSeen;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& st = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    s.Show(st.records);
    EXPECT_EQ(s.list->UsingItems().size(), st.using_);
    EXPECT_EQ(s.list->unuseItems.size(), st.unused);
    // A running total over the whole test, which is why it never falls when a list gets shorter.
    EXPECT_EQ(static_cast<size_t>(s.list->spawned), st.made);
    EXPECT_EQ(s.content->ChildCount(), st.made);
    for (const RowView* v : s.list->unuseItems) EXPECT_FALSE(v->gameObject()->ActiveSelf());
    for (size_t k = 0; k < s.list->UsingItems().size(); ++k) {
      const RowView* v = s.list->UsingItems()[k];
      everSeen.insert(v);
      // After a null list the views still count as in use but are inactive, and their records are
      // not checked.
      EXPECT_EQ(v->gameObject()->ActiveSelf(), st.records.has_value());
      if (st.records) {
        EXPECT_EQ(v->HoldingData, &s.rows[k]);
      }
    }
    // Reused spares must also stand in the right place under the content, which the checks by
    // index above do not cover.
    EXPECT_EQ(s.Shown(), FirstIds(st.shown)) << "records in the order of the views on screen";
  }
  EXPECT_EQ(everSeen.size(), 10u);
}

TEST(ListItemViewTest, ViewsSpareAfterAShorterListAreTheLastOnes) {
  ListStage s;
  s.Show(8);
  // A copy, since the next Show changes the list's own vector.
  const std::vector<RowView*> eight = s.list->UsingItems();
  s.Show(5);
  // Sets, so the order in which the spares are kept does not matter.
  const std::set<RowView*> spare(s.list->unuseItems.begin(), s.list->unuseItems.end());
  EXPECT_EQ(spare, (std::set<RowView*>{eight[5], eight[6], eight[7]}));
  s.Show(8);
  // Compares order too: the three spares must return to places 5, 6 and 7, where they were before.
  EXPECT_EQ(s.list->UsingItems(), eight) << "the spares come back before any new view";
}

// Records shaped like the catalog's (a path and GetAvatar), with a sprite reference, and with
// only a path.
struct CatalogRecord {
  std::string Name, Description, Avatar;
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Sprite> GetAvatar() const { return sprite; }
};
struct SpriteRecord {
  std::string Name, Description;
  AssetRef<Sprite> Avatar;
};
struct PathRecord {
  std::string Name, Description, Avatar;
};

// Builds a fresh view with its own labels and image for each record type, so one set of checks
// covers the three ways a record can name its avatar. The size is the expected sprite's own size.
template <class R>
void CheckDataView(GuiStage& s, const R* record, bool nativeSize, Vector2 size) {
  GameObject* g = s.world->CreateGameObject("View");
  auto* view = g->AddComponent<BaseDataView<const R*>>();
  view->nameText = s.world->CreateGameObject("Name", g->transform())->AddComponent<Text>();
  view->descriptionText = s.world->CreateGameObject("Description", g->transform())->AddComponent<Text>();
  view->avatarImage = s.world->CreateGameObject("Avatar", g->transform())->AddComponent<UIImage>();
  view->setNativeSizeAvatar = nativeSize;
  view->SetData(record);
  EXPECT_EQ(view->HoldingData, record);
  EXPECT_EQ(view->nameText->text(), "Sea Turtle");
  EXPECT_EQ(view->descriptionText->text(), "Slow and old");
  ASSERT_NE(view->avatarImage->sprite(), nullptr);
  // The width is enough to tell the sprites apart here: 40, 30 and 24.
  EXPECT_EQ(view->avatarImage->sprite()->rect.width, size.x);
  // The view's type depends on R, so the compiler needs the template keyword to read this as a
  // template call.
  RectTransform* avatarRect = view->avatarImage->gameObject()->template GetComponent<RectTransform>();
  // Without native size the rect stays at 100 by 100, whatever the sprite measures.
  EXPECT_EQ(avatarRect->SizeDelta(), nativeSize ? size : Vector2(100, 100));
  view->SetData(nullptr);  // nothing to show: the labels keep what they had
  EXPECT_EQ(view->HoldingData, nullptr);
  EXPECT_EQ(view->nameText->text(), "Sea Turtle");
}

TEST(ListItemViewTest, ADataViewShowsNameDescriptionAndAvatar) {
  GuiStage s;
  // Load is a static call, so the stage that sets up Resources has to exist first.
  auto tabOn = Resources::Load<Sprite>("Sprites/tab_on");
  auto tabOff = Resources::Load<Sprite>("Sprites/tab_off");
  ASSERT_TRUE(tabOn && tabOff);
  // The path and the sprite differ on purpose: a width of 40 shows that the avatar came from
  // GetAvatar and not from the path.
  const CatalogRecord catalog{"Sea Turtle", "Slow and old", "Sprites/whatever", tabOn};
  const SpriteRecord withSprite{"Sea Turtle", "Slow and old", AssetRef<Sprite>(tabOff)};
  // Has nothing but a path, so the view must load the sprite itself.
  const PathRecord withPath{"Sea Turtle", "Slow and old", "Sprites/coin"};
  {
    SCOPED_TRACE("catalog record, native size");
    CheckDataView(s, &catalog, true, Vector2(40, 20));
  }
  {
    SCOPED_TRACE("sprite record, own size");
    CheckDataView(s, &withSprite, false, Vector2(30, 16));
  }
  {
    SCOPED_TRACE("path record, native size");
    CheckDataView(s, &withPath, true, Vector2(24, 24));
  }
}

}  // namespace
}  // namespace guitest
