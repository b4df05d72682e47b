/*
 * Runs a rating from tap to close. A star's button raises its OnSelect with the star's number, and
 * RateGUI lights the stars up to it and starts a delayed close. When the delay ends, a rating of
 * at least minStar is saved as rated and leads to the store page, and then the popup closes. Open
 * resets all of this, since the same popup is shown again and again.
 */
#include "foundation/gui/RateGUI.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogExcerpt.h"
#include "engine/core/Registry.h"
#include "engine/platform/OpenUrl.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "foundation/audio/KeloSettings.h"

namespace KeloExtension::GUI {

ENGINE_COMPONENT(RateStar);
ENGINE_COMPONENT(RateGUI);

void RateStar::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "starImage", starImage);
  engine::Field(v, "getButton", getButton);
  engine::Field(v, "star", star);
}

void RateStar::Start() {
  if (getButton) click_ = getButton->onClick.Listen([this] { Click(); });
}

void RateStar::SetSprite(const engine::AssetRef<engine::Sprite>& sprite) {
  if (starImage) starImage->SetSprite(sprite.Shared());
}

void RateGUI::VisitFields(engine::FieldVisitor& v) {
  BasePopupGUI::VisitFields(v);
  engine::Field(v, "timeDelayClose", timeDelayClose);
  engine::Field(v, "minStar", minStar);
  engine::Field(v, "activeSprite", activeSprite);
  engine::Field(v, "deactiveSprite", deactiveSprite);
  engine::Field(v, "stars", stars);
  engine::Field(v, "storeAddress", storeAddress);
  engine::Field(v, "packageIdentifier", packageIdentifier);
}

void RateGUI::SetUp() {
  BasePopupGUI::SetUp();
  for (size_t i = 0; i < stars.size(); ++i) {
    RateStar* s = stars[i].Get();
    if (!s) continue;
    // Numbers follow the slot, not the count of stars found: with the third slot empty, the fourth
    // star is still 4.
    s->SetStar(static_cast<int>(i) + 1);
    s->SetSprite(deactiveSprite);
    starSubscriptions_ += s->OnSelect.Listen([this](int star) { OnSelect(star); });
  }
}

void RateGUI::Open(const GuiParams* initParams) {
  BasePopupGUI::Open(initParams);
  // Cleared first, so a callback from an earlier opening can't run for this one. The any_cast
  // below needs exactly std::function<void()>; a bare lambda boxed by the caller isn't recognised.
  OnClose = {};
  if (initParams && !initParams->empty())
    if (auto* f = std::any_cast<std::function<void()>>(&initParams->front())) OnClose = *f;
  // A delayed close left from the last opening would otherwise shut the popup just opened.
  engine::StopRoutine(closing_);
  ShowStars(0);
  rated = false;
}

void RateGUI::ShowStars(int lit) {
  // A lit value of 3 lights stars 1 to 3, and 0 lights none.
  for (auto& s : stars)
    if (s) s->SetSprite(s->star <= lit ? activeSprite : deactiveSprite);
}

void RateGUI::OnSelect(int star) {
  // Only the first tap of an opening counts; later ones can't change the stars or start a second
  // close.
  if (rated) return;
  rated = true;
  ShowStars(star);
  closing_ = engine::StartRoutine(this, IECloseLater(star));
}

engine::Routine RateGUI::IECloseLater(int star) {
  co_await engine::RealSeconds{timeDelayClose};
  if (star >= minStar) {
    KeloSettings::SetIsRatedApp(true);
    const std::string url = StorePageUrl(storeAddress, packageIdentifier);
    if (url.empty())
      engine::Log::Warning("[RateGUI] packageIdentifier \"" + engine::LogExcerpt(packageIdentifier) +
                           "\" is not a package name; the store page is not opened");
    else if (openUrl)
      openUrl(url);
    else
      engine::OpenUrl(url);
  }
  Close();
}

void RateGUI::Close() {
  // A close button pressed while the delayed close waits closes once, not twice.
  engine::StopRoutine(closing_);
  BasePopupGUI::Close();
  if (OnClose) {
    // Moved out before the call, so the callback can open this popup again with a new callback
    // without losing it.
    auto onClose = std::move(OnClose);
    OnClose = {};
    onClose();
  }
}

std::string RateGUI::StorePageUrl(std::string_view storeAddress, std::string_view packageIdentifier) {
  if (packageIdentifier.empty()) return {};
  // Any character that could extend the query, such as & or a space, rejects the identifier. The
  // cast is needed because isalnum is undefined for negative char values.
  for (char c : packageIdentifier)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return {};
  while (!storeAddress.empty() && storeAddress.back() == '/') storeAddress.remove_suffix(1);
  return std::string(storeAddress) + "/store/apps/details?id=" + std::string(packageIdentifier);
}

}  // namespace KeloExtension::GUI
