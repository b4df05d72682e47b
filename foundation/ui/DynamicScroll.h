#pragma once
// VerticalDynamicScroll: a long list shown through a vertical ScrollRect with only as many row
// objects as fit in its view (plus one), copied from one row template and handed the next item
// as they scroll out at one end and in at the other (Object Pool). Rows are equally high (the
// template's height) and `spacing` apart; the content is sized for the whole list, so the
// scroll bar and the drag feel as if every row existed.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace KeloExtension {

// A row of the list: shows item `index` of the list.
template <class T>
class IDynamicScrollItem {
 public:
  virtual ~IDynamicScrollItem() = default;
  virtual void UpdateScrollItem(const T& item, int index) = 0;
};

template <class T>
class VerticalDynamicScroll {
 public:
  VerticalDynamicScroll() = default;
  VerticalDynamicScroll(const VerticalDynamicScroll&) = delete;  // the scroll's listener points here
  VerticalDynamicScroll& operator=(const VerticalDynamicScroll&) = delete;

  // Makes the rows under the scroll's content from `rowTemplate` (which stays as it is) and shows
  // the top of the list. False when the scroll has no content or the template no RectTransform
  // or row component.
  bool Initiate(engine::ScrollRect* scroll, std::vector<T> items, const engine::GameObject& rowTemplate, float spacing) {
    Clear();
    items_ = std::move(items);
    spacing_ = spacing;
    scroll_ = scroll;
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    const auto* templateRect = rowTemplate.GetComponent<engine::RectTransform>();
    if (!content || !templateRect || !rowTemplate.GetComponent<IDynamicScrollItem<T>>()) return false;
    rowHeight_ = std::max(1.0f, templateRect->SizeDelta().y);
    const float n = static_cast<float>(items_.size());
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                       items_.empty() ? 0 : n * rowHeight_ + (n - 1) * spacing_);
    const float view = ViewHeight();
    const size_t fit = static_cast<size_t>(std::ceil(view / Step())) + 1;
    engine::World& world = content->gameObject()->world();
    for (size_t i = 0; i < std::min(fit, items_.size()); ++i) {
      engine::GameObject* g = world.Instantiate(rowTemplate, content->transform());
      g->SetActive(true);
      auto* rect = g->GetComponent<engine::RectTransform>();
      rect->SetAnchors({0, 1}, {1, 1});
      rect->SetPivot({0.5f, 1});
      rect->SetSizeDelta({templateRect->SizeDelta().x, rowHeight_});
      rows_.push_back(Row{rect, g->GetComponent<IDynamicScrollItem<T>>(), -1});
    }
    scroll->SetVerticalNormalizedPosition(1);
    moved_ = scroll->onValueChanged.Listen([this](engine::Vector2) { Refresh(); });
    Refresh();
    return true;
  }

  // Hands each row the item now in view at its place; rows whose item did not change are left.
  void Refresh() {
    engine::ScrollRect* scroll = scroll_.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content || rows_.empty()) return;
    const int count = static_cast<int>(rows_.size());
    const int last = static_cast<int>(items_.size()) - count;
    const int first = std::clamp(static_cast<int>(std::floor(content->AnchoredPosition().y / Step())), 0, last);
    for (int index = first; index < first + count; ++index) {
      Row& row = rows_[static_cast<size_t>(index % count)];
      if (row.index == index || !row.rect) continue;
      row.index = index;
      row.rect->SetAnchoredPosition({0, -static_cast<float>(index) * Step()});
      row.item->UpdateScrollItem(items_[static_cast<size_t>(index)], index);
    }
  }

  // Destroys the rows it made.
  void Clear() {
    moved_ = {};
    for (Row& r : rows_)
      if (engine::RectTransform* rect = r.rect.Get()) rect->gameObject()->world().Destroy(rect->gameObject());
    rows_.clear();
  }

  const std::vector<T>& Items() const { return items_; }
  size_t RowCount() const { return rows_.size(); }
  // The item each row shows, in row order (-1 before it was given one).
  std::vector<int> ShownIndices() const {
    std::vector<int> out;
    for (const Row& r : rows_) out.push_back(r.index);
    return out;
  }

 private:
  struct Row {
    engine::Ref<engine::RectTransform> rect;
    IDynamicScrollItem<T>* item = nullptr;  // a component of rect's object
    int index = -1;
  };
  float Step() const { return rowHeight_ + spacing_; }
  float ViewHeight() const {
    engine::ScrollRect* scroll = scroll_.Get();
    engine::RectTransform* view = scroll->viewport ? scroll->viewport.Get() : scroll->gameObject()->GetComponent<engine::RectTransform>();
    return view ? view->Size().y : 0;
  }

  std::vector<T> items_;
  float spacing_ = 0;
  float rowHeight_ = 1;
  engine::Ref<engine::ScrollRect> scroll_;
  engine::Subscription moved_;
  std::vector<Row> rows_;
};

}  // namespace KeloExtension
