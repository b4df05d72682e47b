#pragma once
// Timer: a countdown label. The countdown runs on the library's persistent host, so a label on
// a screen that is hidden keeps counting; it ends with the label's own object, never writing
// to a label that is gone.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}

namespace KeloExtension::GUI {

enum class TimerType { hour = 0, minute = 1, second = 2 };

class Timer : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  // Shows second, second - 1, ... 1, one a second of real time, then calls finish a second
  // after the 1; 0 itself is never shown. Replaces a running countdown.
  void CountDown(int second, std::function<void()> finish = {});
  static std::string GetCountDownFormat(int second, TimerType type);
  void AddSecond(int second);
  void SetType(TimerType t) { type = t; }
  // completely: ends the countdown (its finish is never called); otherwise pauses it.
  void StopCountDown(bool completely);
  void ContinueCountDown() { isStop = false; }
  bool IsCounting() const;

  engine::Text* CountDownText();
  int CurrentSecond() const { return currentSecond; }

  TimerType type = TimerType::second;
  engine::Ref<engine::Text> countDownText;
  bool isStop = false;
  int currentSecond = 0;

 protected:
  void OnDestroy() override;

 private:
  engine::Routine IECountDown(std::function<void()> finish);
  engine::RoutineHandle ieCountDown_;
};

}  // namespace KeloExtension::GUI
