#pragma once
// StandInAdView: what a stand-in ad looks like on screen — a full-screen "Advertisement" with a
// countdown and a close button that appears once the ad may be closed, or the banner strip.
// The SDK that shows it listens to its end and to its closing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

class StandInAdView final : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  // Starts the ad over: `length` seconds of real time, closable after `closableAfter`.
  void Play(float length, float closableAfter);
  void Stop();

  bool IsPlaying() const { return playing_; }
  bool CanClose() const;
  bool HasEnded() const { return ended_; }
  float Elapsed() const { return elapsed_; }
  // Taps the close button as a player would; false while it is not shown.
  bool Close();

  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::RectTransform> frame;  // the part whose height the ad's size sets
  engine::Ref<engine::Button> closeButton;
  engine::Event<> onEnded;         // the ad ran its whole length
  engine::Event<bool> onClosed;    // closed by the player; true when it had ended

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Refresh();
  engine::Subscription click_;
  float length_ = 0, closableAfter_ = 0, elapsed_ = 0;
  bool playing_ = false, ended_ = false;
  int shownSeconds_ = -1;
};

}  // namespace sdk
