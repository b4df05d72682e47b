/*
 * Makes the rows of level numbers, gives them to a recycled scroll list and writes each number
 * into its item. The panel's Start builds the data for the whole list once. A row view takes its
 * data in UpdateScrollItem and passes it to Display, and an item turns its number into text in
 * SetData.
 */
#include "minigame/SelectLevelPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

ENGINE_COMPONENT(SelectLevelItem);
ENGINE_COMPONENT(SelectLevelItemRow);
ENGINE_COMPONENT(SelectLevelPanel);

namespace {
const engine::LogChannel kRowLog("[SelectLevelItemRow] ");
const engine::LogChannel kLog("[SelectLevelPanel] ");
}  // namespace

void SelectLevelItem::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "levelText", levelText); }

void SelectLevelItem::SetData(SelectLevelItemData data) {
  ItemView::SetData(data);
  if (engine::Text* t = levelText.Get()) t->SetText(std::to_string(data.id));
}

void SelectLevelItemRow::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "itemTemplate", itemTemplate);
  engine::Field(v, "selectLevelItemParent", itemParent);
  engine::Field(v, "showLog", showLog);
}

void SelectLevelItemRow::Init() {
  // Set even when there is no RectTransform, in which case both sizes stay 0. The size is read on
  // the first refresh only, so a later resize does not reach these fields.
  isInit = true;
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
    CurrentWidth = rect->Size().x;
    CurrentHeight = rect->Size().y;
  }
}

void SelectLevelItemRow::UpdateScrollItem(const ListSelectLevelItemData& row, int) {
  if (!isInit) Init();
  Display(&row.datas);
  if (showLog) kRowLog.Info("items: " + std::to_string(row.datas.size()));
}

std::vector<ListSelectLevelItemData> SelectLevelPanel::SnakeRows(int rows, int perRow) {
  // A negative count is raised to 0 first, since as a size_t it would ask for a huge vector.
  std::vector<ListSelectLevelItemData> out(static_cast<size_t>(std::max(rows, 0)));
  for (int r = 0; r < rows; ++r) {
    auto& datas = out[static_cast<size_t>(r)].datas;
    for (int i = 0; i < perRow; ++i) {
      // With five per row, row 1 runs backwards: i = 0 gives along 4 and id 9, and i = 4 gives id
      // 5, right below the 4 that ends row 0.
      const int along = r % 2 == 0 ? i : perRow - 1 - i;
      datas.push_back(SelectLevelItemData{r * perRow + along});
    }
  }
  return out;
}

void SelectLevelPanel::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "verticalScroll", verticalScroll);
  engine::Field(v, "referenceObject", referenceObject);
}

void SelectLevelPanel::Start() {
  engine::GameObject* row = referenceObject.Get();
  // `row` is tested first, so it is not dereferenced when null. The 1800 rows of 5 carry ids 0 to
  // 8999.
  if (!row || !mVerticalDynamicScroll.Initiate(verticalScroll.Get(), SnakeRows(RowCount, ItemsPerRow), *row, Spacing))
    kLog.Error("'" + gameObject()->Path() +
               "' needs a verticalScroll with content and a referenceObject with a RectTransform and a SelectLevelItemRow");
}
