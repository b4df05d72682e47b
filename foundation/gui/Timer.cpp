/*
 * Counts seconds down in a routine and writes them to a text. CountDown replaces any running
 * countdown and starts IECountDown on a persistent host, so the timer has to stop it in OnDestroy.
 * currentSecond is shared with the routine, which lets AddSecond lengthen a countdown under way.
 */
#include "foundation/gui/Timer.h"

#include <cstdio>

#include "engine/core/Registry.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/ui/Text.h"
#include "foundation/common/AutoInstantiateSingletonKelo.h"

namespace KeloExtension::GUI {

ENGINE_COMPONENT(Timer);

void Timer::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "type", type);
  engine::Field(v, "countDownText", countDownText);
}

engine::Text* Timer::CountDownText() {
  if (!countDownText) countDownText = GetComponent<engine::Text>();
  return countDownText.Get();
}

std::string Timer::GetCountDownFormat(int second, TimerType type) {
  char buf[48];
  if (second < 0) second = 0;
  switch (type) {
    case TimerType::hour:
      // 3725 seconds give 01:02:05 here; the minute format doesn't wrap at an hour and gives
      // 62:05.
      std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
      break;
    case TimerType::minute:
      std::snprintf(buf, sizeof buf, "%02d:%02d", second / 60, second % 60);
      break;
    default:
      std::snprintf(buf, sizeof buf, "%d", second);
      break;
  }
  return buf;
}

void Timer::CountDown(int second, std::function<void()> finish) {
  // Called to fill countDownText, which the routine reads directly.
  CountDownText();
  // A replaced countdown never calls its finish.
  engine::StopRoutine(ieCountDown_);
  currentSecond = second;
  ieCountDown_ = engine::StartRoutine(KeloExtensionsManager::Instance(), IECountDown(std::move(finish)));
}

engine::Routine Timer::IECountDown(std::function<void()> finish) {
  while (currentSecond > 0) {
    // Written before the decrement: 3 shows 3, 2, 1, and then finish runs without a 0 being
    // written.
    if (countDownText) countDownText->SetText(GetCountDownFormat(currentSecond, type));
    --currentSecond;
    co_await engine::RealSeconds{1};
    co_await engine::While{[this] { return isStop; }};
  }
  if (finish) finish();
}

void Timer::AddSecond(int second) { currentSecond += second; }

void Timer::StopCountDown(bool completely) {
  // A complete stop drops finish too; otherwise the routine stays alive and waits at its isStop
  // check.
  if (completely) engine::StopRoutine(ieCountDown_);
  else isStop = true;
}

bool Timer::IsCounting() const {
  auto* host = KeloExtensionsManager::Instance();
  return host && engine::RoutineSystem::Of(host->world()).IsRunning(ieCountDown_);
}

// The countdown runs on the persistent host and reads this timer: it goes with it.
void Timer::OnDestroy() { engine::StopRoutine(ieCountDown_); }

}  // namespace KeloExtension::GUI
