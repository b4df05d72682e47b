/*
 * Runs an ad overlay: Play resets and shows it, Update counts its time, and Close hides it and
 * reports whether it had ended. Reaching the length only marks the ad as ended; it stays on screen
 * until Close or Stop. Stop itself fires no event.
 */
#include "services/sdk/StandInAdView.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

ENGINE_COMPONENT_NAMED(sdk::StandInAdView, "StandInAdView");

namespace sdk {

void StandInAdView::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "countdown", countdown);
  engine::Field(v, "closeButton", closeButton);
  engine::Field(v, "frame", frame);
}

void StandInAdView::Awake() {
  if (closeButton) click_ = closeButton->onClick.Listen([this] { Close(); });
}

void StandInAdView::Play(float length, float closableAfter) {
  length_ = length;
  closableAfter_ = closableAfter;
  elapsed_ = 0;
  playing_ = true;
  ended_ = false;
  shownSeconds_ = -1;
  gameObject()->SetActive(true);
  Refresh();
}

void StandInAdView::Stop() {
  playing_ = false;
  gameObject()->SetActive(false);
}

// An ended ad may be closed even if closableAfter exceeds its length; the small margin absorbs
// rounding in the summed frame times.
bool StandInAdView::CanClose() const { return playing_ && (ended_ || elapsed_ + 1e-4f >= closableAfter_); }

bool StandInAdView::Close() {
  if (!CanClose()) return false;
  const bool ended = ended_;
  // Stopped before the event, so a listener that calls Play again does not have its new ad hidden.
  Stop();
  onClosed(ended);
  return true;
}

void StandInAdView::Update() {
  if (!playing_) return;
  // Ads run on the clock of the device, not on the game's, which a pause may stop.
  elapsed_ += world().time.unscaledDeltaTime;
  if (!ended_ && length_ > 0 && elapsed_ + 1e-4f >= length_) {
    ended_ = true;
    Refresh();
    onEnded();
    return;
  }
  Refresh();
}

void StandInAdView::Refresh() {
  if (closeButton) closeButton->gameObject()->SetActive(CanClose());
  if (!countdown || length_ <= 0) return;
  // Rounded up: 0.5 seconds into a 6-second ad still shows 6, and the text is rewritten only when
  // this number changes.
  const int left = ended_ ? 0 : static_cast<int>(std::ceil(length_ - elapsed_ - 1e-4f));
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  countdown->SetText(ended_ ? std::string("Thanks for watching") : "Ad ends in " + std::to_string(left) + " s");
}

}  // namespace sdk
