#pragma once
// The level list: rows of level numbers in a recycled vertical list. The numbers run in a snake,
// left to right on even rows and right to left on odd ones, so that the count reads on from the
// end of one row into the next. An item only shows its number; it has no tap action.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/gui/ListViews.h"
#include "foundation/ui/DynamicScroll.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

struct SelectLevelItemData {
  int id = 0;
};

struct ListSelectLevelItemData {
  std::vector<SelectLevelItemData> datas;
};

class SelectLevelItem : public KeloExtension::GUI::ItemView<SelectLevelItemData> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void SetData(SelectLevelItemData data) override;

  engine::Ref<engine::Text> levelText;
};

// Its items are copies of `itemTemplate` under `selectLevelItemParent`, made as a row first needs
// them and kept.
class SelectLevelItemRow : public KeloExtension::GUI::ListItemView<SelectLevelItem, SelectLevelItemData>,
                           public KeloExtension::IDynamicScrollItem<ListSelectLevelItemData> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void UpdateScrollItem(const ListSelectLevelItemData& row, int index) override;

  float CurrentHeight = 0;
  float CurrentWidth = 0;
  bool isInit = false;
  // The refresh line is for chasing a list fault: off, a scroll would write one per row.
  bool showLog = false;

 private:
  void Init();
};

class SelectLevelPanel : public engine::Component {
 public:
  static constexpr int RowCount = 1800;
  static constexpr int ItemsPerRow = 5;
  static constexpr float Spacing = 5;

  // `rows` rows of `perRow` numbers from 0, in the snake order.
  static std::vector<ListSelectLevelItemData> SnakeRows(int rows, int perRow);

  void VisitFields(engine::FieldVisitor& v) override;
  const KeloExtension::VerticalDynamicScroll<ListSelectLevelItemData>& List() const { return mVerticalDynamicScroll; }

  engine::Ref<engine::ScrollRect> verticalScroll;
  engine::Ref<engine::GameObject> referenceObject;

 protected:
  void Start() override;

 private:
  KeloExtension::VerticalDynamicScroll<ListSelectLevelItemData> mVerticalDynamicScroll;
};
