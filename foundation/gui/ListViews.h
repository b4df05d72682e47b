/*
 * Turns vectors of records into views on screen. ListItemView pools copies of an item template and
 * passes each record to its view through SetData, which BaseDataView implements for records with a
 * name, description and avatar. GroupGUI builds one BaseTab per record when it is set up; a tab
 * click raises OnSelect, which leads to SetSelectedTab and from there to the subclass's Display.
 * Opening the popup picks a tab by the same route, using the screen parameters when there are
 * some.
 */
#pragma once
// List screen building blocks: one view per record, views recycled between displays; tabbed
// popups with one tab per catalog record.
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/gui/BaseGUI.h"

namespace KeloExtension::GUI {

template <class T>
class ItemView : public engine::Component {
 public:
  // Overrides should call this base version, or HoldingData stays at its old value.
  virtual void SetData(T data) { HoldingData = data; }
  T HoldingData{};
};

namespace detail {
// The record's picture: from GetAvatar() when the record has one (catalog records keep a path),
// else its Avatar field, whether a sprite reference, a sprite pointer or a resource path.
template <class R>
std::shared_ptr<engine::Sprite> AvatarOf(const R& record) {
  // The branches are chosen at compile time and in order, so a record offering both GetAvatar()
  // and an Avatar field uses the method. A record type needs to satisfy only the branch taken.
  if constexpr (requires { record->GetAvatar(); }) {
    return record->GetAvatar();
  } else if constexpr (requires { record->Avatar.Shared(); }) {
    return record->Avatar.Shared();
  } else if constexpr (std::is_convertible_v<decltype(record->Avatar), std::shared_ptr<engine::Sprite>>) {
    return record->Avatar;
  } else {
    const std::string& path = record->Avatar;
    return path.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(path);
  }
}

// A boxed screen parameter read as an int, whatever integer type the caller boxed.
inline bool AnyToInt(const std::any& a, int& out) {
  // The pointer form of any_cast returns null on a mismatch instead of throwing, and it matches
  // the exact type only: a boxed long 3 isn't found as an int. That is why the types are tried one
  // by one. Wider values are narrowed to int without a range check, and out is left untouched when
  // nothing matches.
  if (const int* v = std::any_cast<int>(&a)) return out = *v, true;
  if (const long* v = std::any_cast<long>(&a)) return out = static_cast<int>(*v), true;
  if (const long long* v = std::any_cast<long long>(&a)) return out = static_cast<int>(*v), true;
  if (const unsigned* v = std::any_cast<unsigned>(&a)) return out = static_cast<int>(*v), true;
  if (const unsigned long* v = std::any_cast<unsigned long>(&a)) return out = static_cast<int>(*v), true;
  if (const short* v = std::any_cast<short>(&a)) return out = *v, true;
  return false;
}
}  // namespace detail

// T is a record pointer with Name, Description and Avatar.
template <class T>
class BaseDataView : public ItemView<T> {
 public:
  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "nameText", nameText);
    engine::Field(v, "descriptionText", descriptionText);
    engine::Field(v, "avatarImage", avatarImage);
    engine::Field(v, "setNativeSizeAvatar", setNativeSizeAvatar);
  }
  void SetData(T data) override {
    ItemView<T>::SetData(data);
    // A null record still replaces HoldingData, but the texts and the picture keep what they
    // showed before.
    if (!data) return;
    if (nameText) nameText->SetText(data->Name);
    if (descriptionText) descriptionText->SetText(data->Description);
    if (avatarImage) {
      avatarImage->SetSprite(detail::AvatarOf(data));
      if (setNativeSizeAvatar) avatarImage->SetNativeSize();
    }
  }
  engine::Ref<engine::Text> nameText, descriptionText;
  engine::Ref<engine::UIImage> avatarImage;
  bool setNativeSizeAvatar = false;
};

// V is an ItemView<S>.
template <class V, class S>
class ListItemView : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "itemTemplate", itemTemplate);
    engine::Field(v, "itemParent", itemParent);
  }
  const std::vector<V*>& UsingItems() const { return usingItems; }

  // Views are never destroyed: the list only grows to the largest record count shown.
  void Display(const std::vector<S>* datas) {
    // A null list hides the views but leaves them in usingItems, ready for the next call. An empty
    // list takes the path below instead and moves them all to the spares.
    if (!datas) {
      for (V* v : usingItems) v->gameObject()->SetActive(false);
      return;
    }
    // Spares are rejoined behind the views in use, which restores the full layout order before the
    // records are dealt out. With A B in use and C D spare, three records go to A, B and C, and D
    // becomes a spare again.
    for (V* v : unuseItems) usingItems.push_back(v);
    unuseItems.clear();
    while (usingItems.size() < datas->size()) {
      V* view = SpawnView();
      // A failed spawn leaves fewer views than records; the loops below go by the views, so the
      // remaining records are simply not shown.
      if (!view) break;
      // The hook runs once per view, before the view gets its first record.
      OnItemSpawned(view);
      usingItems.push_back(view);
    }
    for (size_t i = 0; i < usingItems.size(); ++i) {
      if (i < datas->size()) {
        usingItems[i]->gameObject()->SetActive(true);
        usingItems[i]->SetData((*datas)[i]);
      } else {
        usingItems[i]->gameObject()->SetActive(false);
      }
    }
    // Each surplus view goes to the front of the spares, so that the spares keep the views'
    // order and a longer list later shows its records in the order the views are laid out.
    while (usingItems.size() > datas->size()) {
      // With A B C D and two records, D is put in front first and then C, which leaves the spares
      // as C D.
      unuseItems.insert(unuseItems.begin(), usingItems.back());
      usingItems.pop_back();
    }
  }
  // Takes a view made elsewhere into the pool. It must not be in either list already, since no
  // duplicate check is made and one view would then receive two records.
  void AddUseItem(V* item) {
    item->transform()->SetParent(Parent());
    usingItems.push_back(item);
    item->gameObject()->SetActive(true);
  }
  void AddUnuseItem(V* item) {
    item->transform()->SetParent(Parent());
    unuseItems.push_back(item);
    item->gameObject()->SetActive(false);
  }

  engine::Ref<V> itemTemplate;
  engine::Ref<engine::Transform> itemParent;
  // Both lists hold plain pointers and nothing here notices a view destroyed from outside, so
  // pooled views must live as long as the list is used.
  std::vector<V*> unuseItems;
  std::vector<V*> usingItems;

 protected:
  virtual void OnItemSpawned(V*) {}

 private:
  engine::Transform* Parent() { return itemParent ? itemParent.Get() : this->transform(); }
  V* SpawnView() {
    if (!itemTemplate) {
      engine::Log::Error("[ListItemView] " + this->gameObject()->Path() + ": no itemTemplate, records left unshown");
      return nullptr;
    }
    engine::GameObject* g = this->world().Instantiate(*itemTemplate->gameObject(), Parent());
    if (V* view = g->template GetComponent<V>()) return view;
    engine::Log::Error("[ListItemView] " + this->gameObject()->Path() + ": the copy of itemTemplate has no view");
    this->world().Destroy(g);
    return nullptr;
  }
};

template <class T>
class BaseTab : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "titleText", titleText);
    engine::Field(v, "bgImage", bgImage);
    engine::Field(v, "selectedSprite", selectedSprite);
    engine::Field(v, "unselectedSprite", unselectedSprite);
    engine::Field(v, "selectedYPos", selectedYPos);
    engine::Field(v, "unselectedYPos", unselectedYPos);
  }
  virtual void OnClick() {
    // A click only announces the tab. isSelected changes when a listener calls SetSelect, so
    // clicking the tab that is already selected does nothing.
    if (!isSelected) OnSelect(this);
  }
  virtual void SetData(T data) { Data = data; }
  virtual void SetSelect(bool on) {
    isSelected = on;
    if (!bgImage) return;
    bgImage->SetSprite((on ? selectedSprite : unselectedSprite).Shared());
    // Only y is replaced; x and z stay as the layout placed them.
    engine::Vector3 p = bgImage->transform()->LocalPosition();
    p.y = on ? selectedYPos : unselectedYPos;
    bgImage->transform()->SetLocalPosition(p);
    bgImage->SetNativeSize();
  }
  // An underscore between two words puts them on two lines.
  void SetTitle(std::string title) {
    std::replace(title.begin(), title.end(), '_', '\n');
    if (titleText) titleText->SetText(title);
  }

  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::UIImage> bgImage;
  engine::AssetRef<engine::Sprite> selectedSprite, unselectedSprite;
  float selectedYPos = 0, unselectedYPos = 0;
  bool isSelected = false;
  T Data{};
  engine::Event<BaseTab*> OnSelect;

 protected:
  void Start() override {
    if (auto* b = this->template GetComponent<engine::Button>()) click_ = b->onClick.Listen([this] { OnClick(); });
  }

 private:
  engine::Subscription click_;
};

template <class T>
class GroupGUI : public BasePopupGUI {
 public:
  void VisitFields(engine::FieldVisitor& v) override {
    BasePopupGUI::VisitFields(v);
    engine::Field(v, "tabTemplate", tabTemplate);
    engine::Field(v, "tabsParent", tabsParent);
  }

  void Open(const GuiParams* initParams) override {
    BasePopupGUI::Open(initParams);
    // Null parameters select the default tab, while an empty list leaves the selection as it was.
    if (!initParams) {
      SelectIndex(OpenTabIndex());
      return;
    }
    if (initParams->empty()) return;
    int index = 0;
    if (detail::AnyToInt((*initParams)[0], index)) SelectIndex(index);
    else engine::Log::Warning("[GroupGUI] " + gameObject()->Path() + ": the first parameter is not a tab index");
    // The second parameter is a position within the tab: {2, 15} selects tab 2 and then calls
    // GoTo(15). It comes after the selection, so GoTo acts on content already displayed, and it is
    // honoured even if the first parameter selected nothing.
    int position = 0;
    if (initParams->size() > 1 && detail::AnyToInt((*initParams)[1], position)) GoTo(position);
  }

  void SetSelectedTab(BaseTab<T>* tab) {
    if (!tab) return;
    // The old tab is cleared before the new one is set. In the reverse order, choosing the current
    // tab again would leave it looking unselected; as it is, the tab stays selected and its data
    // is displayed afresh.
    if (selectedTab) selectedTab->SetSelect(false);
    selectedTab = tab;
    tab->SetSelect(true);
    Display(tab->Data);
  }
  void OnSelectTab(BaseTab<T>* tab) { SetSelectedTab(tab); }

  engine::Ref<BaseTab<T>> tabTemplate;
  engine::Ref<engine::Transform> tabsParent;
  std::vector<BaseTab<T>*> tabs;
  engine::Ref<BaseTab<T>> selectedTab;

 protected:
  void SetUp() override {
    BasePopupGUI::SetUp();
    SetDatas(Datas());
  }
  virtual std::vector<T> Datas() = 0;
  virtual void Display(T data) = 0;
  virtual int OpenTabIndex() { return 0; }
  virtual void GoTo(int) {}

  // Appends to tabs and never clears them, so a second call would add its tabs after the existing
  // ones.
  void SetDatas(const std::vector<T>& list) {
    if (!tabTemplate) {
      if (!list.empty()) engine::Log::Error("[GroupGUI] " + gameObject()->Path() + ": no tabTemplate, no tabs made");
      return;
    }
    engine::Transform* parent = tabsParent ? tabsParent.Get() : transform();
    for (const T& record : list) {
      engine::GameObject* g = world().Instantiate(*tabTemplate->gameObject(), parent);
      auto* tab = g->GetComponent<BaseTab<T>>();
      if (!tab) {
        engine::Log::Error("[GroupGUI] " + gameObject()->Path() + ": the copy of tabTemplate has no tab");
        world().Destroy(g);
        // Every copy comes from the same template, so the remaining records would fail in the same
        // way.
        return;
      }
      tabSubscriptions_ += tab->OnSelect.Listen([this](BaseTab<T>* t) { OnSelectTab(t); });
      tab->SetData(record);
      // Gives each copy the unselected look, whatever state the template was saved in.
      tab->SetSelect(false);
      // T must work as a pointer here: a null record still gets a tab, with an empty title.
      tab->SetTitle(record ? record->Name : std::string());
      tabs.push_back(tab);
    }
  }

 private:
  // An index out of range keeps the current tab.
  void SelectIndex(int i) {
    if (i >= 0 && i < static_cast<int>(tabs.size())) {
      SetSelectedTab(tabs[static_cast<size_t>(i)]);
      return;
    }
    engine::Log::Warning("[GroupGUI] " + gameObject()->Path() + ": no tab " + std::to_string(i) + " of " +
                         std::to_string(tabs.size()) + "; the current tab stays");
  }
  engine::SubscriptionSet tabSubscriptions_;
};

}  // namespace KeloExtension::GUI
